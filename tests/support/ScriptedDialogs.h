#pragma once
// A dialog service for tests: records every request and answers from a script.
#include "platform/Dialogs.h"

#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace testsupport {

struct DialogRecord {
    enum Kind { MessageDlg, MessageBox, SelectFolder, ReportPreview, Modal } kind;
    QString caption;
    QString text;
    plat::MsgIcon icon = plat::MsgIcon::None;
    plat::MsgDlgButtons buttons = 0;
    unsigned defaultButton = 0;
    const QWidget* owner = nullptr;  // a report preview's window
};

class ScriptedDialogs : public plat::DialogService {
public:
    // Installs itself for its lifetime.
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers, in order, for message dialogs and boxes. Without one, the default button's
    // result is given (or OK/the first button).
    void answer(int modalResult) { answers_.push_back(modalResult); }
    // The folder the next folder dialog returns.
    void answerFolder(const QString& folder) { folders_.push_back(folder); }
    // What to do with the next modal window; it returns the window's result.
    void onModal(std::function<int(QDialog&)> handler) { modal_.push_back(std::move(handler)); }
    // Modal windows with no handler queued run for real, their own loop delivering what the
    // test posts (plat::runModalWindow); otherwise they are refused unseen.
    bool runModalWindows = false;
    // Called for report previews with the render function (for example to print to PDF); it
    // sets the printer to the report's page first, as the preview does.
    std::function<void(const QString&, const std::function<void(QPrinter*)>&)> onPreview;

    const std::vector<DialogRecord>& records() const { return records_; }
    void clear() { records_.clear(); }
    // The texts of all message records, for compact assertions.
    std::vector<QString> texts() const;

    int messageDlg(const QString& text, plat::MsgDlgType type, plat::MsgDlgButtons buttons,
                   unsigned defaultButton) override;
    int messageBox(const QString& text, const QString& caption, plat::MsgIcon icon,
                   plat::MsgDlgButtons buttons, unsigned defaultButton) override;
    QString selectFolder(const QString& caption, const QString& startFolder) override;
    void previewReport(const QString& title, const QPageLayout& page,
                       const std::function<void(QPrinter*)>& render, QWidget* owner) override;
    int execModal(QDialog& dialog) override;

private:
    int next(plat::MsgDlgButtons buttons, unsigned defaultButton);

    std::vector<DialogRecord> records_;
    std::deque<int> answers_;
    std::deque<QString> folders_;
    std::deque<std::function<int(QDialog&)>> modal_;
    plat::DialogService* previous_ = nullptr;
};

}  // namespace testsupport
