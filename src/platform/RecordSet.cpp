/*
 * Keeps rows in memory with a cursor, an edit buffer and a change log, and tells observers about
 * every change. Rows live in `storage_` and are reused through `freeRows_`; `rows_` holds them in
 * load order, deleted ones included, while `view_` holds the rows that pass the filter, in sort
 * order, and `pos_` indexes into `view_`. Editing copies the current row into `buf_`, and `post`
 * packs `buf_` back into a row, keeping the values as read in `old`; `cancelUpdates` and
 * `mergeRows` undo or accept those changes. A forward-only mode instead pulls one row at a time
 * into `streamValues_`, and notifications are held back while controls are disabled.
 */
#include "platform/RecordSet.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/RecordSetFilter.h"

namespace plat {

namespace {

// Every error raised here is an EDatabaseError, which is the type `checkOperation` hands to the
// error events.
[[noreturn]] void fail(const QString& text) {
    throw EDatabaseError(text);
}

// The cell kind each field type is packed as; both text types, and any type not listed, are packed
// as Text.
CellKind cellKindOf(FieldType t) {
    switch (t) {
        case FieldType::Integer:
        case FieldType::LargeInt:
            return CellKind::Whole;
        case FieldType::Float:
            return CellKind::Double;
        case FieldType::FixedPoint:
            return CellKind::Fixed;
        case FieldType::Date:
            return CellKind::Date;
        case FieldType::DateTime:
            return CellKind::DateTime;
        case FieldType::Time:
            return CellKind::Time;
        case FieldType::Boolean:
            return CellKind::Bool;
        case FieldType::Blob:
            return CellKind::Bytes;
        case FieldType::String:
        case FieldType::Memo:
            break;
    }
    return CellKind::Text;
}

bool missing(const FieldDef& def, const QVariant& v) {
    if (v.isNull()) return true;
    // An empty text counts as no value, as the platform stored blank strings as null.
    return (def.type == FieldType::String || def.type == FieldType::Memo) &&
           v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

}  // namespace

RecordSet::RecordSet(QString name) : name_(std::move(name)) {}

// Observers are told from a copy, and each one is checked again first, since one may remove
// another while it is being told.
RecordSet::~RecordSet() {
    const std::vector<RecordSetObserver*> observers = observers_;
    for (RecordSetObserver* o : observers)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end())
            o->dataSetDestroyed(*this);
}

// Only a closed set takes new definitions. Each field gets a Field object, an upper-cased entry in
// the name map, and a cell kind and scale in the row layout. The lookup cache is dropped because
// its indexes may now point at other fields.
void RecordSet::setFieldDefs(std::vector<FieldDef> defs, bool persistent) {
    if (active()) fail(QStringLiteral("Cannot perform this operation on an open dataset"));
    defs_ = std::move(defs);
    persistent_ = persistent;
    fields_.clear();
    byName_.clear();
    lookups_.clear();
    layout_ = RowLayout();
    for (int i = 0; i < int(defs_.size()); ++i) {
        fields_.push_back(std::make_unique<Field>(this, i));
        byName_.insert(defs_[i].name.toUpper(), i);
        layout_.kinds.push_back(cellKindOf(defs_[i].type));
        layout_.scales.push_back(defs_[i].scale);
    }
    // The field count divided by 8 and rounded up, then rounded up to a multiple of 8: 20 fields
    // give 3 and then 8; 70 fields give 9 and then 16.
    layout_.slotsOffset = int((defs_.size() + 7) / 8 + 7) / 8 * 8;
    // The filter and the current index name fields: resolve them again on the new fields.
    filterExpr_.reset();
    sortKeys_.clear();
    // A filter that no longer parses on the new fields is dropped before the error goes on, so
    // later calls do not fail on it again.
    try {
        if (!filterText_.trimmed().isEmpty())
            filterExpr_ = FilterExpression::parse(filterText_, *this);
    } catch (const Exception&) {
        filterText_.clear();
        throw;
    }
    try {
        if (!indexName_.isEmpty()) {
            // The name is cleared and set again so that the index is resolved against the new
            // fields.
            const QString name = indexName_;
            indexName_.clear();
            setIndexName(name);
        } else if (!indexFieldNames_.isEmpty()) {
            sortKeys_ = keysOf(indexFieldNames_, 0);
        }
    } catch (const Exception&) {
        // On failure the index field names are dropped too, for the same reason as the filter.
        indexFieldNames_.clear();
        throw;
    }
}

// Works on a copy and goes through `setFieldDefs`, so it fails on an open set and resolves the
// filter and index again.
void RecordSet::addFieldDef(FieldDef def) {
    std::vector<FieldDef> defs = defs_;
    defs.push_back(std::move(def));
    setFieldDefs(std::move(defs), persistent_);
}

// `close` discards any earlier rows; the set then opens in Browse with no rows and one empty
// buffer slot per field.
void RecordSet::createDataSet() {
    close();
    state_ = DataSetState::Browse;
    buf_.assign(defs_.size(), QVariant());
    notify(DataEvent::UpdateState);
    notify(DataEvent::DataSetChange, dcWhole);
}

// Unlike `close`, the set stays open and keeps its definitions; a pending edit is cancelled, not
// posted.
void RecordSet::emptyDataSet() {
    checkActive();
    if (state_ != DataSetState::Browse) cancel();
    rows_.clear();
    view_.clear();
    freeRows_.clear();
    storage_.clear();
    deletedCount_ = 0;
    pos_ = -1;
    eof_ = bof_ = true;
    notify(DataEvent::DataSetChange, dcWhole);
}

// Observers are told only when the set was open, so closing a closed set sends nothing.
void RecordSet::close() {
    const bool wasActive = active();
    state_ = DataSetState::Inactive;
    forwardOnly_ = false;
    source_ = nullptr;
    streamValues_.clear();
    streamed_ = 0;
    sink_ = nullptr;
    sunk_ = 0;
    rows_.clear();
    view_.clear();
    freeRows_.clear();
    storage_.clear();
    deletedCount_ = 0;
    pos_ = -1;
    eof_ = bof_ = true;
    editRow_ = nullptr;
    modified_ = false;
    if (wasActive) {
        notify(DataEvent::UpdateState);
        notify(DataEvent::DataSetChange, dcWhole);
    }
}

// --- fields

namespace {
constexpr std::size_t kLookups = 32;
}

// Holds up to 32 entries; after that, new ones overwrite old ones in turn, at `nextLookup_` modulo
// 32.
void RecordSet::keepLookup(const void* key, int index) const {
    if (lookups_.size() < kLookups)
        lookups_.push_back({key, index});
    else
        lookups_[nextLookup_++ % kLookups] = {key, index};
}

// The cache matches on the address of the name's characters and then compares the text, so a
// buffer reused for another name still gets the right index.
int RecordSet::fieldIndex(const QString& name) const {
    const void* key = name.constData();
    for (const Lookup& l : lookups_)
        if (l.key == key && defs_[l.index].name == name) return l.index;
    // Names are kept upper-cased; callers mostly spell them so, which needs no copy.
    const auto exact = byName_.constFind(name);
    const int i = exact != byName_.constEnd() ? *exact : byName_.value(name.toUpper(), -1);
    // Only a literal's characters stay where they are.
    if (i >= 0 && defs_[i].name == name && name.capacity() == 0) keepLookup(key, i);
    return i;
}

// A char* name is cached under its own address once it matched exactly, which skips the Latin-1
// conversion on later calls with the same literal.
Field& RecordSet::fieldByName(const char* name) {
    for (const Lookup& l : lookups_)
        if (l.key == name && defs_[l.index].name == QLatin1StringView(name))
            return *fields_[l.index];
    const QString text = QString::fromLatin1(name);
    const int i = fieldIndex(text);
    if (i < 0) fail(fieldNotFoundText(text));
    if (defs_[i].name == text) keepLookup(name, i);
    return *fields_[i];
}

Field* RecordSet::findField(const QString& name) {
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : fields_[i].get();
}

Field& RecordSet::fieldByName(const QString& name) {
    const int i = fieldIndex(name);
    if (i < 0) fail(fieldNotFoundText(name));
    return *fields_[i];
}

// A named set prefixes its name, as in "Orders: Field 'X' not found".
QString RecordSet::fieldNotFoundText(const QString& field) const {
    const QString text = QStringLiteral("Field '%1' not found").arg(field);
    return name_.isEmpty() ? text : name_ + QStringLiteral(": ") + text;
}

// The value comes from the edit buffer while editing, from the streamed values in forward-only
// mode, and otherwise from the current row; it is null when there is no row.
QVariant RecordSet::value(int index) const {
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return buf_[index];
    if (forwardOnly_) return pos_ >= 0 ? streamValues_[index] : QVariant();
    const Row* r = currentRow();
    return r ? r->cur[index] : QVariant();
}

bool RecordSet::isNull(int index) const {
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return buf_[index].isNull();
    if (forwardOnly_) return pos_ < 0 || streamValues_[index].isNull();
    const Row* r = currentRow();
    return !r || r->cur.isNull(index);
}

// An insert has no old value. While editing, the row under edit is asked; otherwise the current
// row is.
QVariant RecordSet::oldValue(int index) const {
    if (state_ == DataSetState::Insert) return {};
    const Row* r = state_ == DataSetState::Edit ? editRow_ : currentRow();
    return r ? r->original(index) : QVariant();
}

void RecordSet::checkEditing() const {
    checkActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        fail(QStringLiteral("Dataset not in edit or insert mode"));
}

// The value is coerced to the field's type before it enters the buffer; a read-only field refuses
// it.
void RecordSet::setValue(int index, const QVariant& value) {
    checkEditing();
    const FieldDef& def = defs_[index];
    if (def.readOnly) fail(QStringLiteral("Field '%1' cannot be modified").arg(def.displayName()));
    buf_[index] = coerceToField(def, value);
    modified_ = true;
    notify(DataEvent::FieldChange, index);
}

void RecordSet::setText(int index, const QString& text) {
    checkEditing();
    const FieldDef& def = defs_[index];
    if (def.readOnly) fail(QStringLiteral("Field '%1' cannot be modified").arg(def.displayName()));
    buf_[index] = parseFieldText(def, text);
    modified_ = true;
    notify(DataEvent::FieldChange, index);
}

// --- cursor

void RecordSet::checkActive() const {
    if (!active()) fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// A changed record is posted and an unchanged one is cancelled, so a new record holding only
// defaults disappears when the cursor moves.
void RecordSet::requireNoEdit() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    // Text typed into a control and not yet written counts as a change to keep.
    collectEdits();
    if (modified_)
        post();
    else
        cancel();
}

RecordSet::Row* RecordSet::currentRow() const {
    return pos_ >= 0 && pos_ < int(view_.size()) ? view_[pos_] : nullptr;
}

int RecordSet::recNo() const {
    // In forward-only mode the record number counts the rows pulled so far; rows the filter
    // skipped are not counted.
    if (forwardOnly_) return pos_ >= 0 ? streamed_ : 0;
    return currentRow() ? pos_ + 1 : 0;
}

void RecordSet::checkBidirectional() const {
    if (forwardOnly_) fail(QStringLiteral("Operation not allowed on a unidirectional dataset"));
}

void RecordSet::openForwardOnly(RowSource source) {
    createDataSet();
    forwardOnly_ = true;
    source_ = std::move(source);
    pullRow();
    bof_ = true;
}

void RecordSet::pullRow() {
    const int n = fieldCount();
    for (;;) {
        streamValues_.assign(n, QVariant());
        // When the source is used up or absent, the values are cleared and the source is dropped,
        // so later calls stop at once, with the cursor off the rows.
        if (!source_ || !source_(streamValues_)) {
            streamValues_.assign(n, QVariant());
            source_ = nullptr;
            pos_ = -1;
            eof_ = true;
            return;
        }
        // Rows the filter rejects are skipped; each is packed into a temporary row only to test
        // it.
        if (filtered_ && (filterExpr_ || filterPredicate_)) {
            Row row;
            row.cur = packRow(streamValues_.data(), n);
            if (!passes(&row)) continue;
        }
        ++streamed_;
        pos_ = 0;
        eof_ = false;
        notify(DataEvent::DataSetScroll);
        return;
    }
}

void RecordSet::setRecNo(int recNo) {
    checkActive();
    checkBidirectional();
    requireNoEdit();
    // A record number out of range is ignored, with no error.
    if (recNo < 1 || recNo > int(view_.size())) return;
    const int was = pos_;
    pos_ = recNo - 1;
    eof_ = bof_ = false;
    scrolled(was);
}

void RecordSet::first() {
    checkActive();
    requireNoEdit();
    if (forwardOnly_) {
        // Already on the first row: nothing to do; any later row cannot go back.
        if (streamed_ > 1 || (eof_ && streamed_ > 0)) checkBidirectional();
        return;
    }
    const int was = pos_;
    pos_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    scrolled(was);
}

void RecordSet::last() {
    checkActive();
    checkBidirectional();
    requireNoEdit();
    const int was = pos_;
    // On an empty view this leaves `pos_` at -1, with both `bof_` and `eof_` set.
    pos_ = int(view_.size()) - 1;
    eof_ = true;
    bof_ = view_.empty();
    scrolled(was);
}

void RecordSet::next() {
    checkActive();
    requireNoEdit();
    if (forwardOnly_) {
        // Once at the end, `next` pulls nothing more and only clears `bof_`.
        if (!eof_) pullRow();
        bof_ = false;
        return;
    }
    if (pos_ + 1 < int(view_.size())) {
        ++pos_;
        bof_ = eof_ = false;
        notify(DataEvent::DataSetScroll);
    } else {
        // At the last row `pos_` stays where it is; only `eof_` is set, and no scroll is notified.
        eof_ = true;
    }
}

void RecordSet::prior() {
    checkActive();
    checkBidirectional();
    requireNoEdit();
    if (pos_ > 0) {
        --pos_;
        bof_ = eof_ = false;
        notify(DataEvent::DataSetScroll);
    } else {
        bof_ = true;
    }
}

// --- editing

RowValues RecordSet::packRow(const QVariant* values, int count) const {
    // When every value already fits its cell, they are packed as given. At the first value that
    // does not fit, that value and the ones after it are converted in a copy. Values past the
    // field count are dropped.
    for (int i = 0; i < count && i < fieldCount(); ++i) {
        if (layout_.fits(i, values[i])) continue;
        // Some value comes in another representation: convert the row's values first.
        std::vector<QVariant> fitted(values, values + std::min(count, fieldCount()));
        for (int j = i; j < int(fitted.size()); ++j) {
            if (layout_.fits(j, fitted[j])) continue;
            fitted[j] = coerceToField(defs_[j], fitted[j]);
            if (!layout_.fits(j, fitted[j]))  // a definition changed under open rows
                fail(QStringLiteral("Field '%1' is not of the expected type").arg(defs_[j].name));
        }
        return RowValues::pack(&layout_, fitted.data(), int(fitted.size()));
    }
    return RowValues::pack(&layout_, values, std::min(count, fieldCount()));
}

// A freed Row is reused before `storage_` grows.
RecordSet::Row* RecordSet::newRow() {
    if (!freeRows_.empty()) {
        Row* r = freeRows_.back();
        freeRows_.pop_back();
        return r;
    }
    return &storage_.emplace_back();
}

// The row goes to the free list with its values cleared; callers take it out of `rows_`
// themselves.
void RecordSet::freeRow(Row* row) {
    row->cur.reset();
    row->old.reset();
    row->status = UpdateStatus::Unmodified;
    freeRows_.push_back(row);
}

void RecordSet::append() {
    checkActive();
    checkBidirectional();
    requireNoEdit();
    fire(events.beforeInsert);
    // `savedPos_` brings the cursor back if the insert is cancelled. With no row to insert before,
    // the posted row goes last in `rows_`.
    savedPos_ = pos_;
    insertPos_ = int(view_.size());
    insertBefore_ = nullptr;
    state_ = DataSetState::Insert;
    notify(DataEvent::UpdateState);
    fire(events.onNewRecord);
    modified_ = false;  // defaults alone do not keep a record the user leaves
    notify(DataEvent::RecordChange);
    fire(events.afterInsert);
}

void RecordSet::insert() {
    checkActive();
    checkBidirectional();
    requireNoEdit();
    fire(events.beforeInsert);
    savedPos_ = pos_;
    Row* cur = currentRow();
    // The new row goes before the current row, or at the end when there is none.
    insertPos_ = cur ? pos_ : int(view_.size());
    insertBefore_ = cur;
    state_ = DataSetState::Insert;
    notify(DataEvent::UpdateState);
    fire(events.onNewRecord);
    modified_ = false;  // defaults alone do not keep a record the user leaves
    notify(DataEvent::RecordChange);
    fire(events.afterInsert);
}

void RecordSet::edit() {
    checkActive();
    checkBidirectional();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
    // Editing an empty set starts an append instead.
    if (view_.empty()) {
        append();
        return;
    }
    fire(events.beforeEdit);
    editRow_ = currentRow();
    for (int i = 0; i < fieldCount(); ++i) buf_[i] = editRow_->cur[i];
    state_ = DataSetState::Edit;
    modified_ = false;
    notify(DataEvent::UpdateState);
    notify(DataEvent::RecordChange);
    fire(events.afterEdit);
}

void RecordSet::checkRequired() const {
    for (int i = 0; i < fieldCount(); ++i)
        if (defs_[i].required && missing(defs_[i], buf_[i]))
            fail(QStringLiteral("Field '%1' must have a value").arg(defs_[i].displayName()));
}

void RecordSet::checkOperation(const std::function<void()>& op, const ErrorEvent& onError) {
    try {
        op();
    } catch (const EDatabaseError& e) {
        // The handler may turn a database error into EAbort; otherwise the original error goes on.
        if (onError && onError(*this, e) == DataAction::Abort) throw EAbort();
        throw;
    }
}

void RecordSet::addObserver(RecordSetObserver* observer) {
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void RecordSet::removeObserver(RecordSetObserver* observer) {
    std::erase(observers_, observer);
}

void RecordSet::enableControls() {
    // Calls nest and are counted. Only the outermost enable sends anything, and only when
    // something was held back, as one whole-set change. An enable at zero does nothing.
    if (disabled_ == 0 || --disabled_ > 0) return;
    if (!heldBack_) return;
    heldBack_ = false;
    notify(DataEvent::DataSetChange, dcWhole);
}

void RecordSet::send(DataEvent event, int info) {
    if (disabled_ > 0) {
        heldBack_ = true;
        return;
    }
    // An observer may leave the list, or another join, while it is told.
    const std::vector<RecordSetObserver*> observers = observers_;
    for (RecordSetObserver* o : observers)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end())
            o->dataEvent(event, info);
}

void RecordSet::sendRows() {
    // Row events gathered during an operation are sent only after it has finished. They are
    // swapped out first, so an observer told about them may start another operation.
    if (rowEvents_.empty()) return;
    std::vector<std::pair<DataEvent, int>> rows;
    rows.swap(rowEvents_);
    for (const auto& [event, at] : rows) notify(event, at);
}

void RecordSet::collectEdits() {
    // Controls hand over their pending text (an observer may leave the list meanwhile).
    const std::vector<RecordSetObserver*> observers = observers_;
    for (RecordSetObserver* o : observers)
        if (std::find(observers_.begin(), observers_.end(), o) != observers_.end())
            o->updateRecord(*this);
}

// Controls hand in their text first and `beforePost` may still change the buffer. If `postRecord`
// throws, the state and change events are skipped and the record stays in edit.
void RecordSet::post() {
    checkActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    collectEdits();
    fire(events.beforePost);
    rowEvents_.clear();
    checkOperation([this] { postRecord(); }, events.onPostError);
    sendRows();
    notify(DataEvent::UpdateState);
    notify(DataEvent::DataSetChange, dcRowsReported);
    fire(events.afterPost);
}

void RecordSet::postRecord() {
    checkRequired();
    // With a sink, an inserted record goes to the sink instead of into the rows, and `checkUnique`
    // is not called.
    if (sink_ && state_ == DataSetState::Insert) {
        sink_(buf_);
        ++sunk_;
        for (auto& v : buf_) v = QVariant();
        modified_ = false;
        state_ = DataSetState::Browse;
        return;
    }
    // The row under edit is passed so that it is left out when uniqueness is checked; an insert
    // passes null.
    checkUnique(state_ == DataSetState::Edit ? editRow_ : nullptr, buf_);
    const int n = fieldCount();
    Row* row;
    if (state_ == DataSetState::Insert) {
        RowValues packed = packRow(buf_.data(), n);
        row = newRow();
        row->status = UpdateStatus::Inserted;
        row->cur = std::move(packed);
        // The new row goes into `rows_` just before the row that was current when `insert` was
        // called.
        if (insertBefore_) {
            auto it = std::find(rows_.begin(), rows_.end(), insertBefore_);
            rows_.insert(it, row);
        } else {
            rows_.push_back(row);
        }
        // A posted row the filter rejects stays in `rows_` but is not shown; the cursor is clamped
        // to the view.
        if (passes(row)) {
            const int at = viewPositionFor(row, insertPos_);
            view_.insert(view_.begin() + at, row);
            pos_ = at;
            noteRow(DataEvent::RowInserted, at);
        } else if (pos_ >= int(view_.size())) {
            pos_ = int(view_.size()) - 1;
        }
    } else {
        row = editRow_;
        // Packed before the row is touched: a value that does not fit leaves it as it was.
        RowValues packed = packRow(buf_.data(), n);
        // Only the first change of a read row moves its values as read into `old`. A row already
        // modified keeps its first `old`, so `cancelUpdates` returns to the values as read.
        if (row->status == UpdateStatus::Unmodified) {
            row->old = std::move(row->cur);
            row->status = UpdateStatus::Modified;
        }
        row->cur = std::move(packed);
        // `replaceRow` may move the row, and the cursor follows it. If the row left the filter,
        // the cursor is clamped instead.
        const int at = replaceRow(row);
        if (at >= 0)
            pos_ = at;
        else if (pos_ >= int(view_.size()))
            pos_ = int(view_.size()) - 1;
    }
    for (auto& v : buf_) v = QVariant();
    editRow_ = nullptr;
    modified_ = false;
    state_ = DataSetState::Browse;
    eof_ = bof_ = view_.empty();
}

void RecordSet::cancel() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    fire(events.beforeCancel);
    // A cancelled insert brings the cursor back to where it was, clamped to the last row; it
    // becomes -1 on an empty view.
    if (state_ == DataSetState::Insert) pos_ = std::min(savedPos_, int(view_.size()) - 1);
    for (auto& v : buf_) v = QVariant();
    editRow_ = nullptr;
    modified_ = false;
    state_ = DataSetState::Browse;
    notify(DataEvent::UpdateState);
    notify(DataEvent::RecordChange);
    fire(events.afterCancel);
}

