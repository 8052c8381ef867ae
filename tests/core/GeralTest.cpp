/*
 * Checks the general helpers: which date texts count as empty, zero padding and cutting on either
 * side, removal of line breaks, non-digits and accents, rounding under every C locale and both
 * separator choices, the version string and the leap-year rule.
 */
#include <gtest/gtest.h>

#include "Version.h"
#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "support/LocaleDaBibliotecaC.h"

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

TEST(DataVazia, EmptySpellingsAfterTrimming) {
    // Empty means, once trimmed, a blank slash mask, the zero day 30/12/1899 written day-first or
    // month-first with dots, slashes or no separator, or all zeros in those shapes.
    const char* empty[] = {"",           "/  /",       "  /  /    ",  "//",
                           "30.12.1899", "12.30.1899", "30/12/1899 ", "\t12/30/1899\r\n",
                           "30121899",   "12301899",   "00/00/0000",  "00.00.0000",
                           "00000000"};
    for (const char* s : empty) EXPECT_TRUE(DataVazia(u(s))) << s;
    // A real date, an impossible one, a dotted blank mask, single zeros, dashes and a two-digit
    // year are not empty.
    const char* notEmpty[] = {"01/01/2020", "31/02/2020", "  .  .    ",
                              "0/0/0000",   "30-12-1899", "00/00/00"};
    for (const char* s : notEmpty) EXPECT_FALSE(DataVazia(u(s))) << s;
}

TEST(Zeros, PaddingAndCutting) {
    EXPECT_EQ(ZerosEsquerda(u("123"), 5), u("00123"));
    // ZerosEsquerda only pads: a text longer than the width comes back whole.
    EXPECT_EQ(ZerosEsquerda(u("123456"), 5), u("123456"));
    EXPECT_EQ(ZerosEsquerda(u("12"), 0), u("12"));
    EXPECT_EQ(ZerosEsquerda(u(""), 3), u("000"));

    // AjustaZerosEsquerda trims first, then pads or keeps the leftmost characters, so width 2 on
    // 12345 gives 12 and width 0 gives nothing.
    EXPECT_EQ(AjustaZerosEsquerda(4, u(" 12 ")), u("0012"));
    EXPECT_EQ(AjustaZerosEsquerda(2, u("12345")), u("12"));
    EXPECT_EQ(AjustaZerosEsquerda(3, u("\t7\r\n")), u("007"));
    EXPECT_EQ(AjustaZerosEsquerda(0, u("12")), u(""));

    EXPECT_EQ(ZerosDireita(u("12"), 4), u("1200"));
    EXPECT_EQ(ZerosDireita(u("12345"), 4), u("1234"));
    // ZerosDireita pads or cuts without trimming, so the leading blank counts toward the width of
    // 3.
    EXPECT_EQ(ZerosDireita(u(" 1"), 3), u(" 10"));
    EXPECT_EQ(ZerosDireita(u("12"), -1), u(""));
}

TEST(TextCleaning, LineBreaksDigitsAccents) {
    // Carriage returns and line feeds go, tabs stay.
    EXPECT_EQ(RemoveQuebraLinha(u("A\r\nB\tC\nD\r")), u("AB\tCD"));
    EXPECT_EQ(SomenteNumeros(u("123.456.789-09")), u("12345678909"));
    EXPECT_EQ(SomenteNumeros(u("")), u(""));
    EXPECT_EQ(SomenteNumeros(u("abc ٣")), u(""));  // only ASCII digits

    EXPECT_EQ(RemoveAcentos(u("AÇÃO Nº 5, R$ 10")), u("ACAO No 5  R$ 10"));
    // The ampersand becomes the letter E rather than a blank.
    EXPECT_EQ(RemoveAcentos(u("A&B")), u("AEB"));
    EXPECT_EQ(RemoveAcentos(u("âêîôûãõáéíóúàèìòùç")), u("aeiouaoaeiouaeiouc"));
    EXPECT_EQ(RemoveAcentos(u("ÀÂÊÔÛÃÕÁÉÍÓÚÈÌÒÙÇ")), u("AAEOUAOAEIOUEIOUC"));
    EXPECT_EQ(RemoveAcentos(u("Üº°ªäëïöüÄËÏÖ‡")), u("UooaaeiouAEIOc"));
    // Symbols become blanks, so the length is kept.
    const QString symbols = u("*?!@#´`¨^~\"><§¢¬£³²¹'\f,");
    EXPECT_EQ(RemoveAcentos(symbols), QString(symbols.size(), QLatin1Char(' ')));
    // Not listed: kept as they are.
    EXPECT_EQ(RemoveAcentos(u("ÎñÑß.-/():;$%")), u("ÎñÑß.-/():;$%"));
    // Outside the code page: "?" and so a blank.
    EXPECT_EQ(RemoveAcentos(u("a€bĀc")), u("a€b c"));
}

