/*
 * Builds the shared body of the record-form screens: a raised panel that holds each screen's
 * edits, placed above the list grid, plus the click handlers for the common buttons. The two data
 * sources stay unbound until the window is first shown. Then FormShow creates the module through
 * criaModulo, binds DsDetalhe to the module's detail set and dsVis to its list set, and lets the
 * screen fill the module's tela before browsing starts and the list is read. Alterar, Confirmar
 * and Excluir change mode only when the module's call returns 0. Inserir enters editing first and
 * goes back to browsing if opening the empty record throws. Reloads after a button go through
 * recarregaOuFecha.
 */
#include "ui/FormFormulario.h"

#include <QFrame>
#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/DBControles.h"
#include "controls/LarguraColunas.h"
#include "core/PrimeiraExibicao.h"
#include "core/TabelasModulo.h"
#include "platform/Application.h"
#include "platform/Field.h"
#include "platform/Tag.h"
#include "ui/CoresGrade.h"
#include "ui/DmFormulario.h"
#include "ui/FrmConsulta.h"

TFormFormulario::TFormFormulario(QWidget* parent) : TFormBase(parent) {
    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);
    Panel1 = new QFrame(Corpo);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    corpo->addWidget(Panel1);
    DBGrid1 = new TDBGrid(Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    plat::setTag(DBGrid1, 66);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Stretch factor 1 gives the grid all the leftover height, while Panel1 keeps its own size.
    corpo->addWidget(DBGrid1, 1);

    // Both sources start with no data set, because the module that owns the sets only exists from
    // FormShow on.
    DsDetalhe = new plat::DataSource(nullptr, this);
    dsVis = new plat::DataSource(nullptr, this);

    // Turns a member handler into a click slot run through plat::guarded, the same wrapper the
    // grid's double-click uses; the clicked flag is ignored.
    const auto liga = [this](TBitBtn* b, void (TFormFormulario::*f)()) {
        connect(b, &QPushButton::clicked, this, plat::guarded([this, f](bool) { (this->*f)(); }));
    };
    liga(BtnAlterar, &TFormFormulario::BtnAlterarClick);
    liga(BtnIncluir, &TFormFormulario::BtnIncluirClick);
    liga(BtnOk, &TFormFormulario::BtnOkClick);
    liga(BtnCancel, &TFormFormulario::BtnCancelClick);
    liga(BtnExcluir, &TFormFormulario::BtnExcluirClick);
    connect(DBGrid1, &TDBGrid::DblClick, this, plat::guarded([this] { DBGrid1DblClick(); }));

    // Localizar and Imprimir are used by no screen.
    pnlBtnLocalizar->hide();
    pnlBtnImprimir->hide();
    pnlBtnSair->show();
}

TFormFormulario::~TFormFormulario() {
    // The controls let go of the data sources before the module's record sets go.
    DsDetalhe->setDataSet(nullptr);
    dsVis->setDataSet(nullptr);
}

void TFormFormulario::FormShow() {
    modulo_ = criaModulo();
    DsDetalhe->setDataSet(&modulo_->cdsDetalhe());
    dsVis->setDataSet(&modulo_->cdsVis());
    // Modelo() can be null when the screen gave the grid no data source; the list then keeps its
    // default colours.
    if (plat::RecordSetModel* m = DBGrid1->Modelo())
        m->cellColors = [](const plat::RecordSetModel& modelo, const plat::CellState& c) {
            return CoresLista(modelo, c);
        };
    // The screen fills the module's tela before the browse state is applied and before the first
    // read, so both already see the screen's edits.
    preencheTela();
    ModoNavegacao();
    recarrega();
}

void TFormFormulario::recarrega() {
    modulo_->iniciaForm();
    // Widths are set after the read, so they fit the rows just loaded.
    AjustaLarguraColunas(DBGrid1);
}

