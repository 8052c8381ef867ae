#include "platform/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/TextosPtBr.h"
#include "platform/UserAction.h"

namespace plat {

namespace {

struct ButtonInfo {
    MsgDlgBtn bit;
    int result;
    const char* ingles;  // English text; the Portuguese one comes from TextosPtBr
    QMessageBox::ButtonRole role;
};

// Message-dialog buttons in the order they are laid out.
const ButtonInfo kButtons[] = {
    {mbYes, mrYes, "&Yes", QMessageBox::YesRole},
    {mbNo, mrNo, "&No", QMessageBox::NoRole},
    {mbOK, mrOk, "OK", QMessageBox::AcceptRole},
    {mbCancel, mrCancel, "Cancel", QMessageBox::RejectRole},
    {mbAbort, mrAbort, "&Abort", QMessageBox::RejectRole},
    {mbRetry, mrRetry, "&Retry", QMessageBox::AcceptRole},
    {mbIgnore, mrIgnore, "&Ignore", QMessageBox::AcceptRole},
    {mbAll, mrAll, "&All", QMessageBox::AcceptRole},
    {mbNoToAll, mrNoToAll, "N&o to All", QMessageBox::NoRole},
    {mbYesToAll, mrYesToAll, "Yes to &All", QMessageBox::YesRole},
    {mbHelp, mrNone, "&Help", QMessageBox::HelpRole},
    {mbClose, mrClose, "&Close", QMessageBox::RejectRole},
};

DialogService* g_service = nullptr;

// The window the last closed dialog gave the keys back to. The window system activates it a
// moment later: a dialog opened before then (a box right after a box, the error log's preview
// right after the run's message) finds no active window, and belongs to this one.
QPointer<QWidget> g_keysGivenBackTo;

// A dialog belongs to the window that opens it: the one the caller names, else the active
// one (or the one about to be active again). When the dialog closes, that window is activated
// again and so gets the keys back, on the control that had them: without a window manager
// nothing else would.
class ActivationKeeper {
public:
    explicit ActivationKeeper(QWidget* owner = nullptr) : window_(ownerOf(owner)) {}
    ~ActivationKeeper() {
        if (!window_ || !window_->isVisible()) return;
        window_->activateWindow();
        g_keysGivenBackTo = window_;
    }
    QWidget* window() const { return window_; }

private:
    static QWidget* ownerOf(QWidget* owner) {
        if (owner) return owner->window();
        if (QWidget* active = QApplication::activeWindow()) return active;
        if (g_keysGivenBackTo && g_keysGivenBackTo->isVisible()) return g_keysGivenBackTo;
        return nullptr;
    }

