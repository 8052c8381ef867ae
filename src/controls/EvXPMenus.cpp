// The look's menus: a gradient column for images and check marks, a framed highlight for the
// selected item, grey images for disabled items and the shortcut at the right.
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOption>

#include "controls/EvXPDesenho.h"
#include "controls/EvXPEstiloQt.h"

using namespace xp;

namespace {

// The one frame colour of the highlight, used for bar items, popup items and check boxes.
const QColor kMarinho = corNumero(8388608);
// Width in pixels of the image column. Popup items always keep this column, while bar items keep
// it only when they have an icon, the same as tamanhoItemBarra measures them.
constexpr int kColunaImagem = 24;

// Returns a null pixmap when the item has no icon, and a grey version of the icon when the item is
// disabled.
QPixmap imagemItem(const QStyleOptionMenuItem* m, int lado) {
    if (m->icon.isNull()) return {};
    QPixmap pm = m->icon.pixmap(QSize(lado, lado));
    if (!(m->state & QStyle::State_Enabled)) pm = QPixmap::fromImage(imagemCinza(pm.toImage()));
    return pm;
}

void pintarItemBarra(QPainter& p, const QStyleOptionMenuItem* m) {
    const Ret r = Ret::of(m->rect);
    const QColor janela = corJanela(m->palette);
    const int coluna = m->icon.isNull() ? 0 : kColunaImagem;
    preencher(p, r, janela);
    if (m->state & QStyle::State_Selected) {
        contorno(p, r, kMarinho);
        // A pressed bar item (Sunken) takes one end colour and a hovered item the other. The
        // gradient runs inside the one-pixel frame, from that colour mixed with the window colour
        // down to the pure colour.
        const unsigned fim = (m->state & QStyle::State_Sunken) ? 14986631 : 9950463;
        DrawGradient(p, r.inset(1), Direcao::Vertical, MixColors(janela, corNumero(fim), 25),
                     corNumero(fim));
    }
    if (coluna > 0) {
        const QPixmap pm = imagemItem(m, 16);
        // Centres the pixmap in the column: a 16-pixel pixmap in a 24-pixel column starts 4 pixels
        // in.
        p.drawPixmap(r.l + (coluna - pm.width()) / 2, r.t + (r.h() - pm.height()) / 2, pm);
    }
    const bool habilitado = m->state & QStyle::State_Enabled;
    // Enabled text uses the active WindowText colour and disabled text uses the disabled Text
    // colour.
    p.setPen(m->palette.color(habilitado ? QPalette::Active : QPalette::Disabled,
                              habilitado ? QPalette::WindowText : QPalette::Text));
    // Leaves the same 6-pixel margins that tamanhoItemBarra adds to the caption width.
    const QRect area = Ret{r.l + coluna + 6, r.t, r.r - 6, r.b}.toQRect();
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
               m->text);
}

void pintarItemMenu(QPainter& p, const QStyleOptionMenuItem* m) {
    const Ret r = Ret::of(m->rect);
    const QColor janela = corJanela(m->palette);
    const Ret coluna{r.l, r.t, r.l + kColunaImagem, r.b};
    const Ret texto{coluna.r, r.t, r.r, r.b};
    preencher(p, r, janela);
    // The column gradient is painted under every item, separators included, so it runs unbroken
    // down the menu.
    DrawGradient(p, coluna, Direcao::Horizontal, janela, corNumero(14986631));
    const bool selecionado = m->state & QStyle::State_Selected;
    // A separator never gets the highlight.
    if (selecionado && m->menuItemType != QStyleOptionMenuItem::Separator) {
        contorno(p, r, kMarinho);
        preencher(p, r.inset(1), corNumero(12775167));
    }
    if (m->menuItemType == QStyleOptionMenuItem::Separator) {
        const int y = texto.t + texto.h() / 2;
        // The line starts 6 pixels after the image column and is centred in the item's height.
        linha(p, {texto.l + 6, y}, {texto.r, y}, corNumero(13339754));
        return;
    }
    // A checked item shows the check box instead of its image. An unchecked or non-checkable item
    // shows its icon when it has one.
    if (m->checkType != QStyleOptionMenuItem::NotCheckable && m->checked) {
        const Ret caixa = coluna.inset(3);
        preencher(p, caixa, selecionado ? corNumero(4096254) : corNumero(7323903));
        contorno(p, caixa, kMarinho);
        // Shrinks the box by dx and dy on each side to keep an area of about 9 by 10 pixels in its
        // middle. For example, a box 18 wide gives dx = 4.
        const int dx = (caixa.w() - 9) / 2, dy = (caixa.h() - 10) / 2;
        DrawCheckMark(p, {caixa.l + dx, caixa.t + dy, caixa.r - dx, caixa.b - dy}, Qt::black);
    } else if (!m->icon.isNull()) {
        const QPixmap pm = imagemItem(m, 16);
        p.drawPixmap(coluna.l + (coluna.w() - pm.width()) / 2,
                     coluna.t + (coluna.h() - pm.height()) / 2, pm);
    }
    const bool habilitado = m->state & QStyle::State_Enabled;
    QFont fonte = m->font;
    fonte.setBold(m->menuItemType == QStyleOptionMenuItem::DefaultItem);
    p.setFont(fonte);
    p.setPen(m->palette.color(habilitado ? QPalette::Active : QPalette::Disabled,
                              habilitado ? QPalette::WindowText : QPalette::Text));
    const QRect area = Ret{texto.l + 6, texto.t, texto.r - 6, texto.b}.toQRect();
    // Text after the first tab is the shortcut. It is right-aligned in the same area and drawn
    // without mnemonic handling.
    const int tab = m->text.indexOf(QLatin1Char('\t'));
    const QString legenda = tab >= 0 ? m->text.left(tab) : m->text;
    p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
               legenda);
    if (tab >= 0)
        p.drawText(area, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                   m->text.mid(tab + 1));
    if (m->menuItemType == QStyleOptionMenuItem::SubMenu)
        DrawArrowMark(p, {r.r - 12, r.t, r.r - 4, r.b}, 2, 0, p.pen().color());
}

}  // namespace

QSize tamanhoItemBarra(const QStyleOptionMenuItem* m, const QSize& tamanho) {
    // The caption 6 pixels in from each side, after the image column when there is an image.
    const int coluna = m->icon.isNull() ? 0 : kColunaImagem;
    const int texto = m->fontMetrics.size(Qt::TextShowMnemonic, m->text).width();
    // The width never falls below the size Qt proposes, and the height is left as it is.
    return {std::max(tamanho.width(), coluna + 6 + texto + 6), tamanho.height()};
}

bool EvXPEstiloQt::pintarMenu(ControlElement ce, const QStyleOption* opt, QPainter* p,
                              const QWidget* w) const {
    // Returns false for widgets not given the look, for an option that is not a menu item and for
    // other elements, leaving their drawing to the caller. The empty area of a menu bar is filled
    // white.
    if (!menuRestilizado(w)) return false;
    const auto* m = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
    switch (ce) {
        case CE_MenuBarEmptyArea:
            preencher(*p, Ret::of(opt->rect), Qt::white);
            return true;
        case CE_MenuBarItem:
            if (!m) return false;
            pintarItemBarra(*p, m);
            return true;
        case CE_MenuItem:
            if (!m) return false;
            pintarItemMenu(*p, m);
            return true;
        default:
            return false;
    }
}