// Opens the list's current row for editing. The key texts are read in camposChave order, so for
// keys GRUPO and SUBGRUPO with values 3 and 12 SetCds gets "3", "12". The handler then goes
// through the Alterar button, so the module's check and aposAlterar run as on a normal click.
void TFormFormulario::DBGrid1DblClick() {
    if (EmEdicao() || !modulo_) return;
    plat::RecordSet& lista = modulo_->cdsVis();
    if (!lista.active() || lista.isEmpty()) return;
    QStringList chave;
    for (const QString& campo : camposChave()) chave << lista.fieldByName(campo).text();
    modulo_->SetCds(chave);
    BtnAlterar->click();
}

void TFormFormulario::BtnAlterarClick() {
    if (!modulo_) return;  // the module could not be created
    // Any non-zero answer is a refusal, and the window stays in browse state.
    if (modulo_->botaoAlterar() != 0) return;
    ModoEdicao();
    aposAlterar();
}

void TFormFormulario::BtnIncluirClick() {
    if (!modulo_) return;  // the module could not be created
    // The edit state is entered before the module opens the empty record, so a failure has to undo
    // it.
    ModoEdicao();
    // The empty record could not be opened (its message was shown): nothing to edit.
    if (!plat::runGuarded([this] { modulo_->botaoInserir(); })) {
        ModoNavegacao();
        return;
    }
    aposInserir();
}

void TFormFormulario::BtnOkClick() {
    if (!modulo_) return;  // the module could not be created
    // Text still in a control goes into the record before the checks read it.
    DsDetalhe->updateRecord();
    // On a non-zero answer the screen stays in edit state, so the user can correct the record and
    // confirm again.
    if (modulo_->botaoConfirmar() != 0) return;
    ModoNavegacao();
    recarregaOuFecha();
}

void TFormFormulario::BtnCancelClick() {
    if (!modulo_) return;  // the module could not be created
    // The module's cancel runs inside the same guard as the reload, so a failure in either one
    // shows its message and closes the window.
    recarregaOuFecha([this] { modulo_->botaoCancelar(); });
    ModoNavegacao();
}

void TFormFormulario::BtnExcluirClick() {
    if (!modulo_) return;  // the module could not be created
    const int r = modulo_->botaoExcluir();
    if (r == 0) ModoNavegacao();
    // For example, r = 1 with the default recarregaAposRecusa leaves both the mode and the list
    // unchanged.
    if (r == 0 || recarregaAposRecusa()) recarregaOuFecha();
}

void TFormFormulario::recarregaOuFecha(const std::function<void()>& antes) {
    PreparaOuFecha(*this, [&] {
        // When `antes` is empty, only the reload runs.
        if (antes) antes();
        recarrega();
    });
}

void TFormFormulario::preparaJanela(int largura, int altura) {
    // Leaving out the minimise and maximise hints leaves the window only its title, system menu
    // and close box.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(largura, altura);
}

TDBEdit* TFormFormulario::edita(const QString& nome, const QString& campo, int largura) {
    auto* e = new TDBEdit(Panel1);
    e->setObjectName(nome);
    e->setDataField(campo);
    e->setDataSource(DsDetalhe);
    // A width of 0 or less leaves the size to the layout the screen places the edit in.
    if (largura > 0) e->setFixedWidth(largura);
    return e;
}

QToolButton* TFormFormulario::botaoConsulta(const QString& dica) {
    auto* b = new QToolButton(Panel1);
    b->setObjectName(QStringLiteral("SpeedButton1"));
    b->setAutoRaise(true);
    b->setText(QStringLiteral("..."));
    b->setToolTip(dica);
    // NoFocus keeps the button out of the Tab and Enter chain, so it is reached only by clicking.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void TFormFormulario::copiaDaConsulta(TFrmConsulta& consulta,
                                      const std::function<bool(plat::RecordSet&)>& recusa,
                                      const QStringList& campos) {
    if (!consulta.escolhe()) return;
    plat::RecordSet& escolha = consulta.Registros();
    // The emptiness check reads the first entry of `campos`, so a caller must pass at least one
    // field.
    if (TabelasModulo::vazio(escolha.fieldByName(campos.front()).value()) || recusa(escolha))
        return;
    plat::RecordSet& cds = modulo_->cdsDetalhe();
    if (cds.state() == plat::DataSetState::Browse) cds.edit();
    for (const QString& campo : campos)
        cds.fieldByName(campo).setValue(escolha.fieldByName(campo).value());
}
