#pragma once
// The application's exception handler: every exception that no operation catches ends here
// and becomes a Portuguese message box. A lost connection to the accounting database is
// reopened. The handler never raises.
#include <QWidget>
#include <exception>

namespace plat {
class EClientError;
}

class TfrmAppException : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAppException(QWidget* parent = nullptr);

    // Shows the message for the exception.
    void AppException(QObject* sender, std::exception_ptr erro);

private:
    // The rules; `reconectar` false while a reconnection's own error is being reported, so
    // that a reopen that fails again is shown once and does not reopen again. Within one
    // user action the connection message shows once: a later lost connection of the same
    // action is silent and reopens nothing.
    void trata(const std::exception_ptr& erro, bool reconectar);
    // Closes the main connection and opens it again; with the mark (Tag 33) a failed
    // database test of its preparation is ignored. The events connection is closed, to
    // open again when next used.
    void reconecta(bool marcaReconexao);
};

// The handler's window, created by the first installation.
extern TfrmAppException* frmAppException;

// Creates the handler's window once and makes it the application's exception handler.
void InstalaTratadorExcecao();

// The message of a database client error's code (nothing for a code outside the table).
void TrataErroIB(const plat::EClientError& erro);
