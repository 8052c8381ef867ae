#pragma once
// The resolver: sends the pending changes of a record set to one table inside a transaction
// the caller gives, one statement per pending row:
//   an update of a changed row sets the updatable columns whose value changed;
//   an insert of an appended row writes the updatable columns that have a value;
//   a delete of a deleted row;
// updates and deletes find the row by its key fields, by every field as read (long text and
// binary left out) or by the key and the changed fields; each compared with the exact value
// read, null as IS NULL. Every value travels as a parameter. A statement must touch exactly
// one row, else the row fails with "Record not found or changed by another user" or
// "Update affected more than 1 record." and its statement is undone. Every pending row is
// sent, also after a failure. Only fields read from the table (or declared with the table's
// column names) take part; expressions and joined columns are neither written nor compared.
//
// The change log is not touched: after the caller commits, merge() accepts the rows that
// were applied; after a rollback every change simply stays pending.
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/RecordSet.h"

namespace plat {

class FbConnection;
class FbStatement;
class FbTransaction;

enum class UpdateMode { WhereAll, WhereKeyOnly, WhereChanged };

enum class UpdateKind { Modify, Insert, Delete };

struct RowError {
    RecordSet::Row* row;
    UpdateKind kind;
    QString message;
};

// Like the statements it keeps, a resolver must not outlive its connection.
class Resolver {
public:
    explicit Resolver(FbConnection& connection);
    ~Resolver();

    // The table written; empty: the table the record set's fields were read from.
    QString tableName;
    UpdateMode updateMode = UpdateMode::WhereAll;
    // Names between double quotes.
    bool quoteNames = false;

    // Called for each failing row while the changes are sent (the provider's update-error
    // event), then once more for each after all were sent (the record set's reconcile
    // event).
    std::function<void(RecordSet&, const RowError&)> onUpdateError;
    std::function<void(RecordSet&, const RowError&)> onReconcileError;

    // Posts a record being edited, sends every pending row in the transaction (started
    // when it is not active) and returns the number of rows that failed. A lost connection
    // is raised, not counted.
    int apply(RecordSet& rs, FbTransaction& transaction);
    // The failures of the last apply.
    const std::vector<RowError>& errors() const { return errors_; }
    // Accepts the changes of the rows the last apply wrote (call after the commit).
    void merge(RecordSet& rs);

    // The save of the maintenance screens: apply; without failures commit and merge,
    // otherwise roll back, leaving every change pending. Returns the number of failures.
    int save(RecordSet& rs, FbTransaction& transaction);

private:
    struct Statement {
        QString sql;
        QVariantList params;
    };
    Statement statementFor(const RecordSet& rs, const RecordSet::Row& row,
                           const QString& table) const;
    void execute(const Statement& s, FbTransaction& transaction, UpdateKind kind);
    QString quoted(const QString& name) const;

    FbConnection& connection_;
    std::map<QString, std::unique_ptr<FbStatement>> prepared_;
    std::vector<int> keys_;  // the key fields of the last apply
    std::vector<RecordSet::Row*> applied_;
    std::vector<RowError> errors_;
};

}  // namespace plat
