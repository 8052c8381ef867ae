#pragma once
// SIGTERM, SIGINT and SIGHUP delivered to the program as a call on the user-interface thread
// (a self-pipe read by a QSocketNotifier), so that the program can end as it ends on the
// user's request instead of dying mid-write or being left half alive.
//
// The Firebird client installs its own handlers for SIGINT and SIGTERM at the first
// attachment and, on a signal, shuts the engine down while the program runs on ("connection
// shutdown" on every later action). While a watcher lives, the client is told to refuse a
// shutdown caused by a signal, and `reclaim` (called once the database is attached) puts our
// handlers back in place of the client's.
//
// The window's thread may be blocked inside the database client (a server that stopped
// answering, a connect to a silent host), where no call reaches it. So a watchdog thread,
// started with the watcher and woken by the handler, ends the process itself when the orderly
// end has not happened `kGraceMs` after the first signal: it removes the temporary files of
// the saves in progress (PendingFiles.h), so only whole files stay, and exits with 128 + the
// signal, the status of the orderly end.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace plat {

class TerminationSignals : public QObject {
public:
    // `onSignal` runs on the thread that made the watcher, with the signal's number, once for
    // every signal received. One watcher at a time.
    explicit TerminationSignals(std::function<void(int)> onSignal);
    // Restores the default actions.
    ~TerminationSignals() override;

    // Installs the handlers again over any installed since (the database client's).
    static void reclaim();

    // How long the orderly end has after a signal before the watchdog ends the process.
    static constexpr int kGraceMs = 1500;
    // Tests: another grace, for a process that the watchdog is to end at once.
    static void setGraceForTests(int ms);

private:
    void readPipe();
    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace plat
