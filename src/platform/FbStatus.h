#pragma once
// Status of the client's calls, turned into plat::SqlError. Internal to the access layer:
// includes the client's interface header.
#include <firebird/Interface.h>

#include "platform/Exceptions.h"

namespace plat {

class FbStatus {
public:
    explicit FbStatus(Firebird::IMaster* master)
        : status_(master->getStatus()), wrapper_(status_) {}
    ~FbStatus() { status_->dispose(); }
    FbStatus(const FbStatus&) = delete;
    FbStatus& operator=(const FbStatus&) = delete;

    Firebird::CheckStatusWrapper* get() { return &wrapper_; }
    bool failed() const {
        return (const_cast<Firebird::CheckStatusWrapper&>(wrapper_).getState() &
                Firebird::IStatus::STATE_ERRORS) != 0;
    }
    // Raises the error held, if any, and clears the status.
    void check();
    void clear() { wrapper_.init(); }
    SqlError error() const;

private:
    Firebird::IStatus* status_;
    Firebird::CheckStatusWrapper wrapper_;
};

// The error of a status vector: every GDS code, SQLCODE, SQLSTATE, and the client's message
// lines joined by line feeds.
SqlError sqlErrorFromVector(const ISC_STATUS* vector);

}  // namespace plat