void RecordSet::deleteRecord() {
    checkActive();
    // Deleting the record being inserted only cancels the insert.
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    // An empty set fails through `onDeleteError`, before `beforeDelete` is fired.
    checkOperation(
        [this] {
            if (view_.empty())
                fail(QStringLiteral("Cannot perform this operation on an empty dataset"));
        },
        events.onDeleteError);
    fire(events.beforeDelete);
    const bool wasEditing = state_ == DataSetState::Edit;
    rowEvents_.clear();
    deleteCurrent();
    sendRows();
    if (wasEditing) notify(DataEvent::UpdateState);
    notify(DataEvent::DataSetChange, dcRowsReported);
    fire(events.afterDelete);
}

void RecordSet::deleteCurrent() {
    if (state_ == DataSetState::Edit) {
        for (auto& v : buf_) v = QVariant();
        editRow_ = nullptr;
        modified_ = false;
        state_ = DataSetState::Browse;
    }
    Row* row = view_[pos_];
    view_.erase(view_.begin() + pos_);
    noteRow(DataEvent::RowRemoved, pos_);
    // A row inserted since loading leaves entirely. Other rows stay in `rows_` as Deleted for the
    // change log and are counted in `deletedCount_`.
    if (row->status == UpdateStatus::Inserted) {
        rows_.erase(std::find(rows_.begin(), rows_.end(), row));
        freeRow(row);
    } else {
        row->status = UpdateStatus::Deleted;
        ++deletedCount_;
    }
    if (pos_ >= int(view_.size())) pos_ = int(view_.size()) - 1;
    eof_ = view_.empty();
    bof_ = view_.empty();
}

