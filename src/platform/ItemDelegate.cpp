/*
 * Paints the cells of item views and explains them with tooltips. `cutsText` repeats the style's
 * own layout of a cell's text to tell whether the view cuts it. `helpEvent` uses that answer to
 * show the whole text as a tooltip when the model gives none. `paint` lets the base delegate draw
 * the cell and then adds the optional grid lines on top; `gridLines_` is the only state and is
 * read at each paint.
 */
#include "platform/ItemDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace plat {

bool ItemDelegate::cutsText(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // A cell with no display text, or with an empty one, has nothing to cut.
    if (!(opt.features & QStyleOptionViewItem::HasDisplay) || opt.text.isEmpty()) return false;
    const QWidget* w = opt.widget;
    const QStyle* style = w ? w->style() : QApplication::style();
    // The style lays the text out inside its rectangle less a focus margin on each side.
    const QRect texto = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, w);
    const int margem = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    const QRect linhaTexto = texto.adjusted(margem, 0, -margem, 0);
    // The view's edge cuts a cell that lies partly out of sight.
    const auto* vista = qobject_cast<const QAbstractItemView*>(w);
    const QRect visivel = vista ? vista->viewport()->rect() : linhaTexto;
    const QFontMetrics medida(opt.font);
    const QStringList linhas = opt.text.split(QLatin1Char('\n'));
    // Several lines together taller than the text rectangle are cut: 3 lines of 15 px need 45 px
    // and are cut in a 40 px rectangle. A single line is only tested for its width below.
    if (linhas.size() * medida.height() > texto.height() && linhas.size() > 1) return true;
    for (const QString& linha : linhas) {
        const int avanco = medida.horizontalAdvance(linha);
        if (avanco > linhaTexto.width()) return true;
        const QRect ocupa = QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                                QSize(avanco, medida.height()), linhaTexto);
        if (ocupa.left() < visivel.left() || ocupa.right() > visivel.right()) return true;
    }
    return false;
}

void ItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    // The lines go over the cell after the base painting, so the selection highlight stays
    // underneath them.
    if (!gridLines_) return;
    // Saving and restoring keeps this pen from reaching whatever the view paints next.
    painter->save();
    painter->setPen(QColor(0xD0, 0xD0, 0xD0));
    const QRect& r = option.rect;
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

bool ItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index) {
    // A tooltip of the model's own comes first.
    if (event && view && event->type() == QEvent::ToolTip && index.isValid() &&
        !index.data(Qt::ToolTipRole).isValid() && cutsText(option, index)) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // With the cell's rectangle given, the tooltip stays only while the pointer is inside that
        // cell.
        QToolTip::showText(event->globalPos(), opt.text, view->viewport(), option.rect);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace plat
