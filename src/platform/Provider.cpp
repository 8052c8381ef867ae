/*
 * Turns a statement's columns into record-set fields and rows, and reads one row again from its
 * table. `open` runs the statement, matches persistent fields or derives new ones through
 * `uniqueNames` and `fieldDefOf`, and loads every row while the record set's notifications are
 * held. `refreshRecord` finds the row's key through `keyFieldsOf` and `isFromTable`, builds a
 * one-table SELECT and passes the values to `RecordSet::refreshRow`. Every statement runs on the
 * connection and transaction given at construction.
 */
#include "platform/Provider.h"

#include <QSet>

#include "platform/Exceptions.h"
#include "platform/FbColumn.h"
#include "platform/FbConnection.h"
#include "platform/FbStatement.h"
#include "platform/RecordSet.h"

namespace plat {

namespace {

// Client SQL type codes of the whole-number columns.
constexpr unsigned kSqlShort = 500;
constexpr unsigned kSqlLong = 496;

// Digits a fixed-point column holds, taken from its storage width: 2 bytes give 4, 4 bytes give 9,
// any other width gives 18.
int precisionOf(const FbColumn& c) {
    switch (c.byteLength) {
        case 2:
            return 4;
        case 4:
            return 9;
        default:
            return 18;
    }
}

// Unique names for the columns: the alias, or the alias followed by _1, _2 ... when an
// earlier column took it.
std::vector<QString> uniqueNames(const std::vector<FbColumn>& columns) {
    std::vector<QString> names;
    QSet<QString> taken;
    for (const FbColumn& c : columns) {
        QString name = c.alias.isEmpty() ? c.name : c.alias;
        // Names are compared upper-cased, so `Id` after `ID` counts as taken and becomes `Id_1`.
        if (taken.contains(name.toUpper())) {
            // Suffixes taken by earlier columns are skipped: with columns ID, ID_1, ID, the third
            // tries ID_1, finds it taken, and becomes ID_2.
            for (int n = 1;; ++n) {
                const QString candidate = QStringLiteral("%1_%2").arg(name).arg(n);
                if (!taken.contains(candidate.toUpper())) {
                    name = candidate;
                    break;
                }
            }
        }
        taken.insert(name.toUpper());
        names.push_back(name);
    }
    return names;
}

}  // namespace

// Returns an empty string when no field has both an origin table and an origin column, for example
// when every column is computed.
QString originTableOf(const RecordSet& rs) {
    for (const FieldDef& d : rs.fieldDefs())
        if (!d.originTable.isEmpty() && !d.originColumn.isEmpty()) return d.originTable;
    return {};
}

bool isFromTable(const FieldDef& def, const QString& table) {
    return !def.originColumn.isEmpty() && def.originTable.compare(table, Qt::CaseInsensitive) == 0;
}

Provider::Provider(FbConnection& connection, FbTransaction* transaction)
    : connection_(connection), transaction_(transaction) {}

FieldDef Provider::fieldDefOf(const FbColumn& c) {
    FieldDef d;
    d.name = c.alias.isEmpty() ? c.name : c.alias;
    switch (c.kind) {
        case FbKind::Integer: {
            // The lowest bit of the type code is cleared first, so a code matches with that bit
            // set or not.
            const unsigned t = c.sqlType & ~1u;
            // The two- and four-byte integer codes give Integer; every other whole-number column
            // gives LargeInt.
            d.type = t == kSqlShort || t == kSqlLong ? FieldType::Integer : FieldType::LargeInt;
            break;
        }
        case FbKind::Decimal:
            d.type = FieldType::FixedPoint;
            d.precision = precisionOf(c);
            d.scale = c.scale;
            break;
        case FbKind::Float:
            d.type = FieldType::Float;
            break;
        case FbKind::Date:
            d.type = FieldType::Date;
            break;
        case FbKind::Time:
            d.type = FieldType::Time;
            break;
        case FbKind::Timestamp:
            d.type = FieldType::DateTime;
            break;
        case FbKind::Char:
        case FbKind::VarChar:
        // A column typed only as null is taken as a string of the column's size.
        case FbKind::Null:
            d.type = FieldType::String;
            d.size = c.size;
            break;
        case FbKind::Text:
            d.type = FieldType::Memo;
            break;
        case FbKind::Blob:
            d.type = FieldType::Blob;
            break;
        case FbKind::Boolean:
            d.type = FieldType::Boolean;
            break;
    }
    d.required = !c.nullable;
    // Only a column with a relation gets an origin; computed columns keep none, so `isFromTable`
    // never matches them.
    if (!c.relation.isEmpty()) {
        d.originTable = c.relation;
        d.originColumn = c.name;
    }
    return d;
}

std::vector<FieldDef> Provider::fieldDefsOf(const std::vector<FbColumn>& columns) {
    const std::vector<QString> names = uniqueNames(columns);
    std::vector<FieldDef> defs;
    for (size_t c = 0; c < columns.size(); ++c) {
        defs.push_back(fieldDefOf(columns[c]));
        // The unique name replaces the alias or name that `fieldDefOf` gave.
        defs.back().name = names[c];
    }
    return defs;
}

void Provider::open(RecordSet& rs, const QString& sql, const QVariantList& params) {
    // Closing first means a statement that fails leaves the record set closed, with no rows.
    rs.close();
    FbStatement st(connection_, transaction_);
    st.execute(sql, params);
    const std::vector<FbColumn>& columns = st.columns();
    const std::vector<QString> names = uniqueNames(columns);

    // Column c goes to field target[c] (-1: not kept); convert[c]: its type differs.
    std::vector<int> target(columns.size(), -1);
    std::vector<bool> convert(columns.size(), false);
    if (rs.persistentFields()) {
        for (int f = 0; f < rs.fieldCount(); ++f) {
            FieldDef& def = rs.fieldDef(f);
            int c = 0;
            // Linear search over the unique names, ignoring case, so a persistent field named ID_1
            // takes the second ID column.
            while (c < int(names.size()) && names[c].compare(def.name, Qt::CaseInsensitive) != 0)
                ++c;
            // One missing field aborts the whole open while the set is still closed; fields
            // matched before it already carry their new origins.
            if (c == int(names.size())) throw EDatabaseError(rs.fieldNotFoundText(def.name));
            const FieldDef derived = fieldDefOf(columns[c]);
            def.originTable = derived.originTable;
            def.originColumn = derived.originColumn;
            // A column that no field names keeps target -1: its values are read but dropped.
            target[c] = f;
            if (widenStrings && def.type == FieldType::String && derived.type == def.type &&
                def.size < derived.size)
                def.size = derived.size;
            // Conversion is needed when the types differ, when a text field is narrower than its
            // column (`widenStrings` above may already have widened it), or when a fixed-point
            // scale differs.
            convert[c] = derived.type != def.type ||
                         (def.type == FieldType::String && def.size < derived.size) ||
                         (def.type == FieldType::FixedPoint && def.scale != derived.scale);
        }
    } else {
        for (size_t c = 0; c < columns.size(); ++c) target[c] = int(c);
        // Derived fields are marked not persistent, so the next open derives them again.
        rs.setFieldDefs(fieldDefsOf(columns), false);
    }
    rs.createDataSet();
    const int n = rs.fieldCount();
    // Notifications are held from here until `open` returns, also when a row throws; the guard's
    // destructor releases them.
    ControlsDisabled quiet(rs);
    while (st.next()) {
        std::vector<QVariant> values(n);
        for (size_t c = 0; c < columns.size(); ++c) {
            const int f = target[c];
            if (f < 0) continue;
            values[f] =
                convert[c] ? coerceToField(rs.fieldDefs()[f], st.value(int(c))) : st.value(int(c));
        }
        rs.loadRow(std::move(values));
    }
    // The cursor goes to the first row only once every row is loaded.
    rs.first();
}

std::vector<int> keyFieldsOf(const RecordSet& rs, FbConnection& connection,
                             FbTransaction* transaction, const QString& table) {
    std::vector<int> keys;
    const auto& defs = rs.fieldDefs();
    for (int f = 0; f < int(defs.size()); ++f)
        if ((defs[f].providerFlags & pfInKey) && isFromTable(defs[f], table)) keys.push_back(f);
    if (!keys.empty()) return keys;
    FbStatement st(connection, transaction);
    st.execute(
        QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                       "WHERE C.RDB$RELATION_NAME = ? AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                       "ORDER BY S.RDB$FIELD_POSITION"),
        {table.toUpper()});
    while (st.next()) {
        const QString column = st.value(0).toString();
        int found = -1;
        for (int f = 0; f < int(defs.size()) && found < 0; ++f)
            if (isFromTable(defs[f], table) &&
                defs[f].originColumn.compare(column, Qt::CaseInsensitive) == 0)
                found = f;
        // Gives no key at all rather than part of one, so the row is never looked up by an
        // incomplete key.
        if (found < 0) return {};  // a key column the record set did not read
        keys.push_back(found);
    }
    return keys;
}

void Provider::refreshRecord(RecordSet& rs, const QString& tableName) {
    RecordSet::Row* row = rs.currentRow();
    if (!rs.active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (!row || rs.state() != DataSetState::Browse)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (row->status != UpdateStatus::Unmodified)
        throw EDatabaseError(QStringLiteral("Must apply updates before refreshing data"));
    const QString table = tableName.isEmpty() ? originTableOf(rs) : tableName;
    const std::vector<int> keys = keyFieldsOf(rs, connection_, transaction_, table);
    if (keys.empty())
        throw EDatabaseError(QStringLiteral("Unable to find record.  No key specified"));

    std::vector<int> fields;
    QStringList columns;
    // Only fields read from this table are read back; the others keep their values.
    for (int f = 0; f < rs.fieldCount(); ++f)
        if (isFromTable(rs.fieldDefs()[f], table)) {
            fields.push_back(f);
            columns << rs.fieldDefs()[f].originColumn;
        }
    QStringList where;
    QVariantList params;
    for (int k : keys) {
        const QVariant& v = row->cur[k];
        // A null key value is matched with IS NULL, because = ? never matches null; it adds no
        // parameter, so the parameters stay in step with the ? marks.
        if (v.isNull()) {
            where << rs.fieldDefs()[k].originColumn + QStringLiteral(" IS NULL");
        } else {
            where << rs.fieldDefs()[k].originColumn + QStringLiteral(" = ?");
            params << v;
        }
    }
    FbStatement st(connection_, transaction_);
    st.execute(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(columns.join(QStringLiteral(", ")), table, where.join(QStringLiteral(" AND "))),
        params);
    if (!st.next()) throw EDatabaseError(QStringLiteral("Record/Key deleted"));
    std::vector<QVariant> values;
    for (size_t i = 0; i < fields.size(); ++i)
        values.push_back(coerceToField(rs.fieldDefs()[fields[i]], st.value(int(i))));
    // The statement is closed before the record set tells its observers about the new values.
    st.close();
    rs.refreshRow(row, fields, std::move(values));
}

}  // namespace plat
