#include "Sessao.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

namespace {
// The loop level at which each event being delivered was delivered, innermost last.
std::vector<int> niveis;
}  // namespace

bool AplicacaoDeTeste::notify(QObject* receiver, QEvent* event) {
    niveis.push_back(QThread::currentThread()->loopLevel());
    struct Sai {
        ~Sai() { niveis.pop_back(); }
    } sai;
    return plat::Application::notify(receiver, event);
}

bool AplicacaoDeTeste::entregueDeUmLaco() {
    // Inside another event, only a loop begun there (a modal window's) delivers at a level of
    // its own; a processMessages delivers at the level of the event that runs it.
    return niveis.size() < 2 || niveis[niveis.size() - 2] < niveis.back();
}

void clica(QWidget* w, QPoint ponto, bool duplo) {
    if (ponto.isNull()) ponto = w->rect().center();
    std::vector<QEvent::Type> tipos{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
    if (duplo) tipos.insert(tipos.end(), {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease});
    for (QEvent::Type t : tipos) {
        const bool solta = t == QEvent::MouseButtonRelease;
        QCoreApplication::postEvent(
            w, new QMouseEvent(t, QPointF(ponto), QPointF(w->mapToGlobal(ponto)), Qt::LeftButton,
                               solta ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier));
    }
}

void tecla(QWidget* janela, int codigo, const QString& texto) {
    QWidget* alvo = janela->focusWidget() ? janela->focusWidget() : janela;
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(alvo, new QKeyEvent(t, codigo, Qt::NoModifier, texto));
}

void sessao(const std::vector<std::function<void()>>& passos) {
    QEventLoop principal;
    std::size_t i = 0;
    int voltas = 0;  // deliveries from a loop still to wait for before the next step
    QElapsedTimer desde;
    desde.start();
    std::function<void()> seguinte;
    const auto depois = [&seguinte] {
        QMetaObject::invokeMethod(qApp, seguinte, Qt::QueuedConnection);
    };
    seguinte = [&] {
        const bool parou = desde.elapsed() > 120000;
        if (!parou && (!AplicacaoDeTeste::entregueDeUmLaco() || --voltas > 0)) {
            depois();
            return;
        }
        voltas = 2;
        if (parou) ADD_FAILURE() << "the session stopped before step " << i;
        if (!parou && i < passos.size() && !::testing::Test::HasFatalFailure()) {
            passos[i++]();
            desde.restart();
            depois();
            return;
        }
        for (int n = 0; n < 5 && QApplication::activeModalWidget(); ++n) {
            ADD_FAILURE() << "still open: "
                          << QApplication::activeModalWidget()->objectName().toStdString();
            QApplication::activeModalWidget()->close();
        }
        principal.quit();
    };
    depois();
    principal.exec();
}
