#pragma once
// The calendar's string grid: 7 columns by 7 rows of 25 by 15 pixels, the first row fixed,
// a line under it, no scroll bars. Each cell holds a text and a whole number (the calendar
// keeps the day's date value there). The cursor moves by mouse and keys (arrows, Home, End,
// Page Up, Page Down, Tab and Shift+Tab between cells) and never enters the fixed row.
#include <QWidget>
#include <array>
#include <functional>

class QPainter;

class CalendarGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int ColCount = 7;
    static constexpr int RowCount = 7;
    static constexpr int ColWidth = 25;
    static constexpr int RowHeight = 15;

    struct Cell {
        QString text;
        int object = 0;
    };

    explicit CalendarGrid(QWidget* parent = nullptr);

    Cell& cell(int col, int row) { return cells_[row][col]; }
    const Cell& cell(int col, int row) const { return cells_[row][col]; }

    int Col() const { return col_; }
    int Row() const { return row_; }
    // Moves the cursor (rows 1 to 6); raises OnClick as every move of the cursor does.
    void setCursorCell(int col, int row);

    QRect CellRect(int col, int row) const;
    // The cell under a point, or false outside the non-fixed rows.
    bool CellAt(const QPoint& pos, int* col, int* row) const;

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    // Enter and Escape; the other keys are the grid's navigation.
    std::function<void(QChar key)> OnKeyPress;
    std::function<void(QPainter&, int col, int row, const QRect&, bool selected, bool fixed)>
        OnDrawCell;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<std::array<Cell, ColCount>, RowCount> cells_;
    int col_ = 0;
    int row_ = 1;
};
