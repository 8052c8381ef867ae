/*
 * Unit tests for the TabelasModulo helpers. They cover the marker predicates and their handling of
 * null, blank and letter case; the link-type digit taken from a "NN - name" label; the fixed value
 * sets and look-up lists; and the conversion of a cleared integer cell to null rather than zero.
 */
#include <gtest/gtest.h>

#include "core/TabelasModulo.h"

using namespace TabelasModulo;

TEST(TabelasModulo, MarkersTreatNullBlankAndCase) {
    // Only an upper-case "S" marks a line; lower case and null do not.
    EXPECT_TRUE(linhaDoTribunal(QStringLiteral("S")));
    EXPECT_FALSE(linhaDoTribunal(QStringLiteral("s")));
    EXPECT_FALSE(linhaDoTribunal(QVariant()));
    EXPECT_FALSE(permiteDesdobramento(QStringLiteral("N")));
    EXPECT_TRUE(permiteDesdobramento(QVariant()));  // only "N" refuses
    EXPECT_TRUE(permiteDesdobramento(QStringLiteral("S")));
    EXPECT_FALSE(subgrupoAceitaVinculo(QStringLiteral("XX")));
    EXPECT_TRUE(subgrupoAceitaVinculo(QStringLiteral("01")));
    EXPECT_FALSE(vinculoMapeavel(QStringLiteral("XXX")));
    EXPECT_TRUE(vinculoMapeavel(QStringLiteral("001")));
    // A null value counts as empty, and so does a string made only of blanks.
    EXPECT_TRUE(vazio(QVariant()));
    EXPECT_TRUE(vazio(QStringLiteral("   ")));
    // Surrounding blanks do not hide a non-blank character.
    EXPECT_FALSE(vazio(QStringLiteral(" 1 ")));
}

TEST(TabelasModulo, LinkTypeGivesTheCourtDigit) {
    EXPECT_EQ(codigoTipoVinculo(QStringLiteral("01 - Federal")), 1);
    EXPECT_EQ(codigoTipoVinculo(QStringLiteral("02 - Estadual")), 2);
    EXPECT_EQ(codigoTipoVinculo(QStringLiteral("03 - Municipal")), 3);
    // The digit comes only from the full labelled form: a bare "02" and a null string both give 0.
    EXPECT_EQ(codigoTipoVinculo(QStringLiteral("02")), 0);
    EXPECT_EQ(codigoTipoVinculo(QString()), 0);
}

TEST(TabelasModulo, ValueSets) {
    EXPECT_EQ(nomeOpcao(tiposConta(), QStringLiteral("5")),
              QString::fromUtf8("Dep. Judiciais de Restos à Pagar"));
    // A code outside the set gives a null string rather than a failure.
    EXPECT_EQ(nomeOpcao(tiposConta(), QStringLiteral("6")), QString());
    EXPECT_EQ(nomeOpcao(classificacoesConta(), QStringLiteral("3")), QStringLiteral("RPPS"));
    EXPECT_TRUE(tipoPublicacaoValido(QStringLiteral("RREO")));
    // Publication types are matched case-sensitively.
    EXPECT_FALSE(tipoPublicacaoValido(QStringLiteral("rgf")));
    EXPECT_TRUE(bimestrePublicacaoValido(QStringLiteral("6")));
    EXPECT_FALSE(bimestrePublicacaoValido(QStringLiteral("7")));
    // The bimester is accepted at 6 and rejected at 0 and 7.
    EXPECT_FALSE(bimestrePublicacaoValido(QStringLiteral("0")));
    EXPECT_TRUE(tipoExtraValido(7));
    EXPECT_FALSE(tipoExtraValido(8));
    // A null value is rejected, just as 8 is.
    EXPECT_FALSE(tipoExtraValido(QVariant()));
}

TEST(TabelasModulo, UnitIdentifiersAreThoseOfTheLookUpList) {
    // Identifiers are accepted as strings or integers: 1, 12, 13 and "14" pass, while 0, 15 and -1
    // lie outside. Text and null are rejected.
    const std::pair<QVariant, bool> casos[] = {
        {QStringLiteral("07"), true}, {1, true},          {12, true},  {13, true},
        {QStringLiteral("14"), true}, {0, false},         {15, false}, {-1, false},
        {QStringLiteral("x"), false}, {QVariant(), false}};
    for (const auto& [valor, aceito] : casos)
        EXPECT_EQ(identificadorUnidadeValido(valor), aceito) << valor.toString().toStdString();
    EXPECT_EQ(identificadoresUnidade().size(), 14u);
    EXPECT_EQ(listaFixa(3).size(), 7u);
    // Index 4 and index -1 give an empty list instead of failing.
    EXPECT_TRUE(listaFixa(4).empty());
    EXPECT_TRUE(listaFixa(-1).empty());
}

TEST(TabelasModulo, ClearedIntegerColumnIsNullNotZero) {
    bool ok = false;
    // A blank cell gives an invalid QVariant with `ok` true: the column is cleared, not in error.
    EXPECT_FALSE(inteiroOuNulo(QStringLiteral("  "), &ok).isValid());
    EXPECT_TRUE(ok);
    EXPECT_EQ(inteiroOuNulo(QStringLiteral(" 42 ")).toLongLong(), 42);
    EXPECT_EQ(inteiroOuNulo(QStringLiteral("0")).toLongLong(), 0);
    // Text that is not a number also gives an invalid QVariant, but with `ok` false, which tells
    // bad input apart from clearing.
    EXPECT_FALSE(inteiroOuNulo(QStringLiteral("4a"), &ok).isValid());
    EXPECT_FALSE(ok);
}
