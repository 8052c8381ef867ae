// Application services: program folder, environment, arguments, terminate request and the
// exception hook.
#include <gtest/gtest.h>

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "support/ScriptedDialogs.h"

TEST(Application, ProgramFolderIsTheExecutablesAndOverridable) {
    EXPECT_EQ(plat::programFolder(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    plat::setProgramFilePath(QStringLiteral("/opt/zorp/NOVRA"));
    EXPECT_EQ(plat::programFolder(), QStringLiteral("/opt/zorp/"));
    EXPECT_EQ(plat::programFilePath(), QStringLiteral("/opt/zorp/NOVRA"));
    plat::setProgramFilePath({});
    EXPECT_EQ(plat::programFilePath(), QCoreApplication::applicationFilePath());
}

TEST(Application, EnvironmentAndArguments) {
    qputenv("NOVRA_TEST_VAR", "C:\\Users\\ação");
    EXPECT_EQ(plat::environmentVariable(QStringLiteral("NOVRA_TEST_VAR")),
              QStringLiteral("C:\\Users\\ação"));
    qunsetenv("NOVRA_TEST_VAR");
    EXPECT_EQ(plat::environmentVariable(QStringLiteral("NOVRA_TEST_VAR")), QString());
    plat::setCommandLineArguments({QStringLiteral("novra"), QStringLiteral("design")});
    EXPECT_EQ(plat::commandLineArguments().value(1), QStringLiteral("design"));
}

namespace {
// The application's loop with a safety net that ends it with `status` after five seconds;
// the net goes with the loop, so it cannot end a later test's loop.
int lacoComRede(int status) {
    QTimer rede;
    rede.setSingleShot(true);
    QObject::connect(&rede, &QTimer::timeout, [status] { QCoreApplication::exit(status); });
    rede.start(5000);
    return plat::runMainLoop();
}
}  // namespace

TEST(Application, TerminateIsQueuedAndTheCallerRunsOn) {
    plat::clearTerminateRequest();
    bool after = false;
    QTimer::singleShot(0, [&] {
        plat::requestTerminate();
        after = true;  // still runs
    });
    EXPECT_EQ(lacoComRede(1), 0);
    EXPECT_TRUE(after);
    EXPECT_TRUE(plat::terminateRequested());
    plat::clearTerminateRequest();

    // A failure's exit status is kept, and a later plain request does not undo it.
    QTimer::singleShot(0, [] {
        plat::requestTerminate(1);
        plat::requestTerminate();
    });
    EXPECT_EQ(lacoComRede(99), 0);
    EXPECT_EQ(plat::terminateExitCode(), 1);
    plat::clearTerminateRequest();
}

namespace {
// A window that refuses to close, as the main window does while a run goes on.
class Recusa : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Close) return false;
        e->ignore();
        return true;
    }
};
}  // namespace

// Once the main loop runs, a request takes effect whatever is open: the hook stops what is
// running, a dialog open in a nested loop returns as dismissed, a window that refuses to
// close does not keep the loop alive. Before the main loop, the start-up's message is still
// shown, and the main loop is then not started.
TEST(Application, TerminateTakesEffectInTheMainLoopWhateverIsOpen) {
    plat::clearTerminateRequest();
    int paradas = 0;
    plat::setTerminateHook([&] { ++paradas; });
    QWidget janela;
    Recusa recusa;
    janela.installEventFilter(&recusa);
    janela.show();
    int resultado = -1;
    QTimer::singleShot(0, [&] {
        QDialog caixa;
        QTimer::singleShot(0, &caixa, [] { plat::requestTerminate(1); });
        resultado = caixa.exec();
    });
    EXPECT_EQ(lacoComRede(99), 0);
    EXPECT_EQ(resultado, QDialog::Rejected);
    EXPECT_EQ(paradas, 1);
    EXPECT_EQ(plat::terminateExitCode(), 1);
    plat::clearTerminateRequest();

    // Before the main loop.
    QDialog mensagem;
    QTimer::singleShot(0, &mensagem, [&] {
        plat::requestTerminate(1);
        QTimer::singleShot(20, &mensagem, &QDialog::accept);
    });
    EXPECT_EQ(mensagem.exec(), QDialog::Accepted);
    EXPECT_EQ(plat::runMainLoop(), 0);
    EXPECT_EQ(paradas, 1);
    plat::clearTerminateRequest();
    plat::setTerminateHook({});
    // A request left pending from before the clear does nothing to the next loop.
    QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(lacoComRede(1), 7);
}

