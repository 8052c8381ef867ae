// The fixture schemas: isql-fb accepts them on an empty database, and the suite's own
// behaviour that the program relies on (the link code trigger, the revenue-by-level
// procedure, the liquidations view, the domain) works.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/FbStatement.h"
#include "platform/Value.h"
#include "support/TempDatabase.h"

using testsupport::TempDatabase;

// Each schema is loaded by isql into a fresh, empty database. Exit code 0 and empty output show it
// ran without printed errors, and at least one non-system relation must then exist.
TEST(SuiteSchema, IsqlAcceptsBothSchemasOnAnEmptyDatabase) {
    for (auto schema : {TempDatabase::Schema::Suite, TempDatabase::Schema::Events}) {
        TempDatabase db(TempDatabase::Schema::Empty);
        QString output;
        EXPECT_EQ(testsupport::runIsql(db.path(), TempDatabase::schemaFile(schema), &output), 0)
            << output.toStdString();
        EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
        EXPECT_GT(db.scalar(QStringLiteral(
                                "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0"))
                      .toInt(),
                  0);
    }
}

// Row with GRUPO '01', SUBGRUPO '10', DESDOBRO '000': `VINCULO_TCE` is read back as their
// concatenation, "0110000".
TEST(SuiteSchema, TheDatabaseFillsTheLinkCodeOfEveryRow) {
    TempDatabase db;
    db.exec(
        QStringLiteral("INSERT INTO NOVRA_GRUPO (GRUPO, DESCRICAO, TCE) VALUES ('01', 'G', 'S')"));
    db.exec(QStringLiteral("INSERT INTO NOVRA_SUBGRUPO (GRUPO, SUBGRUPO) VALUES ('01', '10')"));
    db.exec(QStringLiteral("INSERT INTO NOVRA_VINCULO (GRUPO, SUBGRUPO, DESDOBRO, ANO, TCE) "
                           "VALUES (?, ?, ?, ?, 'N')"),
            {QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("000"),
             QStringLiteral("2020")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT VINCULO_TCE FROM NOVRA_VINCULO")),
              QStringLiteral("0110000"));
    // Setting `VINCULO_TCE` to NULL while changing DESDOBRO to '001' gets it refilled as
    // "0110001", so the database fills the code on update as well as on insert.
    db.exec(QStringLiteral("UPDATE NOVRA_VINCULO SET DESDOBRO = '001', VINCULO_TCE = NULL"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT VINCULO_TCE FROM NOVRA_VINCULO")),
              QStringLiteral("0110001"));
}

// The eight codes form a chain of prefixes, so each code has an ancestor row for each of its
// levels.
TEST(SuiteSchema, RevenueByLevelLiquidationsAndTheDomain) {
    TempDatabase db;
    db.exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'Prefeitura')"));
    // Dotted codes; level 4 keeps its point; an extra-budgetary account is listed like any other.
    for (const char* c :
         {"1000.00.00.00.00.00.00.00", "1100.00.00.00.00.00.00.00", "1110.00.00.00.00.00.00.00",
          "1112.00.00.00.00.00.00.00", "1112.50.00.00.00.00.00.00", "1112.50.01.00.00.00.00.00",
          "1112.50.01.10.00.00.00.00", "1112.50.02.00.00.00.00.00"})
        db.exec(QStringLiteral("INSERT INTO RECTAB (CODRE, NIVEL) VALUES (?, 'X')"),
                {QString::fromLatin1(c)});
    db.exec(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (5, 1, '1112.50.01.10.00.00.00.00')"));
    db.exec(
        QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) "
                       "VALUES (6, 1, '1112.50.01.00.00.00.00.00', 'S')"));
    db.exec(
        QStringLiteral("INSERT INTO RECORC (ID, EMPRESA, CODRE, TOTOR) "
                       "VALUES (1, 1, '1112.50.01.10.00.00.00.00', 100)"));
    db.exec(QStringLiteral(
        "INSERT INTO RECALP (ID, FICHA, DTLAN, VALOR) VALUES (1, 5, '10.02.2020', 20.50)"));
    db.exec(QStringLiteral(
        "INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (1, 5, '15.03.2020', 7.25)"));
    db.exec(QStringLiteral(
        "INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (2, 5, '15.05.2020', 1)"));
    plat::FbStatement st(db.connection());
    // Over the period January to April 2020, the procedure gives one row per ficha, ficha 5 first
    // and then ficha 6.
    st.execute(QStringLiteral("SELECT * FROM RECEITA_NIVEL('01.01.2020', '30.04.2020')"));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.value(QStringLiteral("FICHA")).toInt(), 5);
    const QStringList niveis{"1000.00.00.00.00.00.00.00", "1100.00.00.00.00.00.00.00",
                             "1110.00.00.00.00.00.00.00", "1112.00.00.00.00.00.00.00",
                             "1112.50.00.00.00.00.00.00", "1112.50.01.00.00.00.00.00",
                             "1112.50.01.10.00.00.00.00"};
    // From level 8 on the level code is the code itself.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(st.value(QStringLiteral("N%1").arg(n)), niveis[std::min(n, 7) - 1]) << n;
    // `N11` holds the ficha's own revenue code.
    EXPECT_EQ(st.value(QStringLiteral("N11")), QStringLiteral("1112.50.01.10.00.00.00.00"));
    // 120.50 is the 100 of `RECORC` plus the 20.50 of `RECALP` dated February.
    EXPECT_EQ(st.value(QStringLiteral("ORCADA_ATUAL")).value<plat::Decimal>().toPlainString(),
              QStringLiteral("120.50"));
    // 7.25 comes from the March receipt. The receipt of 1 dated May, after the period's end, adds
    // nothing.
    EXPECT_EQ(st.value(QStringLiteral("MES")).value<plat::Decimal>().toPlainString(),
              QStringLiteral("7.25"));
    ASSERT_TRUE(st.next());
    // Ficha 6, with `EXTRA` = 'S', is still listed, with its own code in `N11`.
    EXPECT_EQ(st.value(QStringLiteral("FICHA")).toInt(), 6);
    EXPECT_EQ(st.value(QStringLiteral("N11")), QStringLiteral("1112.50.01.00.00.00.00.00"));
    EXPECT_FALSE(st.next());
    st.close();

    db.exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (1, 1)"));
    db.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, VADEM) VALUES (10, 1, 50)"));
    db.exec(
        QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, PRODU, DOC) "
                       "VALUES (10, 1, '01.03.2020', 30, 'Serviço', 'NF 1')"));
    // `VIEWLIQ` brings the `DESSUB` entry's `PRODU` under the `PKEMP` shared with `DESPES`.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT PRODU FROM VIEWLIQ WHERE PKEMP = 10")),
              QStringLiteral("Serviço"));
    // Casting to the `INTEIRO` domain yields a 64-bit integer (`qlonglong`), not the string '42'.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CAST('42' AS INTEIRO) FROM RDB$DATABASE")),
              QVariant(qlonglong(42)));
}

// The events schema is created under its own file name. One `EVENTO` row is found again by `ANO`
// and `UF` passed as parameters.
TEST(SuiteSchema, TheEventsDatabaseHoldsTheEventList) {
    TempDatabase db(TempDatabase::Schema::Events, QStringLiteral("TCE_PCASP.FDB"));
    db.exec(
        QStringLiteral("INSERT INTO EVENTO (EVENTO, ANO, UF, NOME, SEQ_EVENTO) "
                       "VALUES ('100001', 2020, 'SP', 'Previsão', 1)"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT NOME FROM EVENTO WHERE ANO = ? AND UF = ?"),
                        {2020, QStringLiteral("SP")}),
              QStringLiteral("Previsão"));
}
