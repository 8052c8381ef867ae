#pragma once
// Revenue amounts added up by code prefix: each amount row (an entity's account code, its
// origin code and a few sums) counts, at every level, under the prefix of its code and under
// the prefix of its origin. A reported code under a synthetic origin sums the accounts whose
// code shares its prefix, any other the accounts whose origin code shares it.
#include <QHash>
#include <QString>
#include <array>
#include <utility>

namespace receitas {

using Valores = std::array<qint64, 12>;  // cents

class SomasReceita {
public:
    void somar(int empresa, const QString& codigo, const QString& origem, const Valores& v);
    // The sums of `codigo` at `nivel` for the entity; zeros when nothing matches.
    Valores somas(int empresa, int nivel, const QString& codigo, bool origemSintetica) const;

private:
    using Chave = std::pair<int, QString>;
    std::array<QHash<Chave, Valores>, 10> porCodigo_, porOrigem_;
};

}  // namespace receitas
