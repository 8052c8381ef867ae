#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "WidgetDriver.h"
#include "controls/EvBtnDateEdit.h"
#include "controls/EvDateEdit.h"
#include "controls/FrmDateEdCal.h"
#include "core/Geral.h"
#include "platform/ExitHandler.h"
#include "support/ScriptedDialogs.h"

using namespace controlstest;

namespace {

const QDate kToday(2026, 5, 17);

double value1895() {
    return DateToDateValue(QDate(1895, 1, 1));
}

// A window with the date edit and a plain edit to move the focus to.
class DateEditTest : public ::testing::Test {
protected:
    DateEditTest() : today(kToday) {
        auto* layout = new QVBoxLayout(&form);
        edit = new TEvDateEdit(&form);
        other = new QLineEdit(&form);
        layout->addWidget(edit);
        layout->addWidget(other);
        form.resize(200, 80);
        edit->OnExit = [this](QObject* sender) {
            EXPECT_EQ(sender, edit);
            ++exits;
        };
        activate(&form);
        // Each case starts outside the edit (showing the window gave it the focus).
        other->setFocus(Qt::TabFocusReason);
        exits = 0;
    }

    void enter() {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }
    // Leaves the edit by Tab, as the user does.
    void leave() { key(QApplication::focusWidget(), Qt::Key_Tab); }

    ScopedDateRulesToday today;
    testsupport::ScriptedDialogs dialogs;
    QWidget form;
    TEvDateEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int exits = 0;
};

}  // namespace

TEST_F(DateEditTest, TypedDatesAreCompletedOnExit) {
    struct Case {
        const char* typed;
        const char* shown;
        double value;
    };
    const Case cases[] = {
        {"31022024", "29/02/2024", 45351},
        {"15", "15/05/2026", 46157},
        {"5.3.24", "05/03/2024", 45356},
        {"00132024", "17/12/2024", 45643},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        enter();
        EXPECT_EQ(edit->Text(), QStringLiteral("  /  /    "));  // the mask, untouched
        type(edit, QString::fromUtf8(c.typed));
        leave();
        EXPECT_TRUE(other->hasFocus());
        EXPECT_EQ(edit->Text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(edit->DateValue(), c.value);
        EXPECT_EQ(edit->DateText(), QString::fromUtf8(c.shown));
        edit->setDateValue(EmptyDateValue);
    }
    EXPECT_EQ(exits, 4);
}

TEST_F(DateEditTest, DateValueFollowsTheTypingAndFullStopWritesTheSeparator) {
    enter();
    type(edit, QStringLiteral("1.2"));
    EXPECT_EQ(edit->Text(), QStringLiteral("1 /2 /    "));
    EXPECT_TRUE(edit->DateEmpty());  // year 0: not a date yet
    type(edit, QStringLiteral(".2024"));
    EXPECT_EQ(edit->DateValue(), DateToDateValue(QDate(2024, 2, 1)));
}

TEST_F(DateEditTest, ImpossibleDateIsRejectedWithTheFocusKept) {
    edit->setAssumeDefault(false);
    int errors = 0;
    edit->OnDateError = [&](QObject* sender) {
        EXPECT_EQ(sender, edit);
        ++errors;
    };
    enter();
    type(edit, QStringLiteral("32012024"));
    leave();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_FALSE(other->hasFocus());
    EXPECT_EQ(edit->Text(), QStringLiteral("32/01/2024"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("32/01/2024"));
    EXPECT_TRUE(edit->DateEmpty());

    // Without the event the rejection beeps.
    edit->OnDateError = nullptr;
    int beeps = 0;
    plat::setBeepHook([&] { ++beeps; });
    leave();
    plat::setBeepHook({});
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(exits, 0);

    // Mended, the date passes; "00/00/0000" is empty, not impossible.
    edit->selectAll();
    type(edit, QStringLiteral("00000000"));
    leave();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_TRUE(edit->DateEmpty());
}

TEST_F(DateEditTest, EmptyEditHasNoMaskAndPaintsNothing) {
    edit->setDateValue(45351);
    enter();
    edit->selectAll();
    key(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), QStringLiteral("  /  /    "));
    EXPECT_TRUE(DataVazia(edit->Text()));
    leave();
    EXPECT_TRUE(edit->DateEmpty());
    EXPECT_EQ(edit->DateValue(), EmptyDateValue);
    EXPECT_EQ(edit->DateText(), QStringLiteral("00/00/0000"));
    // The generator reads this text: one of the empty spellings.
    EXPECT_EQ(edit->Text(), QString());
    EXPECT_TRUE(DataVazia(edit->Text()));
    EXPECT_TRUE(edit->inputMask().isEmpty());

    // Unfocused, an empty edit looks like a blank one; a date is painted in the text colour.
    const auto darkPixels = [this] {
        const QImage img = edit->grab().toImage();
        int dark = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 4; x < img.width() - 4; ++x)
                if (qGray(img.pixel(x, y)) < 100) ++dark;
        return dark;
    };
    const int blank = darkPixels();
    edit->setDateValue(45351);
    EXPECT_GT(darkPixels(), blank + 10);
}

