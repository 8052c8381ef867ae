/*
 * Submission header layout, with its 13 fields written inline rather than through comuns, so
 * changes to the shared four fields must be repeated here.
 */
#include "generator/layouts/InfoRemessa.h"

namespace layouts {

// The period is the only numeric field; the year, the three dates and the responsible persons' CPF
// (14) and names (40) are text.
const DefinicaoLayout InfoRemessa{"InfoRemessa",
                                  {{"CodUndGestora", CampoLayout::Tipo::Texto, 14},
                                   {"CodigoUA", CampoLayout::Tipo::Texto, 4},
                                   {"Bimestre", CampoLayout::Tipo::Inteiro, 0},
                                   {"Exercicio", CampoLayout::Tipo::Texto, 4},
                                   {"DataInicio", CampoLayout::Tipo::Texto, 10},
                                   {"DataFim", CampoLayout::Tipo::Texto, 10},
                                   {"DataGeracao", CampoLayout::Tipo::Texto, 10},
                                   {"CpfRespGestao", CampoLayout::Tipo::Texto, 14},
                                   {"NomeRespGestao", CampoLayout::Tipo::Texto, 40},
                                   {"CpfRespContInt", CampoLayout::Tipo::Texto, 14},
                                   {"NomeRespContInt", CampoLayout::Tipo::Texto, 40},
                                   {"CpfRespContabil", CampoLayout::Tipo::Texto, 14},
                                   {"NomeRespContabil", CampoLayout::Tipo::Texto, 40}}};

}  // namespace layouts
