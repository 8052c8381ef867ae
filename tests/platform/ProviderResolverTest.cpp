// The provider and the resolver against a real embedded database.
#include <gtest/gtest.h>

#include <QDate>

#include "platform/Exceptions.h"
#include "platform/FbConnection.h"
#include "platform/FbTransaction.h"
#include "platform/Provider.h"
#include "platform/RecordSet.h"
#include "platform/Resolver.h"
#include "platform/Value.h"
#include "support/TempDatabase.h"

using namespace plat;
using testsupport::TempDatabase;

namespace {

// Each test gets a new database with no tables of its own. SetUp builds T with exact decimals,
// doubles, a date, a padded CHAR, text BLOBs, a CHECK constraint and a default. It also builds
// SEMCHAVE, which has no primary key, and then stores two rows of T.
class ProviderResolver : public ::testing::Test {
protected:
    void SetUp() override {
        db.exec(QStringLiteral(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), "
            "VALOR NUMERIC(15,2) CHECK (VALOR >= 0), TAXA DOUBLE PRECISION, DATA DATE, "
            "COD CHAR(4), OBS VARCHAR(20), TIPO CHAR(1) DEFAULT 'X', TEXTO BLOB SUB_TYPE TEXT)"));
        db.exec(QStringLiteral("CREATE TABLE SEMCHAVE (A INTEGER, B VARCHAR(5))"));
        // TAXA is bound as a parameter rather than written as a literal, so the column holds the
        // double that 0.1 + 0.2 computes. A WHERE clause can only find this row if it uses the
        // value read back, not its text.
        db.exec(QStringLiteral("INSERT INTO T (ID, NOME, VALOR, TAXA, DATA, COD, OBS, TEXTO) "
                               "VALUES (1, 'um', 1234.56, ?, '2020-02-29', 'AB', NULL, 'longo')"),
                {0.1 + 0.2});
        // Row 2 leaves OBS and TEXTO null and TIPO at its default 'X', so the later saves have
        // nulls and a default to deal with.
        db.exec(QStringLiteral(
            "INSERT INTO T (ID, NOME, VALOR, TAXA, DATA, COD) VALUES (2, 'dois', 0.10, 1.5, "
            "'2021-01-01', 'CD')"));
    }

    // Opens the record set on T, in ID order.
    void openT(RecordSet& rs, const QString& sql = QStringLiteral("SELECT * FROM T ORDER BY ID")) {
        // Each call builds a new Provider on the fixture's connection. open fills rs with the
        // query's field definitions and rows.
        Provider(db.connection()).open(rs, sql);
    }

    QVariant scalar(const QString& sql) { return db.scalar(sql); }

    // Schema::Empty leaves the database with only the tables SetUp creates.
    TempDatabase db{TempDatabase::Schema::Empty};
};

// Edits, sets and posts the current record, so each call leaves one pending change on that row.
void setText(RecordSet& rs, const char* field, const QString& text) {
    rs.edit();
    rs.fieldByName(QString::fromLatin1(field)).setText(text);
    rs.post();
}

}  // namespace

