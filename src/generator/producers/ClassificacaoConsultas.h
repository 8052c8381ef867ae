#pragma once
// The statements of the classification files and of the creditors' register. Each returns
// the entity's code in EMPRESA (the frame filters on it) and its CNPJ in CODUNDGESTORA, and
// orders its rows.
#include <QString>

namespace classificacao {

// The court's funding links used by a budget line, a budgeted revenue line or a bank
// account, once per entity and link. A link kept for several years is read from its row of
// the latest year up to the fiscal year (else its earliest row).
QString sqlRecursoVinculado();
// The valid revenue codes and expense classifications, crossed with every entity: expense
// rows ("D") first, by code. NIVEL is "X" on expense rows.
QString sqlRubricasRecDesp();
// The court's chart of accounts crossed with every entity, with its three mappings.
QString sqlAtribContContabeis();
// Every distinct entity, event, account and side of the court's daily ledger.
QString sqlRelEventosContabeis();
// The suppliers holding a commitment (not extra-budgetary) dated up to `dataFinal`
// ('DD.MM.YYYY', a date the module built), once per entity, by entity and supplier.
QString sqlCredor(const QString& dataFinal);

}  // namespace classificacao
