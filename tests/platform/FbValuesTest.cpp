// Values through the access layer against a real embedded database: every type of
// platform/Value.h both ways, Windows-1252 text, CHAR trimming, column descriptions.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include "platform/Exceptions.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Value.h"
#include "support/TempDatabase.h"

using plat::Decimal;
using plat::FbKind;
using plat::FbStatement;
using testsupport::TempDatabase;

namespace {

// Each test gets its own empty temporary database, and SetUp gives it a table T with one column
// for each type checked below.
class FbValues : public ::testing::Test {
protected:
    void SetUp() override {
        db.exec(QStringLiteral(
            "CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S SMALLINT, B BIGINT, "
            "M NUMERIC(15,2), Q NUMERIC(18,4), F DOUBLE PRECISION, D DATE, TS TIMESTAMP, "
            "TM TIME, C CHAR(10), V VARCHAR(60), X BLOB SUB_TYPE TEXT, "
            "Y BLOB SUB_TYPE BINARY, L BOOLEAN)"));
    }
    // Members are built before SetUp runs, so the database is open when SetUp creates T.
    TempDatabase db{TempDatabase::Schema::Empty};
};

// Fourteen placeholders in column order, so each value list passed with kInsert must hold exactly
// 14 values.
const QString kInsert = QStringLiteral(
    "INSERT INTO T (ID, S, B, M, Q, F, D, TS, TM, C, V, X, Y, L) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

}  // namespace

TEST_F(FbValues, EveryTypeRoundTripsAsValueHSays) {
    // 40004 characters with an accented tail, stored in the text blob X, so the code page is
    // checked in blobs as well.
    const QString longText = QString(40000, QLatin1Char('a')) + QStringLiteral("ação");
    // A zero byte and bytes above 0x7f, which the binary blob Y must keep unchanged; the explicit
    // length 4 keeps the leading zero from ending the array.
    const QByteArray bytes("\x00\x01\xff\x80", 4);
    // A leap day with 250 milliseconds, so the timestamp must keep the date and the fraction to
    // the millisecond.
    const QDateTime ts(QDate(2020, 2, 29), QTime(13, 45, 7, 250));
    // Decimal{-1250, 2} is -12.50 as a value and a scale; Decimal{12345, 4} reads back as "1.2345"
    // below.
    db.exec(kInsert, {1, 7, Q_INT64_C(9000000000), QVariant::fromValue(Decimal{-1250, 2}),
                      QVariant::fromValue(Decimal{12345, 4}), 2.5, QDate(1858, 11, 17), ts,
                      QTime(23, 59, 59), QStringLiteral("ab"), QStringLiteral("ÁÉÍÓÚ"), longText,
                      bytes, true});
    FbStatement st(db.connection());
    st.execute(QStringLiteral("SELECT S, B, M, Q, F, D, TS, TM, C, V, X, Y, L FROM T"));
    ASSERT_TRUE(st.next());
    // SMALLINT reads back as qlonglong, not as a narrower type.
    EXPECT_EQ(st.value(0), QVariant(qlonglong(7)));
    EXPECT_EQ(st.value(1).typeId(), QMetaType::LongLong);
    EXPECT_EQ(st.value(1).toLongLong(), Q_INT64_C(9000000000));
    EXPECT_EQ(st.value(2).value<Decimal>(), (Decimal{-1250, 2}));
    // The scale comes back as 2 from NUMERIC(15,2), not a scale reduced to fit the value.
    EXPECT_EQ(st.value(2).value<Decimal>().scale, 2);
    EXPECT_EQ(st.value(3).value<Decimal>().toPlainString(), QStringLiteral("1.2345"));
    EXPECT_EQ(st.value(4), QVariant(2.5));
    EXPECT_EQ(st.value(5), QVariant(QDate(1858, 11, 17)));
    EXPECT_EQ(st.value(6).toDateTime(), ts);
    EXPECT_EQ(st.value(7), QVariant(QTime(23, 59, 59)));
    EXPECT_EQ(st.value(8), QVariant(QStringLiteral("ab")));  // trimmed, as the connection trims
    EXPECT_EQ(st.value(9), QVariant(QStringLiteral("ÁÉÍÓÚ")));
    EXPECT_EQ(st.value(10).toString(), longText);
    EXPECT_EQ(st.value(11).toByteArray(), bytes);
    EXPECT_EQ(st.value(12), QVariant(true));
    // Only one row was inserted.
    EXPECT_FALSE(st.next());
}

TEST_F(FbValues, NullsBothWays) {
    // Each empty QVariant binds as null, for all 13 columns other than ID.
    db.exec(kInsert, {1, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
    FbStatement st(db.connection());
    st.execute(QStringLiteral("SELECT S, M, D, C, X, L FROM T WHERE S IS NULL AND C IS NULL"));
    ASSERT_TRUE(st.next());
    // Both checks must hold for each of the six selected columns: isNull, and a value that is an
    // invalid QVariant.
    for (int i = 0; i < st.columnCount(); ++i) {
        EXPECT_TRUE(st.isNull(i)) << i;
        EXPECT_FALSE(st.value(i).isValid()) << i;
    }
}

TEST_F(FbValues, DatesThatAreNoneGoAsNullAndOverlongTextIsRefused) {
    // An empty date edit's value (an invalid QDate) is no day: null, not a day computed
    // from nothing.
    db.exec(QStringLiteral("INSERT INTO T (ID, D, TS, TM) VALUES (1, ?, ?, ?)"),
            {QDate(), QDateTime(), QTime()});
    // All three invalid values went in as NULL, so exactly one row matches.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM T WHERE D IS NULL AND TS IS NULL "
                                       "AND TM IS NULL")),
              QVariant(qlonglong(1)));
    // A text whose length does not fit the message's 16 bits would arrive cut (65536 bytes
    // as the empty text): refused before it is sent.
    db.exec(QStringLiteral("INSERT INTO T (ID, V) VALUES (2, '')"));
    // Row 2 has the empty V, so a parameter cut to the empty text would match it; a throw shows it
    // was refused instead.
    FbStatement st(db.connection());
    EXPECT_THROW(st.execute(QStringLiteral("SELECT ID FROM T WHERE V = ?"),
                            {QString(65536, QLatin1Char('a'))}),
                 plat::SqlError);
    // A byte array over 65535 bytes is refused the same way as text.
    EXPECT_THROW(st.execute(QStringLiteral("SELECT ID FROM T WHERE V = ?"),
                            {QByteArray(70000, 'a')}),
                 plat::SqlError);
}

