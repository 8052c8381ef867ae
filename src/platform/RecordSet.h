#pragma once
// The in-memory record set (the platform's client data set): typed fields, rows holding the
// value as read and the current value with their update status, a cursor, editing with
// before/after events, and the change log that the resolver applies.
#include <QHash>
#include <QString>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Field.h"
#include "platform/RecordSetValues.h"

namespace plat {

enum class DataSetState { Inactive, Browse, Edit, Insert };

// What an error event decides: let the error go on, or end the operation silently.
enum class DataAction { Fail, Abort };

class EDatabaseError;

class FilterExpression;

// Index definitions: named, on fields separated by ";", with options.
enum IndexOption : unsigned {
    ixPrimary = 1u << 0,
    ixUnique = 1u << 1,
    ixDescending = 1u << 2,
    ixCaseInsensitive = 1u << 3,
};

struct IndexDef {
    QString name;
    QString fields;  // "A;B"
    unsigned options = 0;
};

// Options of locate.
enum LocateOption : unsigned { loCaseInsensitive = 1u << 0, loPartialKey = 1u << 1 };

// Order of two values of one field type: null first; texts by code unit, or without regard
// to case.
int compareFieldValues(const QVariant& a, const QVariant& b, bool caseInsensitive = false);

// Status of a row in the change log.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

class RecordSet;

// Holds a record set's data events back for a scope (a load or a long loop), so that what
// is shown on screen is read again once at the end instead of row by row.
class ControlsDisabled {
public:
    explicit ControlsDisabled(RecordSet& rs);
    ~ControlsDisabled();
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    RecordSet& rs_;
};

// What a record set tells its observers, and a data source its links.
enum class DataEvent {
    FieldChange,    // a field of the record being edited was set (info: the field's index)
    RecordChange,   // the current record changed as a whole (editing began or was cancelled)
    DataSetChange,  // the rows changed (info: a DataSetChangeKind)
    DataSetScroll,  // the cursor moved to another row
    UpdateState,    // the state changed (inactive, browse, edit, insert)
    UpdateRecord,   // the record is about to be written: controls hand over their text
    // One visible row came, went, or changed its values (info: its 0-based place among the
    // visible rows, counted after the change). A DataSetChange of kind RowsReported follows
    // the rows of one operation; rows loaded come without it.
    RowInserted,
    RowRemoved,
    RowChanged,
};

// What a DataSetChange means for whoever mirrors the rows.
enum DataSetChangeKind : int {
    dcWhole = 0,         // reloaded, reordered or refiltered: read every row again
    dcRowsReported = 1,  // every row that came, went or changed was reported just before
};

// Something that follows a record set: the data-aware bindings, or whatever holds edits of
// the current record not yet written into its fields (the text of a control). Observers
// are not owned; each removes itself before it goes, and drops its pointer when told the
// record set is going.
class RecordSetObserver {
public:
    virtual ~RecordSetObserver() = default;
    // Called at the start of every post, whoever posts: write pending edits now.
    virtual void updateRecord(RecordSet& rs) { (void)rs; }
    // Called after the change has been made; the record set is consistent.
    virtual void dataEvent(DataEvent event, int info) {
        (void)event;
        (void)info;
    }
    // The record set is being destroyed.
    virtual void dataSetDestroyed(RecordSet& rs) { (void)rs; }
};

class RecordSet {
public:
    // One row. `cur` holds the current values (cur[i] is field i's value); `old` the values
    // as read, kept only while a row read from the database is modified or deleted.
    struct Row {
        UpdateStatus status = UpdateStatus::Unmodified;
        RowValues cur;
        RowValues old;
        // The value as read of field i.
        QVariant original(int i) const { return old ? old[i] : cur[i]; }
    };

    using Event = std::function<void(RecordSet&)>;
    using ErrorEvent = std::function<DataAction(RecordSet&, const EDatabaseError&)>;

    explicit RecordSet(QString name = {});
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    // --- field definitions (changed only while closed). Fields declared by the program are
    // persistent: a provider maps its columns onto them by name. Fields that a provider or a
    // data packet derives are not, and are replaced on the next opening.
    void setFieldDefs(std::vector<FieldDef> defs, bool persistent = true);
    bool persistentFields() const { return persistent_ && !defs_.empty(); }
    void addFieldDef(FieldDef def);
    const std::vector<FieldDef>& fieldDefs() const { return defs_; }
    // The definition by index, for tuning label, flags, required and read-only at any time;
    // type, size and scale change only through setFieldDefs.
    FieldDef& fieldDef(int index) { return defs_[index]; }

    // --- opening and closing
    // Opens the record set empty on its field definitions.
    void createDataSet();
    // Drops every row and the change log; stays open.
    void emptyDataSet();
    // Closes: drops rows and change log, keeps the field definitions.
    void close();
    bool active() const { return state_ != DataSetState::Inactive; }
    DataSetState state() const { return state_; }

