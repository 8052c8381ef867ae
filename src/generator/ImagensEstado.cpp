/*
 * Draws each state image as a 16×16 filled circle in the colour of its index.
 */
#include "generator/ImagensEstado.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Filled circles: amber, green, grey, red (a plain grey for an unknown index).
QColor corEstado(int indice) {
    // Index 3, which the list does not use, falls to the default, a paler grey than index 2.
    switch (indice) {
        case 0:
            return QColor(0xE0, 0xA0, 0x00);
        case 1:
            return QColor(0x20, 0xA0, 0x40);
        case 2:
            return QColor(0x90, 0x90, 0x90);
        case 4:
            return QColor(0xD0, 0x20, 0x20);
        default:
            return QColor(0xC0, 0xC0, 0xC0);
    }
}

}  // namespace

// The pixmap is cleared to transparent before painting, so only the circle shows; 12 pixels at
// (2,2) leave a two-pixel margin on each side.
QIcon imagemEstado(int indice) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(corEstado(indice).darker(140));
    p.setBrush(corEstado(indice));
    p.drawEllipse(QRectF(2, 2, 12, 12));
    return QIcon(pm);
}
