// The record set's visible order: filter, indexes, locate and find-by-key.
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/RecordSet.h"
#include "platform/RecordSetFilter.h"
#include "platform/Value.h"

namespace plat {

namespace {

[[noreturn]] void fail(const QString& text) {
    throw EDatabaseError(text);
}

bool isDecimal(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Decimal>();
}

template <typename T>
int order(const T& a, const T& b) {
    // Three-way result built only from operator<, so any type defining < works; values where
    // neither is less, such as a NaN double, give 0.
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareDecimals(const Decimal& a, const Decimal& b) {
    // With equal scales the scaled integers compare directly; otherwise the smaller-scale side
    // gains one factor of ten per missing digit in 128 bits, e.g. scaled 15 at scale 1 against
    // scaled 125 at scale 2 compares 150 with 125 and gives 1.
    if (a.scale == b.scale) return order(a.scaled, b.scaled);
    // Bring both to the larger scale in a wider type.
    __int128 x = a.scaled, y = b.scaled;
    for (int s = a.scale; s < b.scale; ++s) x *= 10;
    for (int s = b.scale; s < a.scale; ++s) y *= 10;
    return order(x, y);
}

// These ids count as whole numbers and are always read through toLongLong, so Int, Short, UInt and
// LongLong values compare with each other.
bool isWhole(int id) {
    return id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::Short ||
           id == QMetaType::UInt;
}

}  // namespace

// Orders two field values as -1, 0 or 1, trying in turn: nulls, exact whole and decimal
// comparison, a double comparison for other numeric mixes, a native comparison when both types are
// equal, and finally the texts from fieldText.
int compareFieldValues(const QVariant& a, const QVariant& b, bool caseInsensitive) {
    const bool an = a.isNull(), bn = b.isNull();
    // A null sorts before any non-null value and two nulls are equal, so nulls come first in
    // ascending keys and last in descending ones, where compareRows negates.
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    const int ta = a.typeId(), tb = b.typeId();
    // Whole and Decimal pairs are compared exactly, never through double, so 9007199254740993 and
    // 9007199254740992 stay distinct.
    if (isWhole(ta) && isWhole(tb)) return order(a.toLongLong(), b.toLongLong());
    if (isDecimal(a) && isDecimal(b))
        return compareDecimals(a.value<Decimal>(), b.value<Decimal>());
    if (isDecimal(a) && isWhole(tb))
        return compareDecimals(a.value<Decimal>(), Decimal{b.toLongLong(), 0});
    if (isWhole(ta) && isDecimal(b))
        return compareDecimals(Decimal{a.toLongLong(), 0}, b.value<Decimal>());
    // Turns the remaining numeric mixes, such as Double against Decimal or Float against Int, into
    // doubles; false for any other type moves the comparison on.
    const auto number = [](const QVariant& v, int t, double* out) {
        if (isDecimal(v))
            *out = v.value<Decimal>().toDouble();
        else if (isWhole(t) || t == QMetaType::Double || t == QMetaType::Float)
            *out = v.toDouble();
        else
            return false;
        return true;
    };
    double x = 0, y = 0;
    // Both sides must be numeric; a number against a string falls past the same-type switch to the
    // text comparison.
    if (number(a, ta, &x) && number(b, tb, &y)) return order(x, y);
    // Native comparison only when the type ids are identical; a QDate against a QDateTime, for
    // instance, is compared as text.
    if (ta == tb) {
        switch (ta) {
            case QMetaType::QString: {
                const int c = a.toString().compare(
                    b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
                return c < 0 ? -1 : (c > 0 ? 1 : 0);
            }
            case QMetaType::QDate:
                return order(a.toDate(), b.toDate());
            case QMetaType::QDateTime:
                return order(a.toDateTime(), b.toDateTime());
            case QMetaType::QTime:
                return order(a.toTime(), b.toTime());
            case QMetaType::Bool:
                // false orders before true.
                return order(int(a.toBool()), int(b.toBool()));
            case QMetaType::QByteArray:
                return order(a.toByteArray(), b.toByteArray());
            default:
                break;
        }
    }
    // Reached for differing non-numeric types and for same types the switch does not handle,
    // honouring the case flag.
    const int c = fieldText(a).compare(fieldText(b),
                                       caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// --- filter

bool RecordSet::passes(const Row* row) const {
    // With filtering off every row passes, even when an expression or predicate is stored; both
    // are kept for when filtering is turned back on.
    if (!filtered_) return true;
    // A row must satisfy each filter that is set; a blank expression is stored as no expression at
    // all.
    if (filterExpr_ && !filterExpr_->matches(*row)) return false;
    return !filterPredicate_ || filterPredicate_(*row);
}

void RecordSet::setFilter(const QString& expression) {
    if (active()) requireNoEdit();
    // Parsing happens before either field is assigned, so if parse throws the previous text and
    // expression stay in force.
    auto parsed =
        expression.trimmed().isEmpty() ? nullptr : FilterExpression::parse(expression, *this);
    filterText_ = expression;
    filterExpr_ = std::move(parsed);
    // The view is rebuilt only where the new expression can change it: an open, filtered,
    // bidirectional set; otherwise only the stored filter changes.
    if (active() && filtered_ && !forwardOnly_) {
        reorder(nullptr);
    }
}

void RecordSet::setFiltered(bool on) {
    // Setting the current state again returns before the edit check and the reorder.
    if (on == filtered_) return;
    if (active()) requireNoEdit();
    filtered_ = on;
    if (active() && !forwardOnly_) {
        reorder(nullptr);
    }
}

void RecordSet::setFilterPredicate(std::function<bool(const Row&)> predicate) {
    if (active()) requireNoEdit();
    filterPredicate_ = std::move(predicate);
    if (active() && filtered_ && !forwardOnly_) {
        reorder(nullptr);
    }
}

// --- indexes

std::vector<RecordSet::SortKey> RecordSet::keysOf(const QString& fields, unsigned options) const {
    // Turns a ';'-separated list such as "Name; City" into one key per field in list order,
    // trimming blanks and skipping empty parts; every key gets the same descending and case flags
    // from the options, and an unknown name fails.
    std::vector<SortKey> keys;
    for (const QString& part : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        const int i = fieldIndex(name);
        if (i < 0) fail(fieldNotFoundText(name));
        keys.push_back({i, (options & ixDescending) != 0, (options & ixCaseInsensitive) != 0});
    }
    return keys;
}

int RecordSet::compareRows(const Row* a, const Row* b) const {
    for (const SortKey& k : sortKeys_) {
        int c = a->cur.compare(k.field, b->cur, k.caseInsensitive);
        // The first unequal field decides; a descending key negates its result.
        if (c) return k.descending ? -c : c;
    }
    return 0;
}

void RecordSet::rebuildView() {
    // Rebuilt from rows_ in natural order without deleted rows or rows the filter rejects;
    // stable_sort keeps rows with equal keys in natural order.
    view_.clear();
    view_.reserve(rows_.size() - deletedCount_);
    for (Row* r : rows_)
        if (r->status != UpdateStatus::Deleted && passes(r)) view_.push_back(r);
    if (!sortKeys_.empty())
        std::stable_sort(view_.begin(), view_.end(),
                         [this](const Row* a, const Row* b) { return compareRows(a, b) < 0; });
}

int RecordSet::viewPositionFor(const Row* row, int natural) const {
    // Without keys the natural position is clamped to the view, e.g. 7 in a five-row view gives 5;
    // with keys a binary search places the row after all rows it equals, which needs view_ sorted
    // by the current keys.
    if (sortKeys_.empty()) return std::clamp(natural, 0, int(view_.size()));
    auto it = std::upper_bound(view_.begin(), view_.end(), row, [this](const Row* x, const Row* y) {
        return compareRows(x, y) < 0;
    });
    return int(it - view_.begin());
}

void RecordSet::applyOrder(std::vector<SortKey> keys) {
    // The current row is taken before the keys change so reorder can find it again in the new
    // order.
    const Row* keep = active() ? currentRow() : nullptr;
    sortKeys_ = std::move(keys);
    // On a closed set only the keys are stored.
    if (!active()) return;
    reorder(keep);
}

void RecordSet::addIndexDef(IndexDef def) {
    indexDefs_.push_back(std::move(def));
}

void RecordSet::clearIndexDefs() {
    // The active index is dropped through setIndexName before its definition goes, so the order
    // returns to natural first.
    if (!indexName_.isEmpty()) setIndexName(QString());
    indexDefs_.clear();
}

void RecordSet::setIndexName(const QString& name) {
    if (active()) requireNoEdit();
    if (name.isEmpty()) {
        indexName_.clear();
        applyOrder({});
        return;
    }
    for (const IndexDef& d : indexDefs_) {
        // Names match case-insensitively and the first match wins; indexName_ takes the
        // definition's spelling, and keysOf runs before any state changes, so a bad field leaves
        // the old order in force.
        if (d.name.compare(name, Qt::CaseInsensitive) != 0) continue;
        auto keys = keysOf(d.fields, d.options);
        indexName_ = d.name;
        // A named index and a field-name list exclude each other: choosing one clears the other.
        indexFieldNames_.clear();
        applyOrder(std::move(keys));
        return;
    }
    fail(QStringLiteral("Index '%1' not found").arg(name));
}

void RecordSet::setIndexFieldNames(const QString& fields) {
    if (active()) requireNoEdit();
    // A field-name list always sorts ascending and case-sensitive.
    auto keys = keysOf(fields, 0);
    indexFieldNames_ = fields;
    indexName_.clear();
    applyOrder(std::move(keys));
}

// Fails with "Key violation" when the values equal another non-deleted row's on every field of any
// unique or primary index, scanning all rows_, filtered out or not; values is indexed by field
// number, so it must cover every field.
void RecordSet::checkUnique(const Row* self, const std::vector<QVariant>& values) const {
    for (const IndexDef& d : indexDefs_) {
        if (!(d.options & (ixUnique | ixPrimary))) continue;
        const auto keys = keysOf(d.fields, d.options);
        for (const Row* r : rows_) {
            // The row itself is skipped so an update does not collide with its own stored values.
            if (r == self || r->status == UpdateStatus::Deleted) continue;
            bool same = true;
            for (const SortKey& k : keys)
                if (compareFieldValues(values[k.field], r->cur[k.field], k.caseInsensitive) != 0) {
                    same = false;
                    break;
                }
            if (same) fail(QStringLiteral("Key violation"));
        }
    }
}

// --- searching

std::vector<QVariant> RecordSet::coercedKey(const std::vector<int>& fields,
                                            const std::vector<QVariant>& values) const {
    // Converts search values to what their fields store so comparisons meet like types; values
    // beyond the shorter of the two lists are dropped.
    std::vector<QVariant> out;
    for (size_t i = 0; i < fields.size() && i < values.size(); ++i) {
        const FieldDef& def = defs_[fields[i]];
        // Texts are searched whole, never cut at the field's size.
        if ((def.type == FieldType::String || def.type == FieldType::Memo) && !values[i].isNull())
            out.push_back(fieldText(values[i]));
        else
            out.push_back(coerceToField(def, values[i]));
    }
    return out;
}

bool RecordSet::locate(const QString& fields, const std::vector<QVariant>& values,
                       unsigned options) {
    checkActive();
    checkBidirectional();
    requireNoEdit();
    std::vector<int> idx;
    for (const SortKey& k : keysOf(fields, 0)) idx.push_back(k.field);
    // E.g. "Name;City" needs exactly two values.
    if (idx.size() != values.size()) fail(QStringLiteral("Locate needs one value for each field"));
    const auto key = coercedKey(idx, values);
    const bool ci = options & loCaseInsensitive, partial = options & loPartialKey;
    // Linear scan of the visible rows, so the first match in the current filter and index order
    // wins.
    for (int r = 0; r < int(view_.size()); ++r) {
        bool match = true;
        for (size_t i = 0; i < idx.size() && match; ++i) {
            const QVariant& v = view_[r]->cur[idx[i]];
            // Partial matching applies only to a string key against a non-null value, so "Sm"
            // matches "Smith"; any other pair needs full equality, and a null key matches only a
            // null value.
            if (partial && key[i].typeId() == QMetaType::QString && !v.isNull())
                match = v.toString().startsWith(key[i].toString(),
                                                ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
            else
                match = compareFieldValues(v, key[i], ci) == 0;
        }
        if (match) {
            // On a match the cursor moves and scrolled gets the old position; on no match the
            // position is left alone.
            const int was = pos_;
            pos_ = r;
            bof_ = eof_ = false;
            scrolled(was);
            return true;
        }
    }
    return false;
}

bool RecordSet::findKey(const std::vector<QVariant>& values) {
    checkActive();
    checkBidirectional();
    requireNoEdit();
    // findKey binary-searches view_, which needs the active sort order.
    if (sortKeys_.empty()) fail(QStringLiteral("No index currently active"));
    // Fewer values search on a prefix of the index: with keys Name;City and one value only Name is
    // compared; extra values are ignored.
    const size_t n = std::min(values.size(), sortKeys_.size());
    std::vector<int> idx;
    for (size_t i = 0; i < n; ++i) idx.push_back(sortKeys_[i].field);
    const auto key = coercedKey(idx, values);
    // Compares a row with the key as compareRows orders rows, negating for descending keys, so it
    // agrees with view_'s sort.
    const auto cmp = [&](const Row* row) {
        for (size_t i = 0; i < n; ++i) {
            int c = compareFieldValues(row->cur[idx[i]], key[i], sortKeys_[i].caseInsensitive);
            if (c) return sortKeys_[i].descending ? -c : c;
        }
        return 0;
    };
    // The first row not below the key, i.e. the lowest view position among equal rows.
    auto it = std::partition_point(view_.begin(), view_.end(),
                                   [&](const Row* row) { return cmp(row) < 0; });
    if (it == view_.end() || cmp(*it) != 0) return false;
    const int was = pos_;
    pos_ = int(it - view_.begin());
    bof_ = eof_ = false;
    scrolled(was);
    return true;
}

}  // namespace plat
