#pragma once
// The statements of the trial balances and of the expense balances. Each sums its sources in
// one grouped pass (a UNION ALL of the rows that are listed and of the rows whose amounts
// they carry, grouped by the record's key) instead of a correlated sub-select per amount and
// record, which reads the whole ledger once for every account. Period dates are the run
// state's DD.MM.YYYY texts; a text that is no such date raises the conversion error.
#include <QString>

namespace balancetes {

// The run state's period bounds, DD.MM.YYYY.
struct Periodo {
    QString dtini, dtfim, dtIniMes1, dtFimMes1, dtIniMes2, dtFimMes2;
    // Bimester "01": the previous balance is the opening rows (IE up to 1) of any date.
    bool primeiroBimestre = false;
};

// The accounts of chart level `nivel` (1 to 10), ordered by code, with their previous
// balance and movements in the ledger rows of entity `entidade` of the accounts below them.
QString sqlBalanceteVerificacao(int nivel, int entidade, const Periodo& periodo);

// Every entity and account with monthly balances, the year's totals, by entity and account.
QString sqlBalanceteVerificacaoConsolidado();

// The groups of appropriations with their alterations and execution up to `dtfim`, ordered
// by the group's columns; `cronograma` adds the two monthly-schedule columns.
QString sqlBalanceteDespesa(const QString& dtfim, bool cronograma);

}  // namespace balancetes
