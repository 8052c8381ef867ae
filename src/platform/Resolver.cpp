/*
 * Turns each pending row of a record set into one parameterised SQL statement and runs it on a
 * cached prepared statement inside a savepoint. apply() posts any edit, resolves the table and the
 * key fields once, then passes every pending row through statementFor and execute, gathering
 * successes in applied_ and failures in errors_. keys_ is filled by apply and read by
 * statementFor, so statements are built only within an apply. merge() accepts the applied rows
 * after a commit, and save() chains apply with either commit and merge or rollback.
 */
#include "platform/Resolver.h"

#include "platform/Exceptions.h"
#include "platform/FbConnection.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Provider.h"

namespace plat {

namespace {

bool isLob(const FieldDef& d) {
    return d.type == FieldType::Memo || d.type == FieldType::Blob;
}

bool changed(const RecordSet::Row& row, int f) {
    // A field counts as changed when compareFieldValues finds its value as read and its current
    // value unequal.
    return compareFieldValues(row.original(f), row.cur[f]) != 0;
}

// Every status other than Inserted or Deleted is sent as an update; statementFor yields no SQL
// when no column changed.
UpdateKind kindOf(const RecordSet::Row& row) {
    switch (row.status) {
        case UpdateStatus::Inserted:
            return UpdateKind::Insert;
        case UpdateStatus::Deleted:
            return UpdateKind::Delete;
        default:
            break;
    }
    return UpdateKind::Modify;
}

// Each row's statement runs inside this savepoint, so that one that touched more than one
// row can be undone while the others stand.
const QString kSavepoint = QStringLiteral("NOVRA_LINHA");

}  // namespace

Resolver::Resolver(FbConnection& connection) : connection_(connection) {}

Resolver::~Resolver() = default;

// Embedded double quotes are doubled, so a"b becomes "a""b"; with quoteNames off the name is sent
// unchanged.
QString Resolver::quoted(const QString& name) const {
    if (!quoteNames) return name;
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

Resolver::Statement Resolver::statementFor(const RecordSet& rs, const RecordSet::Row& row,
                                           const QString& table) const {
    const auto& defs = rs.fieldDefs();
    const int n = int(defs.size());
    const UpdateKind kind = kindOf(row);
    Statement s;

    if (kind == UpdateKind::Insert) {
        QStringList cols, marks;
        for (int f = 0; f < n; ++f) {
            // Null columns are left out so the database supplies them; when every column is left
            // out, the statement uses DEFAULT VALUES.
            if (!isFromTable(defs[f], table) || !(defs[f].providerFlags & pfInUpdate) ||
                row.cur[f].isNull())
                continue;
            cols << quoted(defs[f].originColumn);
            marks << QStringLiteral("?");
            s.params << row.cur[f];
        }
        s.sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table))
                               : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(quoted(table), cols.join(QStringLiteral(", ")),
                                          marks.join(QStringLiteral(", ")));
        return s;
    }

    QStringList sets;
    if (kind == UpdateKind::Modify) {
        for (int f = 0; f < n; ++f) {
            if (!isFromTable(defs[f], table) || !(defs[f].providerFlags & pfInUpdate) ||
                !changed(row, f))
                continue;
            sets << quoted(defs[f].originColumn) + QStringLiteral(" = ?");
            s.params << row.cur[f];
        }
        // An empty statement makes apply skip execution yet still count the row as applied.
        if (sets.isEmpty()) return s;  // nothing to write
    }

    // The fields that find the row, compared with their values as read.
    std::vector<int> where;
    // WhereAll compares every field from the table marked pfInWhere, memo and blob excepted, and
    // ignores keys_.
    if (updateMode == UpdateMode::WhereAll) {
        for (int f = 0; f < n; ++f)
            if (isFromTable(defs[f], table) && (defs[f].providerFlags & pfInWhere) &&
                !isLob(defs[f]))
                where.push_back(f);
    } else {
        where = keys_;
        if (where.empty())
            throw EDatabaseError(QStringLiteral("Unable to find record.  No key specified"));
        // For updates only, WhereChanged adds the changed non-LOB fields that are not already
        // keys, so a concurrent change to any of them leaves the statement matching no row.
        if (updateMode == UpdateMode::WhereChanged && kind == UpdateKind::Modify)
            for (int f = 0; f < n; ++f)
                if (isFromTable(defs[f], table) && !isLob(defs[f]) && changed(row, f) &&
                    std::find(where.begin(), where.end(), f) == where.end())
                    where.push_back(f);
    }
    // Reached under WhereAll when no field qualifies.
    if (where.empty())
        throw EDatabaseError(QStringLiteral("Unable to find record.  No key specified"));
    QStringList conds;
    // WHERE parameters follow the SET ones, matching the order of the ? marks: changing NAME with
    // key ID 5 gives UPDATE T SET NAME = ? WHERE ID = ? with params [new name, 5]. A null original
    // becomes IS NULL with no parameter, since = NULL matches nothing.
    for (int f : where) {
        const QVariant& v = row.original(f);
        if (v.isNull()) {
            conds << quoted(defs[f].originColumn) + QStringLiteral(" IS NULL");
        } else {
            conds << quoted(defs[f].originColumn) + QStringLiteral(" = ?");
            s.params << v;
        }
    }
    const QString cond = conds.join(QStringLiteral(" AND "));
    s.sql = kind == UpdateKind::Modify
                ? QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(quoted(table), sets.join(QStringLiteral(", ")), cond)
                : QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(table), cond);
    return s;
}

