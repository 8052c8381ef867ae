/*
 * Checks the date rules behind the date edits: how a typed or masked text is normalised into fixed
 * fields, judged empty or valid, completed from a fixed today, and turned into a day count and
 * back. A helper builds rule sets by hand with a pinned today, so no expectation depends on the
 * clock. The last test also checks that the rules take their separator from the shared format
 * settings and their today from a scoped override.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "controls/DateRules.h"
#include "platform/FormatSettings.h"

namespace {

// Pinned today, 17 May 2026: empty texts complete to 17/05/2026, and a day 0 or month 0 borrows 17
// or May.
const QDate kToday(2026, 5, 17);

// Builds a rule set by hand rather than from the shared settings, so the separator is the slash
// and completions use the given today.
DateRules rules(bool century = true, int overCentury = 0, QDate today = kToday) {
    DateRules r;
    r.separator = QLatin1Char('/');
    r.century = century;
    r.overCentury = overCentury;
    r.today = today;
    return r;
}

}  // namespace

// What leaving an edit does with its text: normalise, judge empty or valid, complete.
TEST(DateRules, TextIsNormalisedJudgedAndCompleted) {
    struct Case {
        const char* text;
        bool century;
        int overCentury;
        const char* normalized;
        bool empty;
        bool valid;
        const char* completed;
    };
    // Each row follows one text through normalisation, the empty test, the validity test and
    // completion; with threshold 50, year 95 goes back to 1995 while 40 stays 2040, and threshold
    // 0 keeps 2095.
    const Case cases[] = {
        // Two-digit and short years take today's century, or the one before over the threshold.
        {"5/3/26", true, 0, "05/03/2026", false, true, "05/03/2026"},
        {"1/1/95", true, 50, "01/01/1995", false, true, "01/01/1995"},
        {"1/1/95", true, 0, "01/01/2095", false, true, "01/01/2095"},
        {"1/1/40", true, 50, "01/01/2040", false, true, "01/01/2040"},
        {"1/1/95", false, 50, "01/01/1995", false, true, "01/01/95"},
        {"1/1/123", true, 50, "01/01/2123", false, true, "01/01/2123"},
        {"1/1/7", true, 0, "01/01/2027", false, true, "01/01/2027"},
        // Masked texts as the edit reads them back, blanks and foreign characters dropped.
        {"15/  /    ", true, 0, "15/00/0000", false, false, "15/05/2026"},
        {"1 /2 /2024", true, 0, "01/02/2024", false, true, "01/02/2024"},
        {"12a3/7/2024", true, 0, "23/07/2024", false, true, "23/07/2024"},
        // End-of-month cut and leap years.
        {"31/02/2024", true, 0, "31/02/2024", false, false, "29/02/2024"},
        {"31/02/2023", true, 0, "31/02/2023", false, false, "28/02/2023"},
        {"29/02/2100", true, 0, "29/02/2100", false, false, "28/02/2100"},
        {"29/02/2000", true, 0, "29/02/2000", false, true, "29/02/2000"},
        {"31/04/2024", true, 0, "31/04/2024", false, false, "30/04/2024"},
        {"32/01/2024", true, 0, "32/01/2024", false, false, "31/01/2024"},
        // Month 0 is this month, above 12 is December; day 0 is today's day.
        {"00/13/2024", true, 0, "00/13/2024", false, false, "17/12/2024"},
        {"10/00/2024", true, 0, "10/00/2024", false, false, "10/05/2024"},
        // Empty spellings: no digit 1 to 9.
        {"", true, 0, "00/00/0000", true, false, "17/05/2026"},
        {"  /  /    ", true, 0, "00/00/0000", true, false, "17/05/2026"},
        {"00/00/0000", true, 0, "00/00/0000", true, false, "17/05/2026"},
        {"0/0/0", true, 0, "00/00/2020", false, false, "17/05/2020"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DateRules r = rules(c.century, c.overCentury);
        // Every later check takes the normalised text, not the raw one, as the edit does when it
        // is left.
        const QString normalized = r.NormalizeDateText(QString::fromUtf8(c.text));
        EXPECT_EQ(normalized, QString::fromUtf8(c.normalized));
        EXPECT_EQ(IsDateTextEmpty(normalized), c.empty);
        EXPECT_EQ(r.IsDateTextValid(normalized), c.valid);
        EXPECT_EQ(r.CompleteDateText(normalized), QString::fromUtf8(c.completed));
        // A day count exists exactly for texts that are valid and not empty; an impossible or
        // all-zero text gives the empty value.
        EXPECT_EQ(r.DateTextToValue(normalized) != EmptyDateValue, c.valid && !c.empty);
    }
}

// With today on the 31st, a day-0 completion is cut to the month's length: February gives 28 in
// 2026 and 29 in the leap year 2024.
TEST(DateRules, TodaysDayIsCutToTheMonth) {
    const DateRules r = rules(true, 0, QDate(2026, 5, 31));
    EXPECT_EQ(r.CompleteDateText(QStringLiteral("00/02/2026")), QStringLiteral("28/02/2026"));
    EXPECT_EQ(r.CompleteDateText(QStringLiteral("00/02/2024")), QStringLiteral("29/02/2024"));
}

TEST(DateRules, DayCountsAndTheirLimits) {
    struct Case {
        QDate date;
        double value;
    };
    // Day counts start at 0 on 30 December 1899, so 1 January 1900 is 2, and the extremes of years
    // 1 and 9999 still convert both ways.
    const Case cases[] = {
        {QDate(2024, 2, 29), 45351}, {QDate(1899, 12, 30), 0},       {QDate(1900, 1, 1), 2},
        {QDate(1, 1, 1), -693593},   {QDate(9999, 12, 31), 2958465},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateToDateValue(c.date), c.value);
        EXPECT_EQ(DateValueToDate(c.value), c.date);
    }
    const DateRules r = rules();
    EXPECT_EQ(r.DateTextToValue(QStringLiteral("29/02/2024")), 45351);
    EXPECT_EQ(r.DateTextToValue(QStringLiteral("30/02/2024")), EmptyDateValue);
    // Only whole days count, toward zero as the platform's date part.
    EXPECT_EQ(DateValueToDate(45351.75), QDate(2024, 2, 29));
    // -1.5 is cut toward zero to -1, one day before the zero day, not rounded down to -2.
    EXPECT_EQ(DateValueToDate(-1.5), QDate(1899, 12, 29));
    // The empty date, values outside years 1 to 9999 and NaN are no date, and read as zeros.
    for (double v : {EmptyDateValue, MaxDateValue + 1, -1e12, std::nan("")}) {
        // Formatting a value with no date gives zero fields in the width the century flag picks.
        EXPECT_FALSE(DateValueToDate(v).isValid());
        EXPECT_EQ(r.FormatDateValue(v), QStringLiteral("00/00/0000"));
        EXPECT_EQ(rules(false).FormatDateValue(v), QStringLiteral("00/00/00"));
    }
}

TEST(DateRules, FormatsMasksAndNamesFollowTheSettingsNotTheLocale) {
    DateRules r = rules();
    EXPECT_EQ(r.FormatDateValue(45351), QStringLiteral("29/02/2024"));
    EXPECT_EQ(r.DateDisplayFormat(), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(r.DateEditMask(QLatin1Char('_')), QStringLiteral("99/99/9999;_"));
    r.century = false;
    r.separator = QLatin1Char('-');
    EXPECT_EQ(r.FormatDateValue(45351), QStringLiteral("29-02-24"));
    EXPECT_EQ(r.DateEditMask(QLatin1Char('#')), QStringLiteral("99-99-99;#"));
    // The slash is not this rule set's separator, so 2 and 3 stay in one field and become month
    // 23; the year field still reads four zeros.
    EXPECT_EQ(r.NormalizeDateText(QStringLiteral("1-2/3")), QStringLiteral("01-23-0000"));
    // An eight-character text gains today's century.
    EXPECT_EQ(SplitDateText(QStringLiteral("01/01/95"), kToday).year, 2095);

    EXPECT_EQ(PortugueseMonthName(3), QStringLiteral("março"));
    EXPECT_EQ(PortugueseMonthName(12), QStringLiteral("dezembro"));
    EXPECT_EQ(PortugueseShortDayName(1), QStringLiteral("dom"));
    EXPECT_EQ(PortugueseShortDayName(7), QStringLiteral("sáb"));

    // Changes the shared separator only around the read, so later tests see the slash again.
    plat::formatSettings().dateSeparator = QLatin1Char('.');
    const DateRules fromSettings = DateRules::current(true, 0);
    plat::formatSettings().dateSeparator = QLatin1Char('/');
    EXPECT_EQ(fromSettings.separator, QLatin1Char('.'));
    {
        // Overrides today only for this scope; once it ends, today is the real current date again.
        ScopedDateRulesToday today(QDate(2001, 2, 3));
        EXPECT_EQ(DateRules::current(true, 0).today, QDate(2001, 2, 3));
    }
    EXPECT_EQ(DateRulesToday(), QDate::currentDate());
}
