/*
 * Checks formatarCampo against a table of kind, width, value and expected text, runs that table
 * under a comma and under a dot decimal separator, and checks that bad money and date values raise
 * EConvertError naming the value. Kinds are matched in either case ("i" and "I" give the same),
 * and the width either pads, cuts or is ignored depending on the kind. removerZerosEsquerda is
 * tested on its own, including its cut to twenty characters.
 */
#include <gtest/gtest.h>

#include "generator/CourtXml.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"

namespace {

// Reads the literal as UTF-8, so accented inputs such as "Ação" and expected texts compare as the
// characters they show.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// One row of the table; `value` holds "#" wherever the user's decimal separator goes, so the same
// row is valid under both separators.
struct Case {
    const char* kind;
    int width;
    const char* value;  // "#" stands for the user's decimal separator
    const char* expected;
};

// Run under both decimal separators.
const Case kCases[] = {
    // whole numbers
    {"I", 4, "", "0"},
    {"I", 4, "abc", "0"},
    {"I", 4, "0", "0000"},
    {"I", 4, "000", "0000"},
    {"I", 4, "7", "0007"},
    {"i", 4, "00120", "0120"},
    {"I", 4, "1.234.567", "1234"},
    {"I", 4, "123456", "1234"},
    {"I", 5, "-12#50", "01250"},
    {"I", 30, "1234567890123456789012345",
     "0000000000"
     "12345678901234567890"},
    {"I", 0, "12", ""},
    // text
    {"S", 3, "Ação", "Aca"},
    {"s", 10, "A\r\nB&C<D>", "ABEC D "},
    {"S", 4, "AB\nCDEF", "ABC"},
    {"S", 10, "", ""},
    {"S", 0, "abc", ""},
    {"S", 20, "Nº 5, R$ 10", "No 5  R$ 10"},
    // money
    {"V", 15, "", "0.00"},
    {"V", 1, "", "0.00"},
    {"V", 1, "2#5", "2.5"},
    {"V", 15, "12#5", "12.50"},
    {"v", 15, "1000000", "1000000.00"},
    {"V", 15, "-12#345", "-12.35"},
    {"V", 15, "12#34449", "12.34"},
    {"V", 15, "0#00125", "0.00"},   // 0.0012 after the first rounding (ties to even)
    {"V", 15, "0#00135", "0.00"},   // 0.0014
    {"V", 15, "0#004951", "0.01"},  // 0.0050, then away from zero
    {"V", 15, "-0#001", "0.00"},
    {"V", 1, "2#25", "2.3"},
    {"V", 15, "1E3", "1000.00"},
    {"V", 15, "123456789012345678#905", "123456789012345678.91"},
    // dates
    {"D", 10, "", ""},
    {"D", 10, "01.02.2020", "01/02/2020"},
    {"D", 10, "01/02/2020", "01/02/2020"},
    {"d", 4, "31/1/2020", "31/01/2020"},  // not cut
    // any other kind: the value cut to the width
    {"X", 3, "abcdef", "abc"},
};

TEST(FormatarCampo, CasesUnderBothDecimalSeparators) {
    // The group separator is always the other character of the pair, so "1.234.567" reads as
    // grouping under a comma separator and as decimals under a dot one.
    for (QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        plat::ScopedSeparators s(sep,
                                 sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
        for (const Case& c : kCases) {
            QString value = u(c.value);
            // Puts the active separator in place of "#", e.g. "12#5" becomes "12,5" in the first
            // run and "12.5" in the second.
            value.replace(QLatin1Char('#'), sep);
            EXPECT_EQ(formatarCampo(QString::fromLatin1(c.kind), c.width, value), u(c.expected))
                << "separator " << sep.toLatin1() << ", kind " << c.kind << ", width " << c.width
                << ", value " << c.value;
        }
    }
}

TEST(FormatarCampo, BadMoneyAndDatesRaiseNamingTheValue) {
    plat::ScopedSeparators s(QLatin1Char(','), QLatin1Char('.'));
    const std::pair<const char*, const char*> bad[] = {
        {"V", "12.50"},      {"V", "abc"},        {"V", "1.000,00"}, {"V", " "},
        {"D", "31/02/2020"}, {"D", "2020-01-31"}, {"D", "x"},        {"D", " "}};
    // Each value must throw; reaching ADD_FAILURE means it was accepted. "12.50" is bad here
    // because the dot is the group separator under these settings.
    for (const auto& [kind, value] : bad) {
        try {
            formatarCampo(QString::fromLatin1(kind), 10, QString::fromLatin1(value));
            ADD_FAILURE() << kind << " " << value;
        } catch (const plat::EConvertError& e) {
            // The message must hold a quote followed by the value, so the user sees which input
            // failed.
            EXPECT_TRUE(e.message().contains(QLatin1Char('\'') + QString::fromLatin1(value)))
                << e.what();
        }
    }
}

TEST(RemoverZerosEsquerda, FromTheFirstSignificantCharacter) {
    EXPECT_EQ(removerZerosEsquerda(u("000120")), u("120"));
    EXPECT_EQ(removerZerosEsquerda(u("0-012")), u("-012"));
    EXPECT_EQ(removerZerosEsquerda(u("a0b5c")), u("5c"));
    // A string of zeros alone has no significant character, so nothing is left.
    EXPECT_EQ(removerZerosEsquerda(u("0000")), u(""));
    EXPECT_EQ(removerZerosEsquerda(u("")), u(""));
    // Stripping the single leading zero leaves 24 digits, and the result is cut to its first 20.
    EXPECT_EQ(removerZerosEsquerda(u("0123456789012345678901234")), u("12345678901234567890"));
}

}  // namespace
