#pragma once
// The program's exception classes. The exception handler tells them apart by class:
// database client errors with a numeric code, the record-set/provider family, conversion
// errors, and everything else (the SQL access layer's errors among them).
#include <QString>
#include <exception>
#include <vector>
#include <cstdint>

#include "platform/MotivoDoSistema.h"

namespace plat {

// True when the codes of a status vector, wherever they stand, say that the connection to
// the server is gone (network read or write error, network error, connection lost,
// connection or server shutdown). The Firebird 3 client reports a lost connection so; only
// a failed attach still reads "Unable to complete network request".
bool isLostConnection(const std::vector<std::int64_t>& gdsCodes);

class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// The text of any exception: the message of ours, what() of the others (the C library's
// words, in its locale's encoding).
inline QString textOf(const std::exception& e) {
    if (const auto* p = dynamic_cast<const Exception*>(&e)) return p->message();
    return textoDoSistema(e.what());
}

// A text that is not a number or not a date.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Errors of the in-memory record set, its provider and resolver ("Key violation",
// "Field 'X' must have a value", "Record not found or changed by another user", ...).
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// A silent abort: an operation that a before event refuses. Nobody reports it.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}

protected:
    explicit EAbort(QString message) : Exception(std::move(message)) {}
};

// A database client error carrying the client's numeric error code.
class EClientError : public Exception {
public:
    EClientError(QString message, std::int64_t code) : Exception(std::move(message)), code_(code) {}
    std::int64_t errorCode() const { return code_; }

private:
    std::int64_t code_;
};

// An error of the SQL access layer (connection, transaction, statement). Its text is the
// client's message lines joined by line feeds; the whole status vector is kept.
class SqlError : public Exception {
public:
    SqlError(QString message, std::vector<std::int64_t> gdsCodes = {}, int sqlCode = 0,
             QString sqlState = {})
        : Exception(std::move(message)), gdsCodes_(std::move(gdsCodes)), sqlCode_(sqlCode),
          sqlState_(std::move(sqlState)) {}
    const std::vector<std::int64_t>& gdsCodes() const { return gdsCodes_; }
    // First GDS code of the vector, 0 when there is none.
    std::int64_t primaryCode() const { return gdsCodes_.empty() ? 0 : gdsCodes_.front(); }
    bool hasCode(std::int64_t code) const {
        for (auto c : gdsCodes_)
            if (c == code) return true;
        return false;
    }
    bool lostConnection() const { return isLostConnection(gdsCodes_); }
    int sqlCode() const { return sqlCode_; }
    const QString& sqlState() const { return sqlState_; }

private:
    std::vector<std::int64_t> gdsCodes_;
    int sqlCode_;
    QString sqlState_;
};

}  // namespace plat
