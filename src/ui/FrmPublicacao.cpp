/*
 * Builds the publication declarations window: a grid of data-bound fields for type, bimester,
 * year, date and place over DsDetalhe, the list of declarations over dsVis, and a hidden framed
 * panel holding the text memo. The base form drives the window through the overridden hooks.
 * criaModulo supplies the data module, preencheTela hands it the field controls and camposChave
 * names the key. The after-edit hooks set the buttons and the focus. The text panel is placed over
 * the window below PnTitulo when "&Texto" is pressed, and resizeEvent keeps it there while it is
 * visible.
 */
#include "ui/FrmPublicacao.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/DBControles.h"
#include "controls/EvDBDateEdit.h"
#include "core/EstadoEdicao.h"
#include "platform/Application.h"
#include "ui/DMImg.h"
#include "ui/DmPublicacao.h"

namespace {
// Converts the UTF-8 literals below to QString, so accented captions such as the title keep their
// characters.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}
}  // namespace

TFrmPublicacao::TFrmPublicacao(plat::FbConnection& conexao, QWidget* parent)
    : TFormFormulario(parent), conexao_(conexao) {
    setObjectName(QStringLiteral("FrmPublicacao"));
    preparaJanela(640, 480);
    PintaJanela(this, CorFaceBotao());
    setTitulo(u("   Declaração de Publicação RGF/RREO"));

    auto* grade = new QGridLayout(Panel1);
    grade->setContentsMargins(8, 6, 8, 8);
    grade->setHorizontalSpacing(8);
    grade->setVerticalSpacing(2);
    // Row 0 holds the captions; caption i sits above the control in the same column of row 1.
    const char* rotulos[] = {"Tipo", "Bim.", "Exerc.", "Data Publicação", "Local de Publicação"};
    for (int i = 0; i < 5; ++i) grade->addWidget(new QLabel(u(rotulos[i]), Panel1), 0, i);

    DBComboBox1 = new TDBComboBox(Panel1);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->addItems({QStringLiteral("RGF"), QStringLiteral("RREO")});
    DBComboBox1->setDataField(QStringLiteral("TIPO"));
    DBEdit1 = new TDBEdit(Panel1);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setDataField(QStringLiteral("BIMESTRE"));
    DBEdit2 = new TDBEdit(Panel1);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setDataField(QStringLiteral("EXERCICIO"));
    EvDBDateEdit1 = new TEvDBDateEdit(Panel1);
    EvDBDateEdit1->setObjectName(QStringLiteral("EvDBDateEdit1"));
    EvDBDateEdit1->setDataField(QStringLiteral("DATA"));
    EvDBDateEdit1->setShowButton(true);
    DBEdit3 = new TDBEdit(Panel1);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit3->setDataField(QStringLiteral("LOCAL"));
    DBComboBox1->setFixedWidth(70);
    DBEdit1->setFixedWidth(36);
    DBEdit2->setFixedWidth(50);
    EvDBDateEdit1->setFixedWidth(100);
    QWidget* ordem[] = {DBComboBox1, DBEdit1, DBEdit2, EvDBDateEdit1, DBEdit3};
    for (int i = 0; i < 5; ++i) grade->addWidget(ordem[i], 1, i);
    // Only the place column stretches, so the place field takes the width left over by the
    // fixed-width fields.
    grade->setColumnStretch(4, 1);
    navegaComTeclas({DBComboBox1, DBEdit1, DBEdit2, EvDBDateEdit1, DBEdit3});

    btntexto = new TBitBtn(QStringLiteral("btntexto"), QStringLiteral("&Texto"), Panel1);
    grade->addWidget(btntexto, 1, 5);
    // Tab from the place field goes next to the text button.
    setTabOrder(DBEdit3, btntexto);

    DBGrid1->setDataSource(dsVis, {{QStringLiteral("TIPO"), QStringLiteral("Tipo")},
                                   {QStringLiteral("BIMESTRE"), QStringLiteral("Bim.")},
                                   {QStringLiteral("EXERCICIO"), QStringLiteral("Exerc.")},
                                   {QStringLiteral("DATA"), QStringLiteral("Dt. Publ.")},
                                   {QStringLiteral("LOCAL"), QStringLiteral("Local")}});

    // The text panel, laid over the window below the title.
    pntexto = new QFrame(this);
    pntexto->setObjectName(QStringLiteral("pntexto"));
    pntexto->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pntexto->setAutoFillBackground(true);
    auto* coluna = new QVBoxLayout(pntexto);
    coluna->setContentsMargins(0, 0, 0, 4);
    RzPanel1 = CriaPainelTitulo(QStringLiteral("RzPanel1"), u("   Texto da Publicação"), pntexto);
    coluna->addWidget(RzPanel1);
    DBMemo1 = new TDBMemo(pntexto);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataField(QStringLiteral("TEXTO"));
    coluna->addWidget(DBMemo1, 1);
    btnpntexto = new TBitBtn(QStringLiteral("btnpntexto"), QStringLiteral("&Fechar"), pntexto);
    if (DMImg) btnpntexto->setGlifo(DMImg->ImgGeral26x26, 2, 3);
    coluna->addWidget(btnpntexto, 0, Qt::AlignHCenter);
    pntexto->hide();

    // Every editing control, the memo included, edits the current record through DsDetalhe, while
    // the list grid reads dsVis.
    for (TDBEdit* e : {DBEdit1, DBEdit2, DBEdit3}) e->setDataSource(DsDetalhe);
    DBComboBox1->setDataSource(DsDetalhe);
    EvDBDateEdit1->setDataSource(DsDetalhe);
    DBMemo1->setDataSource(DsDetalhe);

    connect(btntexto, &QPushButton::clicked, this,
            plat::guarded([this](bool) { btntextoClick(); }));
    connect(btnpntexto, &QPushButton::clicked, this,
            plat::guarded([this](bool) { btnpntextoClick(); }));
}

