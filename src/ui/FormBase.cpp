/*
 * Builds the window frame that the record forms share: a title panel, a top row of Inserir,
 * Alterar, Excluir, Localizar and Imprimir buttons with glyphs above their captions, an empty body
 * for the screen, and a bottom row with Confirmar, Cancelar and a hidden Sair. TBitBtn draws its
 * glyph above the caption when asked to and otherwise paints as a plain push button. On the first
 * show the window sets its title and runs FormShow. The key handling makes Esc press the cancel or
 * exit button, swallows Enter, and lets the listed controls move focus with Enter and the arrow
 * keys.
 */
#include "ui/FormBase.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include "core/EstadoEdicao.h"
#include "core/Geral.h"
#include "core/PrimeiraExibicao.h"
#include "platform/Application.h"
#include "ui/DMImg.h"

// ---- TBitBtn

TBitBtn::TBitBtn(const QString& nome, const QString& texto, QWidget* parent, bool glifoAcima)
    : QPushButton(texto, parent), glifoAcima_(glifoAcima) {
    setObjectName(nome);
    setCursor(Qt::PointingHandCursor);
    // Even a button created after the first show never takes Enter.
    setAutoDefault(false);
    setDefault(false);
}

void TBitBtn::setGlifo(const TImageList& lista, int ativo, int inativo) {
    setIcon(lista.icone(ativo, inativo));
    // The icon takes the size of the list's images, so glyphs are not scaled to the style's
    // default size.
    setIconSize(lista.tamanho());
}

QSize TBitBtn::sizeHint() const {
    const QSize s = QPushButton::sizeHint();
    if (!glifoAcima_) return s;
    const int texto = fontMetrics().height();
    // Height fits the icon, one caption line and 12 pixels of margin; for example, a 32x32 glyph
    // with a 13-pixel line gives a height of 57 and a width of at least 44.
    return {std::max(s.width(), iconSize().width() + 12), iconSize().height() + texto + 12};
}

void TBitBtn::paintEvent(QPaintEvent* event) {
    if (!glifoAcima_) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
    const QIcon::Mode modo = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QSize tam = iconSize();
    const int texto = fontMetrics().height();
    // Icon and caption, with a 2-pixel gap between them, are centred as one block; for example,
    // height 57, icon 32 and text 13 give (57-32-13-2)/2 = 5 from the top.
    const int topo = (height() - tam.height() - texto - 2) / 2;
    icon().paint(&p, QRect((width() - tam.width()) / 2, topo, tam.width(), tam.height()),
                 Qt::AlignCenter, modo);
    style()->drawItemText(&p, QRect(0, topo + tam.height() + 2, width(), texto),
                          Qt::AlignHCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                          QPalette::ButtonText);
}

QLabel* CriaPainelTitulo(const QString& nome, const QString& texto, QWidget* parent) {
    auto* l = new QLabel(texto, parent);
    l->setObjectName(nome);
    l->setFixedHeight(29);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral(
        "QLabel { color: white; font-family: Tahoma; font-weight: bold; font-size: 15px; "
        "border: 2px outset #53A6A7; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
        "stop:0 #408080, stop:1 #53A6A7); }"));
    return l;
}

// ---- TFormBase

namespace {

// Wraps the button in a widget with a 2-pixel margin, so hiding the panel hides the button; a
// positive width fixes the panel's width, and 0 leaves it to the layout.
QWidget* painelBotao(const QString& nome, TBitBtn* botao, QWidget* pai, int largura) {
    auto* p = new QWidget(pai);
    p->setObjectName(nome);
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(2, 2, 2, 2);
    botao->setParent(p);
    l->addWidget(botao);
    if (largura > 0) p->setFixedWidth(largura);
    return p;
}

}  // namespace

