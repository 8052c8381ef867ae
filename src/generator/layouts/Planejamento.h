#pragma once
// Layouts of the planning files of the initial budget: the budget laws, the multi-year plan's
// targets, the budgeted revenue and expense and the fiscal targets of the guidelines law.
#include "generator/Acp.h"

namespace layouts {

extern const DefinicaoLayout LeisOrcamentarias;
extern const DefinicaoLayout Ppa;
extern const DefinicaoLayout LoaReceita;
extern const DefinicaoLayout LoaDespesa;
extern const DefinicaoLayout LdoMetasFiscaisAnexoI;

}  // namespace layouts
