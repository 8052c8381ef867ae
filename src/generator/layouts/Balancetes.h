#pragma once
// Layouts of the trial balances (bimester and consolidated closing) and of the expense
// balances (bimester and consolidated closing).
#include "generator/Acp.h"

namespace layouts {

extern const DefinicaoLayout BalanceteVerificacao;
extern const DefinicaoLayout BalanceteVerificacaoConsolidado;
extern const DefinicaoLayout BalanceteDespesa;
extern const DefinicaoLayout BalanceteDespesaConsolidado;

}  // namespace layouts