TFormBase::TFormBase(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormBase"));
    PintaJanela(this, QColor(0xEC, 0xE9, 0xD8));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);

    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    PnTitulo = CriaPainelTitulo(QStringLiteral("PnTitulo"), QString(), this);
    coluna->addWidget(PnTitulo);

    PnInc = new QFrame(this);
    PnInc->setObjectName(QStringLiteral("PnInc"));
    PnInc->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PnInc->setFixedHeight(60);
    auto* topo = new QHBoxLayout(PnInc);
    topo->setContentsMargins(1, 1, 1, 1);
    topo->setSpacing(0);
    // Without the image module the buttons are built with captions only.
    const TImageList* cad32 = DMImg ? &DMImg->ImgCadastro32x32 : nullptr;
    auto botaoTopo = [&](const char* nome, const char* texto, int imagem, QWidget*& painel,
                         const char* nomePainel) {
        auto* b = new TBitBtn(QLatin1String(nome), QString::fromUtf8(texto), PnInc, true);
        // Each glyph uses two consecutive images, the given one when active and the next when
        // inactive; for example, Alterar uses 2 and 3 and Excluir uses 4 and 5.
        if (cad32) b->setGlifo(*cad32, imagem, imagem + 1);
        painel = painelBotao(QLatin1String(nomePainel), b, PnInc, 64);
        topo->addWidget(painel);
        return b;
    };
    BtnIncluir = botaoTopo("BtnIncluir", "&Inserir", 0, pnlBtnIncluir, "pnlBtnIncluir");
    BtnAlterar = botaoTopo("BtnAlterar", "&Alterar", 2, pnlBtnAlterar, "pnlBtnAlterar");
    BtnExcluir = botaoTopo("BtnExcluir", "&Excluir", 4, pnlBtnExcluir, "pnlBtnExcluir");
    BtnLocalizar = botaoTopo("BtnLocalizar", "&Localizar", 6, pnlBtnLocalizar, "pnlBtnLocalizar");
    BtnImprimir = botaoTopo("BtnImprimir", "Im&primir", 8, pnlBtnImprimir, "pnlBtnImprimir");
    topo->addStretch(1);
    coluna->addWidget(PnInc);

    // The empty area where each screen lays out its own controls.
    Corpo = new QWidget(this);
    Corpo->setObjectName(QStringLiteral("Corpo"));
    coluna->addWidget(Corpo, 1);

    PnConf = new QFrame(this);
    PnConf->setObjectName(QStringLiteral("PnConf"));
    PnConf->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PnConf->setFixedHeight(43);
    auto* base = new QHBoxLayout(PnConf);
    base->setContentsMargins(1, 1, 1, 1);
    base->addStretch(1);
    pnButton = new QWidget(PnConf);
    pnButton->setObjectName(QStringLiteral("pnButton"));
    auto* botoes = new QHBoxLayout(pnButton);
    botoes->setContentsMargins(0, 0, 0, 0);
    botoes->setSpacing(0);
    base->addWidget(pnButton);
    auto botaoBase = [&](const char* nome, const char* texto, const TImageList* lista, int imagem,
                         QWidget*& painel, const char* nomePainel) {
        auto* b = new TBitBtn(QLatin1String(nome), QString::fromUtf8(texto), pnButton);
        if (lista) b->setGlifo(*lista, imagem, imagem + 1);
        // Every button at least 100 pixels wide, whatever style paints the glyph and caption.
        b->setMinimumWidth(100);
        painel = painelBotao(QLatin1String(nomePainel), b, pnButton, 0);
        botoes->addWidget(painel);
        return b;
    };
    const TImageList* cad26 = DMImg ? &DMImg->ImgCadastro26x26 : nullptr;
    const TImageList* geral26 = DMImg ? &DMImg->ImgGeral26x26 : nullptr;
    BtnOk = botaoBase("BtnOk", "&Confirmar", cad26, 0, pnlBtnOk, "pnlBtnOk");
    BtnCancel = botaoBase("BtnCancel", "Cancela&r", cad26, 2, pnlBtnCancel, "pnlBtnCancel");
    BtnSair = botaoBase("BtnSair", "Sair (Esc)", geral26, 2, pnlBtnSair, "pnlBtnSair");
    // Sair starts hidden along with its panel, and while hidden Esc skips over it.
    pnlBtnSair->hide();
    coluna->addWidget(PnConf);

    // Sair is the only button wired here.
    connect(BtnSair, &QPushButton::clicked, this, plat::guarded([this](bool) { BtnSairClick(); }));
}

TFormBase::~TFormBase() = default;

void TFormBase::setTitulo(const QString& titulo) {
    PnTitulo->setText(titulo);
}

void TFormBase::ModoNavegacao() {
    DesabilitaEdicao(this);
    emEdicao_ = false;
    // The flag is set before aposTroca runs, so aposTroca already sees the new mode.
    aposTroca(false);
}

void TFormBase::ModoEdicao() {
    HabilitaEdicao(this);
    emEdicao_ = true;
    aposTroca(true);
}

void TFormBase::navegaComTeclas(std::initializer_list<QWidget*> controles) {
    QWidget* anterior = nullptr;
    for (QWidget* c : controles) {
        // Tab order follows the order of the list, which is also the order in which Enter and the
        // arrow keys walk.
        if (anterior) setTabOrder(anterior, c);
        // The window filters these controls' keys in eventFilter.
        c->installEventFilter(this);
        navegaveis_.insert(c);
        anterior = c;
    }
}

void TFormBase::BtnSairClick() {
    reject();
}

void TFormBase::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show sets the title and runs FormShow; a window shown again keeps its state.
    if (mostrada_) return;
    mostrada_ = true;
    setWindowTitle(QStringLiteral("NOVRA (Vrs. ") + VersaoArquivo() + QLatin1Char(')'));
    // No button presses itself on Enter.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    PreparaOuFecha(*this, [this] { FormShow(); });
}

void TFormBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Never the dialog's own reject: in edit mode that would drop the edit unasked.
        for (TBitBtn* b : {BtnCancel, BtnSair})
            if (!b->isHidden() && b->isEnabled()) {
                b->click();
                break;
            }
        event->accept();
        return;
    }
    // Enter outside the listed controls is swallowed, so it neither closes the dialog nor presses
    // a button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormBase::eventFilter(QObject* watched, QEvent* event) {
    // A grid or any other control keeps its own keys.
    if (event->type() == QEvent::KeyPress && navegaveis_.contains(watched)) {
        auto* k = static_cast<QKeyEvent*>(event);
        const int tecla = k->key();
        const bool proximo =
            tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down;
        // Only with no modifier besides the keypad's, so Shift+Down or Ctrl+Enter still reach the
        // control.
        if ((proximo || tecla == Qt::Key_Up) && !(k->modifiers() & ~Qt::KeypadModifier)) {
            // Sent as Tab or Shift+Tab to the same control, which moves focus along the tab order
            // set in navegaComTeclas; Up goes back one control.
            QKeyEvent tab(QEvent::KeyPress, proximo ? Qt::Key_Tab : Qt::Key_Backtab,
                          proximo ? Qt::NoModifier : Qt::ShiftModifier);
            QCoreApplication::sendEvent(watched, &tab);
            // The original key is consumed, so the control never acts on it as well; a line edit,
            // for example, never sees the Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
