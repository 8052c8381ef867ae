#include "ui/FormGradeEdicao.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "controls/DBControles.h"
#include "controls/LarguraColunas.h"
#include "core/EstadoEdicao.h"
#include "core/PrimeiraExibicao.h"
#include "platform/Application.h"
#include "platform/Tag.h"
#include "ui/CoresGrade.h"
#include "ui/DmGradeEdicao.h"

TFormGradeEdicao::TFormGradeEdicao(QWidget* parent) : TFormBase(parent) {
    auto* corpo = new QVBoxLayout(Corpo);
    corpo->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new TDBGrid(Corpo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    plat::setTag(DBGrid1, 66);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->installEventFilter(this);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    corpo->addWidget(DBGrid1);
    Ds = new plat::DataSource(nullptr, this);

    pnlBtnIncluir->hide();
    pnlBtnExcluir->hide();
    pnlBtnLocalizar->hide();
    pnlBtnImprimir->hide();
    pnlBtnSair->show();

    connect(BtnAlterar, &QPushButton::clicked, this,
            plat::guarded([this](bool) { BtnAlterarClick(); }));
    connect(BtnCancel, &QPushButton::clicked, this,
            plat::guarded([this](bool) { BtnCancelClick(); }));
    connect(BtnOk, &QPushButton::clicked, this, plat::guarded([this](bool) { BtnOkClick(); }));
}

TFormGradeEdicao::~TFormGradeEdicao() {
    Ds->setDataSet(nullptr);
}

plat::CellColors TFormGradeEdicao::coresCelula(const plat::RecordSetModel& modelo,
                                               const plat::CellState& celula) const {
    return CoresMapeamento(modelo, celula, mapeamento_);
}

void TFormGradeEdicao::FormShow() {
    modulo_ = criaModulo();
    const std::vector<plat::GridColumn> cols = colunas();
    for (const plat::GridColumn& c : cols)
        if (!c.readOnly) mapeamento_.insert(c.field.toUpper());
    Ds->setDataSet(&modulo_->Cds());
    DBGrid1->setDataSource(Ds, cols);
    // A cell the field refuses, or a row whose post fails, goes to the exception handler.
    DBGrid1->Modelo()->onError = [](const std::exception&) {
        plat::handleException(std::current_exception());
    };
    DBGrid1->Modelo()->cellColors = [this](const plat::RecordSetModel& m,
                                           const plat::CellState& c) { return coresCelula(m, c); };
    ModoNavegacao();
    opcoesNavegacao();
    tituloColunas(false);
    modulo_->iniciaForm();
    AjustaLarguraColunas(DBGrid1);
    // The keys move through the rows from the start.
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFormGradeEdicao::opcoesNavegacao() {
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (DBGrid1->Modelo()) DBGrid1->Modelo()->setEditable(false);
    // The current row's cells, not the one cell that editing left selected.
    if (DBGrid1->currentIndex().isValid())
        DBGrid1->selectionModel()->select(
            DBGrid1->currentIndex(),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TFormGradeEdicao::opcoesEdicao() {
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
    plat::RecordSetModel* modelo = DBGrid1->Modelo();
    if (!modelo) return;
    modelo->setEditable(true);
    // Typing goes into a mapping cell: a read-only current column gives way to the first
    // editable one; only that cell stays selected, not the row that browsing selected.
    QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid()) return;
    if (!(modelo->flags(atual) & Qt::ItemIsEditable))
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (modelo->flags(modelo->index(atual.row(), c)) & Qt::ItemIsEditable) {
                atual = modelo->index(atual.row(), c);
                break;
            }
    DBGrid1->selectionModel()->setCurrentIndex(atual, QItemSelectionModel::ClearAndSelect);
}

void TFormGradeEdicao::BtnAlterarClick() {
    if (!modulo_) return;  // the module could not be created
    opcoesEdicao();
    tituloColunas(true);
    ModoEdicao();
    // The grid is where this screen edits.
    DBGrid1->setEnabled(true);
    if (pintaJanelaNaEdicao()) {
        QPalette p = DBGrid1->palette();
        p.setColor(QPalette::Base, CorJanela());
        DBGrid1->setPalette(p);
    }
    modulo_->botaoAlterar();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFormGradeEdicao::BtnCancelClick() {
    if (!modulo_) return;  // the module could not be created
    DBGrid1->DescartaEditor();
    opcoesNavegacao();
    tituloColunas(false);
    // A screen that reads its rows again (or rolls back) and cannot closes after the
    // message: its grid would show no rows, or rows whose edit was dropped, as the table's.
    PreparaOuFecha(*this, [this] { modulo_->botaoCancelar(); });
    ModoNavegacao();
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFormGradeEdicao::BtnOkClick() {
    if (!modulo_) return;  // the module could not be created
    // Saved or refused (a check's box aborts the post), the grid has the focus again.
    const auto foco = qScopeGuard([this] { DBGrid1->setFocus(Qt::OtherFocusReason); });
    // What the open cell shows is what is saved or refused.
    if (!DBGrid1->GravaEditor()) return;
    if (modulo_->botaoConfirmar() != 0) return;
    ModoNavegacao();
    opcoesNavegacao();
    tituloColunas(false);
}

void TFormGradeEdicao::gravaEscolha(const QString& campo, const QVariant& valor) {
    plat::RecordSet& cds = modulo_->Cds();
    if (cds.state() == plat::DataSetState::Browse) cds.edit();
    cds.fieldByName(campo).setValue(valor);
}

bool TFormGradeEdicao::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_F2 || tecla == Qt::Key_F3) {
            // In browse mode these keys do nothing; a text the open cell cannot take opens
            // no look-up.
            if (!BtnAlterar->isEnabled() && DBGrid1->GravaEditor()) {
                plat::runGuarded([&] { abreConsulta(tecla); });
                DBGrid1->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}
