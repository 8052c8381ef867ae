/*
 * Tests filtering and ordering on a five-row record set named CdsGeral. Filter expressions and a
 * filter predicate choose which rows the cursor visits, index field lists and named index
 * definitions order them, and findKey and locate search them. order() walks from first to eof and
 * joins the CODIGO texts, so each expected string reads the visible rows in cursor order.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "platform/Exceptions.h"
#include "platform/RecordSet.h"
#include "platform/Value.h"
#include "support/ErrorText.h"

using namespace plat;
using testsupport::errorOf;

namespace {

// EMPRESA, CODIGO (text), VALOR, DATA.
void fill(RecordSet& rs) {
    rs.setName(QStringLiteral("CdsGeral"));
    rs.setFieldDefs({FieldDef::ofType(QStringLiteral("EMPRESA"), FieldType::Integer),
                     FieldDef::string(QStringLiteral("CODIGO"), 10),
                     FieldDef::fixed(QStringLiteral("VALOR"), 15, 2),
                     FieldDef::ofType(QStringLiteral("DATA"), FieldType::Date)});
    rs.createDataSet();
    struct R {
        int emp;
        const char* cod;
        qint64 cents;
        int day;
    };
    // Rows are listed in load order: EMPRESA, CODIGO, VALOR in cents at scale 2, and DATA as a day
    // of the same month. Day 0 stores a null date, so row "a" has no date.
    const R rows[] = {
        {1, "b", 1050, 3}, {2, "A", 200, 1}, {3, "c", -5, 2}, {1, "a", 1050, 0}, {7, "B", 0, 5}};
    for (const R& r : rows)
        rs.loadRow({qlonglong(r.emp), QString::fromLatin1(r.cod),
                    QVariant::fromValue(Decimal{r.cents, 2}),
                    r.day ? QVariant(QDate(2020, 1, r.day)) : QVariant()});
}

QString order(RecordSet& rs) {
    QString out;
    for (rs.first(); !rs.eof(); rs.next()) out += rs.field(1).text();
    return out;
}

}  // namespace

TEST(RecordSetFilter, ExpressionsSelectRows) {
    RecordSet rs;
    fill(rs);
    struct Case {
        const char* expr;
        const char* rows;
    };
    // Worked case: "VALOR >= 2 AND NOT (EMPRESA = 2)" keeps b and a (10.50, company 1) and drops A
    // (company 2), c (-0.05) and B (0.00). The comparison with 'b' is case-sensitive, so B passes
    // <> 'b'.
    const Case cases[] = {
        {"EMPRESA IN (7) ", "B"},
        {"EMPRESA IN (1, 2, 3) ", "bAca"},
        {"EMPRESA IN (0) ", ""},
        {"CODIGO = 'a' OR CODIGO = 'A'", "Aa"},
        {"VALOR >= 2 AND NOT (EMPRESA = 2)", "ba"},
        {"VALOR < 0", "c"},
        {"DATA IS NULL", "a"},
        {"DATA IS NOT NULL AND DATA > '02/01/2020'", "bB"},
        {"DATA = NULL", "a"},
        {"[CODIGO] <> 'b'", "Aca B"},
    };
    for (const Case& c : cases) {
        rs.setFilter(QString::fromLatin1(c.expr));
        rs.setFiltered(true);
        // Spaces in the expected strings are only for reading and are removed before comparing.
        EXPECT_EQ(order(rs), QString::fromLatin1(c.rows).remove(QLatin1Char(' '))) << c.expr;
    }
    rs.setFiltered(false);
    EXPECT_EQ(rs.recordCount(), 5);

    // An unknown field name is reported with the record set's name as a prefix; parse and type
    // errors are not.
    EXPECT_EQ(errorOf([&] { rs.setFilter(QStringLiteral("EMPRESAX IN (1)")); }),
              QStringLiteral("CdsGeral: Field 'EMPRESAX' not found"));
    EXPECT_EQ(errorOf([&] { rs.setFilter(QStringLiteral("EMPRESA IN (1")); }),
              QStringLiteral("')' expected but end of expression found"));
    EXPECT_EQ(errorOf([&] { rs.setFilter(QStringLiteral("EMPRESA = 'x'")); }),
              QStringLiteral("Type mismatch in expression"));
}

TEST(RecordSetFilter, PredicateAndPostedRowsFollowTheFilter) {
    RecordSet rs;
    fill(rs);
    rs.setFilterPredicate([](const RecordSet::Row& r) { return r.cur[0].toLongLong() == 1; });
    rs.setFiltered(true);
    EXPECT_EQ(order(rs), QStringLiteral("ba"));
    // A row edited out of the filter leaves the visible rows; an appended one that does not
    // match is kept but not shown.
    rs.first();
    rs.edit();
    rs.field(0).setValue(9);
    rs.post();
    // Once b's company becomes 9 it leaves the filter. The appended company-5 row is stored but
    // hidden, so recordCount gives 1, and unfiltered it appears last.
    EXPECT_EQ(order(rs), QStringLiteral("a"));
    rs.append();
    rs.field(0).setValue(5);
    rs.field(1).setText(QStringLiteral("z"));
    rs.post();
    EXPECT_EQ(rs.recordCount(), 1);
    rs.setFiltered(false);
    EXPECT_EQ(order(rs), QStringLiteral("bAcaBz"));
}

TEST(RecordSetIndex, OrdersRowsAndKeepsAppendOrderForEqualKeys) {
    RecordSet rs;
    fill(rs);
    rs.setIndexFieldNames(QStringLiteral("VALOR;EMPRESA"));
    // VALOR ascending gives c -0.05, B 0, A 2.00; b and a then tie at 10.50 with company 1 and
    // keep their load order.
    EXPECT_EQ(order(rs), QStringLiteral("cBAba"));
    rs.addIndexDef({QStringLiteral("PorCodigo"), QStringLiteral("CODIGO"), ixCaseInsensitive});
    rs.addIndexDef({QStringLiteral("PorValorDesc"), QStringLiteral("VALOR"), ixDescending});
    // Index names are found regardless of case; the case-insensitive index keeps load order among
    // equal keys, so A comes before a and b before B.
    rs.setIndexName(QStringLiteral("porcodigo"));
    EXPECT_EQ(order(rs), QStringLiteral("AabBc"));
    rs.setIndexName(QStringLiteral("PorValorDesc"));
    EXPECT_EQ(order(rs), QStringLiteral("baABc"));
    EXPECT_EQ(errorOf([&] { rs.setIndexName(QStringLiteral("Nenhum")); }),
              QStringLiteral("Index 'Nenhum' not found"));

    // Appended and edited rows take their place in the index.
    rs.setIndexFieldNames(QStringLiteral("CODIGO"));
    rs.append();
    rs.field(1).setText(QStringLiteral("B"));
    rs.post();
    // CODIGO compares by code unit, upper case first: A, B, then the new B after the old one, so
    // it lands at record 3. Renaming A to d then moves it to record 6.
    EXPECT_EQ(rs.recNo(), 3);
    rs.first();
    rs.edit();
    rs.field(1).setText(QStringLiteral("d"));
    rs.post();
    EXPECT_EQ(rs.recNo(), 6);
    EXPECT_EQ(order(rs), QStringLiteral("BBabcd"));
    rs.setIndexFieldNames(QString());
    // With no index the rows return to storage order, with the appended row last.
    EXPECT_EQ(order(rs), QStringLiteral("bdcaBB"));
}

TEST(RecordSetIndex, FindKeyLocateAndKeyViolation) {
    RecordSet rs;
    fill(rs);
    EXPECT_EQ(errorOf([&] { rs.findKey({1}); }), QStringLiteral("No index currently active"));
    rs.setIndexFieldNames(QStringLiteral("EMPRESA;CODIGO"));
    // Key values are converted to the field's type, so "0001" finds company 1. A single value
    // searches only the first index field, and a failed findKey leaves the cursor where it was.
    EXPECT_TRUE(rs.findKey({QStringLiteral("0001"), QStringLiteral("b")}));
    EXPECT_EQ(rs.field(1).text(), QStringLiteral("b"));
    EXPECT_TRUE(rs.findKey({3}));
    EXPECT_EQ(rs.field(1).text(), QStringLiteral("c"));
    EXPECT_FALSE(rs.findKey({4}));
    EXPECT_EQ(rs.field(1).text(), QStringLiteral("c"));

    EXPECT_TRUE(rs.locate(QStringLiteral("CODIGO"), {QStringLiteral("B")}));
    EXPECT_EQ(rs.field(0).asInteger(), 7);
    EXPECT_TRUE(
        rs.locate(QStringLiteral("VALOR;CODIGO"), {10.5, QStringLiteral("A")}, loCaseInsensitive));
    EXPECT_EQ(rs.field(0).asInteger(), 1);
    EXPECT_FALSE(rs.locate(QStringLiteral("CODIGO"), {QStringLiteral("bb")}));
    EXPECT_TRUE(rs.locate(QStringLiteral("DATA"), {QVariant()}));
    EXPECT_EQ(rs.field(1).text(), QStringLiteral("a"));

    rs.addIndexDef({QStringLiteral("PK"), QStringLiteral("EMPRESA;CODIGO"), ixPrimary});
    rs.append();
    rs.field(0).setValue(2);
    rs.field(1).setText(QStringLiteral("A"));
    // The primary index rejects a second (2, "A"), while (2, "a") differs by case and posts.
    EXPECT_EQ(errorOf([&] { rs.post(); }), QStringLiteral("Key violation"));
    rs.field(1).setText(QStringLiteral("a"));
    rs.post();
    // Editing a row without changing its key is no violation.
    rs.edit();
    rs.field(2).setValue(1);
    rs.post();
    EXPECT_EQ(rs.recordCount(), 6);
}
