/*
 * Turns text into numbers and dates, and numbers back into fixed-point text. Numbers pass through
 * NumberText, which is a sign, a digit string and a power of ten. parseNumberText fills one,
 * tryStrToFloat hands it to from_chars as plain exponent text, and floatToFixed writes a value to
 * 18 significant digits, reads them back, rounds in decimal and formats them. Dates are split into
 * two or three digit groups, which are placed by the short date format's order; the strTo
 * functions throw EConvertError where the tryStrTo ones return false.
 */
#include "platform/Convert.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"

namespace plat {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Any code unit up to space, control characters included, counts as blank for trimming.
bool isBlank(QChar c) {
    return c.unicode() <= 32;
}

// Adds one unit in the last place of a digit string ("199" -> "200", "99" -> "100").
QString incremented(QString digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    // Every digit was 9 and is now 0, so the carry adds a new leading digit: "99" -> "100".
    return QLatin1Char('1') + digits;
}

QString withoutLeadingZeros(const QString& digits) {
    qsizetype i = 0;
    while (i + 1 < digits.size() && digits[i] == QLatin1Char('0')) ++i;
    return digits.mid(i);
}

}  // namespace

bool NumberText::isZero() const {
    for (QChar c : digits)
        if (c != QLatin1Char('0')) return false;
    return true;
}

NumberText NumberText::rounded(int decimals, Rounding mode) const {
    // Example: 12.345 is digits "12345" with exponent -3; to 2 decimals drop is 1, kept is "1234"
    // and dropped is "5".
    const int drop = -decimals - exponent;  // digits to the right of the kept ones
    // The number already has no more than the wanted decimals, so it is returned as is and toFixed
    // pads the zeros.
    if (drop <= 0) return *this;
    NumberText r;
    r.negative = negative;
    r.exponent = -decimals;
    QString kept;
    QString dropped;
    // All digits fall right of the cut: 0.004 to 0 decimals keeps "0" and drops "004" once padded.
    if (drop >= digits.size()) {
        kept = QStringLiteral("0");
        dropped = QString(drop - digits.size(), QLatin1Char('0')) + digits;
    } else {
        kept = digits.left(digits.size() - drop);
        dropped = digits.mid(digits.size() - drop);
    }
    bool up = false;
    if (mode == Rounding::HalfAwayFromZero) {
        up = dropped[0] >= QLatin1Char('5');
    } else {
        // Half-even rounds above half up and exactly half to an even last kept digit, so 12.345
        // gives 12.34 here and 12.35 half away from zero; 0.5 to no decimals gives 0 here and 1
        // half away.
        const QChar first = dropped[0];
        bool restZero = true;
        for (qsizetype i = 1; i < dropped.size(); ++i)
            if (dropped[i] != QLatin1Char('0')) restZero = false;
        if (first > QLatin1Char('5') || (first == QLatin1Char('5') && !restZero))
            up = true;
        else if (first == QLatin1Char('5'))
            up = (kept.back().unicode() - '0') % 2 == 1;
    }
    // A carry may lengthen the digits: 9.96 to one decimal keeps "99", rounds up to "100" with
    // exponent -1, which is 10.0.
    r.digits = withoutLeadingZeros(up ? incremented(kept) : kept);
    return r;
}

QString NumberText::toFixed(int decimals, QChar decimalPoint) const {
    // Bring the digits to exactly `decimals` places; callers round first.
    QString d = digits;
    int e = exponent;
    while (e > -decimals) {
        d.append(QLatin1Char('0'));
        --e;
    }
    if (e < -decimals) d.chop(-decimals - e);  // only when not rounded: truncate
    while (d.size() <= decimals) d.prepend(QLatin1Char('0'));
    QString out = withoutLeadingZeros(d.left(d.size() - decimals));
    if (decimals > 0) out += decimalPoint + d.right(decimals);
    // The sign looks at the digits actually written, so a value shown as all zeros gets no "-".
    if (negative && !NumberText{false, d, 0}.isZero()) out.prepend(QLatin1Char('-'));
    return out;
}

bool parseNumberText(const QString& text, QChar decimalSeparator, NumberText* out) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    qsizetype end = n;
    while (end > i && isBlank(text[end - 1])) --end;
    NumberText r;
    if (i < end && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        r.negative = text[i] == QLatin1Char('-');
        ++i;
    }
    QString digits;
    int fraction = 0;
    bool point = false;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c)) {
            digits.append(c);
            if (point) ++fraction;
        } else if (c == decimalSeparator && !point) {
            point = true;
        } else {
            // Any other character ends the mantissa; only an exponent or the end of the text may
            // follow it.
            break;
        }
    }
    // A sign or separator with no digit, such as "-" or ",", is no number.
    if (digits.isEmpty()) return false;
    long long exp = 0;
    if (i < end && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        ++i;
        bool expNeg = false;
        if (i < end && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
            expNeg = text[i] == QLatin1Char('-');
            ++i;
        }
        if (i >= end || !isAsciiDigit(text[i])) return false;
        for (; i < end && isAsciiDigit(text[i]); ++i) {
            exp = exp * 10 + (text[i].unicode() - '0');
            // The bound keeps the accumulated exponent, and its later int conversion, from
            // overflowing.
            if (exp > 100000) return false;
        }
        if (expNeg) exp = -exp;
    }
    if (i != end) return false;
    r.digits = withoutLeadingZeros(digits);
    // Each fraction digit lowers the exponent: "12,5E3" gives digits "125", fraction 1 and
    // exponent 3 - 1 = 2, that is 12500.
    r.exponent = int(exp) - fraction;
    *out = r;
    return true;
}

