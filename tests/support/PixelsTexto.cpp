#include "support/PixelsTexto.h"

#include <QHash>
#include <cmath>

namespace testsupport {

namespace {

double luminancia(const QColor& c) {
    const auto canal = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.red()) + 0.7152 * canal(c.green()) + 0.0722 * canal(c.blue());
}

}  // namespace

double contraste(const QColor& a, const QColor& b) {
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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
            if (contraste(imagem.pixelColor(x, y), f) >= 2.0) ++n;
    return n;
}

double contrasteDoTexto(const QImage& imagem, const QRect& r) {
    const QColor f = fundo(imagem, r);
    const QRect dentro = r & imagem.rect();
    double maior = 1.0;
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x)
            maior = std::max(maior, contraste(imagem.pixelColor(x, y), f));
    return maior;
}

}  // namespace testsupport
