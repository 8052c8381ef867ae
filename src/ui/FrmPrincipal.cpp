/*
 * Main window of the module. It has a black top strip with the year and the exit button, a group
 * bar of action buttons, an MDI area and a status bar. Construction builds the widgets and the
 * caption. The first time the window becomes visible, it opens the database connection, reads the
 * client and year from cadcli and imports the court's tables. The generator opens as an MDI child,
 * replacing the visible one, while the other screens run as modal dialogs. While a generator run
 * is in progress the buttons are disabled, and opening, the log, exit and closing all refuse to
 * act.
 */
#include "ui/FrmPrincipal.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "core/ArquivoLog.h"
#include "core/CaminhoLocal.h"
#include "core/ComponentesBanco.h"
#include "core/DM.h"
#include "core/Geral.h"
#include "core/Mensagens.h"
#include "core/RelLog.h"
#include "generator/DmGerador.h"
#include "generator/FrmGerador.h"
#include "platform/Application.h"
#include "platform/DataPacket.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/RecordSet.h"
#include "platform/Tag.h"
#include "platform/TerminationSignals.h"
#include "platform/WindowPaint.h"
#include "ui/DMImg.h"
#include "ui/FrmCadVinculo.h"
#include "ui/FPeltaEntidade.h"
#include "ui/FrmContaBancaria.h"
#include "ui/FrmExtra.h"
#include "ui/FrmPublicacao.h"
#include "ui/FrmReceitaDed.h"
#include "ui/FrmUnidOrc.h"
#include "ui/FrmVinculo.h"
#include "ui/ImportaTabelasTce.h"
#include "ui/JanelaAguarde.h"
#include "ui/Letreiro.h"

// Set by the constructor and cleared by the destructor only while it still points at that window.
TFrmPrincipalNOVRA2018* FrmPrincipalNOVRA2018 = nullptr;

namespace {

// Used for the literals that carry accented letters.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

constexpr int kTagSemEstilo = 66;
// Window width up to which the side strips of the empty MDI background stay at zero.
constexpr int kLarguraBase = 1024;
const QString kAtencao = u("Atenção");
// The generate button of the generator window: disabled while a run is in progress.
const QString kBotaoGerar = QStringLiteral("RzBitBtn1");

// Takes the font by value and returns a bold copy with the given pixel size.
QFont negrito(QFont f, int pixels) {
    f.setBold(true);
    f.setPixelSize(pixels);
    return f;
}

// Section header of the group bar: bold white text on a blue gradient.
QLabel* cabecalhoGrupo(const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setFont(negrito(l->font(), 12));
    l->setStyleSheet(QStringLiteral(
        "QLabel { color: white; padding: 4px 6px; background: qlineargradient(x1:0, y1:0, "
        "x2:1, y2:0, stop:0 #1F4F8F, stop:1 #5C8ACB); }"));
    return l;
}

}  // namespace

