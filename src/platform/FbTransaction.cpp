/*
 * Holds one client transaction handle; the handle being null means no transaction is active.
 * start() opens a read-committed, record-version, write transaction that waits on locks, with a
 * limit when the connection sets one. commit() clears the handle only after success; rollback() is
 * a no-op when inactive. The destructor rolls back and unregisters from the connection, which
 * registered it on construction.
 */
#include "platform/FbTransaction.h"

#include <ibase.h>

#include "platform/FbClient.h"
#include "platform/FbConnection.h"
#include "platform/FbStatus.h"

namespace plat {

FbTransaction::FbTransaction(FbConnection& connection) : connection_(connection) {
    connection_.registerTransaction(this);
}

FbTransaction::~FbTransaction() {
    try {
        rollback();
    } catch (...) {
        // The connection may be gone; the server rolls the transaction back itself.
    }
    connection_.unregisterTransaction(this);
}

void FbTransaction::start() {
    // Starting twice raises instead of losing the open handle.
    if (handle_) throw SqlError(QStringLiteral("Transaction is already active"));
    connection_.ensureOpen();
    FbClient& client = connection_.client();
    FbStatus st(client.master());
    Firebird::IXpbBuilder* tpb =
        client.util()->getXpbBuilder(st.get(), Firebird::IXpbBuilder::TPB, nullptr, 0);
    st.check();
    tpb->insertTag(st.get(), isc_tpb_read_committed);
    tpb->insertTag(st.get(), isc_tpb_rec_version);
    tpb->insertTag(st.get(), isc_tpb_write);
    tpb->insertTag(st.get(), isc_tpb_wait);
    // Zero or less waits without limit.
    if (connection_.params().lockTimeoutSeconds > 0)
        tpb->insertInt(st.get(), isc_tpb_lock_timeout, connection_.params().lockTimeoutSeconds);
    const unsigned length = tpb->getBufferLength(st.get());
    const unsigned char* buffer = tpb->getBuffer(st.get());
    // The handle is requested only if building the parameter block raised no error. The block is
    // disposed before any error is raised.
    if (!st.failed())
        handle_ = connection_.attachment()->startTransaction(st.get(), length, buffer);
    tpb->dispose();
    st.check();
}

void FbTransaction::commit() {
    if (!handle_) throw SqlError(QStringLiteral("Transaction is not active"));
    FbStatus st(connection_.client().master());
    handle_->commit(st.get());
    st.check();  // a failed commit leaves the transaction active for a rollback
    handle_ = nullptr;
}

void FbTransaction::rollback() {
    // Ending an inactive transaction is allowed, so the destructor and ROLLBACK in scripts can
    // call it freely.
    if (!handle_) return;
    FbStatus st(connection_.client().master());
    handle_->rollback(st.get());
    if (st.failed()) {
        // On a failed rollback the handle is dropped before the error is raised, so the
        // transaction still reads as inactive.
        handle_->release();
        handle_ = nullptr;
        st.check();
    }
    handle_ = nullptr;
}

}  // namespace plat
