/*
 * Walks a window's focus chain with synthetic Tab key presses and records each stop. The walk
 * starts from the focused widget, or from the first stop that one Tab reaches. Each stop is
 * grabbed before and after its Tab, and identical grabs mark a stop that shows no focus. The walk
 * ends when focus leaves the window, comes back to a widget already seen, or disappears.
 */
#include "support/PercursoTab.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QSet>
#include <QWidget>

namespace testsupport {

namespace {

// The control a focused widget belongs to (an editable combo's or a spin box's edit).
QWidget* controleDe(QWidget* w) {
    QWidget* pai = w->parentWidget();
    // The line edit inside an editable combo or a spin box gets the focus, so its parent is taken
    // as the stop.
    if (qobject_cast<QComboBox*>(pai) || qobject_cast<QAbstractSpinBox*>(pai)) return pai;
    return w;
}

QString nome(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

void tab(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    // Processing events lets the focus change take effect before the next focus query.
    QApplication::processEvents();
}

}  // namespace

PercursoTab percorreComTab(QWidget* janela) {
    janela->activateWindow();
    QApplication::setActiveWindow(janela);
    QApplication::processEvents();
    // One Tab gives the window its first stop when nothing inside it has the focus.
    if (!QApplication::focusWidget() || !janela->isAncestorOf(QApplication::focusWidget()))
        tab(janela);
    PercursoTab r;
    QSet<QWidget*> vistos;
    while (QWidget* foco = QApplication::focusWidget()) {
        if (vistos.contains(foco) || !janela->isAncestorOf(foco)) break;
        vistos.insert(foco);
        QWidget* controle = controleDe(foco);
        r.paradas << nome(controle);
        const QImage com = controle->grab().toImage();
        tab(foco);
        // The control is grabbed again after focus has left it. An unchanged image means the focus
        // drew nothing visible on it.
        if (controle->grab().toImage() == com) r.semMarca << nome(controle);
    }
    return r;
}

}  // namespace testsupport
