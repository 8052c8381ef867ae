/*
 * Shows one month as a grid of day cells in a frameless window that stays on top, and hands the
 * chosen day back to the date edit that opened it. Open places the window at the edit, takes the
 * edit's date and calls FillCalendar, which writes each cell's day number and date value and moves
 * the cursor cell to the active date. Clicks, arrow steps and keys change FActiveDate and refill
 * the grid. A double-click or Enter closes the window first and then passes FActiveDate to the
 * owner edit, while deactivation, Esc and the close button only close it. The window itself can be
 * dragged by its title or by the grid.
 */
#include "controls/FrmDateEdCal.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QWindow>
#include <cmath>

#include "controls/CalendarGrid.h"
#include "controls/DateRules.h"
#include "controls/EvDateEditBase.h"
#include "platform/FormatSettings.h"

namespace {

// The grey of days that belong to another month.
QColor grayTextColor() {
    return QColor(0x80, 0x80, 0x80);
}

// A guarded pointer: it reads null once the window is deleted, so Shared() then builds a new one.
QPointer<TFrmDateEdCal>& sharedWindow() {
    static QPointer<TFrmDateEdCal> window;
    return window;
}

}  // namespace

// All children sit at fixed pixel positions inside FormWidth by FormHeight. The raised panel
// covers the whole window, and the title label, close button, month arrows and grid sit on it.
TFrmDateEdCal::TFrmDateEdCal(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FrmDateEdCal"));
    setFixedSize(FormWidth, FormHeight);
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 0x40));
    setPalette(pal);

    auto* back = new QFrame(this);
    back->setObjectName(QStringLiteral("PanBack"));
    back->setFrameStyle(QFrame::Panel | QFrame::Raised);
    back->setLineWidth(1);
    back->setAutoFillBackground(true);
    back->setBackgroundRole(QPalette::Button);
    back->setGeometry(0, 0, FormWidth, FormHeight);
    PanBack = back;

    PanMonth = new QLabel(PanBack);
    PanMonth->setObjectName(QStringLiteral("PanMonth"));
    PanMonth->setGeometry(2, 2, 175, 16);
    PanMonth->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PanMonth->setIndent(3);
    PanMonth->setAutoFillBackground(true);
    PanMonth->setBackgroundRole(QPalette::Window);
    PanMonth->setText(QStringLiteral("Janeiro/2000"));
    SetMonthColors(ActiveCaptionColor(), CaptionTextColor());

    BtnClose = new QToolButton(PanMonth);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setGeometry(159, 2, 15, 13);
    BtnClose->setFocusPolicy(Qt::NoFocus);
    BtnClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    BtnClose->setIconSize(QSize(9, 9));
    connect(BtnClose, &QToolButton::clicked, this, [this] { BtnCloseClick(); });

    UpDownMonth = new QWidget(PanMonth);
    UpDownMonth->setObjectName(QStringLiteral("UpDownMonth"));
    UpDownMonth->setGeometry(127, 2, 30, 13);
    // The arrows auto-repeat. The clicked signal carries no keyboard modifiers, so each click uses
    // FArrowModifiers, which eventFilter records when the button is pressed.
    const auto arrow = [this](Qt::ArrowType type, int x, int step) {
        auto* b = new QToolButton(UpDownMonth);
        b->setArrowType(type);
        b->setGeometry(x, 0, 15, 13);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this,
                [this, step] { UpDownMonthClick(step, FArrowModifiers); });
        return b;
    };
    BtnPrior = arrow(Qt::LeftArrow, 0, -1);
    BtnNext = arrow(Qt::RightArrow, 15, +1);

    StrGrid = new CalendarGrid(PanBack);
    StrGrid->setObjectName(QStringLiteral("StrGrid"));
    StrGrid->setGeometry(2, 18, 175, 111);
    StrGrid->OnClick = [this] { StrGridClick(); };
    StrGrid->OnDblClick = [this] { StrGridDblClick(); };
    StrGrid->OnKeyPress = [this](QChar key) { StrGridKeyPress(key); };
    StrGrid->OnDrawCell = [this](QPainter& p, int col, int row, const QRect& r, bool selected,
                                 bool fixed) { StrGridDrawCell(p, col, row, r, selected, fixed); };
    StrGrid->setFocus();

    // The title label and the grid are filtered so that dragging them moves the window.
    PanMonth->installEventFilter(this);
    StrGrid->installEventFilter(this);
    FormCreate();
}

TFrmDateEdCal& TFrmDateEdCal::Shared() {
    QPointer<TFrmDateEdCal>& window = sharedWindow();
    if (!window) {
        // Created without a parent. It is deleted when the application is about to quit.
        window = new TFrmDateEdCal;
        // Owned by the application: it goes when the program ends.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(),
                         &QObject::deleteLater);
    }
    return *window;
}

TFrmDateEdCal* TFrmDateEdCal::Existing() {
    return sharedWindow().data();
}

