/*
 * Folds each amount row into ten pairs of hashes, one pair per level, keyed by entity and the
 * level's prefix of the account code or of the origin code; somas reads one hash back, so every
 * row must be summed before it is asked.
 */
#include "generator/producers/SomasReceita.h"

#include "generator/producers/NiveisReceita.h"

namespace receitas {

namespace {

void acumular(Valores& total, const Valores& v) {
    for (size_t i = 0; i < v.size(); ++i) total[i] += v[i];
}

}  // namespace

void SomasReceita::somar(int empresa, const QString& codigo, const QString& origem,
                         const Valores& v) {
    for (int n = 1; n <= 10; ++n) {
        const int p = prefixoNivel(n);
        // A null code or origin adds nothing to that side, while the other side still counts the
        // row.
        if (!codigo.isNull()) acumular(porCodigo_[n - 1][{empresa, codigo.left(p)}], v);
        if (!origem.isNull()) acumular(porOrigem_[n - 1][{empresa, origem.left(p)}], v);
    }
}

Valores SomasReceita::somas(int empresa, int nivel, const QString& codigo,
                            bool origemSintetica) const {
    // A level outside 1 to 10 or a null code gives all zeros.
    if (codigo.isNull() || nivel < 1 || nivel > 10) return {};
    const auto& mapa = origemSintetica ? porCodigo_[nivel - 1] : porOrigem_[nivel - 1];
    return mapa.value({empresa, codigo.left(prefixoNivel(nivel))}, Valores{});
}

}  // namespace receitas
