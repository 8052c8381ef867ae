/*
 * Turns the module tables' DESDOBRA markers into refusal messages. recusaSubGrupo and recusaGrupo
 * judge values already in hand, while the typed-code variants first read DESDOBRA through
 * leDesdobra and judge fixed closed values when no row exists. avisa shows a refusal that is not
 * empty. Throughout, an empty string means accepted.
 */
#include "ui/MarcadoresVinculo.h"

#include "core/TabelasModulo.h"
#include "platform/Dialogs.h"
#include "platform/FbStatement.h"

namespace MarcadoresVinculo {

namespace {

// The DESDOBRA of the row the statement finds; false when there is none.
bool leDesdobra(plat::FbConnection& conexao, const QString& sql, const QVariantList& chave,
                QVariant& desdobra) {
    plat::FbStatement st(conexao);
    st.execute(sql, chave);
    const bool achou = st.next();
    // Only the first row's first column is read; without a row, desdobra is left as it came.
    if (achou) desdobra = st.value(0);
    st.close();
    return achou;
}

}  // namespace

QString recusaSubGrupo(const QVariant& desdobra, const QVariant& subgrupo) {
    // The DESDOBRA check comes first, so a sub-group failing both checks gets only that message.
    if (!TabelasModulo::permiteDesdobramento(desdobra))
        return QString::fromUtf8("Não é Permitido Desdobrar este Grupo/Subgrupo!!!");
    if (!TabelasModulo::subgrupoAceitaVinculo(subgrupo))
        return QString::fromUtf8(
            "SubGrupo não Permitido!!!\rCrie um novo Subgrupo para o Grupo selecionado!!!");
    return {};
}

QString recusaGrupo(const QVariant& desdobra) {
    if (!TabelasModulo::permiteDesdobramento(desdobra))
        return QString::fromUtf8("Não é permitido criar Subgrupo para este Grupo!!!");
    return {};
}

QString recusaSubGrupoDigitado(plat::FbConnection& conexao, const QString& grupo,
                               const QString& subgrupo) {
    QVariant desdobra;
    if (!leDesdobra(conexao,
                    QStringLiteral("SELECT DESDOBRA FROM NOVRA_SUBGRUPO WHERE GRUPO = ? AND "
                                   "SUBGRUPO = ?"),
                    {grupo, subgrupo}, desdobra))
        return recusaSubGrupo({}, QString::fromLatin1(TabelasModulo::SUBGRUPO_FECHADO));
    return recusaSubGrupo(desdobra, subgrupo);
}

QString recusaGrupoDigitado(plat::FbConnection& conexao, const QString& grupo) {
    QVariant desdobra;
    if (!leDesdobra(conexao, QStringLiteral("SELECT DESDOBRA FROM NOVRA_GRUPO WHERE GRUPO = ?"),
                    {grupo}, desdobra))
        return recusaGrupo(QString::fromLatin1(TabelasModulo::DESDOBRA_NAO));
    return recusaGrupo(desdobra);
}

bool avisa(const QString& recusa) {
    if (recusa.isEmpty()) return false;
    plat::dialogs().messageBox(recusa, QString::fromUtf8("Atenção"), plat::MsgIcon::Warning,
                               plat::mbOK, 0);
    return true;
}

}  // namespace MarcadoresVinculo
