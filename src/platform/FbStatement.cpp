/*
 * Wraps a client statement through a prepare, execute, next and read cycle, with close or end of
 * rows finishing the cycle. Each use picks its transaction through activeTransaction: the given
 * one when active, else an implicit one that close() commits and fail() rolls back. The connection
 * registers every statement, so it can call detachFromConnection as it closes. After that,
 * closedUnder_ makes every read, fetch or execution raise until a prepare succeeds. Raw rows and
 * the settings of the last execution are kept, so valueIn can read copies of rows fetched by
 * another thread.
 */
#include "platform/FbStatement.h"

#include <ibase.h>

#include "platform/FbClient.h"
#include "platform/FbConnection.h"
#include "platform/FbMessage.h"
#include "platform/FbStatus.h"
#include "platform/FbTransaction.h"
#include "platform/Win1252.h"

namespace plat {

namespace {

// Only these types open a cursor; any other type runs through IStatement::execute.
bool isQuery(unsigned type) {
    return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
}

}  // namespace

FbStatement::FbStatement(FbConnection& connection, FbTransaction* transaction)
    : connection_(connection), transaction_(transaction) {
    connection_.registerStatement(this);
}

FbStatement::~FbStatement() {
    // releaseStatement may call the server (closing the cursor, committing the implicit
    // transaction, freeing) and so may raise.
    try {
        releaseStatement();
    } catch (...) {
        // Nothing to keep: the server frees what a lost connection held.
    }
    connection_.unregisterStatement(this);
}

void FbStatement::setTransaction(FbTransaction* transaction) {
    // Closing first ends a cursor opened in the old transaction and commits an implicit one.
    close();
    transaction_ = transaction;
}

// The implicit transaction is created once and restarted each time it is needed.
FbTransaction& FbStatement::activeTransaction() {
    if (transaction_ && transaction_->inTransaction()) return *transaction_;
    if (!implicit_) implicit_ = std::make_unique<FbTransaction>(connection_);
    if (!implicit_->inTransaction()) implicit_->start();
    return *implicit_;
}

void FbStatement::finishImplicit(bool success) {
    // A no-op when there is no implicit transaction or it is not active, so calls may repeat.
    if (!implicit_ || !implicit_->inTransaction()) return;
    if (success)
        implicit_->commit();
    else
        implicit_->rollback();
}

// Cleans up after an error: the cursor is released without a close call and the implicit
// transaction is rolled back. A given transaction is left as it is.
void FbStatement::fail() {
    try {
        if (cursor_) {
            cursor_->release();
            cursor_ = nullptr;
        }
        pendingRow_ = onRow_ = false;
        finishImplicit(false);
    } catch (...) {
        // The statement's own error is the one to report.
    }
}

void FbStatement::releaseStatement() {
    close();
    if (outMeta_) outMeta_->release();
    if (inMeta_) inMeta_->release();
    outMeta_ = inMeta_ = nullptr;
    if (statement_) {
        FbStatus st(connection_.client().master());
        statement_->free(st.get());
        // Whether or not free succeeds, the client object is released, and the pointer is cleared
        // either way.
        if (st.failed()) statement_->release();
        statement_ = nullptr;
    }
    columns_.clear();
    params_.clear();
    sql_.clear();
}

SqlError FbStatement::closedUnderError() {
    return SqlError(
        QStringLiteral("A conexão com o banco de dados foi fechada com o comando em uso."));
}

void FbStatement::checkNotClosedUnder() const {
    if (closedUnder_) throw closedUnderError();
}

void FbStatement::prepare(const QString& sql) {
    releaseStatement();
    // A statement cut by its connection's closing stays cut until it is prepared again: a
    // reopen that fails here leaves it raising, never reading as the end of its rows.
    connection_.ensureOpen();
    // The prepare call takes a transaction handle, so one is needed even before execution.
    FbTransaction& tx = activeTransaction();
    Firebird::IMaster* master = connection_.client().master();
    FbStatus st(master);
    const QByteArray text = win1252::encode(sql);
    statement_ =
        connection_.attachment()->prepare(st.get(), tx.handle(), text.size(), text.constData(), 3,
                                          Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    if (st.failed()) {
        // The error is copied out before fail() makes its own client calls.
        SqlError error = st.error();
        statement_ = nullptr;
        fail();
        throw error;
    }
    try {
        type_ = statement_->getType(st.get());
        outMeta_ = statement_->getOutputMetadata(st.get());
        st.check();
        inMeta_ = statement_->getInputMetadata(st.get());
        st.check();
        const bool utf8 = connection_.utf8();
        columns_ = fbmsg::describe(master, outMeta_, utf8);
        // row_ is sized to the output message, and next() fetches each row straight into it.
        row_.assign(outMeta_->getMessageLength(st.get()), 0);
        const unsigned inCount = inMeta_->getCount(st.get());
        st.check();
        // One null QVariant for each input marker.
        params_ = QVariantList(qsizetype(inCount));
        sql_ = sql;
        // Only a successful prepare lifts the cut left by a closed connection.
        closedUnder_ = false;
        // Preparing alone leaves no transaction behind.
        if (&tx == implicit_.get()) finishImplicit(true);
    } catch (...) {
        fail();
        // A failed prepare leaves the statement unprepared.
        releaseStatement();
        throw;
    }
}

void FbStatement::setParam(int index, const QVariant& value) {
    // Valid indexes run from 0 to paramCount() - 1.
    if (index < 0 || index >= params_.size())
        throw SqlError(QStringLiteral("Parameter index %1 out of range").arg(index));
    params_[index] = value;
}

void FbStatement::setParams(const QVariantList& values) {
    // Extra values raise at the first index past the end; missing ones keep their current value.
    for (int i = 0; i < values.size(); ++i) setParam(i, values.at(i));
}

void FbStatement::clearParams() {
    for (auto& p : params_) p = QVariant();
}

void FbStatement::execute(const QString& sql, const QVariantList& params) {
    // The same text reuses the prepared statement, and only the parameters change.
    if (!statement_ || sql != sql_) prepare(sql);
    // Values from an earlier call do not carry over.
    clearParams();
    setParams(params);
    execute();
}

void FbStatement::execute() {
    checkNotClosedUnder();
    if (!statement_) throw SqlError(QStringLiteral("Statement is not prepared"));
    close();
    FbTransaction& tx = activeTransaction();
    Firebird::IMaster* master = connection_.client().master();
    const bool utf8 = connection_.utf8();
    const fbmsg::ReadContext context{master, connection_.attachment(), tx.handle(),
                                     connection_.params().trimChar, utf8};
    // Kept for valueIn, which reads later rows (and their blobs) in this transaction with these
    // settings.
    executedIn_ = tx.handle();
    utf8_ = utf8;
    trimChar_ = connection_.params().trimChar;
    FbStatus st(master);
    Firebird::IMessageMetadata* inMeta = nullptr;
    try {
        // The input message is rebuilt from each value through the builder, and inBuffer_ is sized
        // to that built message.
        if (!params_.isEmpty()) {
            Firebird::IMetadataBuilder* builder = inMeta_->getBuilder(st.get());
            st.check();
            try {
                for (int i = 0; i < params_.size(); ++i)
                    fbmsg::describeInput(master, builder, inMeta_, unsigned(i), params_.at(i),
                                         utf8);
                inMeta = builder->getMetadata(st.get());
                st.check();
            } catch (...) {
                builder->release();
                throw;
            }
            builder->release();
            inBuffer_.assign(inMeta->getMessageLength(st.get()), 0);
            st.check();
            for (int i = 0; i < params_.size(); ++i)
                fbmsg::write(inMeta, unsigned(i), params_.at(i), inBuffer_.data(), context);
        }
        void* in = inMeta ? inBuffer_.data() : nullptr;
        if (isQuery(type_)) {
            // The implicit transaction stays open until the cursor is closed or its rows end.
            cursor_ = statement_->openCursor(st.get(), tx.handle(), inMeta, in, outMeta_, 0);
            st.check();
            rowsAffected_ = 0;
        } else {
            // For EXECUTE PROCEDURE or RETURNING, the single row is written into row_ and handed
            // out by the first next().
            const bool returnsRow = !columns_.empty();
            statement_->execute(st.get(), tx.handle(), inMeta, in, returnsRow ? outMeta_ : nullptr,
                                returnsRow ? row_.data() : nullptr);
            st.check();
            rowsAffected_ = qint64(statement_->getAffectedRecords(st.get()));
            st.clear();
            pendingRow_ = returnsRow;
            // A returned row may hold blobs to read in the transaction.
            if (!returnsRow && &tx == implicit_.get()) finishImplicit(true);
        }
    } catch (...) {
        // The built metadata is released on the error path and on the normal path.
        if (inMeta) inMeta->release();
        fail();
        throw;
    }
    if (inMeta) inMeta->release();
}

bool FbStatement::next() {
    checkNotClosedUnder();
    // A singleton row is handed out once; the next call finds no cursor and returns false.
    if (pendingRow_) {
        pendingRow_ = false;
        onRow_ = true;
        return true;
    }
    if (!cursor_) {
        close();
        return false;
    }
    FbStatus st(connection_.client().master());
    const int result = cursor_->fetchNext(st.get(), row_.data());
    if (st.failed()) {
        SqlError error = st.error();
        // A fetch error closes nothing on the server: fail() releases the cursor and rolls the
        // implicit transaction back.
        fail();
        throw error;
    }
    if (result == Firebird::IStatus::RESULT_OK) {
        onRow_ = true;
        return true;
    }
    // Reaching the end closes the cursor and commits the implicit transaction.
    close();
    return false;
}

void FbStatement::close() {
    pendingRow_ = onRow_ = false;
    if (cursor_) {
        FbStatus st(connection_.client().master());
        cursor_->close(st.get());
        // A failed close still drops the client object.
        if (st.failed()) cursor_->release();
        cursor_ = nullptr;
    }
    finishImplicit(true);
}

void FbStatement::detachFromConnection() {
    // Runs first, so a row stream's worker stops before the cursor it fetches from is released.
    if (onDetach_) onDetach_();
    // The connection is closing: give back what the client holds, without server calls
    // that could fail on a lost connection.
    if (statement_) closedUnder_ = true;
    if (cursor_) cursor_->release();
    cursor_ = nullptr;
    pendingRow_ = onRow_ = false;
    if (outMeta_) outMeta_->release();
    if (inMeta_) inMeta_->release();
    outMeta_ = inMeta_ = nullptr;
    if (statement_) statement_->release();
    statement_ = nullptr;
    columns_.clear();
    params_.clear();
    sql_.clear();
}

int FbStatement::columnIndex(const QString& name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].alias.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

bool FbStatement::isNull(int column) const {
    checkNotClosedUnder();
    // Returns true rather than raising when there is no row or the index is out of range, unlike
    // value().
    if (!onRow_ || column < 0 || column >= columnCount()) return true;
    return isNullIn(row_.data(), column);
}

QVariant FbStatement::value(int column) const {
    checkNotClosedUnder();
    if (column < 0 || column >= columnCount())
        throw SqlError(QStringLiteral("Column index %1 out of range").arg(column));
    if (!onRow_) throw SqlError(QStringLiteral("No current row"));
    return valueIn(row_.data(), column);
}

QVariant FbStatement::valueIn(const unsigned char* row, int column) const {
    checkNotClosedUnder();
    const fbmsg::ReadContext context{connection_.client().master(), connection_.attachment(),
                                     executedIn_, trimChar_, utf8_};
    return fbmsg::read(columns_[size_t(column)], row, context);
}

bool FbStatement::isNullIn(const unsigned char* row, int column) const {
    checkNotClosedUnder();
    // The null indicator is a short at the column's nullOffset; any nonzero value means NULL.
    return *reinterpret_cast<const short*>(row + columns_[size_t(column)].nullOffset) != 0;
}

QVariant FbStatement::value(const QString& name) const {
    const int index = columnIndex(name);
    // Names are matched through columnIndex, so the first alias equal without regard to case wins.
    if (index < 0) throw SqlError(QStringLiteral("Field '%1' not found").arg(name));
    return value(index);
}

}  // namespace plat
