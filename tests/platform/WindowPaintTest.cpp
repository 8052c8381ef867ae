// A window shown for work that holds the thread next is painted before the caller goes on,
// and the wait for the window system is bounded.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "platform/Application.h"
#include "platform/WindowPaint.h"

namespace {
struct JanelaContada : QWidget {
    int pinturas = 0;
    void paintEvent(QPaintEvent*) override { ++pinturas; }
};
}  // namespace

TEST(WindowPaint, ShownWindowIsExposedAndPaintedBeforeTheCallerGoesOn) {
    JanelaContada w;
    w.resize(200, 50);
    EXPECT_TRUE(plat::showPainted(w));
    ASSERT_NE(w.windowHandle(), nullptr);
    EXPECT_TRUE(w.windowHandle()->isExposed());
    EXPECT_GT(w.pinturas, 0);
}

// A window the window system never exposes: the call comes back after its wait, the window
// shown all the same.
TEST(WindowPaint, AWindowNeverExposedEndsTheWait) {
    JanelaContada w;
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.resize(200, 50);
    EXPECT_FALSE(plat::showPainted(w, 50));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.windowHandle() && w.windowHandle()->isExposed());
}

// The wait's own loop must not swallow a request to end, asked before the window is shown or
// while it waits. Before the main loop (start-up), the main loop is then not started; inside
// it, the wait and the main loop both end by it (not by the safety net's status).
TEST(WindowPaint, ARequestToEndOutlivesTheWait) {
    const std::function<void()> pedidos[] = {
        [] { plat::requestTerminate(3); },
        [] { QTimer::singleShot(0, [] { plat::requestTerminate(3); }); },
    };
    for (size_t i = 0; i < std::size(pedidos); ++i) {
        SCOPED_TRACE(i);
        plat::clearTerminateRequest();
        pedidos[i]();
        JanelaContada w;
        w.setAttribute(Qt::WA_DontShowOnScreen);
        EXPECT_FALSE(plat::showPainted(w, 200));
        EXPECT_TRUE(plat::terminateRequested());
        EXPECT_EQ(plat::runMainLoop(), 0);
        EXPECT_EQ(plat::terminateExitCode(), 3);
    }

    plat::clearTerminateRequest();
    bool voltou = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [] { plat::requestTerminate(3); });
        JanelaContada w;
        w.setAttribute(Qt::WA_DontShowOnScreen);
        EXPECT_FALSE(plat::showPainted(w, 60000));
        voltou = true;
    });
    QTimer rede;
    rede.setSingleShot(true);
    QObject::connect(&rede, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    rede.start(5000);
    EXPECT_EQ(plat::runMainLoop(), 0);
    EXPECT_TRUE(voltou);
    EXPECT_EQ(plat::terminateExitCode(), 3);
    plat::clearTerminateRequest();
}