    // --- fields
    int fieldCount() const { return int(defs_.size()); }
    Field& field(int index) { return *fields_[index]; }
    // The field of that name (compared without regard to case); raises
    // "<name>: Field 'X' not found".
    Field& fieldByName(const QString& name);
    // The same for a name in Latin-1 (a literal), without building a text.
    Field& fieldByName(const char* name);
    // The field of that name, or nullptr.
    Field* findField(const QString& name);
    int fieldIndex(const QString& name) const;
    // "<name>: Field 'X' not found" (without the prefix when the record set has no name).
    QString fieldNotFoundText(const QString& field) const;

    // Value of a field of the current record (the edit buffer while editing).
    QVariant value(int index) const;
    // Sets a field of the record being edited, converting to the field's type.
    void setValue(int index, const QVariant& value);
    void setText(int index, const QString& text);
    // The value as read of a field of the current record.
    QVariant oldValue(int index) const;
    bool isNull(int index) const;

    // --- cursor (over the visible rows, in the current order)
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return view_.empty() && sunk_ == 0; }
    // Number of visible rows; of a forward-only record set, the rows read so far; with a
    // post sink, the records handed to it.
    int recordCount() const { return forwardOnly_ ? streamed_ : int(view_.size()) + sunk_; }
    // 1-based position of the current row; 0 when there is none.
    int recNo() const;
    void setRecNo(int recNo);

    // --- editing
    void append();
    void insert();
    // Puts the current row into edit state (an empty record set appends instead).
    void edit();
    void post();
    void cancel();
    // Deletes the current row.
    void deleteRecord();
    // Update status of the current row.
    UpdateStatus updateStatus() const;

    // Before events may abort the operation silently by raising EAbort.
    struct Events {
        Event beforeInsert, afterInsert;  // fired by append and insert alike
        Event beforeEdit, afterEdit;
        Event beforePost, afterPost;
        Event beforeCancel, afterCancel;
        Event beforeDelete, afterDelete;
        Event onNewRecord;
        // Called with a record-set error of a post or a deletion (required field,
        // key violation); the error goes on unless the event answers Abort.
        ErrorEvent onPostError, onDeleteError;
    } events;

    // --- filter: an expression ("EMPRESA IN (1, 2) ", comparisons, IS NULL, AND, OR, NOT)
    // and a predicate on the row, both in force only while filtered.
    void setFilter(const QString& expression);
    const QString& filter() const { return filterText_; }
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }
    void setFilterPredicate(std::function<bool(const Row&)> predicate);

    // --- indexes: the current index orders the visible rows; rows of equal keys keep the
    // order in which they were added.
    void addIndexDef(IndexDef def);
    const std::vector<IndexDef>& indexDefs() const { return indexDefs_; }
    void clearIndexDefs();
    // Selects a defined index by name ("" for none); raises "Index 'X' not found".
    void setIndexName(const QString& name);
    const QString& indexName() const { return indexName_; }
    // Orders by fields ("A;B", ascending; "" for none).
    void setIndexFieldNames(const QString& fields);
    const QString& indexFieldNames() const { return indexFieldNames_; }

    // Moves to the first visible row whose fields ("A;B") hold the values (converted to the
    // fields' types); false, without moving, when there is none.
    bool locate(const QString& fields, const std::vector<QVariant>& values, unsigned options = 0);
    // Moves to the row whose current-index fields equal the values; false when none.
    bool findKey(const std::vector<QVariant>& values);

    // Observers are not owned; an observer removes itself before it goes.
    void addObserver(RecordSetObserver* observer);
    void removeObserver(RecordSetObserver* observer);
    // Holds data events back (the pre-post update and the destruction notice still go out),
    // for loops over a record set shown on screen; counted. The last enable sends one
    // DataSetChange of kind dcWhole when anything was held back.
    void disableControls() { ++disabled_; }
    void enableControls();
    bool controlsDisabled() const { return disabled_ > 0; }

    // --- forward-only reading: the record set holds only the current row, which `next`
    // replaces by the next one the source gives (false at the end); rows that fail the
    // filter are skipped. Going back, locating and editing raise "Operation not allowed on
    // a unidirectional dataset". Fields must be defined; the filter is set before opening.
    using RowSource = std::function<bool(std::vector<QVariant>& values)>;
    void openForwardOnly(RowSource source);
    bool forwardOnly() const { return forwardOnly_; }

    // --- post sink: each posted new record is handed over (its values, in field order)
    // instead of kept, for a layout that is only appended to; the record set counts them.
    // Cleared by close.
    using PostSink = std::function<void(const std::vector<QVariant>& values)>;
    void setPostSink(PostSink sink) { sink_ = std::move(sink); }
    bool hasPostSink() const { return bool(sink_); }

    // --- loading without before/after events or checks (provider, data packets): one row
    // as read. Observers hear RowInserted, and DataSetScroll when it becomes the current row.
    void loadRow(std::vector<QVariant> values);

    // Takes values read again from the database as the row's values (provider).
    void refreshRow(Row* row, const std::vector<int>& fields, std::vector<QVariant> values);

    // --- change log
    // Number of pending row changes.
    int changeCount() const;
    // Rows with a pending change, in the order they were made (natural order, deletions
    // after the others).
    std::vector<Row*> pendingRows() const;
    // Accepts every pending change: the current values become the values as read.
    void mergeChangeLog();
    // Accepts the pending change of these rows only.
    void mergeRows(const std::vector<Row*>& rows);
    // Discards every pending change.
    void cancelUpdates();

    // Every row in the order it was added, deleted rows included (see Row::status).
    const std::vector<Row*>& allRows() const { return rows_; }

    // The current row (nullptr when there is none); for the provider and grids.
    Row* currentRow() const;
    // The visible row at a 0-based position.
    Row* rowAt(int index) const { return view_[index]; }

