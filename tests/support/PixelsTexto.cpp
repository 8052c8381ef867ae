#include "support/PixelsTexto.h"

#include <QHash>

#include "controls/Contraste.h"

namespace testsupport {

QColor fundo(const QImage& imagem, const QRect& r) {
    QHash<QRgb, int> contagem;
    const QRect dentro = r & imagem.rect();
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x) ++contagem[imagem.pixel(x, y)];
    QRgb maior = 0;
    int vezes = -1;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        if (it.value() > vezes) {
            vezes = it.value();
            maior = it.key();
        }
    return QColor::fromRgb(maior);
}

int pixelsDeTexto(const QImage& imagem, const QRect& r) {
    const QColor f = fundo(imagem, r);
    const QRect dentro = r & imagem.rect();
    int n = 0;
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            if (Contraste(imagem.pixelColor(x, y), f) >= 2.0) ++n;
    return n;
}

double contrasteDoTexto(const QImage& imagem, const QRect& r) {
    const QColor f = fundo(imagem, r);
    const QRect dentro = r & imagem.rect();
    double maior = 1.0;
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            maior = std::max(maior, Contraste(imagem.pixelColor(x, y), f));
    return maior;
}

}  // namespace testsupport
