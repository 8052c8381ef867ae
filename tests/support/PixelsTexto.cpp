/*
 * Measures text in a grabbed image as a reader sees it. fundo takes the colour that appears most
 * often in a rectangle as its background. pixelsDeTexto counts the pixels whose Contraste against
 * that colour is at least 2.0. contrasteDoTexto returns the highest contrast found. celulaCortada
 * asks the program's item delegate whether a cell's text is cut where the cell currently lies.
 */
#include "support/PixelsTexto.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QHash>
#include <algorithm>
#include <functional>

#include "controls/Contraste.h"
#include "platform/ItemDelegate.h"

namespace testsupport {

namespace {

// Each pixel of the rectangle that lies in the image.
void cadaPixel(const QImage& imagem, const QRect& r, const std::function<void(int, int)>& f) {
    // Clips the rectangle to the image, so parts outside it are skipped.
    const QRect dentro = r & imagem.rect();
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.right(); ++x) f(x, y);
}

}  // namespace

QColor fundo(const QImage& imagem, const QRect& r) {
    QHash<QRgb, int> contagem;
    cadaPixel(imagem, r, [&](int x, int y) { ++contagem[imagem.pixel(x, y)]; });
    // An empty or fully outside rectangle gives black. When two colours tie, which one wins
    // depends on the hash's iteration order.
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
    int n = 0;
    cadaPixel(imagem, r, [&](int x, int y) {
        if (Contraste(imagem.pixelColor(x, y), f) >= 2.0) ++n;
    });
    return n;
}

double contrasteDoTexto(const QImage& imagem, const QRect& r) {
    const QColor f = fundo(imagem, r);
    // Starts at 1.0, so the result is never below 1.0.
    double maior = 1.0;
    cadaPixel(imagem, r, [&](int x, int y) {
        maior = std::max(maior, Contraste(imagem.pixelColor(x, y), f));
    });
    return maior;
}

bool celulaCortada(const QAbstractItemView& vista, const QModelIndex& celula) {
    const auto* delegado = qobject_cast<const plat::ItemDelegate*>(vista.itemDelegate());
    if (!delegado) {
        // A view without the program's delegate fails the test and counts as not cut.
        ADD_FAILURE() << "the view has no delegate of the program";
        return false;
    }
    QStyleOptionViewItem opcao;
    // The option is built as the view would build it for this cell: the viewport's state, the
    // cell's current visual rectangle, the view itself as the widget, and the view's font.
    opcao.initFrom(vista.viewport());
    opcao.rect = vista.visualRect(celula);
    opcao.widget = &vista;
    opcao.font = vista.font();
    return delegado->cutsText(opcao, celula);
}

}  // namespace testsupport
