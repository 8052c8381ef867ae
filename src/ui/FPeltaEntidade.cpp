/*
 * Builds the entity-codes dialog and its module. The module reads all of TABEMPRESA into one
 * record set in which EMPRESA and NOME are read-only and CODAUDESP is editable; the dialog shows
 * that set in an editable grid. The module is created on the first show and bound to the grid
 * there. OK writes the open cell and saves through the shared Salva, leaving the dialog open;
 * Voltar rejects the dialog.
 */
#include "ui/FPeltaEntidade.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/DBControles.h"
#include "controls/LarguraColunas.h"
#include "core/EstadoEdicao.h"
#include "core/PrimeiraExibicao.h"
#include "core/TrataErroBanco.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FbTransaction.h"
#include "platform/Tag.h"
#include "ui/CoresGrade.h"
#include "ui/DMImg.h"
#include "ui/FormBase.h"

namespace {

void mensagem(const char* texto) {
    // The message has no icon, an OK button and the application name as its caption, unlike the
    // kind-keyed messages of the base.
    plat::dialogs().messageBox(QString::fromUtf8(texto), QCoreApplication::applicationName(),
                               plat::MsgIcon::None, plat::mbOK, 0);
}

}  // namespace

TdmPeltaEntidade::TdmPeltaEntidade(plat::FbConnection& conexao, QObject* owner)
    : TdmManutencao(conexao, owner),
      cds_(std::make_unique<plat::RecordSet>(QStringLiteral("cdsEntidade"))),
      prov_(conexao),
      resolver_(conexao) {
    prov_.widenStrings = true;
    resolver_.tableName = QStringLiteral("TABEMPRESA");
    resolver_.updateMode = plat::UpdateMode::WhereChanged;
    plat::FieldDef empresa =
        plat::FieldDef::ofType(QStringLiteral("EMPRESA"), plat::FieldType::Integer);
    empresa.required = true;
    empresa.readOnly = true;
    // EMPRESA is the key, and both it and NOME take part in locating the row; assigning the flags
    // replaces the field's defaults instead of adding to them.
    empresa.providerFlags = plat::pfInWhere | plat::pfInKey;
    plat::FieldDef nome = plat::FieldDef::string(QStringLiteral("NOME"), 80);
    nome.required = true;
    nome.readOnly = true;
    nome.providerFlags = plat::pfInWhere;
    cds_->setFieldDefs(
        {empresa, nome,
         plat::FieldDef::ofType(QStringLiteral("CODAUDESP"), plat::FieldType::Integer)});
    // Appending raises EAbort, so the grid can never add a company row.
    cds_->events.beforeInsert = [](plat::RecordSet&) { throw plat::EAbort(); };
    // The failing row's reason; the change stays pending for the next OK.
    resolver_.onReconcileError = [](plat::RecordSet&, const plat::RowError& erro) {
        TrataErroBanco(erro.message);
    };
}

TdmPeltaEntidade::~TdmPeltaEntidade() = default;

void TdmPeltaEntidade::iniciaForm() {
    cds_->close();
    prov_.open(*cds_, QStringLiteral("select * from TABEMPRESA"));
}

void TdmPeltaEntidade::botaoConfirmar() {
    try {
        // Salva posts the open edit first; a post or an apply that throws ends up in the catch
        // below.
        if (Salva(*cds_, resolver_) == 0) {
            mensagem("Registro alterado com sucesso.");
            return;
        }
    } catch (...) {
        // A throw can leave TD open after it began, so it is rolled back here; the pending changes
        // stay for the next OK.
        if (TD && TD->inTransaction()) TD->rollback();
    }
    // This is reached both when rows failed (Salva has already rolled back) and after an
    // exception.
    mensagem("Erro ao tentar alterar o registro.");
}

