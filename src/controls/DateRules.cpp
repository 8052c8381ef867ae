/*
 * Converts between QDate, day-count values and fixed-position date texts such as dd/mm/yyyy.
 * DateRules::current snapshots the separator, century settings and today once. Its methods then
 * normalize, validate, convert or complete texts against that snapshot. Today comes from a
 * replaceable clock, which ScopedDateRulesToday pins for one scope.
 */
#include "controls/DateRules.h"

#include <cmath>

#include "platform/FormatSettings.h"

namespace {

// Date values count days from here: value 0 is this date and value 1 is the next day.
const QDate kDayZero(1899, 12, 30);

// An empty function means DateRulesToday falls back to QDate::currentDate.
std::function<QDate()>& todayClock() {
    static std::function<QDate()> c;
    return c;
}

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A piece of a date text as a whole number: blanks dropped, empty or not a number gives 0.
int pieceValue(const QString& text, int from, int length) {
    // A short text yields a short or empty piece, which toInt rejects; negatives also give 0. For
    // example, "1 " becomes "1" and gives 1.
    QString piece = text.mid(from, length);
    piece.remove(QLatin1Char(' '));
    bool ok = false;
    const int value = piece.toInt(&ok);
    return ok && value >= 0 ? value : 0;
}

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

QDate DateValueToDate(double value) {
    if (std::isnan(value) || value == EmptyDateValue) return {};
    // The fraction is dropped: 2.75 is two days after day zero.
    const double days = std::trunc(value);
    if (days < MinDateValue || days > MaxDateValue) return {};
    return kDayZero.addDays(static_cast<qint64>(days));
}

double DateToDateValue(const QDate& date) {
    return date.isValid() ? static_cast<double>(kDayZero.daysTo(date)) : EmptyDateValue;
}

int DaysInMonth(int year, int month) {
    static const char kLengths[] = "312831303130313130313031";
    if (month < 1 || month > 12) return 0;
    // Each month takes two table characters, read as tens and ones. A month outside 1 to 12 gives
    // 0, so IsDateTextValid rejects every day.
    int days = (kLengths[(month - 1) * 2] - '0') * 10 + (kLengths[(month - 1) * 2 + 1] - '0');
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) days = 29;
    return days;
}

DateParts SplitDateText(const QString& text, const QDate& today) {
    DateParts p;
    p.day = pieceValue(text, 0, 2);
    p.month = pieceValue(text, 3, 2);
    p.year = pieceValue(text, 6, 4);
    // An 8-character text has a two-digit year, which gets today's century: "05/03/24" with today
    // in 2025 gives 2000 + 24 = 2024.
    if (text.size() == 8) p.year += today.year() / 100 * 100;
    return p;
}

