/*
 * Presents a record set as a Qt table model, fed by a DataLink subclass that passes the record
 * set's events to dataEvent. Row and column counts are cached in rows_ and cols_ and change only
 * inside the begin/end notifications Qt requires, while cell values are read from the record set
 * on demand. Editing goes through the data source. attachView ties a table view's current row and
 * the record set's cursor to each other, with a shared flag against echoes, and RecordSetDelegate
 * paints cells in the colours cellColors returns.
 */
#include "platform/RecordSetModel.h"

#include <QApplication>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTableView>

#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Value.h"

namespace plat {

// Forwards record-set events to dataEvent and rebuilds the model when the link's active state
// changes, since dataSet() switches between the record set and nullptr with it.
class RecordSetModel::Link : public DataLink {
public:
    explicit Link(RecordSetModel* model) : model_(model) {}

protected:
    void dataEvent(DataEvent event, int info) override { model_->dataEvent(event, info); }
    void activeChanged() override { model_->reload(); }

private:
    RecordSetModel* model_;
};

RecordSetModel::RecordSetModel(DataSource* source, QObject* parent)
    : QAbstractTableModel(parent), link_(std::make_unique<Link>(this)) {
    link_->setDataSource(source);
}

RecordSetModel::~RecordSetModel() {
    // No reset on behalf of a model that is going.
    link_->leaveDataSource();
}

DataSource* RecordSetModel::dataSource() const {
    return link_->dataSource();
}

RecordSet* RecordSetModel::dataSet() const {
    // While the link is inactive the accessors see no record set and give empty values, nullptr or
    // -1.
    return link_->active() ? link_->dataSet() : nullptr;
}

void RecordSetModel::setColumns(std::vector<GridColumn> columns) {
    columns_ = std::move(columns);
    reload();
}

void RecordSetModel::setColumnTitle(int column, const QString& title) {
    if (column < 0 || column >= int(columns_.size())) return;
    columns_[size_t(column)].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void RecordSetModel::setEditable(bool on) {
    if (on == editable_) return;
    editable_ = on;
    if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
}

int RecordSetModel::fieldIndexOf(int column) const {
    const RecordSet* ds = dataSet();
    if (!ds || column < 0) return -1;
    // With no chosen columns, column n is field n; otherwise the column's field name is looked up
    // on each call.
    if (columns_.empty()) return column < ds->fieldCount() ? column : -1;
    if (column >= int(columns_.size())) return -1;
    return ds->fieldIndex(columns_[size_t(column)].field);
}

Field* RecordSetModel::columnField(int column) const {
    const int i = fieldIndexOf(column);
    return i < 0 ? nullptr : &dataSet()->field(i);
}

int RecordSetModel::currentRow() const {
    const RecordSet* ds = dataSet();
    // recNo counts from 1 and rows from 0: record 3 is row 2.
    return ds ? ds->recNo() - 1 : -1;
}

QVariant RecordSetModel::cellValue(int row, int column) const {
    RecordSet* ds = dataSet();
    const int f = fieldIndexOf(column);
    if (!ds || f < 0 || row < 0 || row >= ds->recordCount()) return {};
    // The record being edited shows what is typed, not yet posted.
    if (ds->state() == DataSetState::Edit && row == currentRow()) return ds->value(f);
    return ds->rowAt(row)->cur[f];
}

QString RecordSetModel::cellText(int row, int column) const {
    return fieldText(cellValue(row, column));
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
    // Counts come from the caches, not the record set, so they change only together with the
    // insert, remove and reset notifications.
    return parent.isValid() ? 0 : rows_;
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_ || index.column() >= cols_) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return cellText(index.row(), index.column());
        case Qt::TextAlignmentRole: {
            const Field* f = columnField(index.column());
            const FieldType t = f ? f->type() : FieldType::String;
            const bool number = t == FieldType::Integer || t == FieldType::LargeInt ||
                                t == FieldType::Float || t == FieldType::FixedPoint;
            return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
        case Qt::BackgroundRole:
        case Qt::ForegroundRole: {
            if (!cellColors) return {};
            // The model does not know the draw state, so selected and focused are false here; the
            // delegate passes the real state when painting.
            const CellColors c = cellColors(*this, {index.row(), index.column(), false, false});
            const QColor& color = role == Qt::BackgroundRole ? c.background : c.foreground;
            return color.isValid() ? QVariant(color) : QVariant();
        }
        default:
            return {};
    }
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    // The column's own title comes first, then the field's display name, then the column's field
    // name when the record set lacks that field.
    if (section < int(columns_.size()) && !columns_[size_t(section)].title.isEmpty())
        return columns_[size_t(section)].title;
    const Field* f = columnField(section);
    if (f) return f->displayName();
    return section < int(columns_.size()) ? columns_[size_t(section)].field : QString();
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const Field* field = columnField(index.column());
    const bool columnReadOnly =
        index.column() < int(columns_.size()) && columns_[size_t(index.column())].readOnly;
    // setData checks these same flags, so a cell the view cannot edit cannot be written either.
    if (editable_ && field && !columnReadOnly && !field->def().readOnly) f |= Qt::ItemIsEditable;
    return f;
}

bool RecordSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const QString text = value.toString();
    // Unchanged text succeeds without putting the record set into edit state.
    if (text == cellText(index.row(), index.column())) return true;
    DataSource* source = dataSource();
    try {
        RecordSet* ds = dataSet();
        if (ds->recNo() != index.row() + 1) ds->setRecNo(index.row() + 1);
        // When edit() returns false nothing is written and nothing is reported, yet editRefused is
        // still emitted below.
        if (source->edit()) {
            columnField(index.column())->setText(text);
            return true;
        }
    } catch (const std::exception& e) {
        reportError(e);
    }
    emit editRefused(index);
    return false;
}