TEST_F(DateEditTest, TypingShowsAOnePixelCaretNotABlock) {
    // Each place typed next is a blank: above the blank's underline only the caret is dark.
    for (const char* typed : {"1", "12", "1203"}) {
        SCOPED_TRACE(typed);
        enter();
        type(edit, QString::fromLatin1(typed));
        ASSERT_FALSE(edit->hasSelectedText());
        const QImage img = edit->grab().toImage();
        const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = caret.left() + 5, y = caret.top() + caret.height() / 3;
        EXPECT_EQ(img.pixelColor(x, y), edit->palette().color(QPalette::Text));
        for (int dx = 1; dx <= 3; ++dx)
            EXPECT_EQ(img.pixelColor(x + dx, y), edit->palette().color(QPalette::Base)) << dx;
        leave();
    }
}

TEST_F(DateEditTest, ClickIntoTheEditSelectsTheDate) {
    edit->setDateValue(45351);
    // As the window delivers a click: the focus first, then the press.
    edit->setFocus(Qt::MouseFocusReason);
    click(edit, QPoint(8, edit->height() / 2));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("29/02/2024"));
    // With the focus, a click places the cursor as usual.
    click(edit, QPoint(8, edit->height() / 2));
    EXPECT_TRUE(edit->selectedText().isEmpty());
}

TEST_F(DateEditTest, CenturyOffKeepsTheCompletedYear) {
    edit->setCentury(false);
    edit->setOverCentury(50);
    enter();
    type(edit, QStringLiteral("010195"));
    EXPECT_EQ(edit->DateValue(), DateToDateValue(QDate(1995, 1, 1)));
    leave();
    EXPECT_EQ(edit->Text(), QStringLiteral("01/01/95"));
    EXPECT_EQ(edit->DateValue(), DateToDateValue(QDate(1995, 1, 1)));
    // Coming back and leaving again does not move it to another century.
    enter();
    leave();
    EXPECT_EQ(edit->DateValue(), DateToDateValue(QDate(1995, 1, 1)));
    EXPECT_EQ(edit->DateText(), QStringLiteral("01/01/95"));
}

