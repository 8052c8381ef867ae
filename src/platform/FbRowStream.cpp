#include "platform/FbRowStream.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/Exceptions.h"
#include "platform/FbClient.h"
#include "platform/FbConnection.h"
#include "platform/FbStatement.h"
#include "platform/FbStatus.h"
#include "platform/FbTransaction.h"

namespace plat {

namespace {

// Rows handed over at a time (fewer for wide rows), and batches the worker may be ahead:
// enough to keep both threads busy, little enough that the memory does not follow the size
// of the result.
constexpr int kRowsPerBatch = 256;
constexpr std::size_t kBytesPerBatch = 256 * 1024;
constexpr std::size_t kBatchesAhead = 8;
constexpr long long kJudgeAfterNs = 100'000'000;

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

FbRowStream::FbRowStream(FbConnection& connection) : connection_(connection) {}

FbRowStream::~FbRowStream() {
    stop();
    try {
        statement_.reset();
        if (transaction_ && transaction_->inTransaction()) transaction_->rollback();
    } catch (...) {
        // Only reading: nothing to keep.
    }
}

void FbRowStream::open(const QString& sql, const QVariantList& params) {
    transaction_ = std::make_unique<FbTransaction>(connection_);
    transaction_->start();
    statement_ = std::make_unique<FbStatement>(connection_, transaction_.get());
    statement_->prepare(sql);
    statement_->setParams(params);
    statement_->setOnDetach([this] { connectionClosing(); });
    rowLength_ = std::max<std::size_t>(statement_->rowLength(), 1);
    rowsPerBatch_ = int(std::clamp<std::size_t>(kBytesPerBatch / rowLength_, 1, kRowsPerBatch));
    worker_ = std::thread([this] { work(); });
}

void FbRowStream::connectionClosing() {
    if (!worker_.joinable()) return;
    bool fetchedAll;
    {
        std::lock_guard lock(mutex_);
        fetchedAll = finished_ && !error_ && total_ >= 0;
    }
    if (fetchedAll) return;  // what is queued is whole; reading a row still raises
    stop();
    std::lock_guard lock(mutex_);
    if (!cancelled_ && !error_) error_ = std::make_exception_ptr(FbStatement::closedUnderError());
}

const std::vector<FbColumn>& FbRowStream::columns() const {
    return statement_->columns();
}

std::vector<unsigned char> FbRowStream::takeSpareBuffer() {
    {
        std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            std::vector<unsigned char> bytes = std::move(spare_.back());
            spare_.pop_back();
            return bytes;
        }
    }
    return std::vector<unsigned char>(rowLength_ * std::size_t(rowsPerBatch_));
}

void FbRowStream::work() {
    try {
        inEngine_ = true;
        statement_->execute();
        inEngine_ = false;
        Batch batch;
        long long rows = 0;
        for (;;) {
            if (stop_) break;
            if (batch.rows == 0 && batch.bytes.empty()) batch.bytes = takeSpareBuffer();
            inEngine_ = true;
            const bool more = statement_->next();
            inEngine_ = false;
            if (!more) {
                total_ = rows;
                break;
            }
            if (++rows == 1) firstRowNs_ = nowNs();
            std::memcpy(batch.bytes.data() + rowLength_ * std::size_t(batch.rows),
                        statement_->rowData(), rowLength_);
            if (++batch.rows < rowsPerBatch_) continue;
            std::unique_lock lock(mutex_);
            if (queue_.size() >= kBatchesAhead) {
                waitingSinceNs_ = nowNs();
                room_.wait(lock, [this] { return stop_ || queue_.size() < kBatchesAhead; });
                waitedNs_ += nowNs() - waitingSinceNs_;
                waitingSinceNs_ = 0;
            }
            queue_.push_back(std::move(batch));
            batch = Batch();
            ready_.notify_one();
        }
        std::lock_guard lock(mutex_);
        if (batch.rows > 0 && !stop_) queue_.push_back(std::move(batch));
    } catch (...) {
        inEngine_ = false;
        std::lock_guard lock(mutex_);
        if (!stop_) error_ = std::current_exception();
    }
    // The caller asks the engine to stop only under the lock and while the worker has not
    // finished: a cancel that found no call to stop is taken here, by a call of the worker's
    // own, and never reaches a later statement on the attachment.
    std::lock_guard lock(mutex_);
    if (stop_) {
        FbStatus st(connection_.client().master());
        connection_.attachment()->ping(st.get());
    }
    finished_ = true;
    ready_.notify_one();
}

FbRowStream::Wait FbRowStream::next(int timeoutMs) {
    if (cancelled_) return Wait::End;
    if (++row_ < current_.rows) return Wait::Row;
    std::unique_lock lock(mutex_);
    if (!ready_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [this] { return !queue_.empty() || finished_; })) {
        --row_;
        return Wait::Timeout;
    }
    if (!queue_.empty()) {
        // The rows just read go back to the worker as room for the next ones: buffers of
        // this size would otherwise be mapped, zeroed and unmapped for every batch.
        if (!current_.bytes.empty()) spare_.push_back(std::move(current_.bytes));
        current_ = std::move(queue_.front());
        queue_.pop_front();
        room_.notify_one();
        row_ = 0;
        return Wait::Row;
    }
    current_ = Batch();
    row_ = -1;
    if (error_ && !cancelled_) {
        const std::exception_ptr error = error_;
        error_ = nullptr;
        std::rethrow_exception(error);
    }
    return Wait::End;
}

