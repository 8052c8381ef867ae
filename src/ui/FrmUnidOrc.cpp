/*
 * Defines the data module and the screen for each budget unit's court identifier,
 * TABUNIDADE.CODAUDESP. The query lists only units that appear in a non-extra DESDIS row or in a
 * PPA_ACOES action, ordered by CODLO. A beforePost check refuses an identifier that the module's
 * rule does not accept. Cancelling first rolls back and then reloads, and F2 picks the identifier
 * from the form's fixed list.
 */
#include "ui/FrmUnidOrc.h"

#include "core/Mensagens.h"
#include "core/TabelasModulo.h"
#include "platform/Exceptions.h"

TdmUnidOrc::TdmUnidOrc(plat::FbConnection& conexao, QObject* owner)
    : TdmGradeEdicao(conexao, owner) {
    SQLTela = QStringLiteral(
        "SELECT A.* FROM TABUNIDADE A "
        "WHERE EXISTS (SELECT 1 FROM DESDIS D WHERE D.PODER = A.PODER AND D.ORGAO = A.ORGAO "
        "AND D.UNIDADE = A.UNIDADE AND D.EXTRA = 'N') "
        "OR EXISTS (SELECT 1 FROM PPA_ACOES P WHERE P.PODER = A.PODER AND P.ORGAO = A.ORGAO "
        "AND P.UNIDADE = A.UNIDADE) "
        "ORDER BY A.CODLO");
    Tabela = QStringLiteral("TABUNIDADE");
    MsgFalhaSalvar = QStringLiteral("Erro ao Gravar");
    Cds().setFieldDefs({texto("CODLO", 8), texto("NOME", 60),
                        campo("CODAUDESP", plat::FieldType::Integer), texto("PODER", 2, true),
                        texto("ORGAO", 3, true), texto("UNIDADE", 2, true)});
    // An empty CODAUDESP passes this check. A non-empty one must pass identificadorUnidadeValido;
    // if it does not, the warning is shown and EAbort is thrown, which stops the post and leaves
    // the row in edit.
    Cds().events.beforePost = [](plat::RecordSet& cds) {
        const QVariant id = cds.fieldByName(QStringLiteral("CODAUDESP")).value();
        if (!TabelasModulo::vazio(id) && !TabelasModulo::identificadorUnidadeValido(id)) {
            MensagemOK(QString::fromUtf8("Identificador Inválido!"), plat::MsgDlgType::Warning);
            throw plat::EAbort();
        }
    };
}

// The base cancel runs first, so iniciaForm reloads the rows after the pending edits have been
// discarded.
void TdmUnidOrc::botaoCancelar() {
    TdmGradeEdicao::botaoCancelar();
    iniciaForm();
}

TFrmUnidOrc::TFrmUnidOrc(plat::FbConnection& conexao, QWidget* parent)
    : TFrmMapeamento(
          conexao, QString::fromUtf8("   Classificação do Identificador da Unidade Executora"),
          {{QStringLiteral("CODLO"), QStringLiteral("Unid.Exec.")},
           {QStringLiteral("NOME"), QStringLiteral("Nome")},
           {QStringLiteral("CODAUDESP"), QStringLiteral("Identificador (F2)"), {}, {}, true}},
          parent) {
    setObjectName(QStringLiteral("FrmUnidOrc"));
    resize(640, 480);
}

TdmUnidOrc* TFrmUnidOrc::_dmUnidOrc() const {
    // The unchecked cast relies on criaModulo always building a TdmUnidOrc.
    return static_cast<TdmUnidOrc*>(modulo());
}

TdmGradeEdicao* TFrmUnidOrc::criaModulo() {
    return new TdmUnidOrc(conexao(), this);
}

void TFrmUnidOrc::abreConsulta(int tecla) {
    // Only F2 opens the choice, and the chosen value is stored in CODAUDESP.
    if (tecla == Qt::Key_F2) escolheCodigoFixo(0, QStringLiteral("CODAUDESP"));
}
