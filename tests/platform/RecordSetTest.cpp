/*
 * Tests the record set's field conversions, error texts, cursor editing, change log, events, value
 * storage and streaming modes. defineLayout builds a four-field layout: a required integer code, a
 * five-character name, a fixed amount with two decimals and a date. addRow appends and posts one
 * record, and codes walks from first to eof collecting codes. The streaming tests show a post sink
 * that receives posted records without keeping them, and a forward-only mode that pulls rows from
 * a callback through the filter.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <limits>

#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/RecordSet.h"
#include "platform/Value.h"
#include "support/ErrorText.h"

using namespace plat;
using testsupport::errorOf;

namespace {

// A layout-like record set: code, name, amount, date.
void defineLayout(RecordSet& rs) {
    FieldDef code = FieldDef::ofType(QStringLiteral("CODIGO"), FieldType::Integer);
    code.required = true;
    FieldDef name = FieldDef::string(QStringLiteral("NOME"), 5);
    name.displayLabel = QStringLiteral("Nome");
    rs.setFieldDefs({code, name, FieldDef::fixed(QStringLiteral("VALOR"), 15, 2),
                     FieldDef::ofType(QStringLiteral("DATA"), FieldType::Date)});
    rs.createDataSet();
}

void addRow(RecordSet& rs, int code, const QString& name) {
    rs.append();
    rs.field(0).setValue(code);
    rs.field(1).setText(name);
    rs.post();
}

std::vector<qlonglong> codes(RecordSet& rs) {
    std::vector<qlonglong> out;
    for (rs.first(); !rs.eof(); rs.next()) out.push_back(rs.field(0).asInteger());
    return out;
}

}  // namespace

TEST(RecordSetFields, TextIsConvertedByTheFieldType) {
    // The separators set here make the comma the decimal mark for the texts below.
    ScopedSeparators sep(QLatin1Char(','), QLatin1Char('.'));
    RecordSet rs(QStringLiteral("Layout"));
    defineLayout(rs);
    rs.append();
    struct Case {
        int field;
        const char* text;
        QVariant expected;
    };
    // Worked cases: "0014" and " -7 " parse, with the spaces trimmed. An empty text makes an
    // integer, amount or date null, but gives the string field a valid empty text. The name is cut
    // to its size of 5 ("Ação "), and "-0,005" rounds to -0,01 at two decimals.
    const Case cases[] = {
        {0, "0014", QVariant(qlonglong(14))},
        {0, " -7 ", QVariant(qlonglong(-7))},
        {0, "", QVariant()},
        {1, "Ação completa", QVariant(QStringLiteral("Ação "))},
        {1, "", QVariant(QString())},
        {2, "12,5", QVariant::fromValue(Decimal{1250, 2})},
        {2, "-0,005", QVariant::fromValue(Decimal{-1, 2})},
        {2, "", QVariant()},
        {3, "31/01/2020", QVariant(QDate(2020, 1, 31))},
        {3, "", QVariant()},
    };
    for (const Case& c : cases) {
        rs.field(c.field).setText(QString::fromUtf8(c.text));
        EXPECT_EQ(rs.field(c.field).value(), c.expected) << c.text;
    }
    // Reading the text back gives "1234,5", with no grouping and no padding to two decimals.
    rs.field(2).setText(QStringLiteral("1234,5"));
    EXPECT_EQ(rs.field(2).text(), QStringLiteral("1234,5"));
}

TEST(RecordSetFields, BadInputRaisesThePlatformTexts) {
    ScopedSeparators sep(QLatin1Char(','), QLatin1Char('.'));
    RecordSet rs(QStringLiteral("QrAux"));
    defineLayout(rs);
    // Lookup by name ignores case, and a missing name is reported with the record set's name in
    // front.
    EXPECT_EQ(errorOf([&] { rs.fieldByName(QStringLiteral("NOMEX")); }),
              QStringLiteral("QrAux: Field 'NOMEX' not found"));
    EXPECT_EQ(&rs.fieldByName(QStringLiteral("nome")), &rs.field(1));
    EXPECT_EQ(errorOf([&] { rs.field(1).setText(QStringLiteral("a")); }),
              QStringLiteral("Dataset not in edit or insert mode"));
    rs.append();
    EXPECT_EQ(errorOf([&] { rs.field(0).setText(QStringLiteral("x")); }),
              QStringLiteral("'x' is not a valid integer value"));
    // 3000000000 is refused as an integer value even though it fits in a 64-bit number.
    EXPECT_EQ(errorOf([&] { rs.field(0).setText(QStringLiteral("3000000000")); }),
              QStringLiteral("'3000000000' is not a valid integer value"));
    EXPECT_EQ(errorOf([&] { rs.field(2).setText(QStringLiteral("abc")); }),
              QStringLiteral("'abc' is not a valid floating point value"));
    // The user's decimal separator only: with "," a point is not a number.
    EXPECT_EQ(errorOf([&] { rs.field(2).setText(QStringLiteral("1.5")); }),
              QStringLiteral("'1.5' is not a valid floating point value"));
    EXPECT_THROW(rs.field(3).setText(QStringLiteral("31/02/2020")), EConvertError);
    // Numbers beyond what the fixed field can hold at its scale are refused, not wrapped.
    rs.field(2).setValue(QVariant::fromValue(Decimal{150, 2}));
    EXPECT_EQ(errorOf([&] { rs.field(2).setValue(qlonglong(1) << 62); }),
              QStringLiteral("'4611686018427387904' is not a valid floating point value"));
    for (double bad : {1e300, -1e19, std::nan("")})
        EXPECT_THROW(rs.field(2).setValue(bad), EDatabaseError) << bad;
    EXPECT_EQ(rs.field(2).value(), QVariant::fromValue(Decimal{150, 2}));
    // A required field left empty stops the post; the record stays in insert state.
    EXPECT_EQ(errorOf([&] { rs.post(); }), QStringLiteral("Field 'CODIGO' must have a value"));
    EXPECT_EQ(rs.state(), DataSetState::Insert);
    rs.cancel();
    rs.close();
    EXPECT_EQ(errorOf([&] { rs.append(); }),
              QStringLiteral("Cannot perform this operation on a closed dataset"));
    rs.createDataSet();
    // After close, createDataSet opens an empty set, where delete has no record to act on.
    EXPECT_EQ(errorOf([&] { rs.deleteRecord(); }),
              QStringLiteral("Cannot perform this operation on an empty dataset"));
}

TEST(RecordSetFields, RequiredAndReadOnlyUseTheDisplayName) {
    RecordSet rs;
    FieldDef name = FieldDef::string(QStringLiteral("NOME"), 10);
    name.displayLabel = QStringLiteral("Nome");
    name.required = true;
    FieldDef fixed = FieldDef::string(QStringLiteral("FIXO"), 10);
    fixed.readOnly = true;
    rs.setFieldDefs({name, fixed});
    rs.createDataSet();
    rs.append();
    rs.field(0).setText(QString());  // an empty text is no value
    // The required error names the field by its display label "Nome"; FIXO has no label, so its
    // read-only error uses the name.
    EXPECT_EQ(errorOf([&] { rs.post(); }), QStringLiteral("Field 'Nome' must have a value"));
    EXPECT_EQ(errorOf([&] { rs.field(1).setText(QStringLiteral("x")); }),
              QStringLiteral("Field 'FIXO' cannot be modified"));
}

TEST(RecordSetCursor, AppendInsertEditDeleteAndCancel) {
    RecordSet rs;
    defineLayout(rs);
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recNo(), 0);
    // Each append lands at the end and leaves the cursor on it, so after three rows recNo is 3.
    for (int i = 1; i <= 3; ++i) addRow(rs, i * 10, QStringLiteral("n%1").arg(i));
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.recNo(), 3);
    EXPECT_EQ(codes(rs), (std::vector<qlonglong>{10, 20, 30}));

    rs.setRecNo(2);
    // insert puts the new row before the current record: 15 goes ahead of 20 and takes record
    // number 2.
    rs.insert();
    rs.field(0).setValue(15);
    rs.post();
    EXPECT_EQ(rs.recNo(), 2);
    EXPECT_EQ(codes(rs), (std::vector<qlonglong>{10, 15, 20, 30}));

    // A cancelled edit keeps the row; a cancelled append adds nothing.
    rs.setRecNo(1);
    rs.edit();
    rs.field(0).setValue(99);
    EXPECT_EQ(rs.field(0).asInteger(), 99);
    rs.cancel();
    EXPECT_EQ(rs.field(0).asInteger(), 10);
    rs.append();
    rs.field(0).setValue(77);
    rs.cancel();
    EXPECT_EQ(rs.recordCount(), 4);

    // Moving the cursor posts a modified record and drops an untouched one.
    rs.append();
    rs.first();
    EXPECT_EQ(rs.recordCount(), 4);
    rs.append();
    rs.field(0).setValue(40);
    // Only setValue makes this second append worth keeping; the first, left untouched, was dropped
    // when first() moved.
    rs.first();
    EXPECT_EQ(rs.recordCount(), 5);

    rs.setRecNo(2);
    // Deleting 15 leaves the cursor on the row that followed it, 20.
    rs.deleteRecord();
    EXPECT_EQ(rs.field(0).asInteger(), 20);
    EXPECT_EQ(codes(rs), (std::vector<qlonglong>{10, 20, 30, 40}));
    rs.last();
    // last() sets eof at once while on the final row, unlike codes(), which reaches 40 by next()
    // and still reads it. A further next keeps recNo at 4.
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.field(0).asInteger(), 40);
    rs.next();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recNo(), 4);

    // Edit on an empty record set appends.
    rs.emptyDataSet();
    EXPECT_TRUE(rs.isEmpty());
    rs.edit();
    EXPECT_EQ(rs.state(), DataSetState::Insert);
}

TEST(RecordSetChangeLog, KeepsValuesAsReadUntilMergedOrCancelled) {
    RecordSet rs;
    defineLayout(rs);
    // Loaded rows count as read from the source, so they start with no changes.
    rs.loadRow({qlonglong(1), QStringLiteral("um")});
    rs.loadRow({qlonglong(2), QStringLiteral("dois")});
    rs.loadRow({qlonglong(3), QStringLiteral("tres")});
    EXPECT_EQ(rs.changeCount(), 0);

    rs.first();
    rs.edit();
    rs.field(1).setText(QStringLiteral("UM"));
    rs.post();
    // A posted edit keeps the loaded value as oldValue; each edit, delete and insert counts once
    // in changeCount.
    EXPECT_EQ(rs.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(rs.field(1).oldValue(), QVariant(QStringLiteral("um")));
    EXPECT_EQ(rs.field(1).text(), QStringLiteral("UM"));
    rs.next();
    rs.deleteRecord();
    addRow(rs, 4, QStringLiteral("q"));
    EXPECT_EQ(rs.updateStatus(), UpdateStatus::Inserted);
    EXPECT_EQ(rs.changeCount(), 3);

    // cancelUpdates undoes all three: the deleted row returns, the inserted one goes and "UM"
    // reverts to "um".
    rs.cancelUpdates();
    EXPECT_EQ(rs.changeCount(), 0);
    EXPECT_EQ(codes(rs), (std::vector<qlonglong>{1, 2, 3}));
    rs.first();
    EXPECT_EQ(rs.field(1).text(), QStringLiteral("um"));

    rs.edit();
    rs.field(1).setText(QStringLiteral("UM"));
    rs.post();
    rs.next();
    rs.deleteRecord();
    addRow(rs, 4, QStringLiteral("q"));
    auto pending = rs.pendingRows();
    ASSERT_EQ(pending.size(), 3u);
    // Pending rows come here in row order: the edit of 1, the delete of 2, the insert of 4. A
    // deleted row still keeps its original values.
    EXPECT_EQ(pending[1]->status, UpdateStatus::Deleted);
    EXPECT_EQ(pending[1]->original(1), QVariant(QStringLiteral("dois")));
    rs.mergeChangeLog();
    EXPECT_EQ(rs.changeCount(), 0);
    // After mergeChangeLog the current values become the originals, so cancelUpdates has nothing
    // to undo and oldValue now gives "UM".
    rs.cancelUpdates();
    EXPECT_EQ(codes(rs), (std::vector<qlonglong>{1, 3, 4}));
    rs.first();
    EXPECT_EQ(rs.field(1).oldValue(), QVariant(QStringLiteral("UM")));
}

TEST(RecordSetEvents, BeforeEventsMayAbortSilently) {
    RecordSet rs;
    defineLayout(rs);
    std::vector<std::string> log;
    rs.events.beforeInsert = [&](RecordSet&) { log.push_back("beforeInsert"); };
    rs.events.onNewRecord = [&](RecordSet& r) { r.field(0).setValue(5); };
    rs.events.afterPost = [&](RecordSet&) { log.push_back("afterPost"); };
    rs.append();
    rs.post();
    // onNewRecord fills the code without a log entry, and the insert posts with 5.
    EXPECT_EQ(log, (std::vector<std::string>{"beforeInsert", "afterPost"}));
    EXPECT_EQ(rs.field(0).asInteger(), 5);
    // A record holding only the new-record defaults is dropped when the cursor moves on.
    rs.append();
    rs.first();
    EXPECT_EQ(rs.recordCount(), 1);

    // An EAbort thrown by a before-event escapes the call and leaves the state as it was: browse
    // after a refused append, edit after a refused post.
    rs.events.beforeInsert = [](RecordSet&) { throw EAbort(); };
    EXPECT_THROW(rs.append(), EAbort);
    EXPECT_EQ(rs.state(), DataSetState::Browse);
    rs.events.beforePost = [](RecordSet&) { throw EAbort(); };
    rs.edit();
    rs.field(0).setValue(6);
    EXPECT_THROW(rs.post(), EAbort);
    EXPECT_EQ(rs.state(), DataSetState::Edit);
    rs.cancel();
    EXPECT_EQ(rs.field(0).asInteger(), 5);
}

TEST(RecordSetEvents, ErrorEventsSeeTheErrorAndMayEndItSilently) {
    RecordSet rs;
    defineLayout(rs);
    QStringList seen;
    rs.events.onPostError = [&](RecordSet&, const EDatabaseError& e) {
        seen << e.message();
        return DataAction::Fail;
    };
    // Returning Abort makes deleteRecord throw EAbort instead of the error, while Fail in
    // onPostError lets the EDatabaseError through; both handlers still see the message.
    rs.events.onDeleteError = [&](RecordSet&, const EDatabaseError& e) {
        seen << e.message();
        return DataAction::Abort;
    };
    rs.append();
    EXPECT_THROW(rs.post(), EDatabaseError);
    rs.cancel();
    EXPECT_THROW(rs.deleteRecord(), EAbort);
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("Field 'CODIGO' must have a value"),
                           QStringLiteral("Cannot perform this operation on an empty dataset")}));
}

TEST(RecordSetEvents, ObserversHandOverPendingEditsBeforeEveryPost) {
    struct PendingText : RecordSetObserver {
        QString text;
        void updateRecord(RecordSet& rs) override {
            if (!text.isEmpty()) rs.field(1).setText(text);
            text.clear();
        }
    } control;
    RecordSet rs;
    defineLayout(rs);
    rs.addObserver(&control);
    // beforePost already sees "abc", so the observer's updateRecord runs before it.
    rs.events.beforePost = [](RecordSet& r) {
        EXPECT_EQ(r.field(1).text(), QStringLiteral("abc"));
    };
    rs.append();
    rs.field(0).setValue(1);
    control.text = QStringLiteral("abc");
    rs.post();
    EXPECT_EQ(rs.field(1).text(), QStringLiteral("abc"));
    rs.removeObserver(&control);
    // Once removed, the control's text never reaches the record, so the posted value stays "abc".
    rs.edit();
    control.text = QStringLiteral("xyz");
    rs.post();
    EXPECT_EQ(rs.field(1).text(), QStringLiteral("abc"));
}

TEST(RecordSetStorage, RowsKeepEveryValueExactlyAndOrderLikeTheValues) {
    RecordSet rs;
    rs.setFieldDefs({FieldDef::string(QStringLiteral("T"), 50),
                     FieldDef::ofType(QStringLiteral("DT"), FieldType::DateTime),
                     FieldDef::fixed(QStringLiteral("F"), 18, 4),
                     FieldDef::ofType(QStringLiteral("D"), FieldType::Float)});
    rs.createDataSet();
    // Edge values are each expected back unchanged: a time one millisecond before midnight, the
    // first day of year 1, the largest 64-bit amount at scale 4, negative zero, 1e300 and nulls.
    const std::vector<std::vector<QVariant>> rows = {
        {QStringLiteral("ação"), QDateTime(QDate(1899, 12, 30), QTime(23, 59, 59, 999)),
         QVariant::fromValue(Decimal{-5, 4}), -0.0},
        {QStringLiteral("€uro “x”"), QDateTime(QDate(1, 1, 1), QTime(0, 0)),
         QVariant::fromValue(Decimal{std::numeric_limits<std::int64_t>::max(), 4}), 1e300},
        {QString(), QVariant(), QVariant(), QVariant()},
        {QStringLiteral("Ação"), QDateTime(QDate(2024, 2, 29), QTime(12, 0)),
         QVariant::fromValue(Decimal{1, 4}), 0.1},
        {QStringLiteral("zebra"), QVariant(), QVariant(), QVariant()},
    };
    for (const auto& r : rows) rs.loadRow(r);
    rs.first();
    for (const auto& r : rows) {
        for (int f = 0; f < 4; ++f) EXPECT_EQ(rs.field(f).value(), r[f]) << f;
        EXPECT_EQ(rs.field(2).isNull(), !r[2].isValid());
        rs.next();
    }
    // The packed order is the order of the values: nulls first, texts by code unit.
    rs.setIndexFieldNames(QStringLiteral("T"));
    QStringList order;
    for (rs.first(); !rs.eof(); rs.next()) order << rs.field(0).text();
    QStringList expected;
    for (const auto& r : rows) expected << r[0].toString();
    // QString comparison works by UTF-16 code unit and puts the empty text first, the same order
    // the index gives: the null name first and "€" after the letters.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(order, expected);
    rs.addIndexDef({QStringLiteral("CI"), QStringLiteral("T"), ixCaseInsensitive | ixDescending});
    rs.setIndexName(QStringLiteral("CI"));
    rs.first();
    // Descending without case, "€uro" comes first because € has a higher code unit than any
    // letter.
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("€uro “x”"));
    rs.setIndexFieldNames(QStringLiteral("F"));
    rs.last();
    // The last row by F is the one holding the largest 64-bit amount.
    EXPECT_EQ(rs.field(2).value(), rows[1][2]);
}

TEST(RecordSetStreaming, PostSinkTakesEachRecordAndKeepsNone) {
    RecordSet rs;
    defineLayout(rs);
    std::vector<std::vector<QVariant>> recebidos;
    // The sink gets the values of each posted record; the record set keeps no rows, yet
    // recordCount counts them.
    rs.setPostSink([&](const std::vector<QVariant>& v) { recebidos.push_back(v); });
    addRow(rs, 1, QStringLiteral("abcdefg"));  // cut at the field's size before the sink
    addRow(rs, 2, QStringLiteral("b"));
    // A record that fails its checks reaches nobody.
    rs.append();
    EXPECT_EQ(errorOf([&] { rs.post(); }), QStringLiteral("Field 'CODIGO' must have a value"));
    rs.cancel();
    ASSERT_EQ(recebidos.size(), 2u);
    EXPECT_EQ(recebidos[0][0].toLongLong(), 1);
    EXPECT_EQ(recebidos[0][1].toString(), QStringLiteral("abcde"));
    // The second record never set VALOR, so the sink receives a null there.
    EXPECT_FALSE(recebidos[1][2].isValid());
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_TRUE(rs.allRows().empty());
    // Closing drops the sink and the count.
    rs.close();
    rs.createDataSet();
    addRow(rs, 3, QStringLiteral("c"));
    EXPECT_EQ(recebidos.size(), 2u);
    EXPECT_EQ(rs.recordCount(), 1);
}

TEST(RecordSetStreaming, ForwardOnlyReadsTheSourceThroughTheFilter) {
    RecordSet rs;
    rs.setFieldDefs({FieldDef::ofType(QStringLiteral("EMPRESA"), FieldType::Integer),
                     FieldDef::string(QStringLiteral("NOME"), 10)},
                    false);
    // The filter is set before opening and is applied to rows as the callback produces them.
    rs.setFilter(QStringLiteral("EMPRESA IN (2, 4) "));
    rs.setFiltered(true);
    int lidos = 0;
    // The callback fills one row per call and returns false to mark the end; here that means codes
    // 1 to 5 with names E1 to E5.
    rs.openForwardOnly([&](std::vector<QVariant>& v) {
        if (++lidos > 5) return false;
        v[0] = qlonglong(lidos);
        v[1] = QStringLiteral("E%1").arg(lidos);
        return true;
    });
    std::vector<qlonglong> vistos;
    for (; !rs.eof(); rs.next()) {
        vistos.push_back(rs.fieldByName("EMPRESA").asInteger());
        // recNo counts only visible rows: 2 is record 1 and 4 is record 2.
        EXPECT_EQ(rs.recNo(), int(vistos.size()));
    }
    EXPECT_EQ(vistos, (std::vector<qlonglong>{2, 4}));
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(lidos, 6);  // the source was read to its end once
    // Past the end, the fields read null.
    EXPECT_TRUE(rs.field(1).isNull());
    // A forward-only set moves only with next; each of these is refused with the same text.
    for (const auto& op : std::vector<std::function<void()>>{
             [&] { rs.first(); }, [&] { rs.prior(); }, [&] { rs.last(); },
             [&] { rs.append(); }, [&] { rs.edit(); }})
        EXPECT_EQ(errorOf(op), QStringLiteral("Operation not allowed on a unidirectional dataset"));
}
