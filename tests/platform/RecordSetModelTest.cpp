/*
 * Tests RecordSetModel, the Qt item model that shows a RecordSet through a DataSource. Grid builds
 * a three-field record set and binds it to the data source the model was built on. The tests check
 * columns and headers, edits made through setData that go through the record set's edit and post,
 * and the two-way link between the record set's cursor and an attached QTableView. They also check
 * error reporting to a handler or a dialog, cell colours from a callback, row signals as opposed
 * to resets, and the model outliving its record set.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTableView>

#include "platform/DataSource.h"
#include "platform/Exceptions.h"
#include "platform/RecordSet.h"
#include "platform/RecordSetModel.h"
#include "support/ScriptedDialogs.h"

using namespace plat;

namespace {

// Rows of a mapping grid: a read-only code and name, and the mapping column MAP.
struct Grid {
    // Members are built in order: the model is built on the data source, which gets the record set
    // only at the end of the constructor.
    RecordSet rs{QStringLiteral("CdsGrid")};
    DataSource ds;
    RecordSetModel model{&ds};

    // Row 2's MAP is null. Rows 1 and 3 hold "M1" and "M3", so tests can tell filled and empty
    // mapping cells apart.
    explicit Grid(int rows = 3) {
        FieldDef code = FieldDef::ofType(QStringLiteral("CODE"), FieldType::Integer);
        FieldDef name = FieldDef::string(QStringLiteral("NAME"), 30);
        name.displayLabel = QStringLiteral("Nome");
        FieldDef map = FieldDef::string(QStringLiteral("MAP"), 4);
        rs.setFieldDefs({code, name, map});
        // createDataSet must come before loadRow, which adds rows to an open, empty data set.
        rs.createDataSet();
        for (int i = 1; i <= rows; ++i)
            rs.loadRow({qlonglong(i), QStringLiteral("Row %1").arg(i),
                        i == 2 ? QVariant() : QVariant(QStringLiteral("M%1").arg(i))});
        rs.first();
        // The record set is bound only after its rows are loaded and its cursor is on the first
        // row.
        ds.setDataSet(&rs);
    }
};

QModelIndex at(const RecordSetModel& m, int row, int column) {
    return m.index(row, column);
}

}  // namespace

TEST(RecordSetModelTest, ShowsRowsFieldsLabelsAndFollowsReloads) {
    Grid g;
    EXPECT_EQ(g.model.rowCount(), 3);
    EXPECT_EQ(g.model.columnCount(), 3);
    EXPECT_EQ(g.model.headerData(1, Qt::Horizontal).toString(), "Nome");
    EXPECT_EQ(g.model.data(at(g.model, 2, 1)).toString(), "Row 3");
    // Row index 1, which is row 2, has a null MAP and shows empty text rather than an invalid
    // value.
    EXPECT_EQ(g.model.data(at(g.model, 1, 2)).toString(), "");
    // CODE is an integer field and is right-aligned.
    EXPECT_TRUE(g.model.data(at(g.model, 0, 0), Qt::TextAlignmentRole).toInt() & Qt::AlignRight);

    // The list replaces the default columns: MAP with its own title, then NAME. The third value
    // marks a column read-only, as the editing test shows.
    g.model.setColumns({{"MAP", "Código (F2)", false}, {"NAME", {}, true}});
    EXPECT_EQ(g.model.columnCount(), 2);
    EXPECT_EQ(g.model.headerData(0, Qt::Horizontal).toString(), "Código (F2)");
    EXPECT_EQ(g.model.data(at(g.model, 0, 1)).toString(), "Row 1");

    // After a close and reload, the model takes the new row count with no call on the model.
    g.rs.close();  // a screen reopens its record set with fewer rows
    g.rs.createDataSet();
    g.rs.loadRow({qlonglong(7), QStringLiteral("Only"), QVariant()});
    EXPECT_EQ(g.model.rowCount(), 1);
    EXPECT_EQ(g.model.data(at(g.model, 0, 1)).toString(), "Only");
}

TEST(RecordSetModelTest, ViewAndCursorFollowEachOther) {
    Grid g;
    QTableView view;
    // attachView puts the view's current index on the cursor's row straight away.
    g.model.attachView(&view);
    EXPECT_EQ(view.currentIndex().row(), 0);
    g.rs.last();
    EXPECT_EQ(view.currentIndex().row(), 2);
    view.setCurrentIndex(at(g.model, 1, 1));
    // The link works both ways. recNo counts from 1, so view row 1 is recNo 2.
    EXPECT_EQ(g.rs.recNo(), 2);

    int resets = 0;
    QObject::connect(&g.model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    g.rs.first();
    g.rs.addIndexDef({"DESC", "CODE", ixDescending});
    // Changing the index reorders every row, so the model resets exactly once. The descending CODE
    // order puts Row 3 first.
    g.rs.setIndexName("DESC");  // the rows come in another order; the cursor stays on its row
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(g.model.data(at(g.model, 0, 1)).toString(), "Row 3");
    EXPECT_EQ(view.currentIndex().row(), g.rs.recNo() - 1);
}

TEST(RecordSetModelTest, EditingCellsGoesThroughTheRecordSet) {
    Grid g;
    g.model.setColumns({{"CODE", {}, true}, {"NAME", {}, false}, {"MAP", {}, false}});
    // Until setEditable(true), no cell is editable.
    EXPECT_FALSE(g.model.flags(at(g.model, 0, 2)) & Qt::ItemIsEditable);  // browse options
    g.model.setEditable(true);
    EXPECT_FALSE(g.model.flags(at(g.model, 0, 0)) & Qt::ItemIsEditable);
    // A field marked readOnly also blocks editing, on top of the column's own read-only flag.
    g.rs.fieldDef(1).readOnly = true;
    EXPECT_FALSE(g.model.flags(at(g.model, 0, 1)) & Qt::ItemIsEditable);
    ASSERT_TRUE(g.model.flags(at(g.model, 1, 2)) & Qt::ItemIsEditable);

    // setData moves the cursor to row 2 and leaves it in Edit state. data then reads the edit
    // buffer.
    ASSERT_TRUE(g.model.setData(at(g.model, 1, 2), "X9"));
    EXPECT_EQ(g.rs.recNo(), 2);
    EXPECT_EQ(g.rs.state(), DataSetState::Edit);
    EXPECT_EQ(g.model.data(at(g.model, 1, 2)).toString(), "X9");  // the edit buffer
    // Another row: the pending change is posted first. Text longer than the field is cut.
    ASSERT_TRUE(g.model.setData(at(g.model, 2, 2), "LONGER"));
    EXPECT_EQ(g.rs.recNo(), 3);
    // MAP has size 4, so "LONGER" is stored as "LONG".
    EXPECT_EQ(g.model.data(at(g.model, 2, 2)).toString(), "LONG");
    g.rs.post();
    // The two posted changes are row 2 and row 3.
    EXPECT_EQ(g.rs.changeCount(), 2);
    EXPECT_FALSE(g.model.setData(at(g.model, 0, 0), "5"));  // read-only column
}

TEST(RecordSetModelTest, BadInputAndRefusedPostsAreReportedAndNothingIsLost) {
    Grid g;
    g.rs.fieldDef(2).required = true;
    g.model.setEditable(true);
    std::vector<QString> errors;
    // Errors go to onError when it is set. The message is read through the platform's Exception
    // type.
    g.model.onError = [&](const std::exception& e) {
        errors.push_back(static_cast<const Exception&>(e).message());
    };
    // Text that is not a valid integer is refused, and the field keeps 1.
    EXPECT_FALSE(g.model.setData(at(g.model, 0, 0), "abc"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "'abc' is not a valid integer value");
    EXPECT_EQ(g.model.data(at(g.model, 0, 0)).toString(), "1");

    QTableView view;
    g.model.attachView(&view);
    // The emptied required field is accepted into the edit buffer. It is checked only when the row
    // is posted.
    ASSERT_TRUE(g.model.setData(at(g.model, 0, 2), ""));  // required MAP emptied on row 1
    // Moving the view to another row posts row 1, which is refused. The cursor and the Edit state
    // stay, and once events are processed the view goes back to row 0.
    view.setCurrentIndex(at(g.model, 2, 0));              // leaving the row posts: refused
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], "Field 'MAP' must have a value");
    EXPECT_EQ(g.rs.recNo(), 1);
    EXPECT_EQ(g.rs.state(), DataSetState::Edit);
    QApplication::processEvents();
    EXPECT_EQ(view.currentIndex().row(), 0);  // the view goes back to the row being edited
}

TEST(RecordSetModelTest, ErrorsWithoutAHandlerGoToAnErrorDialog) {
    // ScriptedDialogs records the dialogs shown. With no onError set, the error is shown in a
    // dialog captioned "Erro".
    testsupport::ScriptedDialogs dialogs;
    Grid g;
    g.model.setEditable(true);
    EXPECT_FALSE(g.model.setData(at(g.model, 0, 0), "x1"));
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].caption, "Erro");
    EXPECT_EQ(dialogs.records()[0].text, "'x1' is not a valid integer value");
}

TEST(RecordSetModelTest, ScreenColoursCellsByRecordNumberFieldAndDrawState) {
    Grid g;
    // Alternating rows; the mapping column green when filled, red when empty; the focused
    // cell orange.
    g.model.cellColors = [](const RecordSetModel& m, const CellState& c) {
        // Worked example: row 0 gives (0 + 1) % 2 = 1 and gets #EFEFE6, while row 1 gives 0 and
        // gets #F7F7EF.
        CellColors out{(c.row + 1) % 2 ? QColor("#EFEFE6") : QColor("#F7F7EF"), Qt::black};
        if (c.column == 2)
            out.background =
                m.cellText(c.row, 2).trimmed().isEmpty() ? QColor("#FF8080") : QColor("#C0DCC0");
        // Selection or focus overrides the row and mapping colours.
        if (c.selected || c.focused) out.background = QColor("#FFB66C");
        return out;
    };
    QTableView view;
    view.resize(500, 200);
    g.model.attachView(&view);
    view.show();
    view.setFocus();
    view.setCurrentIndex(at(g.model, 2, 1));
    QApplication::processEvents();
    const QImage image = view.viewport()->grab().toImage();
    auto fill = [&](int row, int column) {
        const QRect r = view.visualRect(at(g.model, row, column));
        // The pixel is sampled 12 px inside the cell's right edge, at its vertical centre, away
        // from the cell border.
        return image.pixelColor(r.right() - 12, r.center().y()).name().toUpper().toStdString();
    };
    EXPECT_EQ(fill(0, 0), "#EFEFE6");
    EXPECT_EQ(fill(1, 0), "#F7F7EF");
    EXPECT_EQ(fill(0, 2), "#C0DCC0");
    EXPECT_EQ(fill(1, 2), "#FF8080");
    EXPECT_EQ(fill(2, 1), "#FFB66C");
    // BackgroundRole returns the callback's colour without any painting.
    EXPECT_EQ(g.model.data(at(g.model, 1, 2), Qt::BackgroundRole).value<QColor>(),
              QColor("#FF8080"));
}

TEST(RecordSetModelTest, ARowRefreshedElsewhereIsRepaintedWithoutMovingTheCursor) {
    Grid g;
    QTableView view;
    g.model.attachView(&view);
    std::vector<std::pair<int, int>> repainted;
    QObject::connect(&g.model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& a, const QModelIndex& b) {
                         repainted.emplace_back(a.row(), b.row());
                     });
    int resets = 0;
    QObject::connect(&g.model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    // Field index 1 of row index 2 is refreshed in place. Only that row's dataChanged is sent: no
    // reset, and the cursor stays on recNo 1.
    g.rs.refreshRow(g.rs.rowAt(2), {1}, {QStringLiteral("Read again")});
    EXPECT_EQ(g.model.data(at(g.model, 2, 1)).toString(), "Read again");
    ASSERT_FALSE(repainted.empty());
    EXPECT_EQ(repainted.front(), std::make_pair(2, 2));
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(g.rs.recNo(), 1);
    EXPECT_EQ(view.currentIndex().row(), 0);
}

TEST(RecordSetModelTest, RowsAddedAndDeletedByProgramCodeReachTheGridWithoutAReset) {
    Grid g;
    QTableView view;
    g.model.attachView(&view);
    int resets = 0, inserted = 0, removed = 0;
    QObject::connect(&g.model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&g.model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(&g.model, &QAbstractItemModel::rowsRemoved, [&] { ++removed; });

    // The appended and posted row arrives as an inserted row, and the view follows it to row index
    // 3.
    g.rs.append();
    g.rs.field(0).setValue(4);
    g.rs.field(1).setText("Row 4");
    g.rs.post();
    EXPECT_EQ(g.model.rowCount(), 4);
    EXPECT_EQ(g.model.data(at(g.model, 3, 1)).toString(), "Row 4");
    EXPECT_EQ(view.currentIndex().row(), 3);

    g.rs.first();
    // Deleting the first row sends a row removal, and Row 2 becomes row 0.
    g.rs.deleteRecord();
    EXPECT_EQ(g.model.rowCount(), 3);
    EXPECT_EQ(g.model.data(at(g.model, 0, 1)).toString(), "Row 2");
    EXPECT_EQ(view.currentIndex().row(), 0);

    // A sorted grid: an edit that moves the row takes it to its new place.
    g.rs.setIndexFieldNames("CODE");
    EXPECT_EQ(resets, 1);
    g.rs.edit();
    g.rs.field(0).setValue(9);
    g.rs.post();
    EXPECT_EQ(g.model.data(at(g.model, 2, 0)).toString(), "9");
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_EQ(g.rs.recNo(), 3);

    // The totals count every signal since the connects above, across appends, deletes, the sort
    // and this reload.
    g.rs.emptyDataSet();  // rows loaded again arrive one by one
    g.rs.loadRow({qlonglong(5), QStringLiteral("Loaded"), QVariant()});
    EXPECT_EQ(g.model.rowCount(), 1);
    EXPECT_EQ(view.currentIndex().row(), 0);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(inserted, 3);
    EXPECT_EQ(removed, 2);
}

// The record set is destroyed inside the block while the data source and model live on. The model
// then has no rows and no data set.
TEST(RecordSetModelTest, TheModelOutlivesItsRecordSet) {
    DataSource ds;
    RecordSetModel model(&ds);
    {
        RecordSet rs;
        rs.setFieldDefs({FieldDef::string(QStringLiteral("NAME"), 10)});
        rs.createDataSet();
        rs.loadRow({QStringLiteral("x")});
        ds.setDataSet(&rs);
        EXPECT_EQ(model.rowCount(), 1);
    }
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.dataSet(), nullptr);
}