// Each strip is built before it is added to the layout. The status bar is built before FormCreate,
// which writes the version into VRS.
TFrmPrincipalNOVRA2018::TFrmPrincipalNOVRA2018(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FrmPrincipalNOVRA2018"));
    FrmPrincipalNOVRA2018 = this;
    setWindowTitle(QStringLiteral("FrmPrincipalNOVRA2018"));
    resize(1024, 720);

    auto* central = new QWidget(this);
    auto* coluna = new QVBoxLayout(central);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    montaFaixaSuperior();
    coluna->addWidget(RzPanel1);

    auto* linha = new QHBoxLayout();
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    montaBarraGrupos();
    linha->addWidget(RzGroupBar1);
    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(0xDC, 0xE3, 0xEC));
    // The filter receives the MDI area's resizes, which eventFilter uses to keep fundo_ covering
    // the whole area.
    mdiArea->installEventFilter(this);
    linha->addWidget(mdiArea, 1);
    coluna->addLayout(linha, 1);
    setCentralWidget(central);

    // While no child window is open the MDI area is covered by PCenter, centred between
    // PLeft and PRight; a child window gets the whole area.
    fundo_ = new QWidget(mdiArea);
    fundo_->setObjectName(QStringLiteral("Fundo"));
    auto* faixas = new QHBoxLayout(fundo_);
    faixas->setContentsMargins(0, 0, 0, 0);
    faixas->setSpacing(0);
    PLeft = new QWidget(fundo_);
    PLeft->setObjectName(QStringLiteral("PLeft"));
    PRight = new QWidget(fundo_);
    PRight->setObjectName(QStringLiteral("PRight"));
    for (QWidget* lado : {PLeft, PRight}) {
        // The sides start at zero width. resizeEvent gives them their width.
        lado->setFixedWidth(0);
        lado->setAttribute(Qt::WA_StyledBackground);
        lado->setStyleSheet(QStringLiteral("background: #DCE3EC;"));
    }
    PCenter = new QWidget(fundo_);
    PCenter->setObjectName(QStringLiteral("PCenter"));
    PCenter->setAttribute(Qt::WA_StyledBackground);
    PCenter->setStyleSheet(QStringLiteral(
        "#PCenter { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, "
        "stop:1 #C9D6E6); }"));
    faixas->addWidget(PLeft);
    faixas->addWidget(PCenter, 1);
    faixas->addWidget(PRight);
    auto* centro = new QVBoxLayout(PCenter);
    auto* figura = new QLabel(PCenter);
    figura->setPixmap(TDMImg::figura(QStringLiteral("tce"), {128, 128}));
    figura->setAlignment(Qt::AlignCenter);
    auto* nome = new QLabel(u("NOVRA — Sistema de Contas ao Tribunal"), PCenter);
    nome->setAlignment(Qt::AlignCenter);
    nome->setFont(negrito(nome->font(), 22));
    nome->setStyleSheet(QStringLiteral("color: #1F4F8F;"));
    centro->addStretch(1);
    centro->addWidget(figura);
    centro->addWidget(nome);
    centro->addStretch(2);

    // Must precede FormCreate, which writes into VRS.
    montaBarraStatus();
    FormCreate();
}

TFrmPrincipalNOVRA2018::~TFrmPrincipalNOVRA2018() {
    // Clears the global only if it still names this window.
    if (FrmPrincipalNOVRA2018 == this) FrmPrincipalNOVRA2018 = nullptr;
    // The child frames go with the MDI area, after this window's members: their end must not
    // reach back into it.
    for (QMdiSubWindow* sub : mdiArea->subWindowList()) disconnect(sub, nullptr, this, nullptr);
}

// Builds a group-bar button with a 24-pixel icon, no focus and the tag shared with the exit
// button. adiciona then sets its layout style.
QToolButton* TFrmPrincipalNOVRA2018::botao(const QString& nome, const QString& texto,
                                           const QString& figura) {
    auto* b = new QToolButton(this);
    b->setObjectName(nome);
    b->setText(texto);
    b->setIcon(QIcon(TDMImg::figura(figura, {24, 24})));
    b->setIconSize({24, 24});
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    // A speed button: clicked, never focused.
    b->setFocusPolicy(Qt::NoFocus);
    plat::setTag(b, kTagSemEstilo);
    return b;
}