// A signal's termination: the hook runs, the dialog open in a nested loop returns as
// dismissed, a dialog opened afterwards does not wait, the main loop ends once control is
// back, and the exit status is the signal's whatever else was asked.
TEST(Application, TerminateNowEndsNestedLoopsAndSettlesTheStatus) {
    plat::clearTerminateRequest();
    int paradas = 0;
    plat::setTerminateHook([&] { ++paradas; });
    int primeiro = -1, segundo = -1;
    bool depois = false;
    QTimer::singleShot(0, [&] {
        QDialog caixa;
        QTimer::singleShot(0, &caixa, [] { plat::terminateNow(143); });
        primeiro = caixa.exec();
        QDialog outra;
        segundo = outra.exec();
        plat::requestTerminate(1);
        depois = true;
    });
    EXPECT_EQ(lacoComRede(1), 0);
    EXPECT_EQ(primeiro, QDialog::Rejected);
    EXPECT_EQ(segundo, QDialog::Rejected);
    EXPECT_TRUE(depois);
    EXPECT_EQ(paradas, 1);
    EXPECT_TRUE(plat::terminateRequested());
    EXPECT_EQ(plat::terminateExitCode(), 143);
    plat::clearTerminateRequest();
    plat::setTerminateHook({});

    // A failure's request made before does not change the signal's status; the main loop is
    // then not started.
    plat::requestTerminate(1);
    plat::terminateNow(129);
    EXPECT_EQ(plat::terminateExitCode(), 129);
    EXPECT_EQ(plat::runMainLoop(), 0);
    plat::clearTerminateRequest();

    // The next loop runs as usual.
    QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(lacoComRede(1), 7);
}

namespace {
// A handler that keeps the message of every platform error it is given.
void recordMessagesInto(QStringList& seen) {
    plat::setExceptionHandler([&seen](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const plat::Exception& x) {
            seen << x.message();
        }
    });
}
}  // namespace

TEST(Application, ExceptionsReachTheHandlerOrThePlainErrorBox) {
    testsupport::ScriptedDialogs dialogs;
    // No handler: the platform's plain box with the text.
    plat::setExceptionHandler(nullptr);
    EXPECT_FALSE(plat::runGuarded([] { throw plat::Exception(QStringLiteral("Não é possível")); }));
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].text, QStringLiteral("Não é possível"));
    EXPECT_EQ(dialogs.records()[0].icon, plat::MsgIcon::Error);

    QStringList seen;
    recordMessagesInto(seen);
    auto slot = plat::guarded([](int n) { throw plat::Exception(QString::number(n)); });
    slot(42);
    EXPECT_TRUE(plat::runGuarded([] {}));
    EXPECT_EQ(seen, QStringList{QStringLiteral("42")});
    EXPECT_EQ(dialogs.records().size(), 1u);
    plat::setExceptionHandler(nullptr);
}

namespace {
class Failing : public QObject {
protected:
    bool event(QEvent*) override { throw plat::Exception(QStringLiteral("falhou")); }
};
}  // namespace

TEST(Application, AnExceptionInAnEventHandlerDoesNotCrossTheEventLoop) {
    QStringList seen;
    recordMessagesInto(seen);
    Failing target;
    QEvent event(QEvent::User);
    EXPECT_FALSE(plat::notifyGuarded(&target, &event));
    EXPECT_EQ(seen, QStringList{QStringLiteral("falhou")});
    plat::setExceptionHandler(nullptr);
}