    QPointer<QWidget> window_;
};

// The report is laid out for its own page: the preview offers neither an orientation nor a
// page set-up of its own (Qt's page set-up also refuses the PDF printer that stands in when no
// printer is installed). The print dialog's printer properties stay: a paper or orientation
// chosen there prints the same pages, scaled to fit (Report::render).
void offerNoPageChoices(QPrintPreviewDialog& preview) {
    const QString choices[] = {
        QCoreApplication::translate("QPrintPreviewDialog", "Portrait"),
        QCoreApplication::translate("QPrintPreviewDialog", "Landscape"),
        QCoreApplication::translate("QPrintPreviewDialog", "Page setup"),
    };
    for (QAction* a : preview.findChildren<QAction*>())
        if (std::find(std::begin(choices), std::end(choices), a->text()) != std::end(choices))
            a->setVisible(false);
    // No two separators side by side where the orientation was.
    for (QToolBar* bar : preview.findChildren<QToolBar*>()) {
        const QAction* previous = nullptr;
        for (QAction* a : bar->actions()) {
            if (!a->isVisible()) continue;
            if (a->isSeparator() && (!previous || previous->isSeparator()))
                a->setVisible(false);
            else
                previous = a;
        }
    }
}

// Qt's folder dialog keeps its columns at fixed widths and cuts the dates, the headings and
// the places beside the list: each column takes its contents' width, the name the rest.
void showFolderColumnsWhole(QFileDialog& dialog) {
    if (auto* lista = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* titulos = lista->header();
        titulos->setStretchLastSection(false);
        titulos->setSectionResizeMode(QHeaderView::ResizeToContents);
        titulos->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (auto* lugares = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
        const int largura = lugares->sizeHintForColumn(0) + 2 * lugares->frameWidth() +
                            lugares->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        lugares->setMinimumWidth(largura);
    }
}

QMessageBox::Icon toQtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// An invisible break point: the text shown may wrap there, and nothing else changes.
constexpr QChar kBreakPoint(0x200B);

// Where a word that no line could hold may wrap: after its path separators first, and
// anywhere in a piece that is still too wide (between characters, never inside one).
QString withBreakPoints(const QString& word, const QFontMetrics& metrics, int maxWidth) {
    QStringList pieces;
    QString piece;
    for (const QChar c : word) {
        piece += c;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\')) pieces << std::exchange(piece, {});
    }
    if (!piece.isEmpty()) pieces << piece;
    QString result;
    for (const QString& p : pieces) {
        if (!result.isEmpty()) result += kBreakPoint;
        if (metrics.horizontalAdvance(p) <= maxWidth) {
            result += p;
            continue;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, p);
        qsizetype start = 0;
        for (qsizetype end = characters.toNextBoundary(); end > 0;
             end = characters.toNextBoundary()) {
            if (start > 0) result += kBreakPoint;
            result += p.mid(start, end - start);
            start = end;
        }
    }
    return result;
}

// The text as the box shows it: a word wider than the box's text may be (a path, a file
// name, a reason without blanks) gets break points, so that the box wraps it within the
// screen rather than cutting it at its right edge.
QString wrappableText(const QString& text, const QFontMetrics& metrics, const QScreen* screen) {
    // Qt keeps a box that wraps at most half the screen wide (500 px at most); the icon and
    // the margins take part of that.
    const int screenWidth = screen ? screen->availableGeometry().width() : 800;
    const int maxWidth = qMin(screenWidth / 2, 500) * 2 / 3;
    static const QRegularExpression words(QStringLiteral("\\S+"));
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& m : words.globalMatch(text)) {
        if (metrics.horizontalAdvance(m.captured()) <= maxWidth) continue;
        result += text.mid(done, m.capturedStart() - done);
        result += withBreakPoints(m.captured(), metrics, maxWidth);
        done = m.capturedEnd();
    }
    return result + text.mid(done);
}

// The break points are the box's own: a copy of its text (selected with the mouse) gives
// the text as it was, a path that can be pasted.
class MessageBox : public QMessageBox {
public:
    MessageBox(QMessageBox::Icon icon, const QString& caption, QWidget* parent)
        : QMessageBox(icon, caption, QString(), QMessageBox::NoButton, parent) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard) return;
        connect(clipboard, &QClipboard::changed, this, [clipboard](QClipboard::Mode mode) {
            const QString text = clipboard->text(mode);
            if (text.contains(kBreakPoint))
                clipboard->setText(QString(text).remove(kBreakPoint), mode);
        });
    }
};

int runBox(const QString& text, const QString& caption, MsgIcon icon, MsgDlgButtons buttons,
           unsigned defaultButton) {
    const ActivationKeeper activation;
    MessageBox box(toQtIcon(icon), caption, activation.window());
    // Never markup, whatever data the text quotes.
    box.setTextFormat(Qt::PlainText);
    box.setText(wrappableText(lineFeedsOf(text), box.fontMetrics(), box.screen()));
    if (buttons == 0) buttons = mbOK;
    QAbstractButton* escapeButton = nullptr;
    std::vector<std::pair<QAbstractButton*, int>> results;
    for (const ButtonInfo& b : kButtons) {
        if (!(buttons & b.bit)) continue;
        QPushButton* pb = box.addButton(textoPtBr(kContextoMensagem, b.ingles), b.role);
        results.emplace_back(pb, b.result);
        if (defaultButton == b.bit) box.setDefaultButton(pb);
        if (b.bit == mbCancel || b.bit == mbNo || (b.bit == mbOK && !(buttons & (mbCancel | mbNo))))
            escapeButton = pb;
    }
    if (escapeButton) box.setEscapeButton(escapeButton);
    box.exec();
    for (auto& [button, result] : results)
        if (box.clickedButton() == button) return result;
    return mrCancel;
}

}  // namespace

