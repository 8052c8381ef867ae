/*
 * Gives each test its own Firebird database file, copied from a template that is built once per
 * schema per process, so loading the schema script is paid only once per schema. Every
 * TempDatabase owns a fresh temporary folder holding its copy and opens one connection of its own
 * lazily, which exec and scalar reuse. The templates sit in one process-wide temporary folder that
 * outlives every test. runIsql starts the external isql-fb tool on a script and a database file,
 * so that file should not be held open by this process's own connection.
 */
#include "support/TempDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "platform/FbScript.h"
#include "platform/FbStatement.h"

namespace testsupport {

namespace {

// Folder of this process's schema templates; lives until the process ends.
QTemporaryDir& processFolder() {
    // Static, so the folder and the templates in it last until the process ends; QTemporaryDir
    // replaces the XXXXXX with random characters.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/novra-test-XXXXXX"));
    return dir;
}

// A database loaded with the schema, made once per process and copied for every test:
// loading the schema takes longer than copying a file.
QString templateFor(TempDatabase::Schema schema) {
    // One entry per schema value, so a process builds at most three templates.
    static std::map<TempDatabase::Schema, QString> made;
    auto it = made.find(schema);
    if (it != made.end()) return it->second;
    const QString path =
        processFolder().path() + QStringLiteral("/template-%1.fdb").arg(int(schema));
    plat::FbConnection connection;
    connection.params().database = path;
    connection.createDatabase();
    const QString script = TempDatabase::schemaFile(schema);
    // Empty has no script, so its template stays a blank created database.
    if (!script.isEmpty()) plat::runScriptFile(connection, script);
    connection.close();
    made.emplace(schema, path);
    return path;
}

}  // namespace

QString TempDatabase::schemaFile(Schema schema) {
    switch (schema) {
        case Schema::Suite:
            return QStringLiteral(NOVRA_FIXTURES_DIR "/suite_schema.sql");
        case Schema::Events:
            return QStringLiteral(NOVRA_FIXTURES_DIR "/events_schema.sql");
        // Empty breaks out of the switch and returns the empty string, which templateFor reads as
        // "no script".
        case Schema::Empty:
            break;
    }
    return {};
}

TempDatabase::TempDatabase(Schema schema, const QString& fileName) {
    if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
    path_ = dir_.path() + QLatin1Char('/') + fileName;
    // The destination is inside this object's fresh folder, so the name is free; any copy failure
    // throws rather than leaving a test without a database.
    if (!QFile::copy(templateFor(schema), path_))
        throw std::runtime_error("cannot copy the template database");
    // Owner read and write are set on the copy so that the connection can write to it.
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
}

// Members are destroyed after this body, connection_ before dir_, so the file is closed before its
// folder is removed.
TempDatabase::~TempDatabase() {
    disconnect();
}

plat::FbConnectionParams TempDatabase::params() const {
    plat::FbConnectionParams p;
    p.database = path_;
    p.lockTimeoutSeconds = 2;
    return p;
}

std::unique_ptr<plat::FbConnection> TempDatabase::connect() const {
    auto c = std::make_unique<plat::FbConnection>(params());
    c->open();
    return c;
}

plat::FbConnection& TempDatabase::connection() {
    if (!connection_) connection_ = connect();
    // A connection closed by disconnect() is reopened here, reusing the same object.
    if (!connection_->isOpen()) connection_->open();
    return *connection_;
}

void TempDatabase::disconnect() {
    if (connection_) connection_->close();
}

void TempDatabase::exec(const QString& sql, const QVariantList& params) {
    plat::FbStatement st(connection());
    st.execute(sql, params);
    st.close();
}

QVariant TempDatabase::scalar(const QString& sql, const QVariantList& params) {
    plat::FbStatement st(connection());
    st.execute(sql, params);
    QVariant v;
    // Only the first row is read; with no rows v stays invalid.
    if (st.next()) v = st.value(0);
    st.close();
    return v;
}

int runIsql(const QString& database, const QString& script, QString* output) {
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // -b stops at the first error, -q quiets the banner, -ch sets the UTF8 character set and -u
    // the user; the script comes through -i and the database last.
    isql.start(
        QStringLiteral("isql-fb"),
        {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
         QStringLiteral("-u"), QStringLiteral("BAALHLO2"), QStringLiteral("-i"), script, database});
    // Waits up to 120000 ms, two minutes; on timeout the process is killed and reaped before its
    // output is read.
    if (!isql.waitForFinished(120000)) {
        isql.kill();
        isql.waitForFinished();
    }
    if (output) *output = QString::fromUtf8(isql.readAll());
    // A crashed or killed isql-fb gives -1 instead of an exit code that might look like success.
    return isql.exitStatus() == QProcess::NormalExit ? isql.exitCode() : -1;
}

}  // namespace testsupport
