/*
 * Holds the prefix length and zero mask of each of the ten levels in one table indexed by level
 * minus one. prefixoNivel and mascaraNivel read that table behind a range check, and codigoNivel
 * joins the code's prefix and the mask, so a level outside 1 to 10 gives an empty result even for
 * a non-empty code.
 */
#include "generator/producers/NiveisReceita.h"

namespace receitas {

namespace {

struct Nivel {
    int prefixo;
    const char* mascara;
};

// Level 2 of "1112.50.01.00.00.00.00.00" is "11" followed by "00.00.00.00.00.00.00.00".
const Nivel kNiveis[] = {{1, "000.00.00.00.00.00.00.00"},
                         {2, "00.00.00.00.00.00.00.00"},
                         {3, "0.00.00.00.00.00.00.00"},
                         {4, "00.00.00.00.00.00.00"},
                         {8, "00.00.00.00.00.00"},
                         {11, "00.00.00.00.00"},
                         {14, "00.00.00.00"},
                         {17, "00.00.00"},
                         {20, "00.00"},
                         {23, "00"}};

bool valido(int nivel) {
    return nivel >= 1 && nivel <= 10;
}

}  // namespace

int prefixoNivel(int nivel) {
    // The table starts at index 0, hence nivel - 1.
    return valido(nivel) ? kNiveis[nivel - 1].prefixo : 0;
}

QString mascaraNivel(int nivel) {
    return valido(nivel) ? QLatin1String(kNiveis[nivel - 1].mascara) : QString();
}

QString codigoNivel(const QString& codigo, int nivel) {
    if (codigo.isEmpty()) return {};
    // QString::left returns the whole code when it is shorter than the prefix.
    return codigo.left(prefixoNivel(nivel)) + mascaraNivel(nivel);
}

}  // namespace receitas
