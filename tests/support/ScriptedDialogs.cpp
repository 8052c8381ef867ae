/*
 * Stands in for the platform dialog service while it lives. Each request is appended to records_,
 * and answers come from queues the test fills for each kind of request, taken front first. When a
 * queue is empty, message dialogs fall back to a computed button, folder requests return an empty
 * string, and modal windows either run for real or are rejected.
 */
#include "support/ScriptedDialogs.h"

#include <QDialog>
#include <QPageLayout>
#include <QPrinter>

namespace testsupport {

ScriptedDialogs::ScriptedDialogs() {
    previous_ = &plat::dialogs();
    plat::setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs() { plat::setDialogs(nullptr); }

std::vector<QString> ScriptedDialogs::texts() const {
    std::vector<QString> out;
    // Only MessageDlg and MessageBox records count; folder, preview and modal records are skipped.
    for (const auto& r : records_)
        if (r.kind == DialogRecord::MessageDlg || r.kind == DialogRecord::MessageBox)
            out.push_back(r.text);
    return out;
}

int ScriptedDialogs::next(plat::MsgDlgButtons buttons, unsigned defaultButton) {
    if (!answers_.empty()) {
        int a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // Fallback order: a given default button, then mrOk when there are no buttons or OK is among
    // them, then the lowest set button bit up to mbClose. For example, buttons 0 with default 0
    // gives mrOk.
    if (defaultButton) return plat::modalResultOf(plat::MsgDlgBtn(defaultButton));
    if (buttons == 0 || (buttons & plat::mbOK)) return plat::mrOk;
    for (unsigned bit = 1; bit <= plat::mbClose; bit <<= 1)
        if (buttons & bit) return plat::modalResultOf(plat::MsgDlgBtn(bit));
    return plat::mrOk;
}

int ScriptedDialogs::messageDlg(const QString& text, plat::MsgDlgType type,
                                plat::MsgDlgButtons buttons, unsigned defaultButton) {
    records_.push_back({DialogRecord::MessageDlg, plat::captionOf(type), text, plat::iconOf(type),
                        buttons, defaultButton});
    return next(buttons, defaultButton);
}

int ScriptedDialogs::messageBox(const QString& text, const QString& caption, plat::MsgIcon icon,
                                plat::MsgDlgButtons buttons, unsigned defaultButton) {
    records_.push_back({DialogRecord::MessageBox, caption, text, icon, buttons, defaultButton});
    return next(buttons, defaultButton);
}

QString ScriptedDialogs::selectFolder(const QString& caption, const QString& startFolder) {
    records_.push_back({DialogRecord::SelectFolder, caption, startFolder});
    if (folders_.empty()) return {};
    QString f = folders_.front();
    folders_.pop_front();
    return f;
}

void ScriptedDialogs::previewReport(const QString& title, const QPageLayout& page,
                                    const std::function<void(QPrinter*)>& render, QWidget* owner) {
    DialogRecord record{DialogRecord::ReportPreview, title, {}};
    record.owner = owner;
    records_.push_back(record);
    // The wrapper captures page and render by reference, so onPreview must use it before
    // previewReport returns.
    if (onPreview)
        onPreview(title, [&page, &render](QPrinter* printer) {
            printer->setPageLayout(page);
            render(printer);
        });
}

int ScriptedDialogs::execModal(QDialog& dialog) {
    records_.push_back({DialogRecord::Modal, dialog.windowTitle(), {}});
    if (modal_.empty()) return runModalWindows ? plat::runModalWindow(dialog) : QDialog::Rejected;
    auto handler = std::move(modal_.front());
    modal_.pop_front();
    return handler(dialog);
}

}  // namespace testsupport