// The test checks field names, types, sizes and origins as the provider derives them, and checks
// that persistent fields are bound by name.
TEST_F(ProviderResolver, OpenKeepsTheServerOrderAndNamesRepeatedColumns) {
    RecordSet rs(QStringLiteral("CdsGeral"));
    // The join U.ID = 3 - T.ID pairs row 1 with row 2. The first record therefore has U.ID = 2,
    // U.NOME = 'dois' and DOBRO = 1 * 2 = 2. The second ID and NOME get the suffix _1.
    openT(rs, QStringLiteral("SELECT T.NOME, T.ID, U.ID, U.NOME, T.ID * 2 AS DOBRO "
                             "FROM T JOIN T U ON U.ID = 3 - T.ID ORDER BY T.ID"));
    ASSERT_EQ(rs.fieldCount(), 5);
    QStringList names;
    for (const FieldDef& d : rs.fieldDefs()) names << d.name;
    EXPECT_EQ(names, (QStringList{"NOME", "ID", "ID_1", "NOME_1", "DOBRO"}));
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("um"));
    EXPECT_EQ(rs.field(2).asInteger(), 2);
    EXPECT_EQ(rs.field(3).text(), QStringLiteral("dois"));
    EXPECT_EQ(rs.field(4).asInteger(), 2);
    EXPECT_EQ(rs.fieldDefs()[1].type, FieldType::Integer);
    // ID is NOT NULL, so it comes back required. NOME's declared VARCHAR(20) becomes size 20.
    // DOBRO is an expression, so it has no origin column.
    EXPECT_TRUE(rs.fieldDefs()[1].required);
    EXPECT_EQ(rs.fieldDefs()[0].size, 20);
    EXPECT_TRUE(rs.fieldDefs()[4].originColumn.isEmpty());

    RecordSet all;
    openT(all);
    // NUMERIC(15,2) 1234.56 arrives as a Decimal with unscaled value 123456 and scale 2, not as a
    // double.
    EXPECT_EQ(all.fieldByName(QStringLiteral("VALOR")).value(),
              QVariant::fromValue(Decimal{123456, 2}));
    EXPECT_EQ(all.fieldByName(QStringLiteral("COD")).text(), QStringLiteral("AB"));
    EXPECT_EQ(all.fieldByName(QStringLiteral("TEXTO")).text(), QStringLiteral("longo"));
    // Index 3 is TAXA, a DOUBLE PRECISION column, which maps to Float.
    EXPECT_EQ(all.fieldDefs()[3].type, FieldType::Float);

    // Persistent fields take the columns of their names; a missing one is the platform error.
    RecordSet persistent(QStringLiteral("CdsVinculo"));
    // The declared size 3 is kept, and 'um' fits in it. Only ID and NOME are taken, even though
    // the query selects every column of T.
    FieldDef nome = FieldDef::string(QStringLiteral("NOME"), 3);
    persistent.setFieldDefs({FieldDef::ofType(QStringLiteral("ID"), FieldType::Integer), nome});
    openT(persistent);
    EXPECT_EQ(persistent.fieldCount(), 2);
    EXPECT_EQ(persistent.field(1).text(), QStringLiteral("um"));
    persistent.close();
    // T has no GRUPO column, so reopening fails with an error message prefixed by the record set's
    // name.
    persistent.addFieldDef(FieldDef::string(QStringLiteral("GRUPO"), 4));
    try {
        openT(persistent);
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("CdsVinculo: Field 'GRUPO' not found"));
    }
}

TEST_F(ProviderResolver, ANarrowTextFieldIsCutUnlessItTakesTheColumnsWidth) {
    const auto abre = [&](bool alarga) {
        RecordSet rs(QStringLiteral("Cds"));
        rs.setFieldDefs({FieldDef::ofType(QStringLiteral("ID"), FieldType::Integer),
                         FieldDef::string(QStringLiteral("NOME"), 3)});
        Provider p(db.connection());
        // With widenStrings false the field keeps size 3 and 'dois' is cut to 'doi'. With true the
        // field takes the column's width of 20 and the whole text.
        p.widenStrings = alarga;
        p.open(rs, QStringLiteral("SELECT ID, NOME FROM T WHERE ID = 2"));
        return std::make_pair(rs.field(1).text(), rs.fieldDefs()[1].size);
    };
    EXPECT_EQ(abre(false), std::make_pair(QStringLiteral("doi"), 3));
    EXPECT_EQ(abre(true), std::make_pair(QStringLiteral("dois"), 20));
}

TEST_F(ProviderResolver, EveryColumnModeFindsRowsByTheExactValuesRead) {
    RecordSet rs;
    openT(rs);
    Resolver resolver(db.connection());
    // A single transaction serves both saves.
    FbTransaction t(db.connection());
    // Row 1 holds NUMERIC(15,2), a double that no short text writes exactly, a date, a
    // CHAR padded by the database and nulls.
    setText(rs, "OBS", QStringLiteral("alterado"));
    // Row 2 gets a text change and a value changed to null, and row 3 is appended with only ID and
    // NOME set.
    rs.next();
    rs.edit();
    rs.fieldByName(QStringLiteral("OBS")).setText(QStringLiteral("também"));
    rs.fieldByName(QStringLiteral("VALOR")).clear();
    rs.post();
    rs.append();
    rs.fieldByName(QStringLiteral("ID")).setValue(3);
    rs.fieldByName(QStringLiteral("NOME")).setText(QStringLiteral("três"));
    rs.post();
    // save returns how many rows failed. The first error message is streamed only if a row failed.
    EXPECT_EQ(resolver.save(rs, t), 0)
        << (resolver.errors().empty() ? "" : resolver.errors()[0].message.toStdString());
    // A successful save leaves no pending change in the record set.
    EXPECT_EQ(rs.changeCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT OBS FROM T WHERE ID = 1")),
              QVariant(QStringLiteral("alterado")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT OBS FROM T WHERE ID = 2")),
              QVariant(QStringLiteral("também")));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT VALOR FROM T WHERE ID = 2")).isValid());
    // The insert wrote only the columns with a value: the default stands.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TIPO FROM T WHERE ID = 3")),
              QVariant(QStringLiteral("X")));

    // The row changed to null is found again by IS NULL; a deletion too.
    ASSERT_TRUE(rs.locate(QStringLiteral("ID"), {2}));
    setText(rs, "OBS", QStringLiteral("de novo"));
    rs.first();
    // The second save holds a modify of row 2, whose old VALOR is now null, and a delete of row 1.
    // Both must be found by their exact old values.
    rs.deleteRecord();
    EXPECT_EQ(resolver.save(rs, t), 0);
    // Three rows less the deleted row 1 leaves 2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM T")), QVariant(qlonglong(2)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT OBS FROM T WHERE ID = 2")),
              QVariant(QStringLiteral("de novo")));
}

