#pragma once
// The statements of the execution files up to payment. Each covers the fiscal year
// (CADCLI.MEXER, read inside the statement) up to the period's end date `dtfim` (DD.MM.YYYY,
// raises plat::Exception when it is not such a date), returns the entity in EMPRESA and is
// ordered by commitment, liquidation and payment.
#include <QString>

namespace execucao {

// Commitments with their parent (reinforcements and annulments), classification, creditor,
// procurement, contract, agreement and works.
QString sqlEmpenhos(const QString& dtfim);
// Liquidations of the appropriations' commitments.
QString sqlLiquidacoes(const QString& dtfim);
// Positive liquidations with their ticket and invoice.
QString sqlComprovantes(const QString& dtfim);
// Allocations of payment orders to commitments, summed per order and liquidation; an
// allocation without liquidation takes its parent commitment's first one.
QString sqlPagamentos(const QString& dtfim);
// The same allocations by bank account and cheque.
QString sqlPagamentosFinanceiros(const QString& dtfim);
// Withholdings of the paid orders, summed per order and liquidation.
QString sqlDepositosPagamento(const QString& dtfim);

}  // namespace execucao
