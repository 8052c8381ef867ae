#pragma once
// Text positions for reading pieces out of error messages. Positions count from 1 and 0 means
// "not found", as the rules are written; every cut is clamped to the text, so a message of any
// shape yields a (possibly empty) piece and never reads outside it.
#include <QString>

namespace textoerro {

// Upper-cases the letters a to z only; accented letters keep their case.
QString maiusculasAscii(const QString& texto);
// Position (from 1) of `procura` in `texto` at or after `desde`; 0 when absent.
qsizetype pos(const QString& procura, const QString& texto, qsizetype desde = 1);
// Up to `quantos` characters from position `inicio` (from 1); a start before 1 counts as 1,
// a start past the end or a count below 1 gives the empty text.
QString copia(const QString& texto, qsizetype inicio, qsizetype quantos);
// From position `inicio` to the end.
QString resto(const QString& texto, qsizetype inicio);
// From position `inicio` up to the next line feed (excluded) or the end.
QString ateQuebra(const QString& texto, qsizetype inicio);

}  // namespace textoerro