TEST_F(DateEditTest, ValueAndTextSetters) {
    edit->setDateValue(45351.5);
    EXPECT_EQ(edit->Text(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(edit->DateValue(), 45351.5);
    edit->setDateText(QStringLiteral("30/02/2024"));
    EXPECT_TRUE(edit->DateEmpty());
    edit->setDateText(QStringLiteral("1/3/2024"));
    EXPECT_EQ(edit->DateValue(), 45352);
    // Outside years 1 to 9999 the value is no date; nothing raises, painting included.
    for (double v : {MaxDateValue + 1, -1e9, std::nan("")}) {
        edit->setDateValue(v);
        EXPECT_TRUE(edit->DateEmpty());
        EXPECT_EQ(edit->Text(), QString());
        edit->grab();
    }
}

TEST_F(DateEditTest, CenturyAndBaseCharReshowTheDate) {
    edit->setDateValue(value1895());
    edit->setCentury(false);
    EXPECT_EQ(edit->Text(), QStringLiteral("01/01/95"));
    edit->setCentury(true);
    EXPECT_EQ(edit->Text(), QStringLiteral("01/01/1895"));
    EXPECT_EQ(edit->DateValue(), value1895());

    edit->setDateValue(EmptyDateValue);
    edit->setBaseChar(QLatin1Char('#'));
    edit->setBaseChar(QLatin1Char('7'));  // a digit could not be told from a typed one
    EXPECT_EQ(edit->BaseChar(), QLatin1Char('#'));
    EXPECT_TRUE(edit->inputMask().isEmpty());
    enter();
    EXPECT_EQ(edit->displayText(), QStringLiteral("##/##/####"));
    EXPECT_EQ(edit->Text(), QStringLiteral("  /  /    "));
}

TEST_F(DateEditTest, EnterAndEscapeGoToTheForm) {
    QDialog dialog;
    auto* dateEdit = new TEvDateEdit(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    int clicked = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicked; });
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(dateEdit);
    layout->addWidget(ok);
    activate(&dialog);
    dateEdit->setFocus();
    key(dateEdit, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(clicked, 0);  // posted, not handled on the spot
    QApplication::processEvents();
    EXPECT_EQ(clicked, 1);
    key(dateEdit, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    QApplication::processEvents();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(DateEditTest, KeyCRunsTheButtonClickEvenWithTheButtonHidden) {
    int clicks = 0;
    edit->OnBtnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, edit);
        ++clicks;
    };
    enter();
    type(edit, QStringLiteral("c"));
    type(edit, QStringLiteral("C"));
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(dialogs.records().empty());  // the event replaces the calendar
    EXPECT_EQ(edit->Text(), QStringLiteral("  /  /    "));

    // Without the event the calendar opens; with the button disabled "C" is an ordinary key.
    edit->OnBtnClick = nullptr;
    type(edit, QStringLiteral("c"));
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].kind, testsupport::DialogRecord::Modal);
    edit->setEnabledBtn(false);
    type(edit, QStringLiteral("c"));
    EXPECT_EQ(dialogs.records().size(), 1u);
}

TEST_F(DateEditTest, ButtonSitsInsideTheRightEdgeAndOpensTheCalendar) {
    EXPECT_EQ(edit->ButtonCarrier()->width(), 0);
    edit->setShowButton(true);
    QWidget* carrier = edit->ButtonCarrier();
    const int h = carrier->height();
    EXPECT_GT(h, 10);
    EXPECT_EQ(carrier->width(), h + 1);
    EXPECT_LE(carrier->geometry().right(), edit->width() - 1);
    EXPECT_GE(carrier->geometry().left(), edit->width() / 2);
    EXPECT_EQ(edit->Button()->geometry(), QRect(1, 0, h, h));
    EXPECT_EQ(edit->textMargins().right(), h + 1);
    EXPECT_EQ(edit->Button()->focusPolicy(), Qt::NoFocus);

    edit->Button()->click();
    ASSERT_EQ(dialogs.records().size(), 1u);
    edit->setShowButton(false);
    EXPECT_EQ(edit->Button()->geometry(), QRect());
    EXPECT_EQ(edit->textMargins().right(), 0);

    // A glyph of two square images gives the button two pictures; a null one the default.
    EXPECT_EQ(GlyphImageCount(DefaultDateEditGlyph()), 2);
    EXPECT_EQ(GlyphImageCount(QPixmap(30, 13)), 1);
    EXPECT_EQ(GlyphImageCount(QPixmap(65, 13)), 1);
    EXPECT_EQ(GlyphImageCount(QPixmap(52, 13)), 4);
    edit->setGlyph(QPixmap());
    EXPECT_EQ(edit->Glyph().size(), QSize(26, 13));
}