void RecordSetModel::attachView(QTableView* view) {
    if (view->model() != this) view->setModel(this);
    view->setItemDelegate(new RecordSetDelegate(view));
    // Guards the two directions against each other.
    auto following = std::make_shared<bool>(false);
    // View to cursor: a new current row moves the record set, and the flag keeps the resulting
    // currentRecordChanged from moving the view back.
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, following](const QModelIndex& current) {
                if (*following || !current.isValid()) return;
                *following = true;
                moveTo(current.row());
                *following = false;
            });
    // Cursor to view: the view keeps its current column (0 if it has none), and a row outside the
    // model clears its current index.
    connect(this, &RecordSetModel::currentRecordChanged, view, [this, view, following](int row) {
        if (*following) return;
        *following = true;
        const int column = std::max(view->currentIndex().column(), 0);
        view->setCurrentIndex(row >= 0 && row < rows_ && cols_ > 0 ? index(row, column)
                                                                   : QModelIndex());
        *following = false;
    });
    // A newly attached view goes to the cursor's row at once.
    emit currentRecordChanged(currentRow());
}

void RecordSetModel::moveTo(int row) {
    RecordSet* ds = dataSet();
    // While rows come and go the view moves its current row by itself; the record set's
    // cursor is not the view's to move then (the model puts the view back afterwards).
    if (!ds || applying_ || row == currentRow()) return;
    try {
        ds->setRecNo(row + 1);  // posts a pending change of the row being left
    } catch (const std::exception& e) {
        reportError(e);
    }
    // The view goes back where the cursor stayed when the move failed.
    if (currentRow() != row) {
        const int at = currentRow();
        // Queued because moveTo is called from the view's currentRowChanged handler, where the
        // flag is still set and a direct emit would be dropped.
        QMetaObject::invokeMethod(
            this, [this, at] { emit currentRecordChanged(at); }, Qt::QueuedConnection);
    }
}

void RecordSetModel::reportError(const std::exception& e) {
    if (onError) {
        onError(e);
        return;
    }
    // plat::Exception carries its own message; other exceptions show what().
    const auto* pe = dynamic_cast<const plat::Exception*>(&e);
    dialogs().messageDlg(pe ? pe->message() : QString::fromUtf8(e.what()), MsgDlgType::Error, mbOK,
                         0);
}

