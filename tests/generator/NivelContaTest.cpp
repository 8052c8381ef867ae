// The code-level rules of account, revenue and expense codes.
#include <gtest/gtest.h>

#include "generator/NivelConta.h"

namespace {

struct Caso {
    QString (*regra)(const QString&);
    const char* codigo;
    const char* nivel;
};

TEST(NivelConta, RulesByCode) {
    const Caso casos[] = {
        // Account codes: the last segment that is not zero, lowered where a digit is zero.
        {nivelContaContabil, "111110000", "05"},
        {nivelContaContabil, "101000000", "02"},
        {nivelContaContabil, "000000000", "00"},
        {nivelContaContabil, "100000000", "01"},
        {nivelContaContabil, "110000000", "02"},
        {nivelContaContabil, "111000000", "03"},
        {nivelContaContabil, "111100000", "04"},
        {nivelContaContabil, "111110100", "06"},
        {nivelContaContabil, "111110010", "07"},  // rule 1, whatever the summary says
        {nivelContaContabil, "111110001", "07"},
        {nivelContaContabil, "111010100", "05"},  // sixth level, fourth digit zero
        {nivelContaContabil, "111101100", "05"},  // sixth level, fifth digit zero
        {nivelContaContabil, "111101001", "06"},  // seventh level, fifth digit zero
        {nivelContaContabil, "522920101", "07"},
        {nivelContaContabil, "A1", "07"},             // positions 8-9 missing: not "00"
        {nivelContaContabil, "1111100000001", "00"},  // longer than nine: no rule
        // Revenue codes: the first zero segment.
        {nivelContaReceita, "0000.00.00.00.00.00.00.00", "01"},
        {nivelContaReceita, "1000.00.00.00.00.00.00.00", "02"},
        {nivelContaReceita, "1100.00.00.00.00.00.00.00", "03"},
        {nivelContaReceita, "1110.00.00.00.00.00.00.00", "04"},
        {nivelContaReceita, "1112.00.00.00.00.00.00.00", "05"},
        {nivelContaReceita, "1112.50.00.00.00.00.00.00", "06"},
        {nivelContaReceita, "1112.50.01.00.00.00.00.00", "07"},
        {nivelContaReceita, "1112.50.01.01.00.00.00.00", "08"},
        {nivelContaReceita, "1112.50.01.01.01.00", "09"},        // rule 9: the code ends at 19
        {nivelContaReceita, "1112.50.01.01.01.00.00.00", "09"},  // rule 10
        {nivelContaReceita, "1112.50.01.01.01.01.00.00", "09"},
        {nivelContaReceita, "1112.50.01.01.01.01.01.00", "00"},  // 24-25 is no rule's
        {nivelContaReceita, "1112.50.01.01.01.01.01.01", "00"},
        // Expense codes: the first zero segment.
        {nivelContaDespesa, "3.1.90.11.00.00.00.00.00", "05"},
        {nivelContaDespesa, "3.1.90.11.00.00.00.00.000", "05"},
        {nivelContaDespesa, "0.0.00.00.00.00.00.00.00", "01"},
        {nivelContaDespesa, "3.0.00.00.00.00.00.00.00", "02"},
        {nivelContaDespesa, "3.1.00.00.00.00.00.00.00", "03"},
        {nivelContaDespesa, "3.1.90.00.00.00.00.00.00", "04"},
        {nivelContaDespesa, "3.1.90.11.01.01.01.01.00", "09"},
        {nivelContaDespesa, "3.1.90.11.01.01.01.01.01", "00"},
        // The expense rule on a revenue code finds no segment.
        {nivelContaDespesa, "1112.50.01.00.00.00.00.00", "00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.regra(QLatin1String(c.codigo)), QLatin1String(c.nivel)) << c.codigo;
}

}  // namespace
