#pragma once
// Layouts of the structure files: organs, budget units, functions, sub-functions,
// programmes, projects and activities. Each opens with the entity's CNPJ and court code, the
// period and the year.
#include "generator/Acp.h"

namespace layouts {

extern const DefinicaoLayout Orgao;
extern const DefinicaoLayout UndOrcamentaria;
extern const DefinicaoLayout Funcao;
extern const DefinicaoLayout SubFuncao;
extern const DefinicaoLayout Programa;
extern const DefinicaoLayout ProjetoAtividade;

}  // namespace layouts