TEST_F(ProviderResolver, AFailingRowLeavesEveryChangePendingUntilOneSaveStoresAll) {
    RecordSet rs;
    openT(rs);
    Resolver resolver(db.connection());
    std::vector<QString> updateErrors, reconciled;
    // onUpdateError and onReconcileError are each called once per failing row with the same
    // message.
    resolver.onUpdateError = [&](RecordSet&, const RowError& e) {
        updateErrors.push_back(e.message);
    };
    resolver.onReconcileError = [&](RecordSet&, const RowError& e) {
        reconciled.push_back(e.message);
    };
    FbTransaction t(db.connection());

    // -1 breaks CHECK (VALOR >= 0) on row 1, while row 2's change is valid.
    setText(rs, "VALOR", QStringLiteral("-1"));  // violates the CHECK
    rs.next();
    setText(rs, "NOME", QStringLiteral("DOIS"));
    // One row failed. Both changes stay pending, and row 2's valid change was not stored either: T
    // still reads 'dois'.
    EXPECT_EQ(resolver.save(rs, t), 1);
    EXPECT_EQ(rs.changeCount(), 2);
    ASSERT_EQ(updateErrors.size(), 1u);
    EXPECT_TRUE(updateErrors[0].contains(QStringLiteral("CHECK"), Qt::CaseInsensitive))
        << updateErrors[0].toStdString();
    EXPECT_EQ(reconciled, updateErrors);
    EXPECT_EQ(resolver.errors()[0].kind, UpdateKind::Modify);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM T WHERE ID = 2")),
              QVariant(QStringLiteral("dois")));

    rs.first();
    // Once row 1 is corrected, a single save writes both rows. 5 comes back as Decimal{500, 2}.
    setText(rs, "VALOR", QStringLiteral("5"));
    EXPECT_EQ(resolver.save(rs, t), 0);
    EXPECT_EQ(rs.changeCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALOR FROM T WHERE ID = 1")),
              QVariant::fromValue(Decimal{500, 2}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM T WHERE ID = 2")),
              QVariant(QStringLiteral("DOIS")));
}

TEST_F(ProviderResolver, ARowChangedByAnotherUserIsNotFound) {
    RecordSet rs;
    openT(rs);
    auto other = db.connect();
    // The second connection changes TAXA after the read. The default mode compares every column,
    // so row 1 no longer matches and nothing is updated.
    other->executeImmediate(QStringLiteral("UPDATE T SET TAXA = 2 WHERE ID = 1"));
    Resolver resolver(db.connection());
    FbTransaction t(db.connection());
    setText(rs, "NOME", QStringLiteral("UM"));
    EXPECT_EQ(resolver.save(rs, t), 1);
    EXPECT_EQ(resolver.errors()[0].message,
              QStringLiteral("Record not found or changed by another user"));
    EXPECT_EQ(rs.changeCount(), 1);

    // Found by the key alone the same change goes through.
    resolver.updateMode = UpdateMode::WhereKeyOnly;
    EXPECT_EQ(resolver.save(rs, t), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM T WHERE ID = 1")),
              QVariant(QStringLiteral("UM")));

    // By key and changed columns: a change of another column does not matter, one of the
    // same column does.
    resolver.updateMode = UpdateMode::WhereChanged;
    resolver.quoteNames = true;
    rs.next();
    setText(rs, "NOME", QStringLiteral("DOIS"));
    // WhereChanged compares the key and the old values of the changed columns. COD was not changed
    // here, so the other user's change to it does not stop the update.
    other->executeImmediate(QStringLiteral("UPDATE T SET COD = 'ZZ' WHERE ID = 2"));
    EXPECT_EQ(resolver.save(rs, t), 0);
    setText(rs, "NOME", QStringLiteral("Dois"));
    // The old NOME is now 'DOIS' from the save above. The other user's 'outro' no longer matches
    // it, so the row is not found.
    other->executeImmediate(QStringLiteral("UPDATE T SET NOME = 'outro' WHERE ID = 2"));
    EXPECT_EQ(resolver.save(rs, t), 1);
    EXPECT_EQ(resolver.errors()[0].message,
              QStringLiteral("Record not found or changed by another user"));
}

