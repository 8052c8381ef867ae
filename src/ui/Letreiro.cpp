/*
 * Scrolls one line of text leftwards: the timer started in the constructor calls passo each
 * interval, which moves the text one pixel and repaints, and paintEvent draws it at posicao_.
 */
#include "ui/Letreiro.h"

#include <QPainter>

TLetreiro::TLetreiro(const QString& texto, int intervaloMs, QWidget* parent)
    : QWidget(parent), texto_(texto) {
    setObjectName(QStringLiteral("Letreiro"));
    timer_.setInterval(intervaloMs);
    connect(&timer_, &QTimer::timeout, this, &TLetreiro::passo);
    timer_.start();
}

void TLetreiro::passo() {
    const int largura = fontMetrics().horizontalAdvance(texto_);
    // With text 100 px wide, posicao_ goes 0, -1, … -100; the next step gives -101 and restarts it
    // at the panel's width.
    if (--posicao_ < -largura) posicao_ = width();
    update();
}

QSize TLetreiro::sizeHint() const {
    return {fontMetrics().horizontalAdvance(texto_) + 40, fontMetrics().height() + 4};
}

void TLetreiro::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QColor(0x00, 0x33, 0x80));
    p.drawText(QRect(posicao_, 0, width() * 4, height()), Qt::AlignLeft | Qt::AlignVCenter, texto_);
}
