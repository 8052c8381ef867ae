/*
 * Exercises the chain RecordSet to DataSource to FieldDataLink that binds one field to an edit
 * control. The record set tells its data source of moves, state changes and field changes, and the
 * source passes them on to its links. The link's callbacks act as the control: onDataChange shows
 * the field, onUpdateData writes the typed text back, and onEditingChange and onActiveChange
 * report transitions. Whichever of the record set, the source or the link is destroyed first, the
 * others must end up detached from it.
 */
#include <gtest/gtest.h>

#include "platform/DataSource.h"
#include "platform/Exceptions.h"
#include "platform/FieldDataLink.h"
#include "platform/RecordSet.h"

using namespace plat;

namespace {

// A record set of code and name with three rows, and a link on NAME standing for an edit:
// `shown` is the text the control shows, `typed` what the user typed.
struct Fixture {
    RecordSet rs{QStringLiteral("Cds")};
    DataSource ds;
    FieldDataLink link;
    QString shown;
    QString typed;
    // Counts each entry into and exit from edit state, as the link reports them.
    int editingChanges = 0;

    Fixture() {
        FieldDef code = FieldDef::ofType(QStringLiteral("CODE"), FieldType::Integer);
        code.required = true;
        rs.setFieldDefs({code, FieldDef::string(QStringLiteral("NAME"), 20)});
        rs.createDataSet();
        for (int i = 1; i <= 3; ++i) {
            rs.append();
            rs.field(0).setValue(i);
            rs.field(1).setText(QStringLiteral("name %1").arg(i));
            rs.post();
        }
        // Clears the change log of the three appends, so changeCount in the tests counts only the
        // tests' own posts.
        rs.mergeChangeLog();  // as read from the database
        rs.first();
        link.onDataChange = [this] { shown = link.field() ? link.field()->text() : QString(); };
        link.onEditingChange = [this] { ++editingChanges; };
        link.onUpdateData = [this] { link.field()->setText(typed); };
        link.setFieldName(QStringLiteral("NAME"));
        link.setDataSource(&ds);
        // Until the data set is attached, the link has no field. This line is what leads
        // onDataChange to find NAME and show "name 1", as the first test expects.
        ds.setDataSet(&rs);
    }

    // Puts the record set into edit through the link, keeps the text and marks the link modified,
    // as typing would. Nothing reaches the field until an update or a post.
    void type(const QString& text) {
        ASSERT_TRUE(link.edit());
        typed = text;
        link.modified();
    }
};

}  // namespace

TEST(DataSourceTest, LinkShowsTheFieldAndFollowsTheCursorMovedByProgramCode) {
    Fixture f;
    EXPECT_EQ(f.shown, "name 1");
    f.rs.next();
    f.rs.next();
    EXPECT_EQ(f.shown, "name 3");
    f.rs.close();
    // Closing reaches the link: it loses the field and the control shows nothing. Reopening finds
    // NAME again.
    EXPECT_EQ(f.shown, "");
    EXPECT_EQ(f.link.field(), nullptr);
    f.rs.createDataSet();
    EXPECT_NE(f.link.field(), nullptr);
}

TEST(DataSourceTest, EditingFollowsTheStateAndTheReadOnlyFlags) {
    Fixture f;
    EXPECT_FALSE(f.link.editing());
    f.rs.edit();
    EXPECT_TRUE(f.link.editing());
    // Each transition counts once, so entering edit gives 1 and cancelling gives 2.
    EXPECT_EQ(f.editingChanges, 1);
    f.rs.cancel();
    EXPECT_FALSE(f.link.editing());
    EXPECT_EQ(f.editingChanges, 2);

    f.link.setReadOnly(true);
    EXPECT_FALSE(f.link.edit());
    EXPECT_EQ(f.rs.state(), DataSetState::Browse);
    f.link.setReadOnly(false);
    // A read-only field definition blocks the link just as the link's own read-only flag does, and
    // in both cases the state stays Browse.
    f.rs.fieldDef(1).readOnly = true;
    EXPECT_FALSE(f.link.canModify());
    EXPECT_FALSE(f.link.edit());
}

