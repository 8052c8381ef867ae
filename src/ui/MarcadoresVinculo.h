#pragma once
// The breakdown markers as the link and sub-group registers enforce them: the refusals of
// their look-ups, and the same refusals when Confirmar finds codes typed by hand.
#include <QString>
#include <QVariant>

namespace plat {
class FbConnection;
}

namespace MarcadoresVinculo {

// Why a sub-group (its DESDOBRA and code) takes no link of the entity's own; empty when it
// does.
QString recusaSubGrupo(const QVariant& desdobra, const QVariant& subgrupo);
// Why a group (its DESDOBRA) takes no sub-group of the entity's own; empty when it does.
QString recusaGrupo(const QVariant& desdobra);

// The same for codes typed by hand, read from the module tables: a sub-group or group that
// is not registered is refused as the closed sub-group "XX" or the closed group are.
QString recusaSubGrupoDigitado(plat::FbConnection& conexao, const QString& grupo,
                               const QString& subgrupo);
QString recusaGrupoDigitado(plat::FbConnection& conexao, const QString& grupo);

// Shows a refusal in its box (caption "Atenção", warning icon, OK); false, showing nothing,
// when there is none.
bool avisa(const QString& recusa);

}  // namespace MarcadoresVinculo
