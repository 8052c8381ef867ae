#pragma once
// The statements of the bank and cash accounts' files. Each returns the entity's code in
// EMPRESA (the frame filters on it) and its CNPJ in CODUNDGESTORA, gives the bank and agency
// of a cash account (BALCO 3111...) as "00000" and the others as kept, and orders its rows.
#include <QString>

namespace contas {

// Every account of every entity, by entity and account; an account without a funding code
// carries the court's ordinary link.
QString sqlContaDisponibilidade();
// The transfers dated from `dataInicial` to `dataFinal` ('DD.MM.YYYY', both included),
// summed per day and pair of accounts, by the origin's entity, date and accounts.
QString sqlTransferencias(const QString& dataInicial, const QString& dataFinal);
// The payments and receipts of extra-budget entries between the two dates, summed per
// document: payments first, then by number and account code.
QString sqlRecDespExtraOrcamentarias(const QString& dataInicial, const QString& dataFinal);

}  // namespace contas
