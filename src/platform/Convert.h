#pragma once
// Conversions between text and values through the format settings: numbers read with the
// user's decimal separator, dates in the short date format. A text that is not a number or
// not a date raises EConvertError naming the text, in the platform's own words (the exception
// handler recognises them).
#include <QChar>
#include <QDate>
#include <QString>

namespace plat {

// A number as written, kept exactly: value = (negative ? -1 : 1) * digits * 10^exponent.
// digits holds only "0" to "9" and is never empty.
struct NumberText {
    bool negative = false;
    QString digits = QStringLiteral("0");
    int exponent = 0;

    enum class Rounding { HalfEven, HalfAwayFromZero };
    // The number rounded to the given decimals (exact decimal arithmetic).
    NumberText rounded(int decimals, Rounding mode) const;
    // Fixed-point text with exactly that many decimals (the number must already be rounded
    // to them), at least one integer digit, a leading "-" for a negative non-zero number.
    QString toFixed(int decimals, QChar decimalPoint) const;
    bool isZero() const;
};

// Reads a number the way the platform's float conversion does: blanks around it, an optional
// sign, digits with at most one decimal separator, an optional exponent ("E" or "e", optional
// sign, digits). No thousands separators. Returns false for anything else.
bool parseNumberText(const QString& text, QChar decimalSeparator, NumberText* out);
bool parseNumberText(const QString& text, NumberText* out);  // the user's separator

// The text as a number, with the user's decimal separator; EConvertError
// "'<text>' is not a valid floating point value" otherwise.
long double strToFloat(const QString& text);
bool tryStrToFloat(const QString& text, long double* out);

// Fixed-point text of a value: its decimal expansion to 18 significant digits rounded to the
// given decimals (halves away from zero), with the user's decimal separator and no thousands
// separator. Values of 10^18 and more keep their 18 significant digits and no decimals.
QString floatToFixed(long double value, int decimals);

// The text as a date in the short date format (day, month, year in the format's order,
// separated by the date separator; a two-digit year falls within 50 years of this year; a
// missing year is this year); EConvertError "'<text>' is not a valid date" otherwise.
QDate strToDate(const QString& text);
bool tryStrToDate(const QString& text, QDate* out);

}  // namespace plat