TEST_F(FbValues, AccentedTextRoundTripsThroughWin1252) {
    // Each text fits Windows-1252 in one byte per character, including '€' and '—'.
    const QStringList texts = {QStringLiteral("ação"), QStringLiteral("ÁÉÍÓÚ"), QStringLiteral("ç"),
                               QStringLiteral("€"), QStringLiteral("—")};
    // The same text goes into both VARCHAR V and CHAR(10) C; C's padding is trimmed on read by
    // this connection.
    for (int i = 0; i < texts.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO T (ID, V, C) VALUES (?, ?, ?)"),
                {i, texts[i], texts[i]});
    // Also written into the statement text itself.
    db.exec(QStringLiteral("INSERT INTO T (ID, V) VALUES (99, 'ação € —')"));
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT V FROM T WHERE ID = ?"), {i}), texts[i]);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT C FROM T WHERE ID = ?"), {i}), texts[i]);
        // One byte per character in the database: the code page, not UTF-8.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT OCTET_LENGTH(V) FROM T WHERE ID = ?"), {i}),
                  QVariant(qlonglong(texts[i].size())));
        // A parameter matches the stored text.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT ID FROM T WHERE V = ?"), {texts[i]}),
                  QVariant(qlonglong(i)));
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT V FROM T WHERE ID = 99")),
              QStringLiteral("ação € —"));
    // A character outside the code page arrives as '?'.
    db.exec(QStringLiteral("INSERT INTO T (ID, V) VALUES (100, ?)"), {QStringLiteral("a☃b")});
    // The snowman has no Windows-1252 byte, so only that character is replaced.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT V FROM T WHERE ID = 100")), QStringLiteral("a?b"));
}