void TFrmPrincipalNOVRA2018::montaFaixaSuperior() {
    RzPanel1 = new QWidget(this);
    RzPanel1->setObjectName(QStringLiteral("RzPanel1"));
    RzPanel1->setAttribute(Qt::WA_StyledBackground);
    RzPanel1->setStyleSheet(QStringLiteral("#RzPanel1 { background: black; }"));
    RzPanel1->setFixedHeight(64);
    auto* faixa = new QHBoxLayout(RzPanel1);
    faixa->setContentsMargins(10, 4, 6, 4);

    Image7 = new QLabel(RzPanel1);
    Image7->setObjectName(QStringLiteral("Image7"));
    Image7->setPixmap(TDMImg::figura(QStringLiteral("tce"), {48, 48}));
    // Placeholder text, replaced in FormShow with "SICAP " and the year read from cadcli.
    lblAno = new QLabel(QStringLiteral("KAVEL 2018"), RzPanel1);
    lblAno->setObjectName(QStringLiteral("lblAno"));
    QFont f = negrito(lblAno->font(), 26);
    f.setItalic(true);
    lblAno->setFont(f);
    lblAno->setStyleSheet(QStringLiteral("color: white;"));

    SpeedButton1 = new QToolButton(RzPanel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Sair"));
    SpeedButton1->setFont(negrito(SpeedButton1->font(), 12));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The icon is set only when the image module exists. Otherwise the caption stands alone.
    if (DMImg) SpeedButton1->setIcon(DMImg->ImgGeral32x32.icone(2, 3));
    SpeedButton1->setIconSize({32, 32});
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    // A dark face of its own in every state: Fusion's hover face is near-white, where the
    // white caption vanished.
    SpeedButton1->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; background: transparent; border: 1px solid transparent;"
        " border-radius: 3px; }"
        "QToolButton:hover { background: #2B2B2B; border-color: #707070; }"
        "QToolButton:pressed { background: #474747; border-color: #8C8C8C; }"
        "QToolButton:disabled { color: #A0A0A0; }"));
    plat::setTag(SpeedButton1, kTagSemEstilo);
    connect(SpeedButton1, &QToolButton::clicked, this,
            plat::guarded([this](bool) { SpeedButton1Click(); }));

    faixa->addWidget(Image7);
    faixa->addSpacing(8);
    faixa->addWidget(lblAno);
    faixa->addStretch(1);
    faixa->addWidget(SpeedButton1);
}

void TFrmPrincipalNOVRA2018::montaBarraGrupos() {
    RzGroupBar1 = new QWidget(this);
    RzGroupBar1->setObjectName(QStringLiteral("RzGroupBar1"));
    RzGroupBar1->setAttribute(Qt::WA_StyledBackground);
    RzGroupBar1->setStyleSheet(QStringLiteral("#RzGroupBar1 { background: #EEF2F7; }"));
    RzGroupBar1->setFixedWidth(170);
    auto* barra = new QVBoxLayout(RzGroupBar1);
    barra->setContentsMargins(4, 4, 4, 4);
    barra->setSpacing(2);

    // Sets the text-beside-icon style and full width, adds the button in order, and returns it so
    // each field is assigned in the same line.
    auto adiciona = [&](QToolButton* b) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        barra->addWidget(b);
        return b;
    };

    barra->addWidget(cabecalhoGrupo(u("Geração"), RzGroupBar1));
    SpeedButton3 = adiciona(botao(QStringLiteral("SpeedButton3"), QStringLiteral("Gerador XML"),
                                  QStringLiteral("gerar")));
    SpeedButton7 = adiciona(botao(QStringLiteral("SpeedButton7"), QStringLiteral("Log de Erros"),
                                  QStringLiteral("log")));
    barra->addSpacing(8);
    barra->addWidget(cabecalhoGrupo(u("Parâmetros"), RzGroupBar1));
    SpeedButton2 = adiciona(
        botao(QStringLiteral("SpeedButton2"), u("Tipo Unid.Orçam."), QStringLiteral("tabela")));
    SpeedButton4 = adiciona(botao(QStringLiteral("SpeedButton4"),
                                  QStringLiteral("Tipo Conta Banc."), QStringLiteral("conta")));
    SpeedButton5 = adiciona(botao(QStringLiteral("SpeedButton5"), QStringLiteral("Vinculo NOVRA"),
                                  QStringLiteral("vinculo")));
    SpeedButton6 = adiciona(botao(QStringLiteral("SpeedButton6"), QStringLiteral("Cad. Vinculo"),
                                  QStringLiteral("tabela")));
    SpeedButton8 = adiciona(botao(QStringLiteral("SpeedButton8"),
                                  QStringLiteral("Tipo Ficha Extra"), QStringLiteral("extra")));
    SpeedButton10 = adiciona(
        botao(QStringLiteral("SpeedButton10"), u("Receitas Deduç."), QStringLiteral("deducao")));
    SpeedButton9 = adiciona(botao(QStringLiteral("SpeedButton9"), QStringLiteral("Publ. RGF/RREO"),
                                  QStringLiteral("publicacao")));
    SpeedButton11 = adiciona(botao(QStringLiteral("SpeedButton11"),
                                   QStringLiteral("Unidade Gestora"), QStringLiteral("entidade")));
    barra->addStretch(1);

    // Hidden, and nothing shows it.
    SpeedButton10->hide();

    connect(SpeedButton7, &QToolButton::clicked, this,
            plat::guarded([this](bool) { SpeedButton7Click(); }));

    connect(SpeedButton3, &QToolButton::clicked, this,
            plat::guarded([this](bool) { SpeedButton3Click(); }));
    connect(SpeedButton9, &QToolButton::clicked, this,
            plat::guarded([this](bool) { SpeedButton9Click(); }));
    connect(SpeedButton6, &QToolButton::clicked, this,
            plat::guarded([this](bool) { SpeedButton6Click(); }));
    // Assigned, not appended, and before conectaMapeamentos, which appends the six mapping
    // buttons. Reversing the two calls would leave those six out of habilitaBotoes.
    acoes_ = {SpeedButton3, SpeedButton7, SpeedButton9, SpeedButton6};
    conectaMapeamentos();

}

