/*
 * Tests TCadCli, the reader of the CADCLI record, against a temporary database. Base inserts one
 * CADCLI row and points a connection at the database, and versao replaces the single VERSAO row.
 * The script number in VERSAO decides whether the newer structure applies, with its DB column
 * filter: 15343 does not, 15344 does. Other tests check that number -1 leaves the connection
 * closed, that an empty version is asked again, that missing columns are added back, and how
 * fields and the lock are read and written.
 */
#include <gtest/gtest.h>

#include "core/CadCli.h"
#include "core/ComponentesBanco.h"
#include "platform/Exceptions.h"
#include "support/TempDatabase.h"

using testsupport::TempDatabase;

namespace {
struct Base {
    TempDatabase db;
    TConexao conexao{QStringLiteral("Conexao"), nullptr};
    Base() {
        db.exec(
            QStringLiteral("INSERT INTO CADCLI (EST, MEXER, CGC, CLNT1, CID, ENDERE, "
                           "CIDADE_IBGE, EMPRESA, CHAVE, SEMXML, PCASP) VALUES ('SP', "
                           "'2020', '12.345.678/0001-90', 'Prefeitura', 'Vila Nova', "
                           "'Rua A', '3550308', 1, 'K1', 'S', 'N')"));
        // The connection only takes the database's parameters here; it stays closed until a test
        // or TCadCli opens it.
        conexao.Params() = db.params();
    }
    // Delete then insert keeps exactly one VERSAO row, with the number bound as a parameter.
    void versao(int nro) {
        db.exec(QStringLiteral("DELETE FROM VERSAO"));
        db.exec(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (?)"), {nro});
    }
};
}  // namespace

TEST(CadCli, StructureVersionDecidesTheFilter) {
    Base b;
    // A database of the new structure tells its databases apart by a column DB.
    b.db.exec(QStringLiteral("ALTER TABLE CADCLI ADD DB INTEGER"));
    b.db.exec(QStringLiteral("UPDATE CADCLI SET DB = 3"));
    struct Caso {
        int nro;
        bool nova;
        const char* filtro;
    };
    // 15343 gives the old structure: no filter and DB -1, even though the column holds 3. 15344
    // builds "  AND A.DB = 3 " from alias A, conjunction AND and the column's value. The
    // connection is closed first so the constructor has to reopen it.
    for (const Caso c : {Caso{15343, false, ""}, Caso{15344, true, "  AND A.DB = 3 "}}) {
        SCOPED_TRACE(c.nro);
        b.versao(c.nro);
        b.conexao.Close();
        TCadCli cadcli(&b.conexao, 3);  // a number opens the connection and reads
        EXPECT_TRUE(b.conexao.Connected());
        EXPECT_EQ(cadcli.EstruturaDB(), c.nova);
        EXPECT_EQ(cadcli.NroScript(), c.nro);
        EXPECT_EQ(cadcli.FiltraDB(QStringLiteral("A"), QStringLiteral("AND")),
                  QString::fromLatin1(c.filtro));
        EXPECT_EQ(cadcli.DB(), c.nova ? 3 : -1);
        EXPECT_EQ(cadcli.Exercicio(), QStringLiteral("2020"));
    }
}

// With -1 the constructor neither opens nor reads. Once open, the version is asked and gives true,
// but the record was never read, so there is no filter and DB stays -1.
TEST(CadCli, NumberMinusOneNeverFiltersAndClosedConnectionIsNotAsked) {
    Base b;
    b.versao(15344);
    TCadCli cadcli(&b.conexao, -1);
    EXPECT_FALSE(b.conexao.Connected());
    EXPECT_FALSE(cadcli.EstruturaDB());  // closed: the cached flag, nothing asked
    EXPECT_EQ(cadcli.NroScript(), -1);
    b.conexao.Open();
    EXPECT_TRUE(cadcli.EstruturaDB());
    EXPECT_EQ(cadcli.FiltraDB(QStringLiteral("A"), QStringLiteral("AND")), QString());
    EXPECT_EQ(cadcli.DB(), -1);
}

// An empty VERSAO gives false without caching it, so the row inserted later is seen on the next
// call.
TEST(CadCli, EmptyVersionIsAskedAgain) {
    Base b;
    b.conexao.Open();
    TCadCli cadcli(&b.conexao, -1);
    EXPECT_FALSE(cadcli.EstruturaDB());
    EXPECT_EQ(cadcli.NroScript(), -1);
    b.versao(15400);
    EXPECT_TRUE(cadcli.EstruturaDB());
}

TEST(CadCli, ReadsTheRecordAndAddsMissingColumns) {
    Base b;
    // The three columns are dropped; constructing with 0 reads the record and adds them back, and
    // the count on the system table confirms it.
    for (const char* coluna : {"SEMXML", "CICLO_PPA", "PCASP"})
        b.db.exec(QStringLiteral("ALTER TABLE CADCLI DROP ") + QLatin1String(coluna));
    TCadCli cadcli(&b.conexao, 0);
    EXPECT_EQ(cadcli.Exercicio(), QStringLiteral("2020"));
    EXPECT_EQ(cadcli.Estado(), QStringLiteral("SP"));
    EXPECT_EQ(cadcli.CIDADE(), QStringLiteral("Vila Nova"));
    EXPECT_EQ(cadcli.Cidade_IBGE(), QStringLiteral("3550308"));
    EXPECT_FALSE(cadcli.SEMXML());  // the column came back empty
    const QVariant n = b.db.scalar(
        QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                       "'CADCLI' AND TRIM(RDB$FIELD_NAME) IN ('SEMXML', 'CICLO_PPA', 'PCASP')"));
    EXPECT_EQ(n.toLongLong(), 3);
    EXPECT_EQ(cadcli.Empresa(), QStringLiteral("1"));
    EXPECT_EQ(cadcli.CHAVE(), QStringLiteral("K1"));
}

TEST(CadCli, FieldsAndLocks) {
    Base b;
    TCadCli cadcli(&b.conexao, 0);
    // SEMXML reads true from the 'S' the fixture stored.
    EXPECT_TRUE(cadcli.SEMXML());
    // Field names match regardless of case: "clnt1" finds CLNT1.
    EXPECT_EQ(cadcli.GetCampo(QStringLiteral("clnt1")), QStringLiteral("Prefeitura"));
    try {
        cadcli.GetCampo(QStringLiteral("NAOEXISTE"));
        FAIL();
    } catch (const plat::Exception& e) {
        EXPECT_TRUE(e.message().startsWith(
            QString::fromUtf8("Campo: NAOEXISTE não encontrado na tabela cadcli.\r\n")));
    }
    // The value is bound as a parameter, so the quote is stored literally.
    cadcli.setTRAVA(QStringLiteral("O'X"));  // bound, never pasted
    EXPECT_EQ(b.db.scalar(QStringLiteral("SELECT TRAVA FROM CADCLI")).toString(),
              QStringLiteral("O'X"));
    EXPECT_EQ(cadcli.TRAVA(), QStringLiteral("O'X"));
    // An empty string stores NULL in the table, while the cached TRAVA keeps the last value.
    cadcli.setTRAVA(QString());
    EXPECT_FALSE(b.db.scalar(QStringLiteral("SELECT TRAVA FROM CADCLI")).isValid());
    EXPECT_EQ(cadcli.TRAVA(), QStringLiteral("O'X"));  // the cache stays as it was
    // A field name carrying more than a name is refused with plat::Exception.
    EXPECT_THROW(cadcli.SetCampo(QStringLiteral("TRAVA = 'x', MEXER"), QStringLiteral("1")),
                 plat::Exception);
}
