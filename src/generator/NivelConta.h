#pragma once
// The level of an account, revenue or expense code, read from the places of its zero digits.
// Positions count from 1; a rule that reads past the end of the code reads what is there.
// Each returns two digits; a code that no rule fits gets "00".
#include <QString>

// Nine-digit account code: five one-digit segments, then two of two digits. The number of
// the last segment that is not zero, lowered by one where a named earlier digit is zero.
QString nivelContaContabil(const QString& codigo);

// Revenue code "dddd.dd.dd.dd.dd.dd.dd.dd": the number of the first segment that is zero.
QString nivelContaReceita(const QString& codigo);

// Expense code "d.d.dd.dd.dd.dd.dd.dd.dd": the number of the first segment that is zero.
QString nivelContaDespesa(const QString& codigo);