private:
    friend class Field;

    void checkActive() const;
    void checkEditing() const;
    void checkBidirectional() const;
    // Reads the source up to the next row that passes the filter.
    void pullRow();
    void requireNoEdit();
    // Asks the observers to write their pending edits.
    void collectEdits();
    void checkRequired() const;
    void rebuildView();
    // Whether a row passes the filter, and where a row goes in the visible order.
    bool passes(const Row* row) const;
    int viewPositionFor(const Row* row, int natural) const;
    void restoreCursor(const Row* keep);
    // Rebuilds the visible rows, keeps the cursor on `keep` if it stays visible, tells.
    void reorder(const Row* keep);
    // Puts a row whose values changed where it now belongs among the visible rows; its new
    // place, or -1 when it is not visible.
    int replaceRow(Row* row);
    int naturalPosition(const Row* row) const;
    struct SortKey {
        int field;
        bool descending;
        bool caseInsensitive;
    };
    std::vector<SortKey> keysOf(const QString& fields, unsigned options) const;
    int compareRows(const Row* a, const Row* b) const;
    void applyOrder(std::vector<SortKey> keys);
    void checkUnique(const Row* row, const std::vector<QVariant>& values) const;
    std::vector<QVariant> coercedKey(const std::vector<int>& fields,
                                     const std::vector<QVariant>& values) const;
    Row* newRow();
    void freeRow(Row* row);
    void place(int pos);
    // Runs an operation, handing its record-set error to an error event.
    void checkOperation(const std::function<void()>& op, const ErrorEvent& onError);
    void postRecord();
    void deleteCurrent();
    void fire(const Event& e) {
        if (e) e(*this);
    }
    // Data events cost one test while nobody observes (the producers' fill loops).
    void notify(DataEvent event, int info = 0) {
        if (!observers_.empty()) send(event, info);
    }
    void send(DataEvent event, int info);
    void scrolled(int was) {
        if (pos_ != was) notify(DataEvent::DataSetScroll);
    }
    // Row events of an operation, sent once the record set is consistent again.
    void noteRow(DataEvent event, int at) {
        if (!observers_.empty()) rowEvents_.push_back({event, at});
    }
    void sendRows();
    // Packs values into a row's block, converting those that do not fit their field.
    RowValues packRow(const QVariant* values, int count) const;

    QString name_;
    std::vector<RecordSetObserver*> observers_;
    int disabled_ = 0;
    bool heldBack_ = false;  // an event was held back while controls were disabled
    std::vector<std::pair<DataEvent, int>> rowEvents_;
    std::vector<FieldDef> defs_;
    RowLayout layout_;
    std::vector<std::unique_ptr<Field>> fields_;
    QHash<QString, int> byName_;  // upper-cased field name -> index
    // The last look-ups by the address of the name's characters (literals keep theirs),
    // checked against the field's name on every hit: producers name the same fields on
    // every row.
    struct Lookup {
        const void* key;
        int index;
    };
    mutable std::vector<Lookup> lookups_;
    mutable std::size_t nextLookup_ = 0;
    void keepLookup(const void* key, int index) const;
    bool persistent_ = true;
    DataSetState state_ = DataSetState::Inactive;

    std::deque<Row> storage_;     // stable addresses
    std::vector<Row*> freeRows_;  // rows of storage_ to reuse
    std::vector<Row*> rows_;      // natural order, deleted rows included
    std::vector<Row*> view_;      // visible rows in the current order
    int pos_ = -1;                // index into view_
    bool eof_ = true;
    bool bof_ = true;
    int deletedCount_ = 0;

    // Filter and order.
    QString filterText_;
    bool filtered_ = false;
    std::shared_ptr<const FilterExpression> filterExpr_;
    std::function<bool(const Row&)> filterPredicate_;
    std::vector<IndexDef> indexDefs_;
    QString indexName_;
    QString indexFieldNames_;
    std::vector<SortKey> sortKeys_;

    // Editing: the buffer, the row being edited, or where the new row goes.
    std::vector<QVariant> buf_;
    bool modified_ = false;  // a field of the buffer was set
    Row* editRow_ = nullptr;
    int insertPos_ = -1;           // position in view_ for the new row
    Row* insertBefore_ = nullptr;  // natural-order neighbour of the new row (nullptr: end)
    int savedPos_ = -1;            // cursor before an append or insert

    // Forward-only reading and the post sink.
    bool forwardOnly_ = false;
    RowSource source_;
    std::vector<QVariant> streamValues_;
    int streamed_ = 0;
    PostSink sink_;
    int sunk_ = 0;
};

}  // namespace plat
