#pragma once
// A prepared statement with positional parameters and a forward cursor. Values come and go
// as QVariant in the representation of platform/Value.h; text is Windows-1252 on the wire.
//
// The statement runs in the given transaction while that one is active; otherwise in an
// implicit transaction of its own, committed when the statement is done (at once for a
// statement without a cursor, when the cursor is closed for a query) and rolled back when
// it fails.
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/FbColumn.h"

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
class ITransaction;
}  // namespace Firebird

namespace plat {

class FbConnection;
class FbTransaction;

class FbStatement {
public:
    explicit FbStatement(FbConnection& connection, FbTransaction* transaction = nullptr);
    ~FbStatement();
    FbStatement(const FbStatement&) = delete;
    FbStatement& operator=(const FbStatement&) = delete;

    void setTransaction(FbTransaction* transaction);
    void prepare(const QString& sql);
    bool isPrepared() const { return statement_ != nullptr; }
    const QString& sql() const { return sql_; }

    int paramCount() const { return int(params_.size()); }
    // Positions start at 0.
    void setParam(int index, const QVariant& value);
    void setParams(const QVariantList& values);
    void clearParams();

    // Runs the statement: a query opens its cursor, anything else runs at once (a statement
    // that returns one row, such as EXECUTE PROCEDURE or RETURNING, makes that row current
    // on the first next()).
    void execute();
    // Prepares when the text differs from the prepared one, sets the parameters, executes.
    void execute(const QString& sql, const QVariantList& params = {});

    // Moves to the next row; false at the end (and the cursor is closed).
    bool next();
    bool hasCursor() const { return cursor_ != nullptr || pendingRow_; }
    void close();

    const std::vector<FbColumn>& columns() const { return columns_; }
    int columnCount() const { return int(columns_.size()); }
    // The first column whose alias matches the name without regard to case; -1 if none.
    int columnIndex(const QString& name) const;

    bool isNull(int column) const;
    QVariant value(int column) const;
    QVariant value(const QString& name) const;

    // The current row's raw message, and reading a column of a copy of such a message
    // (rows fetched ahead by another thread, platform/FbRowStream).
    std::size_t rowLength() const { return row_.size(); }
    const unsigned char* rowData() const { return row_.data(); }
    QVariant valueIn(const unsigned char* row, int column) const;
    bool isNullIn(const unsigned char* row, int column) const;

    // Rows inserted, updated or deleted by the last execution.
    qint64 rowsAffected() const { return rowsAffected_; }

    // Called by the connection as it closes: the statement becomes unprepared, and until it
    // is prepared again (successfully: a failed prepare, its reopen among them, leaves it so),
    // reading, fetching or executing it raises an error: a loop that met the end of its rows
    // there would take a cut result for a whole one.
    void detachFromConnection();
    // The error of a statement, or of rows, whose connection was closed under them.
    static SqlError closedUnderError();
    // Runs first when the connection closes under the statement: a row stream whose worker
    // fetches from it stops that worker there, before the cursor goes.
    void setOnDetach(std::function<void()> f) { onDetach_ = std::move(f); }

private:
    FbTransaction& activeTransaction();
    void finishImplicit(bool success);
    void fail();
    void releaseStatement();
    void checkNotClosedUnder() const;

    FbConnection& connection_;
    FbTransaction* transaction_;
    std::unique_ptr<FbTransaction> implicit_;
    QString sql_;
    Firebird::IStatement* statement_ = nullptr;
    Firebird::IResultSet* cursor_ = nullptr;
    Firebird::ITransaction* executedIn_ = nullptr;
    Firebird::IMessageMetadata* outMeta_ = nullptr;
    Firebird::IMessageMetadata* inMeta_ = nullptr;
    unsigned type_ = 0;
    std::vector<FbColumn> columns_;
    std::vector<unsigned char> row_;
    std::vector<unsigned char> inBuffer_;
    QVariantList params_;
    bool utf8_ = false;
    bool trimChar_ = true;
    bool pendingRow_ = false;  // a singleton row waiting for next()
    bool onRow_ = false;
    // Prepared when its connection was closed, and not prepared again since. Written on the
    // window's thread as the connection closes, read by a row stream's worker as it fetches.
    std::atomic<bool> closedUnder_{false};
    std::function<void()> onDetach_;
    qint64 rowsAffected_ = 0;
};

}  // namespace plat
