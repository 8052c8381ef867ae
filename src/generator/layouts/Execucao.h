#pragma once
// Layouts of the execution files up to payment: commitments, liquidations, their vouchers,
// payments, their financial side and the amounts withheld from them. The commitments and the
// withheld amounts lost their accounting-account element in 2020.
#include "generator/Acp.h"

namespace layouts {

const DefinicaoLayout& Empenhos(int ano);
extern const DefinicaoLayout Liquidacao;
extern const DefinicaoLayout ComprovanteLiquidacao;
extern const DefinicaoLayout Pagamento;
extern const DefinicaoLayout PagamentoFinanceiro;
const DefinicaoLayout& DepositoPagamento(int ano);

}  // namespace layouts
