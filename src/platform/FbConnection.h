#pragma once
// A connection to a Firebird database. "server:path" goes to a server; a plain path opens the
// file with the embedded engine. The user name is always sent: embedded, it becomes
// CURRENT_USER and SQL permissions apply.
#include <QString>
#include <algorithm>
#include <exception>
#include <functional>
#include <vector>

#include "platform/Exceptions.h"

namespace Firebird {
class IAttachment;
}

namespace plat {

class FbClient;
class FbStatement;
class FbTransaction;

// The connect timeout that new connection parameters take: 15 s, so that a server that
// accepts and never answers fails in seconds, not after the client's default of three
// minutes. Tests that wait on such a server shorten it, and put it back.
int defaultConnectTimeoutSeconds();
void setDefaultConnectTimeoutForTests(int seconds);

// A server that took the connection and did not answer within the connect timeout. The
// client reports it as a refusal ("connection rejected by remote interface"); the text says
// what happened, the client's text after it.
class ConnectTimeoutError : public SqlError {
public:
    ConnectTimeoutError(int seconds, const SqlError& client);
};
// The error is a connect that the server did not answer (it may be null).
bool isConnectTimeout(const std::exception_ptr& error);

struct FbConnectionParams {
    QString database;  // "server:path" or a plain path
    QString user = QStringLiteral("BAALHLO2");
    QString password = QStringLiteral("wbof");
    QString role = QStringLiteral("RoleName");
    QString charset = QStringLiteral("WIN1252");
    QString clientLibrary;        // as the settings give it (see FbClient)
    bool trimChar = true;         // CHAR values lose their trailing blanks
    int lockTimeoutSeconds = 60;  // how long a transaction waits on a locked record
    // How long the attach waits for a server that does not answer; zero or less: the
    // client's default.
    int connectTimeoutSeconds = defaultConnectTimeoutSeconds();
};

class FbConnection {
public:
    FbConnection();
    explicit FbConnection(FbConnectionParams params);
    ~FbConnection();
    FbConnection(const FbConnection&) = delete;
    FbConnection& operator=(const FbConnection&) = delete;

    FbConnectionParams& params() { return params_; }
    const FbConnectionParams& params() const { return params_; }

    // Opens with the current parameters. Raises SqlError (or plat::Exception when the client
    // library cannot be loaded).
    void open();
    // Ends the connection's statements and transactions and detaches. Never raises: a lost
    // connection is simply dropped.
    void close();
    bool isOpen() const { return attachment_ != nullptr; }

    // How the connection opens again when a statement or transaction finds it closed (after
    // a reconnection that failed, for one): its owner's own opening, preparation included.
    // Without one they raise "Connection is not open".
    void setReopen(std::function<void()> reopen) { reopen_ = std::move(reopen); }
    // Opens through the reopening above when closed; raises when it stays closed.
    void ensureOpen();

    // Runs one statement with no parameters and no result in a transaction of its own
    // (committed), or in the given one.
    void executeImmediate(const QString& sql, FbTransaction* transaction = nullptr);

    // Creates a database file (dialect 3, the connection's character set as the default one,
    // the given page size), owned by the connection's user, and leaves it open.
    void createDatabase(int pageSize = 8192);

    // True for a location that names a server ("server:path").
    static bool isRemote(const QString& database);

    // The character set is UTF8 rather than a single-byte one.
    bool utf8() const;

    FbClient& client() const { return *client_; }
    Firebird::IAttachment* attachment() const { return attachment_; }

    // Statements and transactions made on the connection register themselves so that
    // closing it ends them first. They must not outlive the connection.
    void registerStatement(FbStatement* s) { statements_.push_back(s); }
    void unregisterStatement(FbStatement* s) { std::erase(statements_, s); }
    void registerTransaction(FbTransaction* t) { transactions_.push_back(t); }
    void unregisterTransaction(FbTransaction* t) { std::erase(transactions_, t); }

private:
    void attach(bool create, int pageSize);

    FbConnectionParams params_;
    FbClient* client_ = nullptr;
    Firebird::IAttachment* attachment_ = nullptr;
    std::vector<FbStatement*> statements_;
    std::vector<FbTransaction*> transactions_;
    std::function<void()> reopen_;
};

}  // namespace plat
