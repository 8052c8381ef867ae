#include "platform/Application.h"

#include <QFileInfo>
#include <QMetaObject>

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/UserAction.h"

namespace plat {

namespace {

struct State {
    QString programFile;
    bool argumentsSet = false;
    QStringList arguments;
    bool terminate = false;
    bool terminateForced = false;  // the exit status is settled
    bool mainLoopRunning = false;
    int exitCode = 0;
    std::function<void()> terminateHook;
    ExceptionHandler handler;
};

State& state() {
    static State s;
    return s;
}

QString textOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return plat::textOf(e);
    } catch (...) {
        return QStringLiteral("Exceção desconhecida");
    }
}

}  // namespace

QString programFilePath() {
    if (!state().programFile.isEmpty()) return state().programFile;
    return QCoreApplication::applicationFilePath();
}

QString programFolder() {
    QString folder = QFileInfo(programFilePath()).absolutePath();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

void setProgramFilePath(const QString& path) {
    state().programFile = path;
}

QString environmentVariable(const QString& name) {
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QStringList commandLineArguments() {
    if (state().argumentsSet) return state().arguments;
    return QCoreApplication::arguments();
}

void setCommandLineArguments(const QStringList& arguments) {
    state().arguments = arguments;
    state().argumentsSet = true;
}

namespace {
// A termination taking effect: what is running is told to stop, then every loop ends. The
// windows are not asked to close: one that refused (the main window does while a run goes
// on) would lose the request. exit ends the nested loops too (a dialog or box returns as
// dismissed) and keeps any loop begun later from waiting, until the main loop has returned.
void endLoops() {
    if (state().terminateHook) state().terminateHook();
    QCoreApplication::exit(0);
}
}  // namespace

void requestTerminate(int exitCode) {
    state().terminate = true;
    if (state().exitCode == 0 && !state().terminateForced) state().exitCode = exitCode;
    // Queued, and only once the main loop runs: before it, the caller may still show its
    // message (a start-up failure says why), and the main loop is then not started.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app,
            [] {
                if (state().terminate && state().mainLoopRunning) endLoops();
            },
            Qt::QueuedConnection);
}

void terminateNow(int exitCode) {
    if (state().terminateForced) return;
    state().terminate = true;
    state().terminateForced = true;
    state().exitCode = exitCode;
    endLoops();
}

void setTerminateHook(std::function<void()> hook) {
    state().terminateHook = std::move(hook);
}

bool mainLoopRunning() {
    return state().mainLoopRunning;
}

int runMainLoop() {
    if (state().terminate) return 0;
    state().mainLoopRunning = true;
    const int code = QApplication::exec();
    state().mainLoopRunning = false;
    return code;
}

bool terminateRequested() {
    return state().terminate;
}
int terminateExitCode() {
    return state().exitCode;
}
void clearTerminateRequest() {
    state().terminate = false;
    state().terminateForced = false;
    state().exitCode = 0;
}

void processMessages() {
    QCoreApplication::processEvents();
}

void setExceptionHandler(ExceptionHandler handler) {
    state().handler = std::move(handler);
}
bool hasExceptionHandler() {
    return bool(state().handler);
}

namespace {
bool isSilent(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return true;
    } catch (...) {
        return false;
    }
}
}  // namespace

void handleException(std::exception_ptr error) {
    // An abort ends an operation on purpose: nobody reports it.
    if (!error || isSilent(error)) return;
    if (state().handler) {
        try {
            state().handler(error);
            return;
        } catch (...) {
            // A handler that fails falls back to the plain box below.
            error = std::current_exception();
        }
    }
    dialogs().messageBox(textOf(error), QCoreApplication::applicationName(), MsgIcon::Error);
}

bool notifyGuarded(QObject* receiver, QEvent* event) {
    try {
        auto* app = static_cast<QApplication*>(QCoreApplication::instance());
        return app->QApplication::notify(receiver, event);
    } catch (...) {
        handleException(std::current_exception());
        return false;
    }
}

bool Application::notify(QObject* receiver, QEvent* event) {
    const UserAction action;  // an event from the main loop begins a user action
    return notifyGuarded(receiver, event);
}

}  // namespace plat
