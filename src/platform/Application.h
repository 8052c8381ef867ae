#pragma once
// Application services: the program's file and folder, environment variables, command-line
// arguments, the queued request to terminate, processing of pending messages, and the hook
// through which every unhandled exception reaches the program's exception handler. No
// exception crosses Qt's event loop: the application's notify and every slot wrapped with
// guarded() hand it to the handler.
#include <QApplication>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <utility>

namespace plat {

// The running executable's full path, and its folder with a trailing "/".
QString programFilePath();
QString programFolder();
// Tests: makes the program seem to run from another file (empty restores the real one).
void setProgramFilePath(const QString& path);

// The value of an environment variable; the empty text when it is not set.
QString environmentVariable(const QString& name);

// The command line, the program's path first (tests may replace it).
QStringList commandLineArguments();
void setCommandLineArguments(const QStringList& arguments);

// Posts a request to end the message loop: the caller and its callers run on until control
// returns to the loop. It takes effect once the main loop runs (runMainLoop): the terminate
// hook runs, then every loop ends, nested ones included (an open dialog or box returns as
// dismissed), and no window is asked, so none can refuse. The program's exit status is to be
// `exitCode` (a failure that ends the program gives a non-zero one; the first non-zero code
// asked for is kept): the loop itself ends with 0, and the program's entry returns
// terminateExitCode().
void requestTerminate(int exitCode = 0);
// A termination that takes effect at once (a signal): the terminate hook runs, every running
// loop ends, a loop started afterwards returns at once, and the exit status is `exitCode`
// whatever was asked before. Code running inside the loop goes on until control returns to
// it, so a run stops at its next cancel test first.
void terminateNow(int exitCode);
// What must stop when the program ends (the main window cancels a run in progress).
void setTerminateHook(std::function<void()> hook);
// The main loop, which is not started when termination was asked before it (a start-up
// failure, a signal during start-up).
int runMainLoop();
// Inside runMainLoop (tests start their work there).
bool mainLoopRunning();
bool terminateRequested();
int terminateExitCode();
void clearTerminateRequest();  // tests

// Lets the window process pending messages (paints, clicks on a cancel button).
void processMessages();

// The program's exception handler. Without one, the exception's text is shown in an error
// box captioned with the application's name, as the platform did by default.
using ExceptionHandler = std::function<void(std::exception_ptr)>;
void setExceptionHandler(ExceptionHandler handler);
bool hasExceptionHandler();
void handleException(std::exception_ptr error);

// Runs f; an exception goes to the exception handler. True when f returned normally.
template <typename F>
bool runGuarded(F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        handleException(std::current_exception());
        return false;
    }
}

// Wraps a slot that runs program logic: connect(button, &QPushButton::clicked,
// plat::guarded([this] { ... })).
template <typename F>
auto guarded(F f) {
    return [f = std::move(f)](auto&&... args) mutable {
        try {
            f(std::forward<decltype(args)>(args)...);
        } catch (...) {
            handleException(std::current_exception());
        }
    };
}

// Delivers an event as the application does, handing an exception to the handler (the
// application object's notify).
bool notifyGuarded(QObject* receiver, QEvent* event);

// The program's application object: its notify hands exceptions to the handler, and each
// event delivered from the main loop is one user action (UserAction.h).
class Application : public QApplication {
public:
    Application(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace plat