bool parseNumberText(const QString& text, NumberText* out) {
    return parseNumberText(text, formatSettings().decimalSeparator, out);
}

bool tryStrToFloat(const QString& text, long double* out) {
    NumberText n;
    if (!parseNumberText(text, &n)) return false;
    // from_chars reads the same whatever the C library's locale (strtold would take its
    // decimal separator from LC_NUMERIC).
    const QByteArray c = ((n.negative ? QStringLiteral("-") : QString()) + n.digits +
                          QLatin1Char('e') + QString::number(n.exponent))
                             .toLatin1();
    // What is handed over is the plain form, such as "-125e2", so no user separator reaches
    // from_chars.
    long double v = 0;
    const auto [end, erro] = std::from_chars(c.constData(), c.constData() + c.size(), v);
    if (erro == std::errc::result_out_of_range) {
        // Too large is no number; too small to hold is zero.
        if (n.digits.size() + n.exponent > 0) return false;
        v = n.negative ? -0.0L : 0.0L;
    } else if (erro != std::errc() || end != c.constData() + c.size()) {
        return false;
    }
    *out = v;
    return true;
}

long double strToFloat(const QString& text) {
    long double v = 0;
    if (!tryStrToFloat(text, &v))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

QString floatToFixed(long double value, int decimals) {
    // Infinity and NaN are written as QString::number writes them, with no rounding.
    if (!std::isfinite(value)) return QString::number(double(value));
    if (decimals < 0) decimals = 0;
    // 18 significant digits, written with a point whatever the C library's locale (snprintf
    // would write LC_NUMERIC's separator, and the text would not read back).
    char buf[64];
    // 17 digits after the point in scientific form make 18 significant ones, e.g.
    // "5.00000000000000000e-01" for 0.5.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 17);
    NumberText n;
    // The text is read back with the point it was written with: 0.5 gives 18 digits
    // "500000000000000000" and exponent -18; to 0 decimals drop is 18, kept is "0" and dropped
    // starts with 5, so the result is "1".
    parseNumberText(QString::fromLatin1(buf, r.ptr - buf), QLatin1Char('.'), &n);
    // With an exponent of 0 or more every significant digit lies left of the point, so no decimals
    // are written.
    if (n.exponent >= 0) decimals = 0;  // 10^18 and more: no fraction left
    return n.rounded(decimals, NumberText::Rounding::HalfAwayFromZero)
        .toFixed(decimals, formatSettings().decimalSeparator);
}

bool tryStrToDate(const QString& text, QDate* out) {
    const FormatSettings& fs = formatSettings();
    // The order of day, month and year in the short date format.
    QString order;
    // The first appearance of each letter sets the order: "yyyy-MM-dd" gives "ymd".
    for (QChar c : fs.shortDateFormat.toLower()) {
        if ((c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y')) &&
            !order.contains(c))
            order.append(c);
    }
    if (order.size() != 3) order = QStringLiteral("dmy");

    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i] == QLatin1Char(' ')) ++i;
    };
    int values[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    int count = 0;
    skipBlanks();
    while (count < 3) {
        int v = 0;
        int len = 0;
        // Each group takes at most four digits: "12345" reads 1234, then "5" is not the separator,
        // the loop ends and the check below refuses the text.
        while (i < n && isAsciiDigit(text[i]) && len < 4) {
            v = v * 10 + (text[i].unicode() - '0');
            ++len;
            ++i;
        }
        if (len == 0) return false;
        values[count] = v;
        lengths[count] = len;
        ++count;
        skipBlanks();
        // A separator is taken only between groups, never after the third.
        if (i < n && text[i] == fs.dateSeparator && count < 3) {
            ++i;
            skipBlanks();
        } else {
            break;
        }
    }
    if (i != n || count < 2) return false;

    // Asked only when needed: the clock reads the time zone files.
    auto thisYear = [] { return QDate::currentDate().year(); };
    int day = 0, month = 0, year = 0;
    int yearLength = 4;
    if (count == 3) {
        for (int k = 0; k < 3; ++k) {
            if (order[k] == QLatin1Char('d')) day = values[k];
            if (order[k] == QLatin1Char('m')) month = values[k];
            if (order[k] == QLatin1Char('y')) {
                year = values[k];
                yearLength = lengths[k];
            }
        }
    } else {
        // Two numbers: day and month in the format's order, this year.
        year = thisYear();
        // Groups fill day and month in their order in the format: with "ymd" the first group is
        // the month and the second the day.
        int k = 0;
        for (QChar c : order) {
            if (c == QLatin1Char('d')) day = values[k++];
            if (c == QLatin1Char('m')) month = values[k++];
        }
    }
    // A year of one or two digits lands in the hundred years starting at the pivot: the pivot's
    // century is added, and 100 more when the result is still below the pivot. A three-digit year
    // such as "025" stays 25.
    if (count == 3 && yearLength <= 2) {
        constexpr int window = 50;
        const int pivot = thisYear() - window;
        year += pivot / 100 * 100;
        if (year < pivot) year += 100;
    }
    const QDate d(year, month, day);
    // A year 0 written in full fails, and so does an impossible day such as 31 in a 30-day month.
    if (year < 1 || !d.isValid()) return false;
    *out = d;
    return true;
}

QDate strToDate(const QString& text) {
    QDate d;
    if (!tryStrToDate(text, &d))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return d;
}

}  // namespace plat