TEST(DataSourceTest, LinkEditPutsTheRecordSetIntoEditOnlyWhenAllowed) {
    {
        Fixture f;
        EXPECT_TRUE(f.link.edit());
        EXPECT_EQ(f.rs.state(), DataSetState::Edit);
    }
    {
        Fixture f;
        // With auto-edit off, the link may not start editing on its own.
        f.ds.setAutoEdit(false);
        EXPECT_FALSE(f.link.edit());
        EXPECT_EQ(f.rs.state(), DataSetState::Browse);
    }
    {
        Fixture f;  // a before-edit event that refuses silently
        // An EAbort from beforeEdit is swallowed: edit returns false and the state stays Browse.
        f.rs.events.beforeEdit = [](RecordSet&) { throw EAbort(); };
        EXPECT_FALSE(f.link.edit());
        EXPECT_EQ(f.rs.state(), DataSetState::Browse);
    }
}

TEST(DataSourceTest, TypedTextReachesTheFieldOnUpdateAndOnPost) {
    Fixture f;
    f.type("changed");
    EXPECT_TRUE(f.link.isModified());
    EXPECT_EQ(f.rs.field(1).text(), "name 1");  // not yet written
    f.link.updateRecord();
    EXPECT_FALSE(f.link.isModified());
    EXPECT_EQ(f.rs.field(1).text(), "changed");

    // Moving off the record posts it with the updated text.
    f.rs.next();  // posts
    f.type("typed, not left");
    // Posting through the data source first asks the modified link for its text. The typed value
    // is therefore posted even though updateRecord was never called.
    f.ds.post();  // the record takes what is still in the control
    EXPECT_EQ(f.rs.state(), DataSetState::Browse);
    EXPECT_EQ(f.rs.field(1).text(), "typed, not left");
    // Two records changed since the merged load: the first and the second.
    EXPECT_EQ(f.rs.changeCount(), 2);
}

TEST(DataSourceTest, UpdateWithoutModificationWritesNothing) {
    Fixture f;
    int writes = 0;
    f.link.onUpdateData = [&] { ++writes; };
    ASSERT_TRUE(f.link.edit());
    // The link was never marked modified, so neither the update nor the post calls onUpdateData.
    f.link.updateRecord();
    f.ds.post();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(f.rs.field(1).text(), "name 1");
}

TEST(DataSourceTest, ResetDropsTheTypedTextAndShowsTheFieldAgain) {
    Fixture f;
    f.type("discard me");
    f.shown = "discard me";
    // reset drops the modified mark and calls onDataChange, which puts the field's text back over
    // what was typed.
    f.link.reset();
    EXPECT_FALSE(f.link.isModified());
    EXPECT_EQ(f.shown, "name 1");
    f.ds.post();
    EXPECT_EQ(f.rs.field(1).text(), "name 1");
}

TEST(DataSourceTest, FieldChangesReachOnlyTheLinksOfThatField) {
    Fixture f;
    FieldDataLink codeLink, nameTwin;
    int codeShown = 0, twinShown = 0;
    codeLink.onDataChange = [&] { ++codeShown; };
    nameTwin.onDataChange = [&] { ++twinShown; };
    codeLink.setFieldName("CODE");
    nameTwin.setFieldName("NAME");
    codeLink.setDataSource(&f.ds);
    nameTwin.setDataSource(&f.ds);
    f.rs.edit();
    codeShown = twinShown = 0;
    int ownEchoes = 0;
    f.link.onDataChange = [&] { ++ownEchoes; };

    // A change made by program code reaches every link on NAME, this one included, and no link on
    // CODE.
    f.rs.field(1).setText("by program");  // program code writes NAME
    EXPECT_EQ(codeShown, 0);
    EXPECT_EQ(twinShown, 1);
    EXPECT_EQ(ownEchoes, 1);

    f.typed = "by the user";  // the link writes NAME itself: its twin is told, it is not
    f.link.modified();
    // A change written by the link itself is passed only to its twin, so ownEchoes stays at 1.
    f.link.updateRecord();
    EXPECT_EQ(twinShown, 2);
    EXPECT_EQ(ownEchoes, 1);
    EXPECT_EQ(codeShown, 0);
}

