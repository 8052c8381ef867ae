/*
 * Builds a borderless, fixed 400 by 100 top-level window of absolutely placed labels, a picture
 * and a hidden progress bar, centred on the primary screen. Showing it pushes the application's
 * wait cursor and decides by tag whether the progress bar appears. Hiding or destroying it pops
 * that cursor, and cursorAtivo_ keeps each push paired with one pop.
 */
#include "core/FrmAguardeVista.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QScreen>

#include "platform/Application.h"
#include "platform/Tag.h"

TfrmAguardeVista* frmAguardeVista = nullptr;

namespace {
constexpr int kLargura = 400;
constexpr int kAltura = 100;
constexpr int kTagProgresso = 99;

QFont fonte(const QString& familia, int pixels, bool negrito = false) {
    QFont f(familia);
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}
}  // namespace

// The pictures live in a static library: their resource must be registered by hand (and
// outside any namespace).
static void initRecursosAguarde() {
    Q_INIT_RESOURCE(AguardeVista);
}

TfrmAguardeVista::TfrmAguardeVista(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    initRecursosAguarde();
    setObjectName(QStringLiteral("frmAguardeVista"));
    setFixedSize(kLargura, kAltura);
    setFont(fonte(QStringLiteral("MS Sans Serif"), 11));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));  // money green
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    // Created first, so the labels created after it are stacked above this full-size background.
    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setGeometry(0, 0, kLargura, kAltura);
    Img->setAlignment(Qt::AlignCenter);
    Img->setPixmap(QPixmap(QStringLiteral(":/aguarde/fundo.png")));

    lblCaption = new QLabel(QStringLiteral("Aguarde..."), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setGeometry(8, 35, 384, 19);
    lblCaption->setAlignment(Qt::AlignCenter);
    lblCaption->setFont(fonte(QStringLiteral("Tahoma"), 16, true));

    Lmens1 = new QLabel(QStringLiteral("..."), this);
    Lmens1->setObjectName(QStringLiteral("Lmens1"));
    Lmens1->setGeometry(81, 56, 298, 17);
    Lmens1->setFont(fonte(QStringLiteral("MS Sans Serif"), 11));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(3, 2, 76, 77);
    Image1->setScaledContents(true);
    Image1->setPixmap(QPixmap(QStringLiteral(":/aguarde/banco.png")));

    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setGeometry(0, kAltura - 17, kLargura, 17);
    Progress->setTextVisible(false);
    Progress->hide();

    // Without a primary screen the window keeps its default position.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

TfrmAguardeVista::~TfrmAguardeVista() {
    // Freed while still visible: the cursor goes back here, once.
    restauraCursor();
    // Clears the global only when it points here, so freeing a second instance leaves another
    // instance's pointer alone.
    if (frmAguardeVista == this) frmAguardeVista = nullptr;
}

void TfrmAguardeVista::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Override cursors stack in Qt, so the flag keeps a second show from pushing a cursor that the
    // single restore would not pop.
    if (!cursorAtivo_) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        cursorAtivo_ = true;
    }
    // With tag 99 the bar shows only when its maximum exceeds 1; with any other tag it is hidden.
    if (plat::tag(this) == kTagProgresso) {
        Progress->setVisible(Progress->maximum() > 1);
        lblCaption->setText(QStringLiteral("Aguarde..."));
    } else {
        Progress->hide();
    }
    plat::processMessages();
}

void TfrmAguardeVista::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    restauraCursor();
}

void TfrmAguardeVista::closeEvent(QCloseEvent* event) {
    // As a child of an MDI area the window frees itself on close.
    if (qobject_cast<QMdiSubWindow*>(parentWidget())) setAttribute(Qt::WA_DeleteOnClose);
    QWidget::closeEvent(event);
}

void TfrmAguardeVista::restauraCursor() {
    if (!cursorAtivo_) return;
    cursorAtivo_ = false;
    QGuiApplication::restoreOverrideCursor();
}
