#include "platform/FbRowStream.h"

#include <firebird/Interface.h>
#include <ibase.h>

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

// Rows handed over at a time, and batches the worker may be ahead: enough to keep both
// threads busy, little enough that the memory does not follow the size of the result.
constexpr int kRowsPerBatch = 256;
constexpr std::size_t kBatchesAhead = 8;

}  // namespace

FbRowStream::FbRowStream(FbConnection& connection) : connection_(connection) {}

FbRowStream::~FbRowStream() {
    stop();
    // A cancel that reached the attachment after the statement ended fails the next call
    // made on it: that call is one of these, tried again.
    for (int vez = 0; vez < 2; ++vez) {
        try {
            statement_.reset();
            if (transaction_ && transaction_->inTransaction()) transaction_->rollback();
            break;
        } catch (...) {
            // Only reading: nothing to keep.
        }
    }
}

void FbRowStream::open(const QString& sql) {
    transaction_ = std::make_unique<FbTransaction>(connection_);
    transaction_->start();
    statement_ = std::make_unique<FbStatement>(connection_, transaction_.get());
    statement_->prepare(sql);
    rowLength_ = statement_->rowLength();
    worker_ = std::thread([this] { work(); });
}

const std::vector<FbColumn>& FbRowStream::columns() const {
    return statement_->columns();
}

void FbRowStream::work() {
    try {
        statement_->execute();
        Batch batch;
        for (;;) {
            if (stop_) break;
            if (batch.rows == 0) batch.bytes.resize(rowLength_ * kRowsPerBatch);
            if (!statement_->next()) break;
            std::memcpy(batch.bytes.data() + rowLength_ * std::size_t(batch.rows),
                        statement_->rowData(), rowLength_);
            if (++batch.rows < kRowsPerBatch) continue;
            std::unique_lock lock(mutex_);
            room_.wait(lock, [this] { return stop_ || queue_.size() < kBatchesAhead; });
            queue_.push_back(std::move(batch));
            batch = Batch();
            ready_.notify_one();
        }
        std::lock_guard lock(mutex_);
        if (batch.rows > 0 && !stop_) queue_.push_back(std::move(batch));
    } catch (...) {
        std::lock_guard lock(mutex_);
        if (!stop_) error_ = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    finished_ = true;
    ready_.notify_one();
}

FbRowStream::Wait FbRowStream::next(int timeoutMs) {
    if (++row_ < current_.rows) return Wait::Row;
    std::unique_lock lock(mutex_);
    if (!ready_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                         [this] { return !queue_.empty() || finished_; })) {
        --row_;
        return Wait::Timeout;
    }
    if (!queue_.empty()) {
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
    stop();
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
        {
            std::lock_guard lock(mutex_);
            if (finished_) break;
        }
        FbStatus st(connection_.client().master());
        connection_.attachment()->cancelOperation(st.get(), fb_cancel_raise);
        std::unique_lock lock(mutex_);
        ready_.wait_for(lock, std::chrono::milliseconds(5), [this] { return finished_; });
        if (finished_) break;
    }
    worker_.join();
    std::lock_guard lock(mutex_);
    queue_.clear();
}

}  // namespace plat