// The one-pass cleaning the court files use is the two passes in a row.
TEST(TextCleaning, AccentsAndBreaksInOnePassAreTheTwoPasses) {
    // The empty text and a lone high surrogate are among the cases, so the one pass must treat
    // them exactly as the two passes do.
    const QString casos[] = {u("AÇÃO Nº 5, R$ 10"), u("A&B\r\nC"), u("âêî\nôû\rç"),
                             u("*?!@#´`¨^~\"><§¢¬£³²¹'\f,"), u("ÎñÑß.-/():;$%"),
                             u("a€bĀc"), u("\r\n\n\r"), u(""),
                             // A character outside the basic plane, and a lone surrogate.
                             QString::fromUtf8("x\xF0\x9F\x98\x80y"),
                             QString(QChar(0xD800)) + u("z")};
    for (const QString& c : casos)
        EXPECT_EQ(RemoveAcentosEQuebras(c), RemoveQuebraLinha(RemoveAcentos(c)))
            << c.toStdString();
}

// The program's separators are the user's; the C library's locale, which the toolkit sets
// from the environment, changes nothing.
TEST(Arredonda, FixedPointHalvesAwayFromZeroUnderBothSeparators) {
    for (const char* locale : testsupport::kLocalesDaBibliotecaC) {
        testsupport::LocaleDaBibliotecaC emVigor(locale);
        for (QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
            // The second separator is always the other symbol, so comma and dot swap roles between
            // the two passes.
            plat::ScopedSeparators s(sep,
                                     sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
            SCOPED_TRACE(std::string(locale) + " " + char(sep.unicode()));
            // 0.125 is exact in binary, so this is a true half, rounded away from zero on both
            // signs.
            EXPECT_EQ(Arredonda(2, 0.125L), 0.13L);
            EXPECT_EQ(Arredonda(2, -0.125L), -0.13L);
            // The double nearest to 1.005 is 1.00499999999999989...: the stored value is rounded.
            EXPECT_EQ(Arredonda(2, static_cast<long double>(1.005)), 1.0L);
            EXPECT_EQ(Arredonda(0, 2.5L), 3.0L);
            // The carry runs through every digit: 99.95 at one place becomes 100.
            EXPECT_EQ(Arredonda(1, 99.95L), 100.0L);
            EXPECT_EQ(Arredonda(2, 1234567.891L), 1234567.89L);
            // -0.001 at two places is below half a unit, so it rounds to zero.
            EXPECT_EQ(Arredonda(2, -0.001L), 0.0L);
            // A large whole value passes through unchanged at two places.
            EXPECT_EQ(Arredonda(2, 1e20L), 1e20L);
        }
    }
}

TEST(Geral, VersionAndLeapYears) {
    EXPECT_EQ(VersaoArquivo(), QStringLiteral("%1.%2.%3.%4")
                                   .arg(NOVRA_VERSION_MAJOR)
                                   .arg(NOVRA_VERSION_MINOR)
                                   .arg(NOVRA_VERSION_PATCH)
                                   .arg(NOVRA_VERSION_TWEAK));
    // Year 0, -4 and -400 are leap years, while centuries not divisible by 400 such as 1900 and
    // -100, and years like -1, are not.
    for (int y : {2024, 2000, 1600, 0, -4, -400}) EXPECT_TRUE(AnoBissexto(y)) << y;
    for (int y : {2100, 1900, 2023, -1, -100}) EXPECT_FALSE(AnoBissexto(y)) << y;
}

}  // namespace
