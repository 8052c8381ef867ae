#include "core/PrimeiraExibicao.h"

#include <QMdiSubWindow>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "platform/Application.h"

bool PreparaOuFecha(QWidget& janela, const std::function<void()>& formShow) {
    if (plat::runGuarded(formShow)) return true;
    // Queued: in the first showing a modal window's loop has not begun (closing now would
    // leave that loop waiting on a hidden window); later, the click that read runs to its end.
    QWidget* alvo = &janela;
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(janela.parentWidget())) alvo = moldura;
    QMetaObject::invokeMethod(alvo, [alvo = QPointer<QWidget>(alvo)] {
        if (alvo) alvo->close();
    }, Qt::QueuedConnection);
    return false;
}
