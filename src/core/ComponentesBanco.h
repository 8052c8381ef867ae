#pragma once
// The database components that the data modules own: a connection with its preparation
// step, and a statement bound to a connection. Both are QObjects so that a module finds them
// among its children by name (and the exception handler finds the main connection).
#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/FbConnection.h"
#include "platform/FbStatement.h"

class TConsultaSql;

// Once a connection could not be opened (a reconnection among them) inside a user action
// (platform/UserAction.h), the rest of that action fails at once: every later opening raises
// this, without another attempt, wait or box; the next action tries again. An abort, so
// nobody shows it: the failure was told once.
class EConexaoIndisponivel : public plat::EAbort {
public:
    EConexaoIndisponivel();
};

class TConexao : public QObject {
    Q_OBJECT
public:
    TConexao(const QString& nome, QObject* owner);
    ~TConexao() override;

    plat::FbConnectionParams& Params() { return fb_.params(); }
    plat::FbConnection& fb() { return fb_; }

    // Runs just before the connection opens (and may leave it unable to open).
    std::function<void()> BeforeConnect;

    // Prepares (BeforeConnect) and opens; raises the access layer's error when it fails, and
    // EConexaoIndisponivel when a connection already failed to open in this user action.
    void Open();
    void Close();
    bool Connected() const { return fb_.isOpen(); }

private:
    friend class TConsultaSql;
    void abre();

    plat::FbConnection fb_;
    bool preparando_ = false;
    // Statements bound here: they let go of their prepared statements before fb_ goes.
    std::vector<TConsultaSql*> consultas_;
};

// A statement on a connection: the query and data-set components of the data modules. Its
// connection may change; the prepared statement follows.
class TConsultaSql : public QObject {
    Q_OBJECT
public:
    TConsultaSql(const QString& nome, QObject* owner, const QString& sql = {});
    ~TConsultaSql() override;

    TConexao* SQLConnection() const { return conexao_; }
    void setSQLConnection(TConexao* conexao);

    QString SQL;
    // Runs just before the statement opens or executes.
    std::function<void()> BeforeOpen;

    // Runs SQL with the parameters: a query opens its cursor, anything else runs at once.
    void Open(const QVariantList& params = {});
    void ExecSQL(const QVariantList& params = {}) { Open(params); }
    void Close();
    bool Active() const { return stmt_ && stmt_->hasCursor(); }

    // The statement itself (prepared on the connection); raises when there is none.
    plat::FbStatement& statement();

private:
    TConexao* conexao_ = nullptr;
    std::unique_ptr<plat::FbStatement> stmt_;
};
