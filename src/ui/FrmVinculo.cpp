/*
 * Defines the data module and the screen that map the suite's funding codes to court links in
 * VINCODIGO.VINCULO_TCE. The query lists only codes referenced by DESDIS, RECDIS or DESCON,
 * ordered by group and code. A link whose breakdown is still the "to be detailed" marker is
 * refused on both entry paths. A typed code is refused by beforePost through a database look-up,
 * and an F2 choice is refused through vinculoMapeavel. Both paths show the same warning from
 * avisaDesdobro.
 */
#include "ui/FrmVinculo.h"

#include "core/TabelasModulo.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FbStatement.h"
#include "ui/FrmListaVinculo.h"

TdmVinculo::TdmVinculo(plat::FbConnection& conexao, QObject* owner)
    : TdmGradeEdicao(conexao, owner) {
    SQLTela = QStringLiteral(
        "SELECT A.* FROM VINCODIGO A "
        "WHERE EXISTS (SELECT 1 FROM DESDIS D WHERE D.VINGRUPO = A.VINGRUPO "
        "AND D.VINCODIGO = A.VINCODIGO) "
        "OR EXISTS (SELECT 1 FROM RECDIS R WHERE R.VINGRUPO = A.VINGRUPO "
        "AND R.VINCODIGO = A.VINCODIGO) "
        "OR EXISTS (SELECT 1 FROM DESCON C WHERE C.VINGRUPO = A.VINGRUPO "
        "AND C.VINCODIGO = A.VINCODIGO) "
        "ORDER BY A.VINGRUPO, A.VINCODIGO");
    Tabela = QStringLiteral("VINCODIGO");
    MsgFalhaSalvar = QStringLiteral("Erro ao Gravar");
    Cds().setFieldDefs({texto("VINGRUPO", 3, true), texto("VINCODIGO", 3, true),
                        texto("VINCODIGONOME", 40), texto("CLASSE", 1), texto("VINCULO_TCE", 15)});
    // A typed code is refused as the look-up refuses the link it belongs to.
    Cds().events.beforePost = [this](plat::RecordSet& cds) {
        // An empty code is accepted without a query. Any other code is trimmed before the look-up,
        // so surrounding blanks cannot hide a match.
        const QVariant codigo = cds.fieldByName(QStringLiteral("VINCULO_TCE")).value();
        if (TabelasModulo::vazio(codigo) || !vinculoADesdobrar(codigo.toString().trimmed())) return;
        avisaDesdobro();
        throw plat::EAbort();
    };
}

bool TdmVinculo::vinculoADesdobrar(const QString& codigo) {
    // The parameter is cast to VARCHAR(15), the width of VINCULO_TCE, and compared together with
    // DESDOBRO_A_DETALHAR. FIRST 1 means at most one row comes back, so next() is true exactly
    // when some link with that code still awaits its breakdown.
    plat::FbStatement st(conexao());
    st.execute(QStringLiteral(
                   "SELECT FIRST 1 1 FROM NOVRA_VINCULO WHERE VINCULO_TCE = CAST(? AS VARCHAR(15)) "
                   "AND DESDOBRO = ?"),
               {codigo, QLatin1String(TabelasModulo::DESDOBRO_A_DETALHAR)});
    return st.next();
}

// Being static, this warning can be shown by the form's F2 path without going through the module
// instance.
void TdmVinculo::avisaDesdobro() {
    plat::dialogs().messageBox(
        QString::fromUtf8("Não é permitido a utilização de vinculo com desdobro 'XXX', efetue o "
                          "desdobramento do mesmo!!!"),
        QString::fromUtf8("Atenção"), plat::MsgIcon::Warning, plat::mbOK, 0);
}

TFrmVinculo::TFrmVinculo(plat::FbConnection& conexao, QWidget* parent)
    : TFrmMapeamento(conexao,
                     QString::fromUtf8("   Classificação do Vínculo do TCE com o Vínculo do ZORP"),
                     {{QStringLiteral("VINGRUPO"), QStringLiteral("Vingrupo")},
                      {QStringLiteral("VINCODIGO"), QStringLiteral("Vincodigo")},
                      {QStringLiteral("VINCODIGONOME"), QString::fromUtf8("Descrição")},
                      {QStringLiteral("VINCULO_TCE"),
                       QStringLiteral("Vinculo TCE"),
                       QStringLiteral("Vinculo TCE (F2)"),
                       {},
                       true}},
                     parent) {
    setObjectName(QStringLiteral("FrmVinculo"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(700, 480);
}

TdmVinculo* TFrmVinculo::_dmVinculo() const {
    // The unchecked cast relies on criaModulo always building a TdmVinculo.
    return static_cast<TdmVinculo*>(modulo());
}

TdmGradeEdicao* TFrmVinculo::criaModulo() {
    return new TdmVinculo(conexao(), this);
}

// Keys other than F2 are ignored, and a closed dialog writes nothing.
void TFrmVinculo::abreConsulta(int tecla) {
    if (tecla != Qt::Key_F2) return;
    TFrmListaVinculo consulta(conexao(), this);
    if (!consulta.escolhe()) return;
    plat::RecordSet& escolhido = consulta.Registros();
    // The chosen row's DESDOBRO is checked before anything is written. An unmappable link shows
    // the same refusal as the typed path, and VINCULO_TCE stays unchanged.
    if (!TabelasModulo::vinculoMapeavel(
            escolhido.fieldByName(QStringLiteral("DESDOBRO")).value())) {
        TdmVinculo::avisaDesdobro();
        return;
    }
    gravaEscolha(QStringLiteral("VINCULO_TCE"),
                 escolhido.fieldByName(QStringLiteral("VINCULO_TCE")).value());
}