TEST_F(ProviderResolver, TwoMatchingRowsFailAndStayUnchanged) {
    // The two identical rows (1, 'a') both match a WHERE clause on all columns, so the first row's
    // update hits two records.
    db.exec(QStringLiteral("INSERT INTO SEMCHAVE VALUES (1, 'a')"));
    db.exec(QStringLiteral("INSERT INTO SEMCHAVE VALUES (1, 'a')"));
    db.exec(QStringLiteral("INSERT INTO SEMCHAVE VALUES (2, 'b')"));
    RecordSet rs;
    Provider(db.connection()).open(rs, QStringLiteral("SELECT * FROM SEMCHAVE ORDER BY A"));
    Resolver resolver(db.connection());
    FbTransaction t(db.connection());
    setText(rs, "B", QStringLiteral("x"));
    rs.last();
    setText(rs, "B", QStringLiteral("y"));
    // Applied and committed as the import does: the failing row is undone, the other stands.
    EXPECT_EQ(resolver.apply(rs, t), 1);
    EXPECT_EQ(resolver.errors()[0].message, QStringLiteral("Update affected more than 1 record."));
    t.commit();
    resolver.merge(rs);
    EXPECT_EQ(rs.changeCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SEMCHAVE WHERE B = 'a'")),
              QVariant(qlonglong(2)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT B FROM SEMCHAVE WHERE A = 2")),
              QVariant(QStringLiteral("y")));

    // Without a key, the key modes cannot find a row.
    resolver.updateMode = UpdateMode::WhereKeyOnly;
    // SEMCHAVE has no key, so WhereKeyOnly cannot build a WHERE clause for the pending row.
    EXPECT_EQ(resolver.save(rs, t), 1);
    EXPECT_EQ(resolver.errors()[0].message,
              QStringLiteral("Unable to find record.  No key specified"));
}

TEST_F(ProviderResolver, RefreshRecordReadsTheRowAgain) {
    RecordSet rs;
    openT(rs);
    rs.next();
    Provider provider(db.connection());
    auto other = db.connect();
    other->executeImmediate(QStringLiteral("UPDATE T SET NOME = 'novo', VALOR = 7 WHERE ID = 2"));
    // refreshRecord reads the current row again. The new values become both the current values and
    // the old values, so no change is left pending. VALOR 7 comes back as Decimal{700, 2}.
    provider.refreshRecord(rs);
    EXPECT_EQ(rs.fieldByName(QStringLiteral("NOME")).text(), QStringLiteral("novo"));
    EXPECT_EQ(rs.fieldByName(QStringLiteral("VALOR")).oldValue(),
              QVariant::fromValue(Decimal{700, 2}));
    EXPECT_EQ(rs.changeCount(), 0);
    // The refreshed values are the ones the next save compares with.
    Resolver resolver(db.connection());
    FbTransaction t(db.connection());
    setText(rs, "NOME", QStringLiteral("NOVO"));
    // The save compares against the refreshed values, so it succeeds under the default mode that
    // compares every column.
    EXPECT_EQ(resolver.save(rs, t), 0);

    other->executeImmediate(QStringLiteral("DELETE FROM T WHERE ID = 2"));
    try {
        // Once the row is gone, refreshRecord throws instead of leaving the old values in place.
        provider.refreshRecord(rs);
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Record/Key deleted"));
    }
}

TEST_F(ProviderResolver, JoinedAndComputedColumnsAreNeitherWrittenNorCompared) {
    db.exec(QStringLiteral("INSERT INTO SEMCHAVE VALUES (1, 'a')"));
    RecordSet rs;
    Provider(db.connection())
        .open(rs, QStringLiteral("SELECT T.ID, T.NOME, S.B, T.VALOR * 2 AS DOBRO FROM T "
                                 "LEFT JOIN SEMCHAVE S ON S.A = T.ID ORDER BY T.ID"));
    // The update target is T, although column B comes from SEMCHAVE.
    EXPECT_EQ(originTableOf(rs), QStringLiteral("T"));
    // The joined row changes meanwhile: it is not compared, and a change to it is not sent.
    db.exec(QStringLiteral("UPDATE SEMCHAVE SET B = 'z'"));
    rs.edit();
    rs.fieldByName(QStringLiteral("NOME")).setText(QStringLiteral("Um"));
    rs.fieldByName(QStringLiteral("B")).setText(QStringLiteral("q"));
    // DOBRO is computed, so its new value has no column to write to.
    rs.fieldByName(QStringLiteral("DOBRO")).setValue(1);
    rs.post();
    Resolver resolver(db.connection());
    resolver.quoteNames = true;
    FbTransaction t(db.connection());
    // The save succeeds. Only NOME reaches T, and SEMCHAVE keeps the 'z' written by the other
    // statement.
    EXPECT_EQ(resolver.save(rs, t), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM T WHERE ID = 1")),
              QVariant(QStringLiteral("Um")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT B FROM SEMCHAVE")), QVariant(QStringLiteral("z")));
}
