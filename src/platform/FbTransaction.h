#pragma once
// An explicit transaction: read committed, record version, waiting on locked records up to
// the connection's lock timeout. Rolled back when destroyed while still active.
namespace Firebird {
class ITransaction;
}

namespace plat {

class FbConnection;

class FbTransaction {
public:
    explicit FbTransaction(FbConnection& connection);
    ~FbTransaction();
    FbTransaction(const FbTransaction&) = delete;
    FbTransaction& operator=(const FbTransaction&) = delete;

    void start();
    void commit();
    void rollback();
    bool inTransaction() const { return handle_ != nullptr; }

    FbConnection& connection() const { return connection_; }
    Firebird::ITransaction* handle() const { return handle_; }

private:
    FbConnection& connection_;
    Firebird::ITransaction* handle_ = nullptr;
};

}  // namespace plat