void Resolver::execute(const Statement& s, FbTransaction& transaction, UpdateKind kind) {
    // Statements are cached by their SQL text, so rows writing the same columns reuse one prepared
    // statement; the transaction is set on every call because the cached statement may hold
    // another.
    auto& st = prepared_[s.sql];
    if (!st) st = std::make_unique<FbStatement>(connection_, &transaction);
    st->setTransaction(&transaction);
    if (!st->isPrepared()) st->prepare(s.sql);  // also after the connection was reopened
    // Set before each row, so rolling back to it undoes only this row's statement.
    connection_.executeImmediate(QStringLiteral("SAVEPOINT ") + kSavepoint, &transaction);
    st->clearParams();
    st->setParams(s.params);
    st->execute();
    const qint64 rows = st->rowsAffected();
    st->close();
    // Exactly one affected row is success. More than one is rolled back to the savepoint, zero has
    // nothing to undo, and both throw, which apply records as the row's failure.
    if (rows == 1) return;
    if (rows > 1)
        connection_.executeImmediate(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint,
                                     &transaction);
    throw EDatabaseError(rows == 0 ? QStringLiteral("Record not found or changed by another user")
                                   : QStringLiteral("Update affected more than 1 record."));
}

int Resolver::apply(RecordSet& rs, FbTransaction& transaction) {
    if (rs.state() == DataSetState::Edit || rs.state() == DataSetState::Insert) rs.post();
    // Results are cleared first, so errors() and merge() reflect only this call.
    applied_.clear();
    errors_.clear();
    const std::vector<RecordSet::Row*> pending = rs.pendingRows();
    if (pending.empty()) return 0;
    const QString table = tableName.isEmpty() ? originTableOf(rs) : tableName;
    if (table.isEmpty())
        throw EDatabaseError(QStringLiteral("Unable to resolve records: the table is unknown"));
    // Started before the key lookup, which runs in this transaction.
    if (!transaction.inTransaction()) transaction.start();
    // Keys are looked up once per apply and reused by statementFor for every row.
    keys_ = updateMode == UpdateMode::WhereAll ? std::vector<int>()
                                               : keyFieldsOf(rs, connection_, &transaction, table);
    for (RecordSet::Row* row : pending) {
        const UpdateKind kind = kindOf(*row);
        try {
            const Statement s = statementFor(rs, *row, table);
            if (!s.sql.isEmpty()) execute(s, transaction, kind);
            applied_.push_back(row);
        } catch (const Exception& e) {
            // A lost connection is no fault of the row: the transaction went with it.
            if (auto* sql = dynamic_cast<const SqlError*>(&e); sql && sql->lostConnection()) throw;
            errors_.push_back({row, kind, e.message()});
            if (onUpdateError) onUpdateError(rs, errors_.back());
        }
    }
    // Reconcile callbacks run only after every row was tried, once per failure in the order of the
    // failures.
    if (onReconcileError)
        for (const RowError& e : errors_) onReconcileError(rs, e);
    return int(errors_.size());
}

void Resolver::merge(RecordSet& rs) {
    // Clearing afterwards keeps a second merge from accepting the same rows again.
    rs.mergeRows(applied_);
    applied_.clear();
}

int Resolver::save(RecordSet& rs, FbTransaction& transaction) {
    const int failures = apply(rs, transaction);
    if (failures == 0) {
        // Merge follows the commit, so the change log is accepted only once the changes are
        // stored.
        if (transaction.inTransaction()) transaction.commit();
        merge(rs);
    } else {
        // The rollback also undoes the rows that succeeded, so applied_ is cleared and every
        // change stays pending for the next save.
        if (transaction.inTransaction()) transaction.rollback();
        applied_.clear();
    }
    return failures;
}

}  // namespace plat
