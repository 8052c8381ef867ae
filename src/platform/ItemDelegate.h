#pragma once
// The delegate every list and grid of the program paints its cells with: a cell whose text the
// view cuts shows it whole as its tooltip, and a list without grid lines of its own (a tree
// view) may have them drawn between its cells. Lines are drawn here, not by a style sheet: an
// item rule of a style sheet takes the item's painting from the style, which then paints the
// selected row without its highlight but in the highlighted-text colour (white on white).
#include <QStyledItemDelegate>

namespace plat {

class ItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Light lines right of and under every cell.
    void setGridLines(bool on) { gridLines_ = on; }

    // Whether the view, drawing the cell in `option`, cuts its text.
    bool cutsText(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    bool gridLines_ = false;
};

}  // namespace plat
