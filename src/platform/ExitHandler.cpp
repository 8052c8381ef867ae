#include "platform/ExitHandler.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace plat {

namespace {

// Watches one widget's focus loss and runs its handler; a child of the widget, so it goes
// with it.
class ExitWatcher : public QObject {
public:
    ExitWatcher(QWidget* widget, ExitHandler handler)
        : QObject(widget),
          widget_(widget),
          handler_(std::move(handler)),
          focused_(QApplication::focusWidget() == widget) {
        setObjectName(QStringLiteral("plat_exitWatcher"));
        widget->installEventFilter(this);
    }
    const ExitHandler& handler() const { return handler_; }
    void setHandler(ExitHandler handler) { handler_ = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != widget_) return false;
        if (event->type() == QEvent::FocusIn) focused_ = true;
        if (event->type() != QEvent::FocusOut) return false;
        // Another edit's handler taking the focus back while it was passing here sends a
        // focus loss to a widget that never had the focus: no exit.
        const bool hadFocus = focused_;
        focused_ = false;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (!hadFocus || !handler_ || reason == Qt::ActiveWindowFocusReason ||
            reason == Qt::PopupFocusReason)
            return false;
        // A copy: the handler may replace itself.
        const ExitHandler handler = handler_;
        QPointer<QWidget> guard(widget_);
        handler(widget_);
        return guard && QApplication::focusWidget() == guard;
    }

private:
    QWidget* widget_;
    ExitHandler handler_;
    bool focused_;
};

ExitWatcher* watcherOf(const QWidget* widget) {
    // Found by its name: the watcher has no meta-object of its own.
    return widget ? static_cast<ExitWatcher*>(widget->findChild<QObject*>(
                        QStringLiteral("plat_exitWatcher"), Qt::FindDirectChildrenOnly))
                  : nullptr;
}

std::function<void()>& beepHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

ExitHandler exitHandler(const QWidget* widget) {
    const ExitWatcher* w = watcherOf(widget);
    return w ? w->handler() : ExitHandler();
}

void setExitHandler(QWidget* widget, ExitHandler handler) {
    if (!widget) return;
    ExitWatcher* w = watcherOf(widget);
    if (w) {
        w->setHandler(std::move(handler));
    } else if (handler) {
        new ExitWatcher(widget, std::move(handler));
    }
}

void beep() {
    if (beepHook())
        beepHook()();
    else
        QApplication::beep();
}

void setBeepHook(std::function<void()> hook) {
    beepHook() = std::move(hook);
}

}  // namespace plat