UpdateStatus RecordSet::updateStatus() const {
    if (state_ == DataSetState::Insert) return UpdateStatus::Inserted;
    const Row* r = currentRow();
    return r ? r->status : UpdateStatus::Unmodified;
}

// --- loading

void RecordSet::loadRow(std::vector<QVariant> values) {
    checkActive();
    RowValues packed = packRow(values.data(), int(values.size()));
    Row* row = newRow();
    row->status = UpdateStatus::Unmodified;
    row->cur = std::move(packed);
    rows_.push_back(row);
    // When a row sorts in at or before the current one, the cursor keeps its row: with `pos_` 2
    // and the new row at 0, `pos_` becomes 3.
    if (passes(row)) {
        const int at = viewPositionFor(row, int(view_.size()));
        view_.insert(view_.begin() + at, row);
        const bool first = pos_ < 0;
        if (first) {
            pos_ = 0;
            bof_ = true;
            eof_ = false;
        } else if (at <= pos_) {
            ++pos_;
        }
        notify(DataEvent::RowInserted, at);
        if (first) notify(DataEvent::DataSetScroll);
    }
}

// Fields not listed keep their current values. The status is left as it is, so a modified row
// keeps its `old`.
void RecordSet::refreshRow(Row* row, const std::vector<int>& fields, std::vector<QVariant> values) {
    std::vector<QVariant> all(defs_.size());
    for (int f = 0; f < fieldCount(); ++f) all[f] = row->cur[f];
    for (size_t i = 0; i < fields.size() && i < values.size(); ++i)
        all[fields[i]] = std::move(values[i]);
    row->cur = packRow(all.data(), int(all.size()));
    // The row may take another place in the order or leave the filter.
    const Row* keep = currentRow();
    rowEvents_.clear();
    // A deleted row takes the new values but is not shown again.
    if (row->status != UpdateStatus::Deleted) replaceRow(row);
    restoreCursor(keep);
    sendRows();
    notify(DataEvent::DataSetChange, dcRowsReported);
}

