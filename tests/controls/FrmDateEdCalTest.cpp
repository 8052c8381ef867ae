/*
 * Tests the date edit's calendar popup by driving real widgets. The fixture builds a form holding
 * the date edit and a second line edit, and fixes today's date. It also routes the calendar's
 * modal run through scripted dialogs, so each test's callback works on the shown, active calendar
 * and hands back its result. The tests cover the date the calendar opens on, picks by key and
 * mouse, and the grid starting on Sunday. They also cover month, year and decade steps, grey days,
 * screen placement, auto-hide, painted colours, contrast and title dragging. Each test registers
 * its handler in openCalendar before ShowCalendar, and the result is read only after ShowCalendar
 * returns.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "WidgetDriver.h"
#include "controls/CalendarGrid.h"
#include "controls/EvBtnDateEdit.h"
#include "controls/EvDateEdit.h"
#include "controls/FrmDateEdCal.h"
#include "support/ScriptedDialogs.h"

using namespace controlstest;

namespace {

// With this as today, an empty edit opens on 17/05/2026, as the second test expects.
const QDate kToday(2026, 5, 17);

// The double is the date value that both the edit and the grid cells hold. Consecutive days differ
// by exactly 1, which the grid checks rely on.
double value(int y, int m, int d) {
    return DateToDateValue(QDate(y, m, d));
}

class CalendarTest : public ::testing::Test {
protected:
    // Focus starts on the other line edit. That lets the tests see focus move to the edit after a
    // pick, and see the edit without focus while the calendar is up.
    CalendarTest() : today(kToday) {
        auto* layout = new QVBoxLayout(&form);
        edit = new TEvDateEdit(&form);
        other = new QLineEdit(&form);
        layout->addWidget(edit);
        layout->addWidget(other);
        form.setGeometry(100, 100, 200, 80);
        activate(&form);
        other->setFocus(Qt::TabFocusReason);
    }

    // Opens the calendar on the edit; `use` works the shown, active window and its result
    // is the window's.
    int openCalendar(const std::function<void(TFrmDateEdCal&)>& use) {
        // Stays -1 if the handler never runs, so a test comparing it to Accepted or Rejected fails
        // instead of passing by chance.
        int result = -1;
        dialogs.onModal([&](QDialog& d) {
            // A reference dynamic_cast throws std::bad_cast if the modal dialog is not the
            // calendar.
            auto& calendar = dynamic_cast<TFrmDateEdCal&>(d);
            // The calendar is made active and the grid focused, so key events reach the grid and a
            // later loss of activation behaves as it would for a user.
            activate(&calendar);
            calendar.Grid()->setFocus();
            use(calendar);
            // Read before hide, so the result is whatever the callback's accept or reject left.
            result = d.result();
            d.hide();
            return result;
        });
        edit->ShowCalendar();
        QApplication::processEvents();  // the form's activation comes back as an event
        return result;
    }

    // The dates of the 42 cells, row by row.
    static std::vector<double> gridDates(TFrmDateEdCal& cal) {
        std::vector<double> dates;
        for (int row = 1; row < 7; ++row)
            for (int col = 0; col < 7; ++col) dates.push_back(cal.Grid()->cell(col, row).object);
        return dates;
    }

    // Declared first, so the fixed today is in place before the widgets are built and stays in
    // place until they are destroyed.
    ScopedDateRulesToday today;
    testsupport::ScriptedDialogs dialogs;
    // The form owns the edit and the other line edit through parenting; the two pointers do not
    // own them.
    QWidget form;
    TEvDateEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

}  // namespace

TEST_F(CalendarTest, OpensOnTheEditsDateAndEnterPicks) {
    edit->setDateValue(value(2024, 3, 15));
    const int result = openCalendar([&](TFrmDateEdCal& cal) {
        EXPECT_EQ(cal.OwnerEdit(), edit);
        EXPECT_EQ(cal.ActiveDate(), value(2024, 3, 15));
        EXPECT_EQ(cal.MonthPanel()->text(), QStringLiteral("Março/2024"));
        // 15/03/2024 is a Friday: Right steps one day to the 16th, and Down steps one row of 7
        // days to the 23rd.
        key(cal.Grid(), Qt::Key_Right);
        key(cal.Grid(), Qt::Key_Down);
        EXPECT_EQ(cal.ActiveDate(), value(2024, 3, 23));
        // Return is sent with its "\r" text, as a keyboard delivers it; it accepts the calendar
        // and writes the active date back.
        key(cal.Grid(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_FALSE(cal.isVisible());
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(edit->DateValue(), value(2024, 3, 23));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("23/03/2024"));
}

TEST_F(CalendarTest, EmptyEditOpensOnTodayAndEscapeChangesNothing) {
    const int result = openCalendar([&](TFrmDateEdCal& cal) {
        EXPECT_EQ(cal.ActiveDate(), value(2026, 5, 17));
        EXPECT_EQ(cal.MonthPanel()->text(), QStringLiteral("Maio/2026"));
        // Left moves the active date, but Escape rejects, so nothing reaches the edit.
        key(cal.Grid(), Qt::Key_Left);
        key(cal.Grid(), Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
        EXPECT_FALSE(cal.isVisible());
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(edit->DateEmpty());

    // The close button also leaves without a pick; a double-click picks.
    edit->setDateValue(value(2024, 3, 15));
    EXPECT_EQ(openCalendar([](TFrmDateEdCal& cal) { cal.CloseButton()->click(); }),
              QDialog::Rejected);
    EXPECT_EQ(edit->DateValue(), value(2024, 3, 15));
    openCalendar([](TFrmDateEdCal& cal) {
        // March 2024's grid starts on Sunday 25/02. Cell (2, 2) has index 7 + 2 = 9, and 25/02 + 9
        // days = 05/03, the date a double-click picks.
        click(cal.Grid(), cal.Grid()->CellRect(2, 2).center(), Qt::NoModifier, true);
    });
    EXPECT_EQ(edit->DateValue(), value(2024, 3, 5));
}

TEST_F(CalendarTest, GridStartsOnTheSundayOnOrBeforeTheFirst) {
    // firstCell is the Sunday on or before the 1st; cursorCol and cursorRow locate the active date
    // in the grid.
    struct Case {
        QDate active;
        QDate firstCell;
        int cursorCol, cursorRow;
    };
    // 10/09/2024 is index 9 from 01/09, so row 1 + 1 = 2, column 2. 31/03/2024 is index 35 from
    // 25/02, so row 6, column 0.
    const Case cases[] = {
        {QDate(2024, 9, 10), QDate(2024, 9, 1), 2, 2},   // the 1st is a Sunday
        {QDate(2024, 3, 31), QDate(2024, 2, 25), 0, 6},  // the 1st is a Friday
    };
    for (const Case& c : cases) {
        edit->setDateValue(DateToDateValue(c.active));
        openCalendar([&](TFrmDateEdCal& cal) {
            const std::vector<double> dates = gridDates(cal);
            // Every cell is exactly one day after the one before it, across the month edges.
            for (int i = 0; i < 42; ++i) EXPECT_EQ(dates[i], DateToDateValue(c.firstCell) + i);
            EXPECT_EQ(cal.Grid()->cell(0, 1).text, QString::number(c.firstCell.day()));
            EXPECT_EQ(cal.Grid()->Col(), c.cursorCol);
            EXPECT_EQ(cal.Grid()->Row(), c.cursorRow);
            EXPECT_EQ(cal.Grid()->cell(0, 0).text, QStringLiteral("dom"));
            EXPECT_EQ(cal.Grid()->cell(6, 0).text, QStringLiteral("sáb"));
            key(cal.Grid(), Qt::Key_Escape);
        });
    }
}

// The next and prior arrows step one month, one year with Shift, or ten years with Ctrl. The day
// is cut to the target month's length, so 31/01/2024 plus one month is 29/02/2024, a leap year,
// and 31/01/2023 becomes 28/02/2023.
TEST_F(CalendarTest, ArrowsStepMonthsYearsAndDecadesCuttingTheDay) {
    struct Case {
        QDate from;
        int step;
        Qt::KeyboardModifiers mods;
        QDate to;
    };
    // 9995 plus ten years would be 10005: the year stops at 9999 and keeps month and day. A step
    // past 31/12/9999 or before 01/01/0001 leaves the date unchanged.
    const Case cases[] = {
        {QDate(2024, 1, 31), +1, Qt::NoModifier, QDate(2024, 2, 29)},
        {QDate(2023, 1, 31), +1, Qt::NoModifier, QDate(2023, 2, 28)},
        {QDate(2024, 1, 15), -1, Qt::NoModifier, QDate(2023, 12, 15)},
        {QDate(2024, 12, 15), +1, Qt::NoModifier, QDate(2025, 1, 15)},
        {QDate(2024, 2, 29), +1, Qt::ShiftModifier, QDate(2025, 2, 28)},
        {QDate(2024, 2, 29), -1, Qt::ControlModifier, QDate(2014, 2, 28)},
        // The date type's limits hold: no raise, the step stops at the edge.
        {QDate(9995, 6, 30), +1, Qt::ControlModifier, QDate(9999, 6, 30)},
        {QDate(9999, 12, 31), +1, Qt::NoModifier, QDate(9999, 12, 31)},
        {QDate(1, 1, 1), -1, Qt::ShiftModifier, QDate(1, 1, 1)},
        {QDate(1, 1, 1), -1, Qt::NoModifier, QDate(1, 1, 1)},
    };
    for (const Case& c : cases) {
        // The trace names the start date and direction, since one loop runs all the cases.
        SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " " + std::to_string(c.step));
        edit->setDateValue(DateToDateValue(c.from));
        openCalendar([&](TFrmDateEdCal& cal) {
            QToolButton* arrow = c.step > 0 ? cal.NextButton() : cal.PriorButton();
            click(arrow, arrow->rect().center(), c.mods);
            EXPECT_EQ(cal.ActiveDate(), DateToDateValue(c.to));
            const std::vector<double> dates = gridDates(cal);
            // The grid is rebuilt around the new date, so the target appears among the 42 cells.
            EXPECT_NE(std::find(dates.begin(), dates.end(), DateToDateValue(c.to)), dates.end());
            key(cal.Grid(), Qt::Key_Escape);
        });
    }
}

TEST_F(CalendarTest, GreyDayTurnsTheCalendarToItsMonth) {
    edit->setDateValue(value(2024, 3, 15));
    openCalendar([&](TFrmDateEdCal& cal) {
        // March 2024 ends on a Sunday: the last row runs 31/03 to 06/04.
        click(cal.Grid(), cal.Grid()->CellRect(6, 6).center());
        EXPECT_EQ(cal.ActiveDate(), value(2024, 4, 6));
        EXPECT_EQ(cal.MonthPanel()->text(), QStringLiteral("Abril/2024"));
        // In April's grid the cursor lands on the clicked day. April 2024 starts on a Monday, so
        // its first cell is Sunday 31/03, and 06/04 sits at row 1, column 6.
        EXPECT_EQ(cal.Grid()->cell(cal.Grid()->Col(), cal.Grid()->Row()).object, value(2024, 4, 6));
        EXPECT_EQ(cal.Grid()->cell(0, 1).object, value(2024, 3, 31));
        key(cal.Grid(), Qt::Key_Escape);
    });
}

// Position depends only on the edit's point, the edit and window sizes and the desktop rectangle.
// The expected values follow x = p.x - 2 under the edit, or p.x + 100 - 179 - 2 when
// right-aligned. They follow y = p.y + 21 - 3 below the edit, or p.y - 131 - 2 above it. The
// switch comes once p plus the window size passes the desktop edge: 621 + 179 = 800 and 469 + 131
// = 600 still fit, and one pixel more does not.
TEST_F(CalendarTest, PlacedUnderTheEditOrAboveAndRightAlignedNearTheEdges) {
    const QRect desktop(0, 0, 800, 600);
    const QSize editSize(100, 21), window(179, 131);
    struct Case {
        QPoint p;
        QPoint expected;
    };
    const Case cases[] = {
        {{100, 100}, {98, 118}},   // under the edit, overlapping its lower border
        {{700, 100}, {619, 118}},  // right edges nearly aligned
        {{100, 500}, {98, 367}},   // above the edit
        {{621, 469}, {619, 487}},  // exactly fits: stays under
        {{622, 470}, {541, 337}},  // one pixel more: both rules
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFrmDateEdCal::Position(c.p, editSize, window, desktop), c.expected)
            << c.p.x() << "," << c.p.y();
}

TEST_F(CalendarTest, LosingActivationClosesItUnlessAutoHideIsOff) {
    // Activating the form takes activation from the calendar. With auto-hide on the calendar
    // closes, and with it off it stays visible. reject() then ends it in both cases, so the edit
    // stays empty.
    for (bool autoHide : {true, false}) {
        edit->setAutoHideCalendar(autoHide);
        openCalendar([&](TFrmDateEdCal& cal) {
            ASSERT_TRUE(cal.isActiveWindow());
            activate(&form);
            EXPECT_EQ(cal.isVisible(), !autoHide);
            cal.reject();
        });
        EXPECT_TRUE(edit->DateEmpty());
    }
}

TEST_F(CalendarTest, RenderedCalendarGreysOtherMonthsAndMarksTheActiveDay) {
    edit->setShowButton(true);
    edit->setDateValue(value(2024, 3, 15));
    openCalendar([&](TFrmDateEdCal& cal) {
        const QImage img = cal.grab().toImage();
        // 179 by 131 is the same window size the placement test uses.
        ASSERT_EQ(img.size(), QSize(179, 131));
        const QPoint grid = cal.Grid()->mapTo(&cal, QPoint(0, 0));
        const auto cellPixels = [&](int col, int row) {
            std::vector<QColor> pixels;
            const QRect r = cal.Grid()->CellRect(col, row).translated(grid);
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) pixels.push_back(img.pixelColor(x, y));
            return pixels;
        };
        const auto count = [](const std::vector<QColor>& pixels, auto pred) {
            return std::count_if(pixels.begin(), pixels.end(), pred);
        };
        // Black means gray level under 60; grey means equal channels within 24 of 0x80, so
        // antialiased edges still count.
        const auto isBlack = [](const QColor& c) { return qGray(c.rgb()) < 60; };
        const auto isGrey = [](const QColor& c) {
            return std::abs(c.red() - 0x80) < 24 && c.red() == c.green() && c.green() == c.blue();
        };

        // The 15th (Friday, third row) fills its cell with the active-caption colour.
        ASSERT_EQ(cal.Grid()->cell(5, 3).text, QStringLiteral("15"));
        EXPECT_EQ(cal.Grid()->Row(), 3);
        const QRect fifteenth = cal.Grid()->CellRect(5, 3).translated(grid);
        // Both corners carry the colour, so the whole cell is filled, not just the text.
        EXPECT_EQ(img.pixelColor(fifteenth.topLeft()), TFrmDateEdCal::ActiveCaptionColor());
        EXPECT_EQ(img.pixelColor(fifteenth.bottomRight()), TFrmDateEdCal::ActiveCaptionColor());

        // A February day (25, first cell) is grey on white; a March day is black on white.
        const std::vector<QColor> february = cellPixels(0, 1), march = cellPixels(3, 3);
        // The cell's top-left pixel is background, which is white for a day of another month.
        EXPECT_EQ(february.front(), QColor(Qt::white));
        EXPECT_GT(count(february, isGrey), 3);
        EXPECT_EQ(count(february, isBlack), 0);
        EXPECT_GT(count(march, isBlack), 3);

        // The day names sit on the button face; the title takes the active colour.
        const QRect names = cal.Grid()->CellRect(0, 0).translated(grid);
        // Row 0 is the day-name row, painted with the grid palette's button colour.
        EXPECT_EQ(img.pixelColor(names.topLeft()), cal.Grid()->palette().color(QPalette::Button));
        const QPoint title = cal.MonthPanel()->mapTo(&cal, QPoint(110, 2));
        EXPECT_EQ(img.pixelColor(title), TFrmDateEdCal::ActiveMonthColor());

        // The edit beneath, painting its own date while the calendar holds the focus, shows
        // its button at the right edge.
        EXPECT_FALSE(edit->hasFocus());
        const QImage editImage = edit->grab().toImage();
        // ButtonCarrier's geometry is in the edit's coordinates. One pixel in from its left edge
        // falls on the button face.
        const QRect carrier = edit->ButtonCarrier()->geometry();
        EXPECT_EQ(editImage.pixelColor(carrier.topLeft() + QPoint(1, 0)),
                  edit->Button()->palette().color(QPalette::Button));
        key(cal.Grid(), Qt::Key_Escape);
    });
}

TEST_F(CalendarTest, DayNamesAndTheChosenDayAreReadable) {
    // Contrast of text on its background as the usual legibility rule counts it (4.5 at least).
    const auto luminancia = [](const QColor& c) {
        const auto canal = [](double v) {
            v /= 255.0;
            // Low values follow a straight segment and the rest a 2.4 power curve; 255 gives v = 1
            // and luminance 1.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(c.red()) + 0.7152 * canal(c.green()) + 0.0722 * canal(c.blue());
    };
    const auto contraste = [&](const QColor& a, const QColor& b) {
        const double la = luminancia(a), lb = luminancia(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    openCalendar([&](TFrmDateEdCal& cal) {
        const struct {
            const char* onde;
            QColor texto, fundo;
        } casos[] = {
            {"day names", TFrmDateEdCal::ActiveCaptionColor(),
             cal.Grid()->palette().color(QPalette::Button)},
            {"chosen day", TFrmDateEdCal::CaptionTextColor(), TFrmDateEdCal::ActiveCaptionColor()},
        };
        for (const auto& c : casos) EXPECT_GE(contraste(c.texto, c.fundo), 4.5) << c.onde;
        key(cal.Grid(), Qt::Key_Escape);
    });
}

// The window has no frame for the window system to drag, so the title label moves it. A press at
// (10, 5) and a move to (30, 15) with the left button held shift it by (20, 10).
TEST_F(CalendarTest, TitleDragsTheBorderlessWindow) {
    openCalendar([&](TFrmDateEdCal& cal) {
        const QPoint start = cal.pos();
        QLabel* title = cal.MonthPanel();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 5),
                          title->mapToGlobal(QPointF(10, 5)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(title, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(30, 15), title->mapToGlobal(QPointF(30, 15)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(title, &move);
        EXPECT_EQ(cal.pos(), start + QPoint(20, 10));
        key(cal.Grid(), Qt::Key_Escape);
    });
}
