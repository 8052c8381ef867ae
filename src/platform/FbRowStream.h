#pragma once
// A query's rows fetched on a thread of their own while the caller works on the rows already
// fetched, through a bounded queue of raw rows: the caller never holds the whole result, and
// while the engine works (a sort or an aggregate before the first row, a slow fetch) it gets
// control back at the moment it asked for, to process its messages or cancel the statement
// through the attachment. Statements are prepared and the transaction started on the
// caller's thread; the worker only opens the cursor and fetches. A fetch error (a lost
// connection) is raised again to the caller as it was raised.
#include <QString>
#include <QVariant>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/FbColumn.h"

namespace plat {

class FbConnection;
class FbStatement;
class FbTransaction;

class FbRowStream {
public:
    explicit FbRowStream(FbConnection& connection);
    // Stops the worker (cancelling what the engine is doing) and rolls back.
    ~FbRowStream();
    FbRowStream(const FbRowStream&) = delete;
    FbRowStream& operator=(const FbRowStream&) = delete;

    // Prepares the statement (raising its errors here) and starts the worker.
    void open(const QString& sql, const QVariantList& params = {});
    const std::vector<FbColumn>& columns() const;

    enum class Wait { Row, End, Timeout };
    // Moves to the next row, waiting at most `timeoutMs` for the worker. End once every row
    // was given; a fetch error is raised instead.
    Wait next(int timeoutMs);
    QVariant value(int column) const;
    bool isNull(int column) const;

    // Asks the engine to stop the statement and the worker to end, without waiting for
    // either; `next` then gives End. The destructor waits for the worker (asking again).
    void cancel();
    bool cancelled() const { return cancelled_; }
    // The worker has ended (the stream can be destroyed without waiting).
    bool finished();
    // How many rows the query gave, once the worker fetched them all; -1 until then, and
    // after a cancel or an error.
    long long total() const { return total_; }
    // The engine has spent at least a quarter of the time since the first row (once that is
    // 100 ms) waiting for the caller to make room: it has time to spare for other work.
    bool ahead();

private:
    struct Batch {
        std::vector<unsigned char> bytes;
        int rows = 0;
    };
    void work();
    // The connection closes under the statement: the worker is stopped before the cursor
    // goes, and rows it had not fetched yet make next() raise, never read as the end.
    void connectionClosing();
    std::vector<unsigned char> takeSpareBuffer();
    void stop();
    void askEngineToStop();
    void clearPendingCancel();

    FbConnection& connection_;
    std::unique_ptr<FbTransaction> transaction_;
    std::unique_ptr<FbStatement> statement_;
    std::size_t rowLength_ = 0;
    int rowsPerBatch_ = 1;
    std::thread worker_;

    std::mutex mutex_;
    std::condition_variable ready_;  // a batch, the end or an error is there
    std::condition_variable room_;   // the queue has room again, or the worker must stop
    std::deque<Batch> queue_;
    std::vector<std::vector<unsigned char>> spare_;  // read batches' buffers, for reuse
    bool finished_ = false;  // the worker has no more rows
    std::exception_ptr error_;
    std::atomic<bool> stop_{false};
    // The worker is inside the engine (opening the cursor or fetching): only then is the
    // statement asked to stop, as the client does not stand a cancel racing other calls.
    std::atomic<bool> inEngine_{false};
    bool cancelled_ = false;
    // The engine was asked to stop (a cancel may still be pending on the attachment).
    std::atomic<bool> engineAsked_{false};
    std::atomic<long long> total_{-1};
    // When the first row came, how long the worker has waited for room since and since when
    // it is waiting now, in ns of the steady clock (the last two under the mutex).
    std::atomic<long long> firstRowNs_{0};
    long long waitedNs_ = 0;
    long long waitingSinceNs_ = 0;

    Batch current_;
    int row_ = -1;
};

}  // namespace plat