// Returns the row's new place in the view, or -1 when it is hidden. With an ascending key and
// neighbours 3 and 7, a row whose key is now 5 stays put; at 9 it is removed and inserted again
// further on.
int RecordSet::replaceRow(Row* row) {
    auto it = std::find(view_.begin(), view_.end(), row);
    const int at = it == view_.end() ? -1 : int(it - view_.begin());
    const bool visible = row->status != UpdateStatus::Deleted && passes(row);
    // A row stays in place while it still sorts between its neighbours.
    if (at >= 0 && visible &&
        (sortKeys_.empty() ||
         ((at == 0 || compareRows(view_[at - 1], row) <= 0) &&
          (at + 1 >= int(view_.size()) || compareRows(row, view_[at + 1]) <= 0)))) {
        noteRow(DataEvent::RowChanged, at);
        return at;
    }
    if (at >= 0) {
        view_.erase(it);
        noteRow(DataEvent::RowRemoved, at);
    }
    if (!visible) return -1;
    // The position hint is the row's former place; a row that was not shown gets its place among
    // the visible rows in load order.
    const int to = viewPositionFor(row, at >= 0 ? at : naturalPosition(row));
    view_.insert(view_.begin() + to, row);
    noteRow(DataEvent::RowInserted, to);
    return to;
}

