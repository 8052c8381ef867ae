#pragma once
// The statements of the revenue files. The level files read their rows (entity and code of a
// level) apart from the amounts: postings, budget and alterations are read once per file,
// summed per entity and revenue account, and added up by code prefix in the program; a sum
// per row and level in the statement took minutes on a year's data. Codes beginning with
// "9999" or "95" enter no amount; extra-budgetary accounts count like any other (only the
// collections file leaves them out).
#include <QString>

namespace receitas {

// Every entity crossed with the reported codes of level `nivel`: EMPRESA, CODUNDGESTORA,
// CODRE (the reporting code: the code itself under a synthetic origin, else its origin),
// ORIGEM_SINTETICA ('S' or 'N'), and NOMRE, NIVEL and TIPO of the reporting code; distinct,
// by entity and code. A level that is not a number is no level.
QString sqlCodigosNivel(int nivel);

// The postings of every year summed per entity (EMPRESA), account code (CODRE), origin code
// (CODRE_ORIGEM) and month (MES, 1 to `ultimoMes`) in VALOR.
QString sqlRealizadaPorMes(int ultimoMes);

// Per entity, account code and origin code: the budget (ORCADO), the alterations up to the
// end (ALT_ATUAL) and in each month (ALT_MES1, ALT_MES2), the postings of each month (MES1,
// MES2), of the period (BIMESTRE) and up to the end (ACUMULADA). Dates 'DD.MM.YYYY'.
// BIMESTRE takes the postings from the period's first to its last day: the same as the months
// of those two days for a bimester, and the whole year at the closing, where the months of
// 1 January and 31 December alone would report January plus December as the year's revenue.
struct Periodo {
    QString dtini, dtfim, dtIniMes1, dtFimMes1, dtIniMes2, dtFimMes2;
};
QString sqlSaldosReceita(const Periodo& p);

// The accounts with the origin code of their revenue and the court's funding code
// (VINCULO_TCE, null when missing), by account.
QString sqlVinculos();

// Deduction postings (codes "95...") without their link, of months up to the bound parameter;
// every entity, by posting number.
QString sqlDeducoesSemFicha();

// The collections between two dates, one row per posting, by code, date and posting number.
QString sqlReceitaArrecadada(const QString& dtini, const QString& dtfim);

// The revenue by level procedure's rows between two dates, per entity and code of each of
// eleven levels, united: with title, kind, level and the three sums (balance) or only the
// realised revenue; by entity and code.
QString sqlBalanceteReceitaConsolidado(const QString& dtini, const QString& dtfim);
QString sqlReceitaConsolidada(const QString& dtini, const QString& dtfim);

}  // namespace receitas