TEST(DataSourceTest, ScreenEventsReportStateAndDataChanges) {
    Fixture f;
    int states = 0;
    std::vector<QString> fields;
    f.ds.onStateChange = [&](DataSource&) { ++states; };
    f.ds.onDataChange = [&](DataSource&, Field* field) {
        fields.push_back(field ? field->name() : QStringLiteral("*"));
    };
    f.rs.edit();
    f.rs.field(0).setValue(9);
    f.rs.post();
    EXPECT_EQ(states, 2);
    ASSERT_FALSE(fields.empty());
    // The edit and the post are the two state changes. The first data notice has a null field, so
    // it concerns the record and not one field.
    EXPECT_EQ(fields.front(), "*");
}

TEST(DataSourceTest, LinksOutliveOrPrecedeTheirDataSource) {
    FieldDataLink link;
    bool active = true;
    link.onActiveChange = [&] { active = link.active(); };
    {
        Fixture f;
        link.setFieldName("NAME");
        link.setDataSource(&f.ds);
        EXPECT_TRUE(active);
        f.link.setDataSource(nullptr);
    }  // the data source goes first: the link is let go
    // When the data source is destroyed and the link lives on, the link drops its pointer and
    // reports itself inactive.
    EXPECT_EQ(link.dataSource(), nullptr);
    EXPECT_FALSE(active);
}

TEST(DataSourceTest, APostMadeStraightOnTheRecordSetTakesTheControlsText) {
    Fixture f;
    f.type("by program code");
    // A post made straight on the record set still takes the control's text. Afterwards it clears
    // the modified mark, shows the posted value and ends editing.
    f.rs.post();
    EXPECT_EQ(f.rs.field(1).text(), "by program code");
    EXPECT_FALSE(f.link.isModified());
    EXPECT_EQ(f.shown, "by program code");
    EXPECT_FALSE(f.link.editing());
}

TEST(DataSourceTest, ARecordSetDestroyedFirstLeavesNoDanglingPointer) {
    DataSource ds;
    FieldDataLink link;
    QString shown = "?";
    int activeChanges = 0;
    link.onDataChange = [&] { shown = link.field() ? link.field()->text() : QString(); };
    link.onActiveChange = [&] { ++activeChanges; };
    link.setFieldName("NAME");
    link.setDataSource(&ds);
    {
        RecordSet rs;
        rs.setFieldDefs({FieldDef::string(QStringLiteral("NAME"), 10)});
        rs.createDataSet();
        rs.loadRow({QStringLiteral("here")});
        ds.setDataSet(&rs);
        EXPECT_EQ(shown, "here");
        activeChanges = 0;
    }
    // Destroying the record set clears it from both the data source and the link. The link reports
    // one active change and shows nothing; edit returns false and post does nothing.
    EXPECT_EQ(ds.dataSet(), nullptr);
    EXPECT_EQ(link.dataSet(), nullptr);
    EXPECT_FALSE(link.active());
    EXPECT_EQ(activeChanges, 1);
    EXPECT_EQ(shown, "");
    EXPECT_FALSE(ds.edit());
    ds.post();  // nothing to post, nothing to touch
}

TEST(DataSourceTest, ADataSourceDestroyedFirstStopsListening) {
    RecordSet rs;
    rs.setFieldDefs({FieldDef::string(QStringLiteral("NAME"), 10)});
    rs.createDataSet();
    { DataSource ds(&rs); }
    rs.loadRow({QStringLiteral("x")});  // would reach a freed observer
    rs.edit();
    rs.post();
    EXPECT_EQ(rs.recordCount(), 1);
}