// VRS and Exerc are at least 110 wide. Spare width goes to Scliente and the marquee in a
// two-to-one ratio.
void TFrmPrincipalNOVRA2018::montaBarraStatus() {
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("RzStatusBar1"));
    VRS = new QLabel(barra);
    VRS->setObjectName(QStringLiteral("VRS"));
    Exerc = new QLabel(barra);
    Exerc->setObjectName(QStringLiteral("Exerc"));
    Letreiro = new TLetreiro(QStringLiteral("Tribunal de Contas do Estado de Quorvia"), 50, barra);
    Scliente = new QLabel(barra);
    Scliente->setObjectName(QStringLiteral("Scliente"));
    for (QLabel* l : {VRS, Exerc}) l->setMinimumWidth(110);
    barra->addWidget(VRS);
    barra->addWidget(Exerc);
    barra->addWidget(Letreiro, 1);
    barra->addWidget(Scliente, 2);
}

// The caption is the object name unless NOVRA8.EXE exists in the program folder. In that case it
// carries the modification time of NOVRA2018.EXE, or of the running program, and the file version.
void TFrmPrincipalNOVRA2018::FormCreate() {
    plat::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    const QString pasta = plat::programFolder();
    QString caption = QStringLiteral("FrmPrincipalNOVRA2018");
    if (QFileInfo::exists(ArquivoNoDiretorio(pasta, QStringLiteral("NOVRA8.EXE")))) {
        // Without the dated program file, the running program's own file gives the date.
        QString datado = ArquivoNoDiretorio(pasta, QStringLiteral("NOVRA2018.EXE"));
        if (!QFileInfo::exists(datado)) datado = plat::programFilePath();
        caption = u("ZORP 8.0 - MÓDULO NOVRA - Atualizado dia ") +
                  QFileInfo(datado).lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                  u(" - Versão: ") + VersaoArquivo();
    }
    VRS->setText(QStringLiteral("Vrs: ") + VersaoArquivo());
    // Adds " (Debug)" when the command-line argument at index 2 is "design".
    if (plat::commandLineArguments().value(2) == QLatin1String("design"))
        caption += QStringLiteral(" (Debug)");
    setWindowTitle(caption);
}

