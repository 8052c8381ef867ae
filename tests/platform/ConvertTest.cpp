/*
 * Checks number and date conversions against the separators the program sets, not against the C
 * library's locale. Each test sets the decimal and thousands separators with a ScopedSeparators
 * that lasts to the end of its block, so an inner block can switch them for a while. strToFloat
 * and strToDate report every refusal with an EConvertError whose message quotes the input.
 * NumberText rounds decimal digits exactly, without passing through binary floating point.
 */
#include <gtest/gtest.h>

#include "platform/Convert.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "support/LocaleDaBibliotecaC.h"

namespace {

using plat::NumberText;

TEST(Convert, StrToFloatUsesTheUsersSeparator) {
    {
        // The first argument is the decimal separator and the second the thousands one. The comma
        // is decimal here, so "2.5" below is refused.
        plat::ScopedSeparators s(QLatin1Char(','), QLatin1Char('.'));
        EXPECT_EQ(plat::strToFloat(QStringLiteral(" 2,5 ")), 2.5L);
        EXPECT_EQ(plat::strToFloat(QStringLiteral("-12,50")), -12.5L);
        // An exponent and a missing integer part are both accepted: "1E3" reads as 1000 and ",5"
        // as 0.5.
        EXPECT_EQ(plat::strToFloat(QStringLiteral("1E3")), 1000.0L);
        EXPECT_EQ(plat::strToFloat(QStringLiteral(",5")), 0.5L);
        EXPECT_THROW(plat::strToFloat(QStringLiteral("2.5")), plat::EConvertError);
        // A thousands separator is refused even in its usual place, so "1.000,00" fails here just
        // as "1,000" fails below.
        EXPECT_THROW(plat::strToFloat(QStringLiteral("1.000,00")), plat::EConvertError);
    }
    // Declared after the inner block closes, so the comma settings above are already undone when
    // these take over.
    plat::ScopedSeparators s(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(plat::strToFloat(QStringLiteral("2.5")), 2.5L);
    // Each must fail with the same quoted message: empty and blank text, a lone sign, a bare
    // exponent, a doubled separator, the thousands separator, trailing letters, and "1e999999",
    // whose value overflows.
    for (const char* bad : {"", " ", "-", "abc", "1e", "1..2", "1,000", "12a", "1e999999"}) {
        try {
            plat::strToFloat(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const plat::EConvertError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' is not a valid floating point value")
                                       .arg(QString::fromLatin1(bad)));
        }
    }
}

TEST(Convert, ExactRounding) {
    NumberText n;
    // 0.00125 lies exactly halfway between 0.0012 and 0.0013 in decimal, so the two modes must
    // differ: half-even keeps the even 2, and half-away-from-zero goes up to 3.
    ASSERT_TRUE(plat::parseNumberText(QStringLiteral("0.00125"), QLatin1Char('.'), &n));
    EXPECT_EQ(n.rounded(4, NumberText::Rounding::HalfEven).toFixed(4, QLatin1Char('.')),
              QStringLiteral("0.0012"));
    EXPECT_EQ(n.rounded(4, NumberText::Rounding::HalfAwayFromZero).toFixed(4, QLatin1Char('.')),
              QStringLiteral("0.0013"));
    // The carry runs through every digit: -9.995 to two places becomes -10.00, and toFixed writes
    // it with the separator it is given, here a comma.
    ASSERT_TRUE(plat::parseNumberText(QStringLiteral("-9.995"), QLatin1Char('.'), &n));
    EXPECT_EQ(n.rounded(2, NumberText::Rounding::HalfAwayFromZero).toFixed(2, QLatin1Char(',')),
              QStringLiteral("-10,00"));
    // A value that rounds to zero loses its sign: -0.004 gives "0.00", not "-0.00".
    ASSERT_TRUE(plat::parseNumberText(QStringLiteral("-0.004"), QLatin1Char('.'), &n));
    EXPECT_EQ(n.rounded(2, NumberText::Rounding::HalfAwayFromZero).toFixed(2, QLatin1Char('.')),
              QStringLiteral("0.00"));
    // The exponent is applied before rounding, so 12E2 is written as 1200.00.
    ASSERT_TRUE(plat::parseNumberText(QStringLiteral("12E2"), QLatin1Char('.'), &n));
    EXPECT_EQ(n.rounded(2, NumberText::Rounding::HalfEven).toFixed(2, QLatin1Char('.')),
              QStringLiteral("1200.00"));
}

// The C library's locale (the toolkit sets it from the environment) changes nothing: only
// the program's separators do.
TEST(Convert, FixedTextAndReadingAreTheSameInEveryLocaleOfTheCLibrary) {
    struct Caso {
        long double valor;
        int casas;
        const char* texto;  // with "." for the decimal separator
    };
    // 0.125 is exact in binary, so "0.13" shows rounding half away from zero. The double nearest
    // 1.005 lies just below it, so it gives "1.00". 37386/1024 is 36.509765625, which gives
    // "36.510".
    const Caso casos[] = {
        {0.125L, 2, "0.13"},
        {-0.125L, 2, "-0.13"},
        {static_cast<long double>(1.005), 2, "1.00"},
        {5085172.0L, 2, "5085172.00"},
        {1234567.891L, 2, "1234567.89"},
        {2.5L, 0, "3"},
        {1.0L / 1024, 3, "0.001"},  // a file of one byte, in kilobytes
        {37386.0L / 1024, 3, "36.510"},
        {-0.001L, 2, "0.00"},
        {1e20L, 2, "100000000000000000000"},
    };
    for (const char* locale : testsupport::kLocalesDaBibliotecaC) {
        testsupport::LocaleDaBibliotecaC emVigor(locale);
        for (QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
            plat::ScopedSeparators s(sep,
                                     sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
            for (const Caso& c : casos) {
                // The expected text only swaps the decimal point for the separator in force;
                // floatToFixed writes no thousands groups, so 5085172.00 stays one run of digits.
                const QString esperado = QString::fromLatin1(c.texto).replace(QLatin1Char('.'), sep);
                SCOPED_TRACE(std::string(locale) + " " + c.texto);
                EXPECT_EQ(plat::floatToFixed(c.valor, c.casas), esperado);
                // Reading the written text back and writing it again must give the same text,
                // under every C locale and both separators.
                const long double lido = plat::strToFloat(esperado);
                EXPECT_EQ(plat::floatToFixed(lido, c.casas), esperado);
            }
            EXPECT_EQ(plat::strToFloat(QStringLiteral(" 2") + sep + QStringLiteral("5 ")), 2.5L)
                << locale;
            EXPECT_EQ(plat::strToFloat(QStringLiteral("-1") + sep + QStringLiteral("0005E3")),
                      -1000.5L)
                << locale;
            EXPECT_THROW(plat::strToFloat(QStringLiteral("1e99999")), plat::EConvertError);
        }
    }
}

TEST(Convert, StrToDateInTheShortDateFormat) {
    EXPECT_EQ(plat::strToDate(QStringLiteral("31/01/2020")), QDate(2020, 1, 31));
    EXPECT_EQ(plat::strToDate(QStringLiteral(" 1/2/2020 ")), QDate(2020, 2, 1));
    EXPECT_EQ(plat::strToDate(QStringLiteral("29/02/2024")), QDate(2024, 2, 29));
    const int year = QDate::currentDate().year();
    // A date without a year takes the current year. A two-digit year equal to the last two digits
    // of the current year maps to the current year.
    EXPECT_EQ(plat::strToDate(QStringLiteral("05/06")), QDate(year, 6, 5));
    EXPECT_EQ(plat::strToDate(QStringLiteral("05/06/%1").arg(year % 100, 2, 10, QLatin1Char('0'))),
              QDate(year, 6, 5));
    // Each must fail: an impossible day, other separators or order, month 13, too many parts, a
    // trailing time, letters, and a five-digit year.
    for (const char* bad : {"", "31/02/2020", "01.02.2020", "2020-01-31", "01/13/2020", "1/2/3/4",
                            "01/02/2020 10:00", "ab/cd/efgh", "01/02/20201"}) {
        try {
            plat::strToDate(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const plat::EConvertError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("'%1' is not a valid date").arg(QString::fromLatin1(bad)));
        }
    }
}

}  // namespace