QString lineFeedsOf(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

int modalResultOf(MsgDlgBtn button) {
    for (const ButtonInfo& b : kButtons)
        if (b.bit == button) return b.result;
    return mrNone;
}

QString captionOf(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::Warning: return textoPtBr(kContextoMensagem, "Warning");
    case MsgDlgType::Error: return textoPtBr(kContextoMensagem, "Error");
    case MsgDlgType::Information: return textoPtBr(kContextoMensagem, "Information");
    case MsgDlgType::Confirmation: return textoPtBr(kContextoMensagem, "Confirm");
    case MsgDlgType::Custom: break;
    }
    return QCoreApplication::applicationName();
}

MsgIcon iconOf(MsgDlgType type) {
    switch (type) {
    case MsgDlgType::Warning: return MsgIcon::Warning;
    case MsgDlgType::Error: return MsgIcon::Error;
    case MsgDlgType::Information: return MsgIcon::Information;
    case MsgDlgType::Confirmation: return MsgIcon::Question;
    case MsgDlgType::Custom: break;
    }
    return MsgIcon::None;
}

QString buttonText(MsgDlgBtn button) {
    for (const ButtonInfo& b : kButtons)
        if (b.bit == button) return textoPtBr(kContextoMensagem, b.ingles);
    return {};
}

DialogService& dialogs() {
    static QtDialogService qtService;
    return g_service ? *g_service : qtService;
}

void setDialogs(DialogService* service) { g_service = service; }

int QtDialogService::messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                                unsigned defaultButton) {
    return runBox(text, captionOf(type), iconOf(type), buttons, defaultButton);
}

int QtDialogService::messageBox(const QString& text, const QString& caption, MsgIcon icon,
                                MsgDlgButtons buttons, unsigned defaultButton) {
    return runBox(text, caption, icon, buttons, defaultButton);
}

QString QtDialogService::selectFolder(const QString& caption, const QString& startFolder) {
    // Qt's own dialog, not the desktop's: its texts are Portuguese whatever the desktop's
    // language.
    const ActivationKeeper activation;
    QFileDialog dialog(activation.window(), caption, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    showFolderColumnsWhole(dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

void QtDialogService::previewReport(const QString& title, const QPageLayout& page,
                                    const std::function<void(QPrinter*)>& render, QWidget* owner) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(page);
    const ActivationKeeper activation(owner);
    QPrintPreviewDialog preview(&printer, activation.window());
    preview.setWindowTitle(title);
    offerNoPageChoices(preview);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&render](QPrinter* p) { render(p); });
    // Reports open at their real size (100 %), not fitted to the window.
    if (auto* view = preview.findChild<QPrintPreviewWidget*>()) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(1.0);
    }
    // Filling the screen also where no window manager maximizes it.
    if (const QScreen* tela = preview.screen()) preview.setGeometry(tela->availableGeometry());
    preview.setWindowState(Qt::WindowMaximized);
    preview.exec();
}

int QtDialogService::execModal(QDialog& dialog) {
    const ActivationKeeper activation(dialog.parentWidget());
    return runModalWindow(dialog);
}

int runModalWindow(QDialog& dialog) {
    // Shown here, modal, so that its first showing runs in the opening action; exec then
    // finds it shown and only runs its loop.
    const bool wasModal = dialog.testAttribute(Qt::WA_ShowModal);
    dialog.setAttribute(Qt::WA_ShowModal, true);
    dialog.setResult(0);
    dialog.show();
    if (!dialog.isVisible()) {
        // Closed while it was set up.
        dialog.setAttribute(Qt::WA_ShowModal, wasModal);
        return dialog.result();
    }
    const QPointer<QDialog> window(&dialog);  // exec frees a window that deletes on close
    int result;
    {
        const UserAction::OwnLoop ownLoop;
        result = dialog.exec();
    }
    if (window) window->setAttribute(Qt::WA_ShowModal, wasModal);
    return result;
}

}  // namespace plat
