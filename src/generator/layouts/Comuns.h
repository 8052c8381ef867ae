#pragma once
// The four fields most court files open with: the entity's CNPJ and court code, the period and
// the year. The court took the period and the year as numbers in some files and as text in
// others.
#include <vector>

#include "generator/Acp.h"

namespace layouts {

inline std::vector<CampoLayout> comuns(CampoLayout::Tipo bimestre, CampoLayout::Tipo exercicio,
                                       const std::vector<CampoLayout>& proprios) {
    std::vector<CampoLayout> campos{{"CodUndGestora", CampoLayout::Tipo::Texto, 14},
                                    {"CodigoUA", CampoLayout::Tipo::Texto, 4},
                                    {"Bimestre", bimestre, 1},
                                    {"Exercicio", exercicio, 4}};
    campos.insert(campos.end(), proprios.begin(), proprios.end());
    return campos;
}

}  // namespace layouts