void TFrmPrincipalNOVRA2018::setVisible(bool visible) {
    QMainWindow::setVisible(visible);
    // mostrada_ makes FormShow run only on the first show. Hiding and showing again does nothing
    // more.
    if (!visible || mostrada_) return;
    mostrada_ = true;
    // Here, not in the show event, which comes before the window system has the window: it
    // is painted on screen before the connection and the import hold the thread (a lock may
    // keep them waiting for a minute).
    plat::paintNow(*this);
    // Exceptions from FormShow are handled by runGuarded and do not reach setVisible's caller.
    plat::runGuarded([this] { FormShow(); });
}

// The order is fixed: connect, take back the signal handlers, read the client and year, then
// import with that year. Any failure to connect requests termination with code 1 and stops here.
void TFrmPrincipalNOVRA2018::FormShow() {
    try {
        DM->Conexao->Open();
    } catch (const std::exception& e) {
        // The database module's own check has already said why and asked to end.
        if (!plat::terminateRequested())
            MensagemErroFatal(
                u("Erro ao Conectar com a Base de Dados!\rO Módulo será Finalizado!!\r") +
                    plat::textOf(e),
                QStringLiteral("Erro"));
        plat::requestTerminate(1);
        return;
    }
    // A termination requested while the connection was opening stops the rest.
    if (plat::terminateRequested()) return;
    // The database client put its own signal handlers in place when it attached.
    plat::TerminationSignals::reclaim();

    plat::RecordSet& aux = *DM->CdsAux;
    DM->AbreConsulta(aux, QStringLiteral("select clnt1,mexer from cadcli"));
    // The year feeds the status bar, the top strip and the table import below.
    const QString ano = aux.fieldByName(QStringLiteral("MEXER")).text();
    Exerc->setText(QStringLiteral("Ex: ") + ano);
    Scliente->setText(aux.fieldByName(QStringLiteral("CLNT1")).text());
    lblAno->setText(QStringLiteral("SICAP ") + ano);
    // Closed so the shared auxiliary set is free for its next query.
    aux.close();

    ImportaTabelasTce({DM->Conexao->fb(), *DM->CdsXml, *DM->CdsGeral}, ano);
}

// Example: a window 1440 wide gives (1440 - 1024) / 2 = 208 for each side, rounded by Arredonda.
// Any width up to 1024 gives 0.
int TFrmPrincipalNOVRA2018::larguraLateral(int larguraJanela) {
    if (larguraJanela <= kLarguraBase) return 0;
    return static_cast<int>(Arredonda(0, (larguraJanela - kLarguraBase) / 2.0L));
}

// Both strips get the same width, which keeps PCenter centred in the background.
void TFrmPrincipalNOVRA2018::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    const int lado = larguraLateral(width());
    PLeft->setFixedWidth(lado);
    PRight->setFixedWidth(lado);
}

// Two jobs: fundo_ follows the MDI area's size, and the enabled state of a watched generate button
// is mirrored onto every action button and the exit button.
bool TFrmPrincipalNOVRA2018::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdiArea && event->type() == QEvent::Resize) {
        fundo_->setGeometry(mdiArea->rect());
    } else if (event->type() == QEvent::EnabledChange) {
        // The generator's generate button: disabled from a run's start to its end.
        if (auto* b = qobject_cast<QAbstractButton*>(watched); b && b->objectName() == kBotaoGerar)
            habilitaBotoes(b->isEnabled());
    }
    return QMainWindow::eventFilter(watched, event);
}

// filha_ is set by ABRE to the frame of the child window, and cleared when that frame is
// destroyed.
QMdiSubWindow* TFrmPrincipalNOVRA2018::filha() const {
    return static_cast<QMdiSubWindow*>(filha_.data());
}

// Null both when there is no child and when the child is hidden.
QMdiSubWindow* TFrmPrincipalNOVRA2018::filhaVisivel() const {
    return filha_ && filha()->isVisible() ? filha() : nullptr;
}