int RecordSet::naturalPosition(const Row* row) const {
    if (!sortKeys_.empty()) return 0;  // the order decides
    int n = 0;
    for (const Row* r : rows_) {
        if (r == row) break;
        if (r->status != UpdateStatus::Deleted && passes(r)) ++n;
    }
    return n;
}

// --- change log

int RecordSet::changeCount() const {
    // Counts deleted rows as changes too.
    int n = 0;
    for (const Row* r : rows_)
        if (r->status != UpdateStatus::Unmodified) ++n;
    return n;
}

std::vector<RecordSet::Row*> RecordSet::pendingRows() const {
    std::vector<Row*> out;
    for (Row* r : rows_)
        if (r->status != UpdateStatus::Unmodified) out.push_back(r);
    return out;
}

// Accepts the changes: deleted rows are freed and leave `rows_`, while modified and inserted rows
// drop their old values.
void RecordSet::mergeRows(const std::vector<Row*>& rows) {
    bool removed = false;
    for (Row* r : rows) {
        switch (r->status) {
            case UpdateStatus::Deleted:
                r->status = UpdateStatus::Unmodified;  // marked for removal below
                r->cur.reset();
                --deletedCount_;
                removed = true;
                break;
            case UpdateStatus::Modified:
            case UpdateStatus::Inserted:
                r->old.reset();
                r->status = UpdateStatus::Unmodified;
                break;
            case UpdateStatus::Unmodified:
                break;
        }
    }
    if (removed) {
        std::vector<Row*> kept;
        kept.reserve(rows_.size());
        // After the marking above, a row with no current values is one just deleted; it is
        // returned to the free list.
        for (Row* r : rows_) {
            if (r->cur)
                kept.push_back(r);
            else
                freeRow(r);
        }
        rows_.swap(kept);
    }
    // The visible rows stay; their update status changed.
    if (!rows.empty()) notify(DataEvent::DataSetChange, dcRowsReported);
}