TEST_F(FbValues, CharIsTrimmedOnlyWhereTheConnectionTrims) {
    // The value has a leading and a trailing blank.
    db.exec(QStringLiteral("INSERT INTO T (ID, C) VALUES (1, ' x ')"));
    auto params = db.params();
    // A copy of the test database's parameters with trimming off opens a second connection to the
    // same database.
    params.trimChar = false;
    plat::FbConnection untrimmed(params);
    untrimmed.open();
    FbStatement st(untrimmed);
    st.execute(QStringLiteral("SELECT C FROM T"));
    ASSERT_TRUE(st.next());
    // CHAR(10) comes back padded to ten characters: " x" and eight blanks.
    EXPECT_EQ(st.value(0).toString(), QStringLiteral(" x        "));
    // The trimming connection removes only trailing blanks, so the leading blank stays.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT C FROM T")), QStringLiteral(" x"));
}

TEST_F(FbValues, ParametersConvertToTheColumnsType) {
    // Text into numbers and dates, integers into NUMERIC, a Decimal into INTEGER.
    db.exec(QStringLiteral("INSERT INTO T (ID, M, D, S) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("5"), 3, QStringLiteral("2021-03-04"),
             QVariant::fromValue(Decimal{20, 1})});
    FbStatement st(db.connection());
    st.execute(QStringLiteral("SELECT ID, M, D, S FROM T"));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.value(0), QVariant(qlonglong(5)));
    EXPECT_EQ(st.value(1).value<Decimal>(), (Decimal{300, 2}));
    EXPECT_EQ(st.value(2), QVariant(QDate(2021, 3, 4)));
    EXPECT_EQ(st.value(3), QVariant(qlonglong(2)));
}

TEST_F(FbValues, ColumnsInServerOrderWithAliasesTypesAndDuplicates) {
    FbStatement st(db.connection());
    // prepare alone describes the columns; T has no rows and none are fetched.
    st.prepare(QStringLiteral(
        "SELECT T.ID, T.M AS VALOR, T.C, T.V, T.ID, T.X, T.D, 1 + 1 AS DOIS FROM T"));
    const auto& c = st.columns();
    ASSERT_EQ(st.columnCount(), 8);
    // A plain column's alias is its own name.
    EXPECT_EQ(c[0].alias, QStringLiteral("ID"));
    EXPECT_EQ(c[0].relation, QStringLiteral("T"));
    EXPECT_EQ(c[0].kind, FbKind::Integer);
    // nullable is false because ID is declared NOT NULL.
    EXPECT_FALSE(c[0].nullable);
    EXPECT_EQ(c[1].name, QStringLiteral("M"));
    EXPECT_EQ(c[1].alias, QStringLiteral("VALOR"));
    EXPECT_EQ(c[1].kind, FbKind::Decimal);
    EXPECT_EQ(c[1].scale, 2);
    EXPECT_EQ(c[2].kind, FbKind::Char);
    // size is the declared length: 10 here and 60 for V.
    EXPECT_EQ(c[2].size, 10);
    EXPECT_EQ(c[3].kind, FbKind::VarChar);
    EXPECT_EQ(c[3].size, 60);
    EXPECT_EQ(c[4].alias, QStringLiteral("ID"));  // duplicates kept
    EXPECT_EQ(c[5].kind, FbKind::Text);
    EXPECT_EQ(c[6].kind, FbKind::Date);
    EXPECT_EQ(c[7].alias, QStringLiteral("DOIS"));
    // A computed expression has no relation, only its alias.
    EXPECT_TRUE(c[7].relation.isEmpty());
    // columnIndex ignores case and returns the first match, so "id" gives 0, not 4; a name that is
    // absent gives -1.
    EXPECT_EQ(st.columnIndex(QStringLiteral("valor")), 1);
    EXPECT_EQ(st.columnIndex(QStringLiteral("id")), 0);
    EXPECT_EQ(st.columnIndex(QStringLiteral("NADA")), -1);
}
