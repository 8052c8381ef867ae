/*
 * Implements the look-up window pattern: module types that fill a record set, either from a
 * statement through the provider or from an in-memory list, and the modal window that shows that
 * set in a grid. The window holds only a factory until its first show. showEvent then builds the
 * module, binds the data source and grid columns, calls iniciaForm and widens the window to fit
 * the columns. escolhe runs the window modally and answers true only when OK closed it over an
 * open, non-empty record set, so the caller can then read the current row through Registros.
 */
#include "ui/FrmConsulta.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/DBControles.h"
#include "controls/LarguraColunas.h"
#include "core/Geral.h"
#include "core/PrimeiraExibicao.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Tag.h"
#include "ui/CoresGrade.h"
#include "ui/DMImg.h"
#include "ui/FormBase.h"

// The record set is owned by the module through cds_, and prov_ is bound to the connection that
// every later iniciaForm reads through.
TdmConsulta::TdmConsulta(plat::FbConnection& conexao, QObject* owner)
    : TdmBase(owner),
      cds_(std::make_unique<plat::RecordSet>(QStringLiteral("cdsConsulta"))),
      prov_(conexao) {}

TdmConsulta::~TdmConsulta() = default;

// Closing first lets this be called again to read the list anew with the current SQL and
// Parametros, as the sub-group look-up does after a registration.
void TdmConsulta::iniciaForm() {
    cds_->close();
    prov_.open(*cds_, SQL, Parametros);
}

TdmListaFixa::TdmListaFixa(plat::FbConnection& conexao, QObject* owner,
                           std::vector<plat::FieldDef> campos)
    : TdmConsulta(conexao, owner) {
    // Field definitions must be set before createDataSet. This set has no statement behind it, so
    // SQL stays unused and the base iniciaForm is never the one called.
    cds_->setFieldDefs(std::move(campos));
    cds_->createDataSet();
}

TdmListaFixa::~TdmListaFixa() = default;

// Rebuilds the set on every call, then copies each row's texts into the fields by position. Texts
// beyond fieldCount are dropped, and fields beyond a short row keep no value: a row of three texts
// written into a two-field set fills only the first two.
void TdmListaFixa::iniciaForm() {
    plat::RecordSet& cds = *cds_;
    cds.close();
    cds.createDataSet();
    cds.emptyDataSet();
    for (const QStringList& linha : linhas()) {
        cds.append();
        for (int c = 0; c < linha.size() && c < cds.fieldCount(); ++c)
            cds.field(c).setValue(linha.at(c));
        cds.post();
    }
    cds.first();
}

// Only the widgets are built here. The module, its data and the grid's columns wait for the first
// show.
TFrmConsulta::TFrmConsulta(const QString& titulo, Fabrica fabrica,
                           std::vector<plat::GridColumn> colunas, QWidget* parent)
    : QDialog(parent), fabrica_(std::move(fabrica)), colunas_(std::move(colunas)) {
    setObjectName(QStringLiteral("FrmConsulta"));
    resize(560, 380);
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    PnTitulo = CriaPainelTitulo(QStringLiteral("PnTitulo"), titulo, this);
    coluna->addWidget(PnTitulo);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    plat::setTag(DBGrid1, 66);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One line per row, as in the lists of the maintenance windows; the last column takes
    // what the others leave.
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    coluna->addWidget(DBGrid1, 1);
    PnConf = new QFrame(this);
    PnConf->setObjectName(QStringLiteral("PnConf"));
    PnConf->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PnConf->setFixedHeight(43);
    auto* base = new QHBoxLayout(PnConf);
    base->addStretch(1);
    BtnOk = new TBitBtn(QStringLiteral("BtnOk"), QStringLiteral("&Confirmar"), PnConf);
    BtnCancel = new TBitBtn(QStringLiteral("BtnCancel"), QStringLiteral("Cancela&r"), PnConf);
    // Without the image module the two buttons keep their captions and no glyphs.
    if (DMImg) {
        BtnOk->setGlifo(DMImg->ImgCadastro26x26, 0, 1);
        BtnCancel->setGlifo(DMImg->ImgCadastro26x26, 2, 3);
    }
    base->addWidget(BtnOk);
    base->addWidget(BtnCancel);
    coluna->addWidget(PnConf);
    // Created with no data set. showEvent binds it to the module's record set.
    Ds = new plat::DataSource(nullptr, this);

    connect(BtnOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    // A double-click goes through BtnOk's click, and so through accept, the same path as
    // Confirmar.
    connect(DBGrid1, &TDBGrid::DblClick, BtnOk, &QPushButton::click);
}

// The data source and the module are both children of this window. Unbinding first keeps the data
// source from pointing into a record set that goes away with the module.
TFrmConsulta::~TFrmConsulta() {
    Ds->setDataSet(nullptr);
}

// Needs the window to have been shown, since modulo_ is set only there.
plat::RecordSet& TFrmConsulta::Registros() {
    return modulo_->Registros();
}

void TFrmConsulta::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once a module exists the window is prepared, and later shows change nothing.
    if (modulo_) return;
    setWindowTitle(QStringLiteral("NOVRA (Vrs. ") + VersaoArquivo() + QLatin1Char(')'));
    // Order matters: the module, then the data source and grid columns, then the row colours, and
    // then iniciaForm fills the set. The column widths come last, so they are measured against the
    // rows just read.
    PreparaOuFecha(*this, [this] {
        modulo_ = fabrica_(this);
        Ds->setDataSet(&modulo_->Registros());
        DBGrid1->setDataSource(Ds, colunas_);
        DBGrid1->Modelo()->cellColors = [](const plat::RecordSetModel& m,
                                           const plat::CellState& c) { return CoresLista(m, c); };
        modulo_->iniciaForm();
        AjustaLarguraColunas(DBGrid1);
    });
    // Widens only when preparation produced a module.
    if (modulo_) alargaParaAsColunas();
}

// Example: a shortfall of 200 on a 560-wide window, on a screen from 0 to 1919, gives min(760,
// 1728) = 760. At x = 1300 the left edge would be 1200, which the clamp brings to 1920 - 760 =
// 1160, so the right edge stays on screen.
void TFrmConsulta::alargaParaAsColunas() {
    // The user chooses a row by its texts: the window widens, up to most of the screen, until
    // every column shows whole, and stays centred where it was.
    const int falta = FaltaParaAsColunas(DBGrid1);
    if (falta == 0) return;
    const QRect tela = screen()->availableGeometry();
    const int largura = std::min(width() + falta, tela.width() * 9 / 10);
    // Also stops when the screen cap is already at or below the current width.
    if (largura <= width()) return;
    const int esquerda =
        std::clamp(x() - (largura - width()) / 2, tela.left(), tela.right() + 1 - largura);
    resize(largura, height());
    move(esquerda, y());
}

// Short-circuit order: the dialog result is checked first, then the module, then that its set is
// open and has a row to read.
bool TFrmConsulta::escolhe() {
    return plat::dialogs().execModal(*this) == QDialog::Accepted && modulo_ &&
           modulo_->Registros().active() && !modulo_->Registros().isEmpty();
}
