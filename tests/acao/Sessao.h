#pragma once
// The user's session in the tests of user actions: clicks and keys posted to the widgets, so
// that the loop running when their turn comes (the main one, or a modal window's own)
// delivers each as an event of its own, and the steps of a session run in turn from that loop.
#include <QApplication>
#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

#include "platform/Application.h"

// The program's application object, which also tells whether the event being delivered came
// from a loop or from a processMessages inside another event (a box's handler lets pending
// events through first).
class AplicacaoDeTeste : public plat::Application {
public:
    using plat::Application::Application;
    bool notify(QObject* receiver, QEvent* event) override;
    static bool entregueDeUmLaco();
};

// A click (a double-click with `duplo`) at `ponto`, the widget's centre by default.
void clica(QWidget* w, QPoint ponto = {}, bool duplo = false);
// A key, to the control of the window that has its focus (or the window).
void tecla(QWidget* janela, int codigo, const QString& texto = {});

// Runs the steps in turn inside the loop running at the time (a loop here stands for the main
// one), each once what the one before posted, and what that queued in its turn, was
// delivered; never inside another event. What is still open at the end is closed and
// reported; so is a session that stops going on.
void sessao(const std::vector<std::function<void()>>& passos);
