#pragma once
// The four fields most court files open with: the entity's CNPJ and court code, the period
// and the year, which the court took as numbers in some files and as text in others.
#include <vector>

#include "generator/Acp.h"

namespace layouts {

inline std::vector<CampoLayout> comCamposComuns(CampoLayout::Tipo bimestre,
                                                CampoLayout::Tipo exercicio,
                                                const std::vector<CampoLayout>& proprios) {
    using T = CampoLayout::Tipo;
    std::vector<CampoLayout> campos{{"CodUndGestora", T::Texto, 14},
                                    {"CodigoUA", T::Texto, 4},
                                    {"Bimestre", bimestre, 1},
                                    {"Exercicio", exercicio, 4}};
    campos.insert(campos.end(), proprios.begin(), proprios.end());
    return campos;
}

}  // namespace layouts
