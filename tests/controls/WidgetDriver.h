#pragma once
// Drives real widgets offscreen: a shown, active window; keys and mouse clicks sent as the
// window system would deliver them.
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

namespace controlstest {

// Shows the window and makes it the active one.
inline void activate(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

inline void key(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &release);
}

// Types printable characters into the widget.
inline void type(QWidget* target, const QString& text) {
    for (QChar c : text) {
        const int k = c.unicode() < 128 ? c.toUpper().unicode() : int(Qt::Key_unknown);
        key(target, k, Qt::NoModifier, QString(c));
    }
}

// Types into a grid's current cell as a user does: the first key opens the cell's editor.
inline void typeIntoCell(QAbstractItemView* grid, const QString& text) {
    type(grid, text.left(1));
    if (QWidget* editor = grid->indexWidget(grid->currentIndex())) type(editor, text.mid(1));
}

// The text of a grid's open cell editor; "(no editor)" when none is open.
inline QString editorText(QWidget* editor) {
    auto* e = qobject_cast<QLineEdit*>(editor);
    return e ? e->text() : QStringLiteral("(no editor)");
}

inline void click(QWidget* target, const QPoint& pos, Qt::KeyboardModifiers mods = Qt::NoModifier,
                  bool doubleClick = false) {
    const QPointF local(pos), global(target->mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      mods);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        mods);
    QApplication::sendEvent(target, &release);
    if (doubleClick) {
        QMouseEvent dbl(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton,
                        mods);
        QApplication::sendEvent(target, &dbl);
        QApplication::sendEvent(target, &release);
    }
}

}  // namespace controlstest