void TFrmDateEdCal::FormCreate() {
    FChangingCel = false;
    // Row 0 is the fixed header row. Column 0 gets day name 1, matching FillCalendar, where column
    // 0 holds the Sunday.
    for (int col = 0; col < CalendarGrid::ColCount; ++col)
        StrGrid->cell(col, 0).text = PortugueseShortDayName(col + 1);
}

QPoint TFrmDateEdCal::Position(const QPoint& p, const QSize& editSize, const QSize& windowSize,
                               const QRect& desktop) {
    const int desktopRight = desktop.x() + desktop.width();
    const int desktopBottom = desktop.y() + desktop.height();
    // The overflow test uses FormWidth and FormHeight, but the placement uses windowSize. Example:
    // with a desktop right edge at 1920, p.x 1800 and an edit 120 wide, 1800 + 179 passes 1920, so
    // x = 1800 + 120 - 179 - 2 = 1739.
    const int x = desktopRight < p.x() + FormWidth
                      ? p.x() + editSize.width() - windowSize.width() - 2
                      : p.x() - 2;
    const int y = desktopBottom < p.y() + FormHeight ? p.y() - windowSize.height() - 2
                                                     : p.y() + editSize.height() - 3;
    return QPoint(x, y);
}

void TFrmDateEdCal::Open(TEvDateEditBase* edit) {
    // p becomes the corner of the edit's client area, just inside its frame.
    const int fw = edit->hasFrame()
                       ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit)
                       : 0;
    const QPoint p = edit->mapToGlobal(QPoint(fw, fw));
    QScreen* screen = edit->screen() ? edit->screen() : QGuiApplication::primaryScreen();
    move(Position(p, edit->size(), size(), screen->virtualGeometry()));

    // Stacked over the edit's window, though owned by the application.
    winId();
    if (QWindow* handle = windowHandle())
        handle->setTransientParent(edit->window()->windowHandle());

    FOnwerEdt = edit;
    const double date = edit->CalendarDate();
    // An invalid value, the empty date among them, opens the calendar on today.
    SetActiveDate(DateValueToDate(date).isValid() ? date : DateToDateValue(DateRulesToday()));
    FillCalendar();
    StrGrid->setFocus();
}

TEvDateEditBase* TFrmDateEdCal::OwnerEdit() const {
    return qobject_cast<TEvDateEditBase*>(FOnwerEdt.data());
}

void TFrmDateEdCal::SetActiveDate(double date) {
    // Drops any time-of-day fraction and clamps the value into the range the date type holds.
    FActiveDate = qBound(MinDateValue, std::trunc(date), MaxDateValue);
}

void TFrmDateEdCal::FillCalendar() {
    const QDate active = DateValueToDate(FActiveDate);
    const QDate first(active.year(), active.month(), 1);
    // Qt counts Monday as 1 and Sunday as 7, and % 7 + 1 maps these to Monday 2 and Sunday 1.
    // Example: a 1st on a Wednesday (Qt 3) gives 4, so the grid starts 3 days earlier. A 1st on a
    // Sunday starts the grid on the 1st itself.
    const int dayOfWeek = first.dayOfWeek() % 7 + 1;  // 1 = Sunday
    const double start = DateToDateValue(first) - dayOfWeek + 1;
    const QDate startDate = first.addDays(1 - dayOfWeek);
    // Six rows of seven cover any month, whatever its length or first weekday. Each cell keeps its
    // display text and its date value in object.
    for (int i = 0; i < 42; ++i) {
        CalendarGrid::Cell& c = StrGrid->cell(i % 7, i / 7 + 1);
        c.text = QString::number(startDate.addDays(i).day());
        c.object = static_cast<int>(start + i);
    }
    QString caption = PortugueseMonthName(active.month()) + plat::formatSettings().dateSeparator +
                      QStringLiteral("%1").arg(active.year(), 4, 10, QLatin1Char('0'));
    // Only a lowercase ASCII first letter is raised to upper case.
    if (caption.at(0) >= QLatin1Char('a') && caption.at(0) <= QLatin1Char('z'))
        caption[0] = caption.at(0).toUpper();
    PanMonth->setText(caption);

    // StrGridClick ignores any call made while the cursor cell is being moved here.
    FChangingCel = true;
    // offset lies in 0..41. Example: offset 10 gives column 3, row 2.
    const int offset = static_cast<int>(FActiveDate - start);
    StrGrid->setCursorCell(offset % 7, offset / 7 + 1);
    FChangingCel = false;
    StrGrid->update();
}

void TFrmDateEdCal::StrGridClick() {
    if (FChangingCel) return;
    const QDate before = DateValueToDate(FActiveDate);
    const double picked = StrGrid->cell(StrGrid->Col(), StrGrid->Row()).object;
    SetActiveDate(picked);
    const QDate after = DateValueToDate(FActiveDate);
    // A grey day turns the calendar to its month (and a day past the range to its edge).
    if (after.month() != before.month() || after.year() != before.year() || FActiveDate != picked)
        FillCalendar();
}

