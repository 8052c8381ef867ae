/*
 * Implements 1-based text helpers over QString; each turns the position into Qt's 0-based index
 * and clamps start and length so no call reads outside the text.
 */
#include "core/TextoErro.h"

namespace textoerro {

QString maiusculasAscii(const QString& texto) {
    QString r = texto;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

qsizetype pos(const QString& procura, const QString& texto, qsizetype desde) {
    if (desde < 1) desde = 1;
    if (desde > texto.size()) return 0;
    const qsizetype i = texto.indexOf(procura, desde - 1);
    // pos("B", "ABAB", 3) searches from index 2, finds it there and returns 3.
    return i < 0 ? 0 : i + 1;
}

QString copia(const QString& texto, qsizetype inicio, qsizetype quantos) {
    if (inicio < 1) inicio = 1;
    if (quantos < 1 || inicio > texto.size()) return {};
    // copia("ABCDE", 4, 10) takes min(10, 5 - 4 + 1) = 2 characters, giving "DE".
    return texto.mid(inicio - 1, std::min(quantos, texto.size() - inicio + 1));
}

QString resto(const QString& texto, qsizetype inicio) {
    return copia(texto, inicio, texto.size());
}

QString ateQuebra(const QString& texto, qsizetype inicio) {
    const QString r = resto(texto, inicio);
    const qsizetype lf = r.indexOf(QLatin1Char('\n'));
    return lf < 0 ? r : r.left(lf);
}

}  // namespace textoerro