TFrmPublicacao::~TFrmPublicacao() = default;

// The cast holds because modulo() returns the object built by criaModulo, which is always a
// TdmPublicacao.
TdmPublicacao* TFrmPublicacao::_dmPublicacao() const {
    return static_cast<TdmPublicacao*>(modulo());
}

TdmFormulario* TFrmPublicacao::criaModulo() {
    return new TdmPublicacao(conexao_, this);
}

// Gives the data module the five field controls; the memo and the buttons are not passed.
void TFrmPublicacao::preencheTela() {
    TTelaPublicacao& t = _dmPublicacao()->tela;
    t.dbcombobox1 = DBComboBox1;
    t.dbedit1 = DBEdit1;
    t.dbedit2 = DBEdit2;
    t.EvDBDateEdit1 = EvDBDateEdit1;
    t.dbedit3 = DBEdit3;
}

// The type, bimester and year together form the key the base form uses for a record.
QStringList TFrmPublicacao::camposChave() const {
    return {QStringLiteral("TIPO"), QStringLiteral("BIMESTRE"), QStringLiteral("EXERCICIO")};
}

void TFrmPublicacao::aposTroca(bool edicao) {
    // The switch does the opposite to these two: they serve only while editing.
    btntexto->setEnabled(edicao);
    btnpntexto->setEnabled(edicao);
    // Leaving edit mode also closes the text panel, so the memo is not left open over a record
    // that can no longer be edited.
    if (!edicao) pntexto->hide();
}

// Both altering and inserting start with the focus on the type field, the first field in the row.
void TFrmPublicacao::aposAlterar() {
    DBComboBox1->setFocus(Qt::OtherFocusReason);
}

void TFrmPublicacao::aposInserir() {
    DBComboBox1->setFocus(Qt::OtherFocusReason);
}

void TFrmPublicacao::btntextoClick() {
    // The panel fills the window below the title: with a 640x480 window and a 30-pixel title, it
    // goes at y=30 with a size of 640x450.
    pntexto->setGeometry(0, PnTitulo->height(), width(), height() - PnTitulo->height());
    pntexto->show();
    pntexto->raise();
    DBMemo1->setFocus(Qt::OtherFocusReason);
}

void TFrmPublicacao::btnpntextoClick() {
    pntexto->hide();
}

void TFrmPublicacao::resizeEvent(QResizeEvent* event) {
    TFormFormulario::resizeEvent(event);
    // While hidden, the panel is not resized here; btntextoClick sets its geometry again each time
    // it is shown.
    if (pntexto->isVisible())
        pntexto->setGeometry(0, PnTitulo->height(), width(), height() - PnTitulo->height());
}