TFPeltaEntidade::TFPeltaEntidade(plat::FbConnection& conexao, QWidget* parent)
    : QDialog(parent), conexao_(conexao) {
    setObjectName(QStringLiteral("FPeltaEntidade"));
    setWindowTitle(QString::fromUtf8("Relacionamento das Entidades Contábeis (ZORP - SICAP)"));
    resize(640, 420);
    PintaJanela(this, CorFaceBotao());

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    PnTitulo = CriaPainelTitulo(
        QStringLiteral("PnTitulo"),
        QString::fromUtf8("  Relacionamento do Códigos da Entidade com os Códigos SICAP"), this);
    // Swaps only the caption colour in the style sheet that CriaPainelTitulo set, keeping its
    // other rules; this depends on that sheet containing exactly "color: white".
    PnTitulo->setStyleSheet(PnTitulo->styleSheet().replace(QStringLiteral("color: white"),
                                                           QStringLiteral("color: #C0DCC0")));
    coluna->addWidget(PnTitulo);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    plat::setTag(DBGrid1, 66);
    DBGrid1->setFrameShape(QFrame::NoFrame);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing, a double click or the platform's edit key opens a cell editor, so the grid is always
    // ready for input.
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
    QPalette g = DBGrid1->palette();
    g.setColor(QPalette::Base, Qt::white);
    DBGrid1->setPalette(g);
    coluna->addWidget(DBGrid1, 1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setFixedHeight(43);
    auto* base = new QHBoxLayout(Panel2);
    base->addStretch(1);
    btnOK = new TBitBtn(QStringLiteral("btnOK"), QStringLiteral("&OK"), Panel2);
    btncancelar = new TBitBtn(QStringLiteral("btncancelar"), QStringLiteral("&Voltar"), Panel2);
    // Without the image module the two buttons keep their captions only.
    if (DMImg) {
        btnOK->setGlifo(DMImg->ImgCadastro26x26, 0, 0);
        btncancelar->setGlifo(DMImg->ImgGeral26x26, 2, 2);
    }
    for (TBitBtn* b : {btnOK, btncancelar}) {
        b->setStyleSheet(
            QStringLiteral("QPushButton { border: 1px solid #003C74; "
                           "background: #F4F4F0; padding: 4px 10px; }"));
        base->addWidget(b);
    }
    coluna->addWidget(Panel2);
    // The data source starts without a data set; FormShow binds it once the module exists.
    dsEntidade = new plat::DataSource(nullptr, this);

    connect(btnOK, &QPushButton::clicked, this, plat::guarded([this](bool) { btnOKClick(); }));
    // Voltar is the cancel button: Esc presses it.
    connect(btncancelar, &QPushButton::clicked, this, [this] { reject(); });
}

TFPeltaEntidade::~TFPeltaEntidade() {
    // Detaches the record set before the dialog's children are destroyed, so the data source never
    // refers to a record set that is already gone.
    dsEntidade->setDataSet(nullptr);
}

void TFPeltaEntidade::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The module is created on the first show only; later shows keep it, together with any pending
    // changes.
    if (dm_) return;
    PreparaOuFecha(*this, [this] { FormShow(); });
}

void TFPeltaEntidade::FormShow() {
    dm_ = new TdmPeltaEntidade(conexao_, this);
    dsEntidade->setDataSet(&dm_->cdsEntidade());
    DBGrid1->setDataSource(dsEntidade,
                           {{QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), true},
                            {QStringLiteral("NOME"), QStringLiteral("NOME"), true},
                            {QStringLiteral("CODAUDESP"), QStringLiteral("CODAUDESP"), false}});
    plat::RecordSetModel* modelo = DBGrid1->Modelo();
    modelo->setEditable(true);
    // An error raised while a cell is written goes to the application's exception handler instead
    // of escaping the model.
    modelo->onError = [](const std::exception&) {
        plat::handleException(std::current_exception());
    };
    // CODAUDESP is painted in the mapping colours, which marks it as the column the user fills in.
    modelo->cellColors = [](const plat::RecordSetModel& m, const plat::CellState& c) {
        static const QSet<QString> colunas{QStringLiteral("CODAUDESP")};
        return CoresMapeamento(m, c, colunas, {QColor(0xDA, 0xDA, 0xC5), QColor(0xF9, 0xF9, 0xF7)},
                               true);
    };
    dm_->iniciaForm();
    // Column widths are fitted after the data is loaded, so they follow the rows that were read.
    AjustaLarguraColunas(DBGrid1);
    // The keys move through the rows from the start.
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFPeltaEntidade::btnOKClick() {
    // What the open cell shows is what is saved or refused.
    if (dm_ && DBGrid1->GravaEditor()) dm_->botaoConfirmar();
    // Focus returns to the grid whether or not the save ran.
    DBGrid1->setFocus(Qt::OtherFocusReason);
}
