/*
 * Tests how fieldText turns each kind of value into text, and how Decimal parses, rounds and
 * compares. The dec helper wraps a scaled integer and its scale in a QVariant. Each case is
 * checked twice, each time inside a block that holds a ScopedSeparators: once with ',' as the
 * decimal separator and once with '.'. Dates keep dd/MM/yyyy either way.
 */
#include "platform/FormatSettings.h"
#include "platform/Value.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

using namespace plat;

namespace {
// The value is scaled / 10^scale, so dec(123450, 2) is 1234.50, and fieldText shows it as "1234,5"
// without the trailing zero.
QVariant dec(std::int64_t scaled, int scale) { return QVariant::fromValue(Decimal{scaled, scale}); }
}

TEST(FieldText, PlainDigitsDatesAndTheUsersDecimalSeparator) {
    struct Case { QVariant value; const char* comma; const char* point; };
    const Case cases[] = {
        {QVariant(), "", ""},
        {QVariant(qlonglong(-42)), "-42", "-42"},
        {dec(123450, 2), "1234,5", "1234.5"},
        {dec(100, 2), "1", "1"},
        {dec(-5, 2), "-0,05", "-0.05"},
        {dec(123456789012345, 2), "1234567890123,45", "1234567890123.45"},
        {QVariant(12.5), "12,5", "12.5"},
        {QVariant(0.1 + 0.2), "0,3", "0.3"},
        {QVariant(1e16), "1E+16", "1E+16"},
        {QVariant(QDate(2020, 1, 31)), "31/01/2020", "31/01/2020"},
        {QVariant(QDateTime(QDate(2020, 1, 31), QTime(0, 0))), "31/01/2020", "31/01/2020"},
        {QVariant(QDateTime(QDate(2020, 1, 31), QTime(13, 5, 9))), "31/01/2020 13:05:09", "31/01/2020 13:05:09"},
        {QVariant(QStringLiteral("  texto ")), "  texto ", "  texto "},
        {QVariant(true), "True", "True"},
    };
    for (const auto& c : cases) {
        {
            ScopedSeparators s(QLatin1Char(','), QLatin1Char('.'));
            EXPECT_EQ(fieldText(c.value), QString::fromUtf8(c.comma));
        }
        {
            ScopedSeparators s(QLatin1Char('.'), QLatin1Char(','));
            EXPECT_EQ(fieldText(c.value), QString::fromUtf8(c.point));
        }
    }
}

TEST(Decimal, ParsesAndComparesExactly) {
    Decimal d;
    // Three places at scale 2 round the last digit: -1234.565 becomes -1234.57, which is stored as
    // -123457, away from zero.
    ASSERT_TRUE(Decimal::parse(QStringLiteral("-1234,565"), 2, &d));
    EXPECT_EQ(d.scaled, -123457);
    ASSERT_TRUE(Decimal::parse(QStringLiteral("7"), 2, &d));
    // The scale given to parse is kept, so "7" at scale 2 prints with both places and a '.'
    // separator.
    EXPECT_EQ(d.toPlainString(), QStringLiteral("7.00"));
    EXPECT_TRUE((Decimal{700, 2} == Decimal{7, 0}));
    // Brought to the larger scale without wrapping around: 2^62 * 100 is 0 modulo 2^64.
    EXPECT_FALSE((Decimal{qint64(1) << 62, 0} == Decimal{0, 2}));
    EXPECT_FALSE((Decimal{0, 2} == Decimal{qint64(1) << 62, 0}));
    // Two separators, letters or an empty string all make parse fail.
    EXPECT_FALSE(Decimal::parse(QStringLiteral("1.2.3"), 2, &d));
    EXPECT_FALSE(Decimal::parse(QStringLiteral("abc"), 2, &d));
    EXPECT_FALSE(Decimal::parse(QString(), 2, &d));
}
