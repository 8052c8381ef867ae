#include "platform/WindowPaint.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/Application.h"

namespace plat {

namespace {

// Ends a loop when the window system exposes the window (the window is marked exposed
// before its expose event is delivered).
class ExposeWatch : public QObject {
public:
    ExposeWatch(QWindow& window, QEventLoop& loop) : window_(window), loop_(loop) {
        window_.installEventFilter(this);
    }
    ~ExposeWatch() override { window_.removeEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_.isExposed()) loop_.quit();
        return false;
    }

private:
    QWindow& window_;
    QEventLoop& loop_;
};

}  // namespace

bool paintNow(QWidget& window, int maxWaitMs) {
    QWindow* handle = window.windowHandle();
    // A program about to end waits for no window.
    if (!handle || !window.isVisible() || terminateRequested()) return false;
    if (!handle->isExposed()) {
        QEventLoop loop;
        const ExposeWatch watch(*handle, loop);
        QTimer::singleShot(maxWaitMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!handle->isExposed()) return false;
    window.repaint();
    // The drawing is queued to the window system: it must be on screen before the caller's
    // work holds the thread.
    QGuiApplication::sync();
    return true;
}

bool showPainted(QWidget& window, int maxWaitMs) {
    window.show();
    return paintNow(window, maxWaitMs);
}

}  // namespace plat
