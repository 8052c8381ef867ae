/*
 * Tests which observer events a record set sends, and in what order, for each kind of operation. A
 * Recorder turns every event into a short word, so a whole sequence can be compared with one
 * expected list. The table-driven test builds a fresh three-row record set for each case and
 * attaches the Recorder only after setup, so loading the rows is never heard. The other tests
 * check three things: a refused post reports nothing and changes no row, destroying the record set
 * tells every attached observer, and an observer's updateRecord runs before a move posts the
 * record.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "platform/Exceptions.h"
#include "platform/RecordSet.h"

using namespace plat;

namespace {

// Writes down what a record set reports, one short word per event.
struct Recorder : RecordSetObserver {
    QStringList heard;
    RecordSet* watched = nullptr;

    // Row events carry the row's index in info and field changes carry the field's index, so
    // "ins3" is a row inserted at index 3 and "field1" a change to the second field.
    void dataEvent(DataEvent event, int info) override {
        switch (event) {
            case DataEvent::FieldChange:
                heard << QStringLiteral("field%1").arg(info);
                break;
            case DataEvent::RecordChange:
                heard << QStringLiteral("record");
                break;
            case DataEvent::DataSetChange:
                // A data set change whose info is dcRowsReported is heard as "rows" and any other
                // as "all", so the expected lists can tell the two kinds apart.
                heard << (info == dcRowsReported ? QStringLiteral("rows") : QStringLiteral("all"));
                break;
            case DataEvent::DataSetScroll:
                heard << QStringLiteral("scroll");
                break;
            case DataEvent::UpdateState:
                heard << QStringLiteral("state");
                break;
            case DataEvent::UpdateRecord:
                heard << QStringLiteral("update");
                break;
            case DataEvent::RowInserted:
                heard << QStringLiteral("ins%1").arg(info);
                break;
            case DataEvent::RowRemoved:
                heard << QStringLiteral("del%1").arg(info);
                break;
            case DataEvent::RowChanged:
                heard << QStringLiteral("row%1").arg(info);
                break;
        }
    }
    // Hears the end as "gone" and unregisters itself from the dying record set in the same call.
    void dataSetDestroyed(RecordSet& rs) override {
        heard << QStringLiteral("gone");
        rs.removeObserver(this);
        watched = nullptr;
    }
};

// Codes 10, 20, 30 named a, b, c, as read from the database; the cursor on the first.
void threeRows(RecordSet& rs) {
    rs.setFieldDefs({FieldDef::ofType(QStringLiteral("CODE"), FieldType::Integer),
                     FieldDef::string(QStringLiteral("NAME"), 10)});
    rs.createDataSet();
    // Rows are built as i*10 and the letter 'a'+i-1, giving (10,a), (20,b), (30,c).
    for (int i = 1; i <= 3; ++i) rs.loadRow({qlonglong(i * 10), QString(QChar(u'a' + i - 1))});
    rs.first();
}

}  // namespace

TEST(RecordSetNotify, EveryOperationTellsWhatChangedOnceTheRecordSetIsConsistent) {
    struct Case {
        const char* what;
        std::function<void(RecordSet&)> act;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"cursor moves",
         [](RecordSet& rs) {
             // Four moves give three scrolls: next to row 2 and last to row 3 each move, next on
             // the last row stays put, and first goes back.
             rs.next();
             rs.last();
             rs.next();
             rs.first();
         },
         {"scroll", "scroll", "scroll"}},
        {"record number and locate",
         [](RecordSet& rs) {
             // setRecNo(3) moves once; repeating it and asking for record 9 of 3 report nothing;
             // locate of "b" moves, and locate of "zz" finds nothing and stays.
             rs.setRecNo(3);
             rs.setRecNo(3);
             rs.setRecNo(9);
             rs.locate("NAME", {"b"});
             rs.locate("NAME", {"zz"});
         },
         {"scroll", "scroll"}},
        {"edit, set, post in place",
         [](RecordSet& rs) {
             // The post reports the changed row 0 before the state change back to browsing and a
             // rows report.
             rs.edit();
             rs.field(1).setText("x");
             rs.post();
         },
         {"state", "record", "field1", "row0", "state", "rows"}},
        {"edit cancelled",
         [](RecordSet& rs) {
             rs.edit();
             rs.cancel();
         },
         {"state", "record", "state", "record"}},
        {"append posted",
         [](RecordSet& rs) {
             // The appended row is reported as ins3, its index after the three loaded rows, and
             // only when it is posted.
             rs.append();
             rs.field(0).setValue(40);
             rs.post();
         },
         {"state", "record", "field0", "ins3", "state", "rows"}},
        {"delete",
         [](RecordSet& rs) {
             rs.next();
             rs.deleteRecord();
         },
         {"scroll", "del1", "rows"}},
        {"a post that moves the row in the order",
         [](RecordSet& rs) {
             // Ordering by CODE reports "all"; posting code 99 moves row 0 to the end, which is
             // heard as a removal at 0 and an insertion at 2 rather than a row change.
             rs.setIndexFieldNames("CODE");
             rs.edit();
             rs.field(0).setValue(99);
             rs.post();
         },
         {"all", "state", "record", "field0", "del0", "ins2", "state", "rows"}},
        {"moving while editing posts first",
         [](RecordSet& rs) {
             // next on an edited record posts it first, so all the post's events come before the
             // scroll.
             rs.edit();
             rs.field(1).setText("y");
             rs.next();
         },
         {"state", "record", "field1", "row0", "state", "rows", "scroll"}},
        {"filter, order, merge, cancel updates, empty, close",
         [](RecordSet& rs) {
             // With CODE > 10 and the order by NAME, row "b" (code 20) is the first visible row,
             // so its delete is reported as del0.
             rs.setFilter("CODE > 10");
             rs.setFiltered(true);
             rs.setIndexFieldNames("NAME");
             rs.deleteRecord();
             rs.mergeChangeLog();
             rs.cancelUpdates();
             rs.emptyDataSet();
             rs.close();
             rs.createDataSet();
         },
         {"all", "all", "del0", "rows", "rows", "all", "all", "state", "all", "state", "all"}},
        {"refresh of another row",
         [](RecordSet& rs) { rs.refreshRow(rs.rowAt(2), {1}, {QStringLiteral("new")}); },
         {"row2", "rows"}},
        {"refresh that takes the row out of the filter",
         [](RecordSet& rs) {
             rs.setFilter("NAME <> 'gone'");
             rs.setFiltered(true);
             // The refreshed row 1 no longer passes NAME <> 'gone', so it is reported as removed
             // (del1) rather than changed.
             rs.refreshRow(rs.rowAt(1), {1}, {QStringLiteral("gone")});
         },
         {"all", "del1", "rows"}},
        {"rows loaded",
         [](RecordSet& rs) {
             // emptyDataSet reports "all"; the first loaded row also reports a scroll, the second
             // only its insertion.
             rs.emptyDataSet();
             rs.loadRow({1, "p"});
             rs.loadRow({2, "q"});
         },
         {"all", "ins0", "scroll", "ins1"}},
        {"controls disabled: one change at the end",
         [](RecordSet& rs) {
             // Disabling is counted: after two disables one enable leaves controls disabled, the
             // second enable reports a single "all" for every edit and post in the loop, and a
             // third enable changes nothing.
             rs.disableControls();
             rs.disableControls();
             for (rs.first(); !rs.eof(); rs.next()) {
                 rs.edit();
                 rs.field(1).setText("z");
             }
             rs.enableControls();
             EXPECT_TRUE(rs.controlsDisabled());
             rs.enableControls();
             rs.enableControls();  // one too many: no harm
         },
         {"all"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordSet rs;
        threeRows(rs);
        Recorder r;
        rs.addObserver(&r);
        c.act(rs);
        EXPECT_EQ(r.heard, c.expected);
        // r is declared after rs and so is destroyed first; it is removed here because destroying
        // a record set calls dataSetDestroyed on observers still attached.
        rs.removeObserver(&r);
    }
}

TEST(RecordSetNotify, NothingIsReportedForARefusedPostAndObserversLearnOfTheEnd) {
    auto rs = std::make_unique<RecordSet>();
    threeRows(*rs);
    rs->fieldDef(1).required = true;
    Recorder r;
    rs->addObserver(&r);
    rs->edit();
    rs->field(1).setText("");
    // Events from edit and setText are dropped, so only what post itself reports is checked.
    r.heard.clear();
    EXPECT_THROW(rs->post(), EDatabaseError);
    EXPECT_TRUE(r.heard.isEmpty());
    EXPECT_EQ(rs->state(), DataSetState::Edit);
    EXPECT_EQ(rs->rowAt(0)->cur[1].toString(), "a");  // the row kept its values

    // A value that no longer fits its field's storage (the definition was changed while
    // open): refused before the row is touched.
    rs->cancel();
    // CODE's definition becomes text while the stored value is still the integer 10.
    rs->fieldDef(0).type = FieldType::String;
    rs->edit();
    rs->field(1).setText("b2");
    rs->field(0).setValue(5);  // now held as a text
    r.heard.clear();
    // The refusal leaves every stored value, the row status and the change count untouched, even
    // though NAME was also set.
    EXPECT_THROW(rs->post(), EDatabaseError);
    EXPECT_TRUE(r.heard.isEmpty());
    EXPECT_EQ(rs->rowAt(0)->cur[0].toLongLong(), 10);
    EXPECT_EQ(rs->rowAt(0)->cur[1].toString(), "a");
    EXPECT_EQ(rs->rowAt(0)->status, UpdateStatus::Unmodified);
    EXPECT_EQ(rs->changeCount(), 0);
    rs->cancel();
    r.heard.clear();

    Recorder other;
    rs->addObserver(&other);
    // Destroying the record set through reset tells both attached observers, and each hears "gone"
    // once.
    rs.reset();
    EXPECT_EQ(r.heard, QStringList{"gone"});
    EXPECT_EQ(other.heard, QStringList{"gone"});
}

TEST(RecordSetNotify, MovingAwayKeepsTextStillInAControl) {
    // A control holding typed text makes the record worth posting, even though no field
    // was set yet.
    struct Control : RecordSetObserver {
        QString typed;
        void updateRecord(RecordSet& rs) override {
            // updateRecord lets an observer write pending text into the record; with nothing
            // typed, it leaves the record alone.
            if (typed.isEmpty()) return;
            rs.field(1).setText(typed);
            typed.clear();
        }
    } control;
    RecordSet rs;
    threeRows(rs);
    rs.addObserver(&control);
    rs.edit();
    control.typed = QStringLiteral("typed");
    // next first asks observers to update the record, so the typed text reaches row 0 and the post
    // counts as one change.
    rs.next();
    EXPECT_EQ(rs.rowAt(0)->cur[1].toString(), "typed");
    EXPECT_EQ(rs.changeCount(), 1);
    rs.removeObserver(&control);
}
