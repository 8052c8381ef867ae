/*
 * Defines the data module and the screen that pair each revenue deduction with a court code in
 * RECORC_DEDUCOES.COD_TCE. The module's query and field definitions set which rows appear and
 * which columns can be edited: CODRE_REF and FICHA are marked as key, the revenue's own columns
 * are display-only, and COD_TCE is the one column left editable. The form hands its column
 * captions to the mapping base, creates its module through criaModulo, and on F2 opens the
 * deduction look-up. It writes the chosen code back through gravaEscolha.
 */
#include "ui/FrmReceitaDed.h"

#include <QLabel>

#include "ui/CoresGrade.h"
#include "ui/FrmListaReceitaDeducao.h"

TdmReceitaDed::TdmReceitaDed(plat::FbConnection& conexao, QObject* owner)
    : TdmGradeEdicao(conexao, owner) {
    // DISTINCT is needed because the join to RECDIS on CODRE can match several rows for one
    // deduction. Without it, each deduction could appear more than once in the grid. SUBSTRING
    // FROM 1 FOR 4 keeps only reference accounts whose first four characters are '9510'.
    SQLTela = QStringLiteral(
        "SELECT DISTINCT D.CODRE_REF, D.FICHA, D.CODRE, T.NOMRE, T.TIPO, T.NIVEL, D.COD_TCE "
        "FROM RECORC_DEDUCOES D "
        "JOIN RECDIS R ON R.CODRE = D.CODRE "
        "JOIN RECTAB T ON T.CODRE = D.CODRE "
        "WHERE R.EXTRA = 'N' AND SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510' "
        "AND T.VALIDO = 'S'");
    Tabela = QStringLiteral("RECORC_DEDUCOES");
    MsgFalhaSalvar = QStringLiteral("Erro ao Gravar");
    resolver().updateMode = plat::UpdateMode::WhereChanged;
    // Each lambda takes the FieldDef by value and returns the changed copy. chave adds pfInKey to
    // the flags already there, so CODRE_REF and FICHA identify the row when it is written.
    const auto chave = [](plat::FieldDef d) {
        d.providerFlags |= plat::pfInKey;
        return d;
    };
    // The revenue's own columns are shown only: never written nor compared.
    const auto mostrado = [](plat::FieldDef d) {
        d.readOnly = true;
        d.providerFlags = 0;
        return d;
    };
    // NIVEL is held as text: the suite writes "X" where the code's rule gives the level.
    Cds().setFieldDefs(
        {chave(texto("CODRE_REF", 25, true)), chave(campo("FICHA", plat::FieldType::Integer, true)),
         mostrado(texto("CODRE", 25)), mostrado(texto("NOMRE", 60)), mostrado(texto("TIPO", 1)),
         mostrado(texto("NIVEL", 2)), texto("COD_TCE", 25)});
}

TFrmReceitaDed::TFrmReceitaDed(plat::FbConnection& conexao, QWidget* parent)
    : TFrmMapeamento(conexao, QString::fromUtf8("   Relacionamento das Receitas de Dedução"),
                     {{QStringLiteral("CODRE"), QStringLiteral("Receita")},
                      {QStringLiteral("NOMRE"), QString::fromUtf8("Descrição")},
                      {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
                      {QStringLiteral("NIVEL"), QString::fromUtf8("Nível")},
                      {QStringLiteral("COD_TCE"),
                       QString::fromUtf8("Código TCE"),
                       QString::fromUtf8("Código TCE (F2)"),
                       {},
                       true}},
                     parent) {
    setObjectName(QStringLiteral("FrmReceitaDed"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(860, 480);
}

// The unchecked static_cast holds only while criaModulo is what builds the module, since it always
// returns a TdmReceitaDed.
TdmReceitaDed* TFrmReceitaDed::_dmReceitaDed() const {
    return static_cast<TdmReceitaDed*>(modulo());
}

// The module is parented to the form, so Qt destroys it together with the form.
TdmGradeEdicao* TFrmReceitaDed::criaModulo() {
    return new TdmReceitaDed(conexao(), this);
}

plat::CellColors TFrmReceitaDed::coresCelula(const plat::RecordSetModel& modelo,
                                             const plat::CellState& celula) const {
    return CoresLista(modelo, celula);
}

// Every key other than F2 is ignored. The dialog's label reads "CODRE - NOMRE" for the grid's
// current row, for example "4121 - Some revenue".
void TFrmReceitaDed::abreConsulta(int tecla) {
    if (tecla != Qt::Key_F2) return;
    TFrmListaReceitaDeducao consulta(conexao(), this);
    plat::RecordSet& rec = modulo()->Cds();
    consulta.lblReceita->setText(rec.fieldByName(QStringLiteral("CODRE")).asString() +
                                 QStringLiteral(" - ") +
                                 rec.fieldByName(QStringLiteral("NOMRE")).asString());
    // If the dialog is closed without a choice, escolhe returns false and COD_TCE keeps its value.
    // Otherwise the chosen row's Codigo field is what gets written.
    if (consulta.escolhe())
        gravaEscolha(QStringLiteral("COD_TCE"),
                     consulta.Registros().fieldByName(QStringLiteral("Codigo")).value());
}
