/*
 * Draws a grid of ColCount by RowCount cells in which row 0 is a fixed heading row, set off from
 * the body by a one-pixel line, and hands the drawing of every cell to the OnDrawCell callback.
 * The widget keeps a cursor cell (col_, row_) that is always inside the body rows 1 to RowCount -
 * 1. Keys and left clicks move it through setCursorCell, which clamps, repaints and fires OnClick.
 * Return and Escape go to OnKeyPress as characters 13 and 27, and a double-click on a body cell
 * goes to OnDblClick.
 */
#include "controls/CalendarGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The fixed row is followed by a one-pixel line.
constexpr int kLine = 1;
}  // namespace

CalendarGrid::CalendarGrid(QWidget* parent) : QWidget(parent) {
    // Strong focus lets the grid take focus both from a click and from Tab, so the arrow keys
    // reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // This promises Qt that paintEvent covers every pixel, which is why paintEvent fills the
    // background before anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect CalendarGrid::CellRect(int col, int row) const {
    // Rows from 1 down are pushed past the heading row and its line. With RowHeight 20, row 1
    // starts at 21 and row 3 at 61.
    const int top = row == 0 ? 0 : RowHeight + kLine + (row - 1) * RowHeight;
    return QRect(col * ColWidth, top, ColWidth, RowHeight);
}

// Only body rows are scanned, so a click on the heading row or on the line selects nothing. On a
// miss, *col and *row are left as they were.
bool CalendarGrid::CellAt(const QPoint& pos, int* col, int* row) const {
    for (int r = 1; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c)
            if (CellRect(c, r).contains(pos)) {
                *col = c;
                *row = r;
                return true;
            }
    return false;
}

void CalendarGrid::setCursorCell(int col, int row) {
    // Out-of-range requests are clamped rather than refused, so callers may pass any value.
    col_ = qBound(0, col, ColCount - 1);
    row_ = qBound(1, row, RowCount - 1);
    update();
    // OnClick fires on every call, including a click on the cell that is already current.
    if (OnClick) OnClick();
}

// Qt normally uses Tab for focus movement before keyPressEvent sees it, so Tab and Backtab are
// caught here and routed to keyPressEvent.
bool CalendarGrid::event(QEvent* e) {
    // Tab moves between cells instead of leaving the grid.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QWidget::event(e);
}

void CalendarGrid::keyPressEvent(QKeyEvent* e) {
    int col = col_, row = row_;
    // index numbers the body cells row by row from 0, and last is the final one. With 7 columns
    // and 7 rows, last is 6 * 7 - 1 = 41.
    const int index = (row_ - 1) * ColCount + col_;
    const int last = (RowCount - 1) * ColCount - 1;
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (OnKeyPress) OnKeyPress(QChar(13));
            return;
        case Qt::Key_Escape:
            if (OnKeyPress) OnKeyPress(QChar(27));
            return;
        case Qt::Key_Left:
            --col;
            break;
        case Qt::Key_Right:
            ++col;
            break;
        case Qt::Key_Up:
            --row;
            break;
        case Qt::Key_Down:
            ++row;
            break;
        case Qt::Key_Home:
            col = 0;
            break;
        case Qt::Key_End:
            col = ColCount - 1;
            break;
        case Qt::Key_PageUp:
            row = 1;
            break;
        case Qt::Key_PageDown:
            row = RowCount - 1;
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            // Shift+Tab can arrive either as Backtab or as Tab with Shift held, and both count as
            // going back.
            const bool back = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
            // Tab wraps round the body while arrows only clamp. From index 41, Tab gives 0 (column
            // 0, row 1), and from 0, Backtab gives 41 (column 6, row 6).
            const int next =
                back ? (index == 0 ? last : index - 1) : (index == last ? 0 : index + 1);
            col = next % ColCount;
            row = next / ColCount + 1;
            break;
        }
        default:
            QWidget::keyPressEvent(e);
            return;
    }
    col = qBound(0, col, ColCount - 1);
    row = qBound(1, row, RowCount - 1);
    // The callbacks run only when the cursor actually moves.
    if (col != col_ || row != row_) setCursorCell(col, row);
}

void CalendarGrid::mousePressEvent(QMouseEvent* e) {
    int col = 0, row = 0;
    if (e->button() == Qt::LeftButton && CellAt(e->position().toPoint(), &col, &row))
        setCursorCell(col, row);
    QWidget::mousePressEvent(e);
}

void CalendarGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    int col = 0, row = 0;
    // The cursor itself was already moved by the press that comes before the double-click.
    if (e->button() == Qt::LeftButton && CellAt(e->position().toPoint(), &col, &row) && OnDblClick)
        OnDblClick();
}

void CalendarGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col) {
            const QRect r = CellRect(col, row);
            // The heading row is never drawn as selected.
            const bool selected = row != 0 && col == col_ && row == row_;
            if (OnDrawCell) {
                // Each cell is clipped to its own rectangle and the painter state is saved around
                // it, so a callback can neither draw over its neighbours nor leave a changed pen
                // behind. Without OnDrawCell only the background and the line appear.
                p.save();
                p.setClipRect(r);
                OnDrawCell(p, col, row, r, selected, row == 0);
                p.restore();
            }
        }
    p.setPen(palette().color(QPalette::Dark));
    // This fills the one-pixel gap at y = RowHeight that CellRect leaves between the heading and
    // row 1.
    p.drawLine(0, RowHeight, ColCount * ColWidth - 1, RowHeight);
}