void TFrmDateEdCal::UpDownMonthClick(int step, Qt::KeyboardModifiers modifiers) {
    const QDate active = DateValueToDate(FActiveDate);
    int year = active.year(), month = active.month();
    // With both Shift and Ctrl held, Shift wins and the date steps one year.
    if (modifiers & Qt::ShiftModifier) {
        year += step;
    } else if (modifiers & Qt::ControlModifier) {
        year += 10 * step;
    } else {
        month += step;
        if (month > 12) {
            month = 1;
            ++year;
        } else if (month < 1) {
            month = 12;
            --year;
        }
    }
    // Stepping stops at the first and the last month the date type holds.
    if (year < 1 || year > 9999) {
        year = qBound(1, year, 9999);
        // Example: stepping back a month from January of year 1 gives month 12 of year 0. The year
        // is clamped to 1 and the month goes back to January, so the date stays where it was.
        if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) month = active.month();
    }
    // The day is cut to fit the target month: 31 January plus one month gives the last day of
    // February.
    const int day = std::min(active.day(), DaysInMonth(year, month));
    SetActiveDate(DateToDateValue(QDate(year, month, day)));
    FillCalendar();
}

void TFrmDateEdCal::StrGridDblClick() {
    // Closed first: giving the focus back to the edit's window must not count as a
    // deactivation that closes the window without a pick.
    accept();
    // OwnerEdit is null once the edit is gone, and the pick is then dropped.
    if (TEvDateEditBase* edit = OwnerEdit()) edit->CalendarPick(FActiveDate);
}

void TFrmDateEdCal::StrGridKeyPress(QChar key) {
    // 27 is Esc and 13 is Enter.
    if (key == QChar(27))
        reject();
    else if (key == QChar(13))
        StrGridDblClick();
}

void TFrmDateEdCal::BtnCloseClick() {
    reject();
}
// FClosing stops a nested call made while QDialog::done is already running.
void TFrmDateEdCal::done(int result) {
    // Hiding the window deactivates it; that is no second closing.
    if (FClosing) return;
    FClosing = true;
    QDialog::done(result);
    FClosing = false;
}

void TFrmDateEdCal::StrGridDrawCell(QPainter& p, int col, int row, const QRect& rect, bool selected,
                                    bool fixed) {
    const QPalette& pal = StrGrid->palette();
    QColor text, back;
    if (fixed) {
        text = ActiveCaptionColor();
        back = pal.color(QPalette::Button);
    } else if (selected) {
        text = CaptionTextColor();
        back = ActiveCaptionColor();
    } else {
        text = pal.color(QPalette::Text);
        back = pal.color(QPalette::Base);
    }
    const CalendarGrid::Cell& c = StrGrid->cell(col, row);
    // Body cells outside the active month have their text colour overridden with grey. The
    // background keeps the state's colour.
    if (!fixed) {
        const QDate day = DateValueToDate(c.object);
        const QDate active = DateValueToDate(FActiveDate);
        if (day.month() != active.month() || day.year() != active.year()) text = grayTextColor();
    }
    p.fillRect(rect, back);
    p.setPen(text);
    p.drawText(rect, Qt::AlignCenter, c.text);
}

void TFrmDateEdCal::SetMonthColors(const QColor& back, const QColor& text) {
    QPalette pal = PanMonth->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::WindowText, text);
    PanMonth->setPalette(pal);
}

void TFrmDateEdCal::FormActivate() {
    SetMonthColors(ActiveMonthColor(), Qt::white);
}

void TFrmDateEdCal::FormDeactivate() {
    SetMonthColors(InactiveCaptionColor(), InactiveCaptionTextColor());
    const TEvDateEditBase* edit = OwnerEdit();
    // isVisible keeps a deactivation that comes from the window hiding from rejecting a second
    // time.
    if (edit && edit->AutoHideCalendar() && isVisible()) reject();
}

void TFrmDateEdCal::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            FormActivate();
        else
            FormDeactivate();
    }
}

bool TFrmDateEdCal::eventFilter(QObject* watched, QEvent* event) {
    // The event is not consumed (false), so the button still handles its own press.
    if (watched == BtnPrior || watched == BtnNext) {
        if (event->type() == QEvent::MouseButtonPress)
            FArrowModifiers = static_cast<QMouseEvent*>(event)->modifiers();
        return false;
    }
    // The title and the grid drag the borderless window.
    if (event->type() == QEvent::MouseButtonPress) {
        // Each move shifts the window by the cursor's offset from the point it was pressed at. The
        // widget moves along with the cursor, so that point stays under it.
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        FLastX = pos.x();
        FLastY = pos.y();
    } else if (event->type() == QEvent::MouseMove) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->buttons() & Qt::LeftButton) {
            const QPoint pos = m->position().toPoint();
            move(x() + pos.x() - FLastX, y() + pos.y() - FLastY);
        }
    }
    return QDialog::eventFilter(watched, event);
}
