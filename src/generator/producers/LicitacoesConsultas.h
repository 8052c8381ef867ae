#pragma once
// The statements of the procurement and contract files. Each takes the period's first and
// last day as 'DD.MM.YYYY' texts, returns the entity in EMPRESA and its CNPJ in
// CODUNDGESTORA, and orders its rows completely. A "first" row (the process's first item,
// the first publication) is picked in a fixed order by one sub-select per row that yields
// its record key, and joined whole, rather than by a sub-select per row and column.
#include <QString>

namespace licitacoes {

QString sqlProcedimentoLicitatorio(const QString& dtini, const QString& dtfim);
QString sqlLotesLicitacao(const QString& dtini, const QString& dtfim);
QString sqlContratos(const QString& dtini, const QString& dtfim);
QString sqlConvenios(const QString& dtini, const QString& dtfim);
QString sqlAditivos(const QString& dtini, const QString& dtfim);

}  // namespace licitacoes