// The child may refuse to close, which is reported through fechou. A closed frame that still
// exists is deleted at once. The guarded pointer covers a frame that was already deleted while
// closing.
void TFrmPrincipalNOVRA2018::fechaFilha(QMdiSubWindow* filha, bool* fechou) {
    QPointer<QMdiSubWindow> f = filha;
    *fechou = f->close();
    if (*fechou && f) delete f.data();
}

// Returns the new window, or null when a run is in progress or the visible child refused to close.
// Updates stay off while the child is built, and are turned back on both on success and before an
// exception is rethrown.
QWidget* TFrmPrincipalNOVRA2018::ABRE(const std::function<QWidget*()>& criaJanela) {
    if (execucaoEmAndamento()) return nullptr;
    JanelaAguarde aguarde;
    if (QMdiSubWindow* anterior = filhaVisivel()) {
        bool fechou = false;
        fechaFilha(anterior, &fechou);
        if (!fechou) return nullptr;
    }
    setUpdatesEnabled(false);
    QWidget* janela = nullptr;
    try {
        janela = criaJanela();
        // The child is freed when it closes, and its frame with it.
        janela->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow* sub = mdiArea->addSubWindow(janela);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A child that closes itself takes its frame with it.
        connect(janela, &QObject::destroyed, sub, &QObject::deleteLater);
        // Ignores the destruction of a frame other than the current one, so an older frame dying
        // late does not uncover the background over a newer child.
        connect(sub, &QObject::destroyed, this, [this](QObject* fechada) {
            if (filha_ && filha_.data() != fechada) return;
            filha_ = nullptr;
            fundo_->show();
        });
        filha_ = sub;
        // Only children with a button named RzBitBtn1 are watched, so other children never disable
        // the buttons.
        acompanhaExecucao(janela);
        fundo_->hide();
        sub->showMaximized();
    } catch (...) {
        setUpdatesEnabled(true);
        throw;
    }
    setUpdatesEnabled(true);
    return janela;
}

void TFrmPrincipalNOVRA2018::acompanhaExecucao(QWidget* janela) {
    if (auto* gerar = janela->findChild<QAbstractButton*>(kBotaoGerar))
        gerar->installEventFilter(this);
}

// Null when there is no child or the child is not a TFrmGerador.
TFrmGerador* TFrmPrincipalNOVRA2018::gerador() const {
    return filha_ ? qobject_cast<TFrmGerador*>(filha()->widget()) : nullptr;
}

// A run counts as in progress if the generator reports one, or if any child's generate button is
// disabled.
bool TFrmPrincipalNOVRA2018::execucaoEmAndamento() const {
    if (!filha_) return false;
    if (const TFrmGerador* g = gerador(); g && g->emExecucao()) return true;
    const auto* gerar = filha_->findChild<QAbstractButton*>(kBotaoGerar);
    return gerar && !gerar->isEnabled();
}

// Only sets the module's Cancelar flag. Nothing happens when no generator is running.
void TFrmPrincipalNOVRA2018::cancelaExecucao() {
    if (TFrmGerador* g = gerador(); g && g->emExecucao()) g->dmGerador()->Cancelar = true;
}

// Exit code 128 plus the signal: signal 15 gives 143.
void TFrmPrincipalNOVRA2018::EncerraPorSinal(int sinal) {
    cancelaExecucao();
    plat::terminateNow(128 + sinal);
}

void TFrmPrincipalNOVRA2018::habilitaBotoes(bool habilitar) {
    SpeedButton1->setEnabled(habilitar);
    for (QToolButton* b : acoes_) b->setEnabled(habilitar);
}

