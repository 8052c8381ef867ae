#pragma once
// The calendar window of the date edits: one month as 6 rows of 7 days from the Sunday on or
// before the 1st, days of other months greyed, a title with the month and arrows that step a
// month (a year with Shift, ten years with Ctrl). A double-click or Enter hands the day to
// the edit that opened it; Esc, the close button or losing activation close it without a
// pick. One window serves every date edit: created on first use, kept until the program ends.
#include <QColor>
#include <QDialog>
#include <QPointer>

class CalendarGrid;
class QLabel;
class QToolButton;
class TEvDateEditBase;

class TFrmDateEdCal : public QDialog {
    Q_OBJECT
public:
    static constexpr int FormWidth = 179;
    static constexpr int FormHeight = 131;

    explicit TFrmDateEdCal(QWidget* parent = nullptr);

    // The window shared by every date edit (created on the first call).
    static TFrmDateEdCal& Shared();
    // The shared window when it exists already.
    static TFrmDateEdCal* Existing();

    // Places the window at the edit, takes the edit's date (today for the empty date) and
    // fills the grid; the caller then shows it.
    void Open(TEvDateEditBase* edit);

    // Where the window goes for an edit whose client corner is at p on the desktop: under
    // the edit, above it near the bottom, right-aligned with it near the right edge.
    static QPoint Position(const QPoint& p, const QSize& editSize, const QSize& windowSize,
                           const QRect& desktop);

    double ActiveDate() const { return FActiveDate; }
    // The edit that opened the window; nullptr once it is going (its own part destroyed).
    TEvDateEditBase* OwnerEdit() const;
    CalendarGrid* Grid() const { return StrGrid; }
    QLabel* MonthPanel() const { return PanMonth; }
    QToolButton* CloseButton() const { return BtnClose; }
    QToolButton* PriorButton() const { return BtnPrior; }
    QToolButton* NextButton() const { return BtnNext; }

    // The arrows: step +1 or -1 month, a year with Shift, ten years with Ctrl.
    void UpDownMonthClick(int step, Qt::KeyboardModifiers modifiers);

    // Colours of the day names, the selected cell and the title: the system caption colours
    // of the look the program's windows follow (window face #ECE9D8), deep enough to read on
    // the button face.
    static QColor ActiveCaptionColor() { return QColor(0x00, 0x54, 0xE3); }
    static QColor CaptionTextColor() { return QColor(0xFF, 0xFF, 0xFF); }
    static QColor InactiveCaptionColor() { return QColor(0x7A, 0x96, 0xDF); }
    static QColor InactiveCaptionTextColor() { return QColor(0xD8, 0xE4, 0xF8); }
    // The title while the window is active.
    static QColor ActiveMonthColor() { return QColor(43, 68, 83); }

    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    void FormDeactivate();
    void FillCalendar();
    void SetActiveDate(double date);
    void StrGridClick();
    void StrGridDblClick();
    void StrGridKeyPress(QChar key);
    void StrGridDrawCell(QPainter& p, int col, int row, const QRect& rect, bool selected,
                         bool fixed);
    void BtnCloseClick();
    void SetMonthColors(const QColor& back, const QColor& text);

    double FActiveDate = 0;
    bool FChangingCel = false;
    bool FClosing = false;
    int FLastX = 0;
    int FLastY = 0;
    // Held as a widget: an edit in its destruction is no date edit any more, and the window
    // closing then (on its activation lost) must not read it as one.
    QPointer<QWidget> FOnwerEdt;
    Qt::KeyboardModifiers FArrowModifiers;

    QWidget* PanBack = nullptr;
    QLabel* PanMonth = nullptr;
    QToolButton* BtnClose = nullptr;
    QWidget* UpDownMonth = nullptr;
    QToolButton* BtnPrior = nullptr;
    QToolButton* BtnNext = nullptr;
    CalendarGrid* StrGrid = nullptr;
};