bool IsDateTextEmpty(const QString& text) {
    // Only 1 to 9 count, so "00/00/0000" or a text of blanks is empty.
    for (QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return false;
    return true;
}

QDate DateRulesToday() {
    return todayClock() ? todayClock()() : QDate::currentDate();
}

void SetDateRulesToday(std::function<QDate()> c) {
    todayClock() = std::move(c);
}

ScopedDateRulesToday::ScopedDateRulesToday(const QDate& today) {
    SetDateRulesToday([today] { return today; });
}

// Empties the clock rather than putting back an earlier one.
ScopedDateRulesToday::~ScopedDateRulesToday() {
    SetDateRulesToday({});
}

QString PortugueseMonthName(int month) {
    static const char* const kMonths[] = {"janeiro",  "fevereiro", "março",    "abril",
                                          "maio",     "junho",     "julho",    "agosto",
                                          "setembro", "outubro",   "novembro", "dezembro"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(kMonths[month - 1]) : QString();
}

QString PortugueseShortDayName(int dayOfWeek) {
    static const char* const kDays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QString::fromUtf8(kDays[dayOfWeek - 1]) : QString();
}

DateRules DateRules::current(bool century, int overCentury) {
    DateRules r;
    // Separator and today are taken once; later changes to either leave this object as it was.
    r.separator = plat::formatSettings().dateSeparator;
    r.century = century;
    r.overCentury = overCentury;
    r.today = DateRulesToday();
    return r;
}

QString DateRules::DateDisplayFormat() const {
    return QStringLiteral("dd") + separator + QStringLiteral("mm") + separator +
           (century ? QStringLiteral("yyyy") : QStringLiteral("yy"));
}

QString DateRules::DateEditMask(QChar baseChar) const {
    // A separator that the mask syntax would read as a place is written escaped.
    const QString sep = QStringLiteral("AaNnXx90Dd#HhBb<>![]{}\\;").contains(separator)
                            ? QStringLiteral("\\") + separator
                            : QString(separator);
    return QStringLiteral("99") + sep + QStringLiteral("99") + sep +
           (century ? QStringLiteral("9999") : QStringLiteral("99")) + QLatin1Char(';') + baseChar;
}

QString DateRules::FormatDate(const QDate& date) const {
    if (!date.isValid()) {
        const QString zero = QStringLiteral("00");
        // An invalid date keeps the shape as zeros, such as 00/00/0000, or 00/00/00 without the
        // century.
        return zero + separator + zero + separator + (century ? zero + zero : zero);
    }
    // Padded to four digits so right(2) holds for short years: 987 becomes "0987", which gives
    // "87".
    const QString year = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    return twoDigits(date.day()) + separator + twoDigits(date.month()) + separator +
           (century ? year : year.right(2));
}

QString DateRules::FormatDateValue(double value) const {
    return FormatDate(DateValueToDate(value));
}

QString DateRules::NormalizeDateText(const QString& text) const {
    QString kept;
    for (QChar c : text)
        if (isAsciiDigit(c) || c == separator) kept += c;
    // Two extra separators make sure split yields at least three pieces; any pieces past the third
    // are ignored. For example, "5/3" becomes "05/03/0000".
    kept += separator;
    kept += separator;
    const QStringList pieces = kept.split(separator);
    const auto pad2 = [](const QString& p) { return (QStringLiteral("00") + p).right(2); };

    QString year = pieces.at(2);
    if (year.isEmpty()) {
        year = QStringLiteral("0000");
    } else if (year.size() < 4) {
        int reference = today.year();
        // With overCentury 30 and today in 2025, "24" becomes 2024 and "95" becomes 1995. A
        // three-digit year skips this test: "024" takes the leading "2" from today's year.
        if (overCentury != 0 && year.size() < 3 && year.toInt() > overCentury) reference -= 100;
        year = QString::number(reference).left(4 - year.size()) + year;
    }
    return pad2(pieces.at(0)) + separator + pad2(pieces.at(1)) + separator + year;
}

bool DateRules::IsDateTextValid(const QString& text) const {
    const DateParts p = SplitDateText(text, today);
    return p.day != 0 && p.month >= 1 && p.month <= 12 && p.day <= DaysInMonth(p.year, p.month) &&
           p.year != 0;
}

double DateRules::DateTextToValue(const QString& text) const {
    // Empty and invalid texts both give EmptyDateValue.
    if (IsDateTextEmpty(text) || !IsDateTextValid(text)) return EmptyDateValue;
    const DateParts p = SplitDateText(text, today);
    return DateToDateValue(QDate(p.year, p.month, p.day));
}

QDate DateRules::CompleteDate(const QString& text) const {
    // Zero parts take today's; a month above 12 becomes 12, and the day is cut to the month's
    // length. With today 2025-03-31, a text with only month 02 gives 28/02/2025.
    DateParts p = SplitDateText(text, today);
    if (p.year == 0) p.year = today.year();
    if (p.month == 0) p.month = today.month();
    if (p.month > 12) p.month = 12;
    if (p.day == 0) p.day = today.day();
    p.day = std::min(p.day, DaysInMonth(p.year, p.month));
    return QDate(p.year, p.month, p.day);
}

QString DateRules::CompleteDateText(const QString& text) const {
    return FormatDate(CompleteDate(text));
}
