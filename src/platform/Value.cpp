/*
 * Turns stored values into their display text and parses exact decimals. Decimal keeps a number as
 * a 64-bit integer scaled by 10^scale. parse builds one from typed text, rounding extra digits,
 * and toPlainString writes it back with exactly scale decimals. fieldText picks a rendering by the
 * QVariant's type: integers as digits, doubles through floatToText, dates through a fixed-width
 * builder, and Decimal through toPlainString with its trailing zeros dropped. Fractional text
 * passes last through withDecimalSeparator, so the configured separator is applied in one place.
 */
#include "platform/Value.h"

#include "platform/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace plat {

namespace {

// Computes 10^n by repeated multiplication, and n of zero or below gives 1. parse keeps scales
// within 0..18, so its powers fit in int64.
std::int64_t pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Drops trailing zeros of a fraction and the point itself when nothing is left.
QString trimFraction(QString s) {
    // Text without a point is left alone, so "100" keeps its zeros, while "12.500" becomes "12.5"
    // and "3.000" becomes "3".
    if (!s.contains(QLatin1Char('.'))) return s;
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s;
}

QString withDecimalSeparator(QString s) {
    const QChar sep = formatSettings().decimalSeparator;
    if (sep != QLatin1Char('.')) s.replace(QLatin1Char('.'), sep);
    return s;
}

}  // namespace

bool Decimal::operator==(const Decimal& o) const {
    // Equal scales compare directly. Otherwise the smaller-scale value is multiplied up: 12.5 as
    // {125,1} against {1250,2} gives 125 * 10 = 1250, so they are equal.
    if (scale == o.scale) return scaled == o.scaled;
    // Compare at the larger scale, in a type wide enough for the product.
    if (scale < o.scale) return __int128(scaled) * pow10(o.scale - scale) == o.scaled;
    return __int128(o.scaled) * pow10(scale - o.scale) == scaled;
}

double Decimal::toDouble() const { return double(scaled) / double(pow10(scale)); }

QString Decimal::toPlainString() const {
    const bool neg = scaled < 0;
    // Negating through -(scaled + 1) + 1 in unsigned arithmetic keeps the most negative int64 from
    // overflowing.
    const std::uint64_t mag = neg ? std::uint64_t(-(scaled + 1)) + 1 : std::uint64_t(scaled);
    QString digits = QString::number(mag);
    // Zero-pads so at least one digit precedes the point: scaled 5 at scale 3 becomes "0005", then
    // "0.005".
    if (scale > 0) {
        while (digits.size() <= scale) digits.prepend(QLatin1Char('0'));
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    }
    return neg ? QLatin1Char('-') + digits : digits;
}

bool Decimal::parse(const QString& input, int scale, Decimal* out) {
    // No 64-bit scaled value has more decimals than this.
    if (scale < 0 || scale > 18) return false;
    QString t = input.trimmed();
    if (t.isEmpty()) return false;
    bool neg = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        neg = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    std::int64_t intPart = 0;
    std::int64_t frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    bool seenPoint = false;
    bool anyDigit = false;
    for (QChar c : t) {
        // Comma and point both act as the decimal point, but only one may appear, so "1,5" and
        // "1.5" parse alike and "1.2.3" fails.
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (seenPoint) return false;
            seenPoint = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > '9') return false;
        anyDigit = true;
        const int d = c.unicode() - '0';
        if (!seenPoint) {
            if (intPart > (INT64_MAX - d) / 10) return false;
            intPart = intPart * 10 + d;
        } else if (fracDigits < scale) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (fracDigits == scale) {
            roundUp = d >= 5;
            ++fracDigits;
        }
    }
    if (!anyDigit) return false;
    while (fracDigits < scale) {
        frac *= 10;
        ++fracDigits;
    }
    const std::int64_t p = pow10(scale);
    // Leaves room for frac plus the rounding unit. A carry needs no special case: 0.995 at scale 2
    // gives frac 99 plus 1, so v = 100, that is 1.00.
    if (intPart > (INT64_MAX - frac - 1) / p) return false;
    std::int64_t v = intPart * p + frac + (roundUp ? 1 : 0);
    out->scaled = neg ? -v : v;
    out->scale = scale;
    return true;
}

QString floatToText(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0) return QStringLiteral("0");
    const double mag = std::fabs(value);
    QString s;
    // Values at or above 1e15 or below 1e-5 go scientific. In the fixed branch the decimals are 14
    // minus the integer exponent, so 123.456 gets 12 decimals and 15 significant digits.
    if (mag >= 1e15 || mag < 1e-5) {
        // Scientific, as the general format writes it: mantissa, "E", sign, exponent.
        s = QString::number(value, 'E', 14);
        // For example, 1e-7 prints as "1.00000000000000E-07": the mantissa trims to "1" and the
        // exponent loses its leading zero, giving "1E-7".
        const int e = s.indexOf(QLatin1Char('E'));
        QString mant = trimFraction(s.left(e));
        QString exp = s.mid(e + 1);
        const QChar sign = exp.at(0);
        exp = exp.mid(1);
        while (exp.size() > 1 && exp.startsWith(QLatin1Char('0'))) exp.remove(0, 1);
        s = mant + QLatin1Char('E') + sign + exp;
    } else {
        // 15 significant digits.
        s = trimFraction(QString::number(value, 'f', std::max(0, 14 - int(std::floor(std::log10(mag))))));
    }
    return withDecimalSeparator(s);
}

namespace {

// "dd/MM/yyyy" as QDate::toString writes it, built directly for four-digit years (every
// row of a court file passes here).
QString dateText(const QDate& d) {
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    // Invalid dates and years outside 1000..9999 fall back to QDate::toString, so the fixed ten
    // characters apply only to four-digit years.
    if (!d.isValid() || y < 1000 || y > 9999) return d.toString(QStringLiteral("dd/MM/yyyy"));
    const char16_t t[10] = {char16_t(u'0' + day / 10),    char16_t(u'0' + day % 10),
                            u'/',
                            char16_t(u'0' + m / 10),      char16_t(u'0' + m % 10),
                            u'/',
                            char16_t(u'0' + y / 1000),    char16_t(u'0' + y / 100 % 10),
                            char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10)};
    return QString(reinterpret_cast<const QChar*>(t), 10);
}

}  // namespace

QString fieldText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QString: return value.toString();
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return floatToText(value.toDouble());
    case QMetaType::QDate: return dateText(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        QString s = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        // Midnight counts as no time, so a date-only timestamp shows just the date.
        if (dt.time() != QTime(0, 0)) s += QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
        return s;
    }
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray: return QString::fromLatin1(value.toByteArray());
    default: break;
    }
    // Decimal has no fixed type id in the switch, so it is matched by its registered metatype:
    // {-1250,2} gives "-12.50", which is trimmed to "-12.5" before the separator applies.
    if (value.canConvert<Decimal>() && value.metaType() == QMetaType::fromType<Decimal>())
        return withDecimalSeparator(trimFraction(value.value<Decimal>().toPlainString()));
    return value.toString();
}

}  // namespace plat
