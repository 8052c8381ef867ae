#pragma once
// The ten levels of the court's revenue classification: a code's level code is its first
// P(n) characters followed by the zero mask M(n). For a dotted code ("dddd.dd.dd...") every
// level gives 18 digits; the mask of level 4 lacks the point after the fourth digit.
#include <QString>

namespace receitas {

// P(n) for n from 1 to 10; 0 outside.
int prefixoNivel(int nivel);
// M(n) for n from 1 to 10; empty outside.
QString mascaraNivel(int nivel);
// The level code of `codigo` at `nivel`; empty for an empty code (no code, no level code).
QString codigoNivel(const QString& codigo, int nivel);

}  // namespace receitas
