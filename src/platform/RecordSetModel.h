#pragma once
// One Qt table model over a record set, through a data source: a row per visible record, a
// column per field (or per chosen field), the record being edited shown from its edit
// buffer, cell colours chosen by the screen, and a bound table view whose current row
// follows the record set's cursor both ways.
#include <QAbstractTableModel>
#include <QColor>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/DataSource.h"
#include "platform/ItemDelegate.h"

class QTableView;

namespace plat {

struct GridColumn {
    QString field;
    QString title;  // empty: the field's display name
    bool readOnly = false;
};

// Where a cell is and how the view draws it.
struct CellState {
    int row = 0;  // 0-based visible row; the record number is row + 1
    int column = 0;
    bool selected = false;
    bool focused = false;
};

// Colours of a cell; an invalid colour keeps the view's own.
struct CellColors {
    QColor background;
    QColor foreground;
};

class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSetModel(DataSource* source, QObject* parent = nullptr);
    ~RecordSetModel() override;

    DataSource* dataSource() const;
    RecordSet* dataSet() const;

    // The columns shown; empty (the default) shows every field.
    void setColumns(std::vector<GridColumn> columns);
    void setColumnTitle(int column, const QString& title);
    // Whether cells of columns that are not read-only may be edited. Off by default.
    void setEditable(bool on);
    bool editable() const { return editable_; }

    // The field of a column; nullptr while the record set is closed or lacks it.
    Field* columnField(int column) const;
    // A cell's value and text (the edit buffer for the record being edited).
    QVariant cellValue(int row, int column) const;
    QString cellText(int row, int column) const;

    // The screen's colours for a cell.
    std::function<CellColors(const RecordSetModel&, const CellState&)> cellColors;
    // Errors of editing and of moving between rows (a post that fails). The default shows
    // the error's text in an error dialog.
    std::function<void(const std::exception&)> onError;

    // Shows the model in the view, paints its cells with cellColors and makes the view's
    // current row and the record set's cursor follow each other.
    void attachView(QTableView* view);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The record set's cursor is on this row (-1: none).
    void currentRecordChanged(int row);
    // setData could not write a cell's text: the field or the row refused it (any error
    // has been reported).
    void editRefused(const QModelIndex& index);

private:
    class Link;
    friend class Link;

    void dataEvent(DataEvent event, int info);
    void reload();
    void moveTo(int row);
    void reportError(const std::exception& e);
    int currentRow() const;
    int fieldIndexOf(int column) const;
    void emitRowChanged(int row);

    std::unique_ptr<Link> link_;
    std::vector<GridColumn> columns_;
    bool editable_ = false;
    int rows_ = 0;
    int cols_ = 0;
    int lastRow_ = -1;
    bool applying_ = false;  // a record-set event is being applied
};

// Paints cells with the colours the model's cellColors gives for their draw state.
class RecordSetDelegate : public ItemDelegate {
public:
    using ItemDelegate::ItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace plat