// The generator gets its glyphs only when the image module exists.
void TFrmPrincipalNOVRA2018::SpeedButton3Click() {
    ABRE([] {
        auto* gerador = new TFrmGerador(DM->Conexao->fb());
        if (DMImg) {
            const TImageList& l = DMImg->ImgGeral32x32;
            gerador->setGlifos(l.icone(6, 7), l.icone(10, 11), l.tamanho());
        }
        return gerador;
    });
}

// The dialog is parented to this window for placement and freed by unique_ptr when execModal
// returns.
void TFrmPrincipalNOVRA2018::abreModal(const std::function<QDialog*(QWidget*)>& criaJanela) {
    if (execucaoEmAndamento()) return;
    const std::unique_ptr<QDialog> janela(criaJanela(this));
    plat::dialogs().execModal(*janela);
}

void TFrmPrincipalNOVRA2018::SpeedButton9Click() {
    abreModal([](QWidget* dono) { return new TFrmPublicacao(DM->Conexao->fb(), dono); });
}

void TFrmPrincipalNOVRA2018::SpeedButton6Click() {
    abreModal([](QWidget* dono) { return new TFrmCadVinculo(DM->Conexao->fb(), dono); });
}

// Each button opens its screen modally on DM's connection through abreModal, so the in-progress
// check applies. Each one also joins acoes_.
void TFrmPrincipalNOVRA2018::conectaMapeamentos() {
    const auto liga = [this](QToolButton* botao, auto cria) {
        connect(botao, &QToolButton::clicked, this, plat::guarded([this, cria](bool) {
                    abreModal([cria](QWidget* dono) { return cria(DM->Conexao->fb(), dono); });
                }));
        acoes_.push_back(botao);
    };
    liga(SpeedButton2, [](plat::FbConnection& c, QWidget* d) { return new TFrmUnidOrc(c, d); });
    liga(SpeedButton4,
         [](plat::FbConnection& c, QWidget* d) { return new TFrmContaBancaria(c, d); });
    liga(SpeedButton5, [](plat::FbConnection& c, QWidget* d) { return new TFrmVinculo(c, d); });
    liga(SpeedButton8, [](plat::FbConnection& c, QWidget* d) { return new TFrmExtra(c, d); });
    // Connected like the rest, though the button stays hidden.
    liga(SpeedButton10,
         [](plat::FbConnection& c, QWidget* d) { return new TFrmReceitaDed(c, d); });
    liga(SpeedButton11,
         [](plat::FbConnection& c, QWidget* d) { return new TFPeltaEntidade(c, d); });
}

// Loads the error log file into CdsLog and previews it through DM's report. When the file does not
// exist, it only shows a message.
void TFrmPrincipalNOVRA2018::SpeedButton7Click() {
    if (execucaoEmAndamento()) return;
    const QString arquivo = ArquivoLogErros();
    if (!QFileInfo::exists(arquivo)) {
        plat::dialogs().messageBox(u("Não há registros de Log!"), kAtencao,
                                   plat::MsgIcon::Information, plat::mbOK, 0);
        return;
    }
    plat::RecordSet& log = *DM->CdsLog;
    log.close();
    plat::datapacket::loadFromFile(log, arquivo);
    DM->RelLog->preview(log, this);
}

// With a visible child, the exit button only closes that child. Otherwise it asks, with No as the
// default, and Yes requests termination.
void TFrmPrincipalNOVRA2018::SpeedButton1Click() {
    if (execucaoEmAndamento()) return;
    if (QMdiSubWindow* filha = filhaVisivel()) {
        bool fechou = false;
        fechaFilha(filha, &fechou);
        return;
    }
    if (plat::dialogs().messageBox(u("Deseja Finalizar o Módulo NOVRA?"), kAtencao,
                                   plat::MsgIcon::Question, plat::mbYesNo,
                                   plat::mbNo) == plat::mrYes)
        plat::requestTerminate();
}

// Closing the main window is refused while a run is in progress.
void TFrmPrincipalNOVRA2018::closeEvent(QCloseEvent* event) {
    if (execucaoEmAndamento()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}
