// Application services: program folder, environment, arguments, terminate request and the
// exception hook.
#include <gtest/gtest.h>

#include <QEvent>
#include <QTimer>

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
    return QCoreApplication::exec();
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