QVariant FbRowStream::value(int column) const {
    return statement_->valueIn(current_.bytes.data() + rowLength_ * std::size_t(row_), column);
}

bool FbRowStream::isNull(int column) const {
    return statement_->isNullIn(current_.bytes.data() + rowLength_ * std::size_t(row_), column);
}

void FbRowStream::cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    std::lock_guard lock(mutex_);
    stop_ = true;
    room_.notify_all();
    if (!finished_ && inEngine_) askEngineToStop();
}

bool FbRowStream::ahead() {
    std::lock_guard lock(mutex_);
    if (firstRowNs_ == 0) return false;
    const long long now = nowNs();
    // Judged over a while: the first rows fill the queue while the caller is still setting
    // up, whatever the pace that follows.
    if (now - firstRowNs_ < kJudgeAfterNs) return false;
    const long long waited = waitedNs_ + (waitingSinceNs_ > 0 ? now - waitingSinceNs_ : 0);
    return waited * 4 >= now - firstRowNs_;
}

bool FbRowStream::finished() {
    std::lock_guard lock(mutex_);
    return finished_ || !worker_.joinable();
}

void FbRowStream::askEngineToStop() {
    engineAsked_ = true;
    FbStatus st(connection_.client().master());
    connection_.attachment()->cancelOperation(st.get(), fb_cancel_raise);
}

void FbRowStream::clearPendingCancel() {
    // A cancel that reached the attachment just after the engine left the statement stays
    // pending there and would stop the connection's next statement ("operation was
    // cancelled"). Disabling cancels drops a pending one; enabling them again restores the
    // attachment as it was.
    FbStatus st(connection_.client().master());
    connection_.attachment()->cancelOperation(st.get(), fb_cancel_disable);
    FbStatus again(connection_.client().master());
    connection_.attachment()->cancelOperation(again.get(), fb_cancel_enable);
    engineAsked_ = false;
}

void FbRowStream::stop() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        room_.notify_all();
    }
    // The engine may be sorting or aggregating before the first row: ask it to stop the
    // statement until the worker has left its call (a cancel that finds nothing running is
    // ignored by the engine).
    for (;;) {
        std::unique_lock lock(mutex_);
        if (finished_) break;
        if (inEngine_) askEngineToStop();
        ready_.wait_for(lock, std::chrono::milliseconds(5), [this] { return finished_; });
        if (finished_) break;
    }
    worker_.join();
    if (engineAsked_) clearPendingCancel();
    std::lock_guard lock(mutex_);
    queue_.clear();
}

}  // namespace plat
