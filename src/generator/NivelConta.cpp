#include "generator/NivelConta.h"

namespace {

// `n` characters from position `pos` (from 1), fewer when the code ends earlier.
QString trecho(const QString& codigo, int pos, int n) {
    return codigo.mid(pos - 1, n);
}

bool zero(const QString& codigo, int pos) {
    return trecho(codigo, pos, 1) == QLatin1String("0");
}

QString doisDigitos(int nivel) {
    return QStringLiteral("%1").arg(nivel, 2, 10, QLatin1Char('0'));
}

// A test of the revenue and expense rules: the characters read and the zeros they must be.
struct Segmento {
    int pos, tamanho;
    const char* zeros;
    int nivel;
};

// The level of the first test that holds; "00" when none does.
template <size_t N>
QString primeiroZerado(const QString& codigo, const Segmento (&segmentos)[N]) {
    for (const Segmento& s : segmentos)
        if (trecho(codigo, s.pos, s.tamanho) == QLatin1String(s.zeros)) return doisDigitos(s.nivel);
    return QStringLiteral("00");
}

}  // namespace

QString nivelContaContabil(const QString& codigo) {
    int nivel = 0;
    if (trecho(codigo, 8, 2).trimmed() != QLatin1String("00"))
        nivel = 7;
    else if (trecho(codigo, 2, 8) == QLatin1String("00000000"))
        nivel = 1;
    else if (trecho(codigo, 3, 8).trimmed() == QLatin1String("0000000"))
        nivel = 2;
    else if (trecho(codigo, 4, 8).trimmed() == QLatin1String("000000"))
        nivel = 3;
    else if (trecho(codigo, 5, 8).trimmed() == QLatin1String("00000"))
        nivel = 4;
    else if (trecho(codigo, 6, 8).trimmed() == QLatin1String("0000"))
        nivel = 5;
    else if (trecho(codigo, 8, 8).trimmed() == QLatin1String("00"))
        nivel = 6;
    else
        return QStringLiteral("00");

    int resultado = nivel;
    if (nivel <= 6 && zero(codigo, nivel == 1 ? 1 : nivel - 1)) resultado = nivel - 1;
    if (nivel == 6 && zero(codigo, 4)) resultado = 5;
    if (nivel == 7 && zero(codigo, 5)) resultado = 6;
    return doisDigitos(resultado);
}

QString nivelContaReceita(const QString& codigo) {
    // The ninth segment ends a code of 19 characters, or stands at 21-22 of a longer one.
    static const Segmento segmentos[] = {
        {1, 1, "0", 1},  {2, 1, "0", 2},   {3, 1, "0", 3},   {4, 1, "0", 4},   {6, 2, "00", 5},
        {9, 2, "00", 6}, {12, 2, "00", 7}, {15, 2, "00", 8}, {18, 4, "00", 9}, {21, 2, "00", 9}};
    return primeiroZerado(codigo, segmentos);
}

QString nivelContaDespesa(const QString& codigo) {
    static const Segmento segmentos[] = {{1, 1, "0", 1},   {3, 1, "0", 2},   {5, 2, "00", 3},
                                         {8, 2, "00", 4},  {11, 2, "00", 5}, {14, 2, "00", 6},
                                         {17, 2, "00", 7}, {20, 2, "00", 8}, {23, 2, "00", 9}};
    return primeiroZerado(codigo, segmentos);
}
