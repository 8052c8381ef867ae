#pragma once
// A fresh Firebird database per test: a temporary folder, a database file created as
// BAALHLO2 (dialect 3, WIN1252) with the suite's schema or the events schema, and a
// connection to it. Tests insert the few rows their case needs.
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

#include "platform/FbConnection.h"

namespace testsupport {

class TempDatabase {
public:
    enum class Schema { Suite, Events, Empty };

    explicit TempDatabase(Schema schema = Schema::Suite,
                          const QString& fileName = QStringLiteral("ZORP2020.FDB"));
    ~TempDatabase();

    const QString& path() const { return path_; }
    QString folder() const { return dir_.path(); }

    // Parameters of a connection to the file: the program's user, WIN1252, a short lock
    // timeout so that a test never hangs on a lock.
    plat::FbConnectionParams params() const;
    // A new open connection.
    std::unique_ptr<plat::FbConnection> connect() const;
    // The database's own connection, opened on first use.
    plat::FbConnection& connection();
    // Closes the own connection (so that isql-fb may open the file).
    void disconnect();

    // Runs a statement on the own connection in a transaction of its own, committed.
    void exec(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or an invalid QVariant without rows.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    static QString schemaFile(Schema schema);

private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<plat::FbConnection> connection_;
};

// Runs isql-fb on a script against a database file (not open in this process). Returns its
// exit code and puts what it printed into *output.
int runIsql(const QString& database, const QString& script, QString* output);

}  // namespace testsupport
