#pragma once
// The one seam through which the program shows message boxes, asks questions, picks a
// folder, previews a report or runs a modal window. The real implementation uses Qt with
// Portuguese captions and buttons; tests install a scripted responder.
#include <QString>
#include <functional>

class QDialog;
class QPageLayout;
class QPrinter;
class QWidget;

namespace plat {

// Dialog types; the numbers are the ones callers store and compare.
enum class MsgDlgType { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Custom = 4 };

// Button set: bits 0 to 11.
enum MsgDlgBtn : unsigned {
    mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3,
    mbAbort = 1u << 4, mbRetry = 1u << 5, mbIgnore = 1u << 6, mbAll = 1u << 7,
    mbNoToAll = 1u << 8, mbYesToAll = 1u << 9, mbHelp = 1u << 10, mbClose = 1u << 11,
};
using MsgDlgButtons = unsigned;
constexpr MsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr MsgDlgButtons mbOKCancel = mbOK | mbCancel;

// Modal results of the pressed button.
enum ModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11,
};
// The modal result that a single button reports.
int modalResultOf(MsgDlgBtn button);
// The program's texts break lines with a lone carriage return (or CR LF); Qt and a terminal
// want line feeds.
QString lineFeedsOf(const QString& text);

// Icons of a message box whose caption the caller gives.
enum class MsgIcon { None, Information, Warning, Error, Question };

// Caption of a dialog type ("Aviso", "Erro", "Informação", "Confirme"; the application's
// title for the custom type).
QString captionOf(MsgDlgType type);
MsgIcon iconOf(MsgDlgType type);
// The button's text in the message dialog ("&Sim", "&Não", "Ok", "Cancelar", ...).
QString buttonText(MsgDlgBtn button);

class DialogService {
public:
    virtual ~DialogService() = default;

    // The message dialog: caption and icon follow the type. defaultButton is one button
    // bit or 0. Returns the modal result of the button pressed.
    virtual int messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                           unsigned defaultButton) = 0;
    // A message box with the caller's caption and icon.
    virtual int messageBox(const QString& text, const QString& caption, MsgIcon icon,
                           MsgDlgButtons buttons = mbOK, unsigned defaultButton = 0) = 0;
    // The folder picker; the empty text when the user cancels.
    virtual QString selectFolder(const QString& caption, const QString& startFolder) = 0;
    // A print preview of a report, owned by `owner`, the window that opens it, which has the
    // keys again when it closes. The printer is set to `page` before the first paint; render
    // paints on the printer's page as it is then (the print dialog's choices hold).
    virtual void previewReport(const QString& title, const QPageLayout& page,
                               const std::function<void(QPrinter*)>& render, QWidget* owner) = 0;
    // Runs a window modally and returns its result (runModalWindow).
    virtual int execModal(QDialog& dialog) = 0;
};

// Runs a window modally with its own loop, as execModal does: its first showing (what it
// reads to set itself up) belongs to the user action that opens it; every event its own loop
// delivers (a click, a key in it) is an action of its own (UserAction::OwnLoop). Boxes,
// questions, the folder dialog and the preview run inside the action that shows them.
int runModalWindow(QDialog& dialog);

// The service in force (the Qt one unless another was installed).
DialogService& dialogs();
// Installs a service (not owned); nullptr goes back to the Qt one.
void setDialogs(DialogService* service);

// The Qt implementation.
class QtDialogService : public DialogService {
public:
    int messageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons,
                   unsigned defaultButton) override;
    int messageBox(const QString& text, const QString& caption, MsgIcon icon,
                   MsgDlgButtons buttons, unsigned defaultButton) override;
    QString selectFolder(const QString& caption, const QString& startFolder) override;
    void previewReport(const QString& title, const QPageLayout& page,
                       const std::function<void(QPrinter*)>& render, QWidget* owner) override;
    int execModal(QDialog& dialog) override;
};

}  // namespace plat
