#pragma once
// The statements of the budget alterations and of the publication declarations. Dates are
// 'DD.MM.YYYY' texts the module built; entity codes and bimesters enter as whole numbers.
// Each returns the entity's code in EMPRESA and orders its rows.
#include <QString>

namespace alteracoes {

// The decrees dated from `dataInicial` to `dataFinal`, once per entity whose appropriations
// they move, except those under the annual budget law; then the plan-alteration laws begun
// in the period, for entity `entidade` only (0: none).
QString sqlAlteracoesLeis(const QString& dataInicial, const QString& dataFinal, int entidade);
// Every movement of the fiscal year up to `dataFinal` that a decree authorises, with its
// appropriation, link and kind of alteration, by movement number. `comLei`: with the
// decree's publication and law columns (else with DATAALTERACAO, the older layout's).
QString sqlMovimentos(const QString& dataFinal, bool comLei);
// The declaration registered for the report type ('RGF' or 'RREO'), bimester and the suite's
// year, with the CNPJ of `entidade` and the installation's entity.
QString sqlDeclaracaoPublicacao(const QString& tipo, int bimestre, int entidade);

}  // namespace alteracoes