void RecordSet::mergeChangeLog() {
    mergeRows(pendingRows());
}

// Undoes every change: a pending edit is cancelled, inserted rows are freed, and modified or
// deleted rows get their values as read back. The view is rebuilt, keeping the current row if it
// survived.
void RecordSet::cancelUpdates() {
    if (!active()) return;
    cancel();
    const Row* keep = currentRow();
    std::vector<Row*> kept;
    kept.reserve(rows_.size());
    for (Row* r : rows_) {
        switch (r->status) {
            case UpdateStatus::Inserted:
                if (r == keep) keep = nullptr;
                freeRow(r);
                continue;
            case UpdateStatus::Modified:
            case UpdateStatus::Deleted:
                // A row deleted without being modified first has no `old` and keeps its current
                // values.
                if (r->old) r->cur = std::move(r->old);
                r->status = UpdateStatus::Unmodified;
                break;
            case UpdateStatus::Unmodified:
                break;
        }
        kept.push_back(r);
    }
    rows_.swap(kept);
    deletedCount_ = 0;
    reorder(keep);
}

void RecordSet::reorder(const Row* keep) {
    rebuildView();
    restoreCursor(keep);
    notify(DataEvent::DataSetChange, dcWhole);
}

// The cursor goes back to the kept row, else to the first row, else to -1 on an empty view.
void RecordSet::restoreCursor(const Row* keep) {
    pos_ = -1;
    if (keep) {
        auto it = std::find(view_.begin(), view_.end(), keep);
        if (it != view_.end()) pos_ = int(it - view_.begin());
    }
    if (pos_ < 0 && !view_.empty()) pos_ = 0;
    bof_ = pos_ <= 0;
    eof_ = view_.empty();
}

}  // namespace plat

namespace plat {

// Scope guard that disables controls for its lifetime; the enable in its destructor sends any
// held-back change.
ControlsDisabled::ControlsDisabled(RecordSet& rs) : rs_(rs) {
    rs_.disableControls();
}

ControlsDisabled::~ControlsDisabled() {
    try {
        rs_.enableControls();
    } catch (...) {
        // An observer failing while it reads the rows again must not mask the load's own error.
    }
}

}  // namespace plat