void RecordSetModel::reload() {
    beginResetModel();
    const RecordSet* ds = dataSet();
    rows_ = ds ? ds->recordCount() : 0;
    // A closed record set still shows the chosen columns, with no rows; with none chosen it shows
    // no columns.
    cols_ = !ds ? int(columns_.size()) : columns_.empty() ? ds->fieldCount() : int(columns_.size());
    endResetModel();
    // lastRow_ keeps the cursor's row so the next scroll can repaint the row it left.
    lastRow_ = currentRow();
    emit currentRecordChanged(lastRow_);
}

void RecordSetModel::emitRowChanged(int row) {
    if (row >= 0 && row < rows_ && cols_ > 0)
        emit dataChanged(index(row, 0), index(row, cols_ - 1));
}

void RecordSetModel::dataEvent(DataEvent event, int info) {
    // applying_ stays true for the whole event, so moveTo ignores the current-row moves the view
    // makes by itself while rows come and go.
    const QScopedValueRollback<bool> guard(applying_, true);
    switch (event) {
        case DataEvent::DataSetChange:
            // Only a row-by-row report that leaves the count unchanged avoids a reset; any other
            // change rebuilds everything.
            if (info != dcRowsReported || rows_ != (dataSet() ? dataSet()->recordCount() : 0)) {
                reload();
                break;
            }
            // The rows were reported one by one; the update status of any may have changed
            // (a merge), and the cursor may stand elsewhere.
            if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
            lastRow_ = currentRow();
            emit currentRecordChanged(lastRow_);
            break;
        case DataEvent::RowInserted:
            if (info < 0 || info > rows_) break;  // out of step: the DataSetChange reloads
            // info is the 0-based position of the new row; info equal to rows_ appends.
            beginInsertRows({}, info, info);
            ++rows_;
            endInsertRows();
            break;
        case DataEvent::RowRemoved:
            if (info < 0 || info >= rows_) break;
            beginRemoveRows({}, info, info);
            --rows_;
            endRemoveRows();
            break;
        case DataEvent::RowChanged:
            emitRowChanged(info);
            break;
        case DataEvent::DataSetScroll: {
            // Both the row left and the row reached are repainted: moving from row 4 to row 7
            // redraws rows 4 and 7.
            const int previous = lastRow_;
            lastRow_ = currentRow();
            emitRowChanged(previous);
            emitRowChanged(lastRow_);
            emit currentRecordChanged(lastRow_);
            break;
        }
        case DataEvent::FieldChange:
        case DataEvent::RecordChange:
        case DataEvent::UpdateState:
            // Only the cursor's row changes with these events, and cellValue reads the edit buffer
            // there.
            emitRowChanged(currentRow());
            break;
        case DataEvent::UpdateRecord:
            break;
    }
}

void RecordSetDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const auto* model = qobject_cast<const RecordSetModel*>(index.model());
    // Without a colour callback the base delegate paints as usual.
    if (!model || !model->cellColors) {
        ItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const CellColors c = model->cellColors(
        *model, {index.row(), index.column(), bool(opt.state & QStyle::State_Selected),
                 bool(opt.state & QStyle::State_HasFocus)});
    const bool focused = opt.state & QStyle::State_HasFocus;
    if (c.background.isValid()) {
        // The screen's colour replaces the selection highlight and the style's tinted focus
        // frame; the focused cell keeps a plain dotted outline.
        painter->fillRect(opt.rect, c.background);
        opt.backgroundBrush = Qt::NoBrush;
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    }
    // HighlightedText is set too, so the chosen text colour also holds in a selected cell.
    if (c.foreground.isValid())
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            opt.palette.setColor(group, QPalette::Text, c.foreground);
            opt.palette.setColor(group, QPalette::HighlightedText, c.foreground);
        }
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    // The focus state was cleared, so the style drew no focus frame; a dotted one is drawn here in
    // the text colour, or in black.
    if (focused && c.background.isValid()) {
        painter->save();
        painter->setPen(
            QPen(c.foreground.isValid() ? c.foreground : QColor(Qt::black), 0, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        // With a width 0 pen, the half-pixel shift puts the lines on pixel centres and the 1.5
        // inset keeps the right and bottom edges inside the cell.
        painter->drawRect(QRectF(opt.rect).adjusted(0.5, 0.5, -1.5, -1.5));
        painter->restore();
    }
}

}  // namespace plat
