#pragma once
// The date edits' arithmetic on date texts and date values, free of widgets. A date value is
// the platform's day count since 30/12/1899 (only whole days are used); EmptyDateValue stands
// for no date. Today comes from an injectable clock so that tests can fix it.
#include <QChar>
#include <QDate>
#include <QString>
#include <functional>

inline constexpr double EmptyDateValue = -693594.0;

// The first and last days the platform's date type can hold (01/01/0001 and 31/12/9999).
inline constexpr double MinDateValue = -693593.0;
inline constexpr double MaxDateValue = 2958465.0;

// The date for a value, invalid for the empty date, NaN and anything outside years 1 to 9999.
QDate DateValueToDate(double value);
double DateToDateValue(const QDate& date);

// Days of a month by the fixed table, February 29 in a leap year (4, not 100, or 400).
int DaysInMonth(int year, int month);

struct DateParts {
    int day = 0;
    int month = 0;
    int year = 0;
};

// Day from characters 1-2, month 4-5, year 7-10, blanks ignored, a piece that is not a
// number read as 0; an eight-character text gains today's century.
DateParts SplitDateText(const QString& text, const QDate& today);

// True when the text holds none of the digits 1 to 9.
bool IsDateTextEmpty(const QString& text);

// Today's date for the date edits and the calendar (the system date unless a test set one).
QDate DateRulesToday();
// Replaces the clock; an empty function goes back to the system date.
void SetDateRulesToday(std::function<QDate()> clock);

// Fixes today for the lifetime of the object (tests).
class ScopedDateRulesToday {
public:
    explicit ScopedDateRulesToday(const QDate& today);
    ~ScopedDateRulesToday();
    ScopedDateRulesToday(const ScopedDateRulesToday&) = delete;
    ScopedDateRulesToday& operator=(const ScopedDateRulesToday&) = delete;
};

// Month and short day names in Portuguese, whatever the machine's locale: month 1 to 12,
// day of week 1 (Sunday) to 7 (Saturday).
QString PortugueseMonthName(int month);
QString PortugueseShortDayName(int dayOfWeek);

// The rules of one edit: its separator, its year digits and its two-digit-year threshold,
// judged against one today.
struct DateRules {
    QChar separator = QLatin1Char('/');
    bool century = true;
    int overCentury = 0;  // 0 = off
    QDate today;

    // Separator from the format settings and today from the clock, taken afresh.
    static DateRules current(bool century, int overCentury);

    // "dd/mm/yyyy" or "dd/mm/yy", with the edit's separator.
    QString DateDisplayFormat() const;
    // The input mask of the focused edit: two digits for day and month, four (or two) for
    // the year, the separators fixed, baseChar in the places not typed.
    QString DateEditMask(QChar baseChar) const;
    // The value in the display format; the empty date (and any value outside years 1 to
    // 9999) as "00/00/0000" or "00/00/00".
    QString FormatDateValue(double value) const;
    QString FormatDate(const QDate& date) const;

    // Keeps digits and separators, pads day and month to two digits and completes the year
    // from today (or from a century before with overCentury).
    QString NormalizeDateText(const QString& text) const;
    // A real day of a real month of a year other than 0.
    bool IsDateTextValid(const QString& text) const;
    // The value of a valid, non-empty text; the empty date otherwise.
    double DateTextToValue(const QString& text) const;
    // Any text made a real date from today: missing year, month or day from today, a month
    // above 12 cut to 12, a day cut to the month's length.
    QDate CompleteDate(const QString& text) const;
    QString CompleteDateText(const QString& text) const;
};
