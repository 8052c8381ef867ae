#pragma once
// Turns the text of a database error into Portuguese message boxes: one box for every rule
// whose pattern the text holds, the raw text when none does. A deadlock also asks the
// program to end. Never raises.
#include <QString>

bool TrataErroBanco(const QString& erro);
