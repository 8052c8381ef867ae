#include "platform/FbConnection.h"

#include <ibase.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <atomic>
#include <optional>

#include "platform/FbClient.h"
#include "platform/FbStatement.h"
#include "platform/FbStatus.h"
#include "platform/FbTransaction.h"
#include "platform/TcpDeadPeer.h"
#include "platform/Win1252.h"

namespace plat {

namespace {
std::atomic<int> connectTimeout{15};
}  // namespace

int defaultConnectTimeoutSeconds() {
    return connectTimeout;
}

void setDefaultConnectTimeoutForTests(int seconds) {
    connectTimeout = seconds;
}

namespace {
QString semResposta(int seconds) {
    return seconds == 1 ? QStringLiteral("O servidor não respondeu em 1 segundo")
                        : QStringLiteral("O servidor não respondeu em %1 segundos").arg(seconds);
}
}  // namespace

ConnectTimeoutError::ConnectTimeoutError(int seconds, const SqlError& client)
    : SqlError(semResposta(seconds) + QStringLiteral(": ") + client.message(), client.gdsCodes(),
               client.sqlCode(), client.sqlState()) {}

bool isConnectTimeout(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const ConnectTimeoutError&) {
        return true;
    } catch (...) {
        return false;
    }
}

FbConnection::FbConnection() = default;
FbConnection::FbConnection(FbConnectionParams params) : params_(std::move(params)) {}

FbConnection::~FbConnection() {
    try {
        close();
    } catch (...) {
        // A failed detach on the way out leaves nothing to save.
    }
}

bool FbConnection::isRemote(const QString& database) {
    // Firebird's "host:path", "host/port:path" and "host/service:path" (an IPv6 host in
    // brackets). A one-letter prefix is a drive ("C:\..."); a prefix that holds a path
    // separator other than the port's slash is a local path with a colon in it.
    qsizetype hostEnd = 0;
    if (database.startsWith(QLatin1Char('['))) {
        hostEnd = database.indexOf(QLatin1Char(']'));
        if (hostEnd < 0) return false;
    }
    const qsizetype colon = database.indexOf(QLatin1Char(':'), hostEnd);
    if (colon <= 1) return false;
    const QString node = database.left(colon);
    if (node.contains(QLatin1Char('\\'))) return false;
    const qsizetype slash = node.indexOf(QLatin1Char('/'), hostEnd);
    if (slash < 0) return true;
    if (slash == 0) return false;
    static const QRegularExpression portOrService(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return portOrService.match(node.mid(slash + 1)).hasMatch();
}

void FbConnection::open() {
    if (isOpen()) return;
    attach(false, 0);
}

void FbConnection::createDatabase(int pageSize) {
    close();
    attach(true, pageSize);
}

void FbConnection::attach(bool create, int pageSize) {
    client_ = &FbClient::forLibrary(params_.clientLibrary);
    FbStatus st(client_->master());
    Firebird::IXpbBuilder* dpb =
        client_->util()->getXpbBuilder(st.get(), Firebird::IXpbBuilder::DPB, nullptr, 0);
    st.check();
    struct Disposer {
        Firebird::IXpbBuilder* b;
        ~Disposer() { b->dispose(); }
    } disposeDpb{dpb};
    const QByteArray user = win1252::encode(params_.user);
    const QByteArray password = win1252::encode(params_.password);
    const QByteArray role = win1252::encode(params_.role);
    const QByteArray charset = params_.charset.toLatin1();
    dpb->insertString(st.get(), isc_dpb_user_name, user.constData());
    dpb->insertString(st.get(), isc_dpb_password, password.constData());
    if (!role.isEmpty()) dpb->insertString(st.get(), isc_dpb_sql_role_name, role.constData());
    if (!charset.isEmpty()) dpb->insertString(st.get(), isc_dpb_lc_ctype, charset.constData());
    dpb->insertInt(st.get(), isc_dpb_sql_dialect, 3);
    if (params_.connectTimeoutSeconds > 0)
        dpb->insertInt(st.get(), isc_dpb_connect_timeout, params_.connectTimeoutSeconds);
    // A plain path must not fall through to the network provider: without the embedded
    // engine that would report a misleading network error.
    if (!isRemote(params_.database))
        dpb->insertString(st.get(), isc_dpb_config, "Providers=Engine12");
    if (create) {
        dpb->insertInt(st.get(), isc_dpb_page_size, pageSize);
        if (!charset.isEmpty())
            dpb->insertString(st.get(), isc_dpb_set_db_charset, charset.constData());
    }
    st.check();
    const QByteArray location = params_.database.toLocal8Bit();
    const unsigned length = dpb->getBufferLength(st.get());
    const unsigned char* buffer = dpb->getBuffer(st.get());
    st.check();
    // A server's sockets get limits that end a connect, and later a connection, whose
    // machine is gone.
    std::optional<AttachSockets> sockets;
    if (isRemote(params_.database)) sockets.emplace(params_.connectTimeoutSeconds);
    QElapsedTimer waited;
    waited.start();
    Firebird::IAttachment* att =
        create
            ? client_->provider()->createDatabase(st.get(), location.constData(), length, buffer)
            : client_->provider()->attachDatabase(st.get(), location.constData(), length, buffer);
    if (st.failed()) {
        if (att) att->release();
        const SqlError error = st.error();
        st.clear();
        // The client's own connect timeout reads as a refusal, and the socket's limit (a
        // machine that is gone) as a network error: a refusal comes at once, a timeout only
        // once the whole time has gone.
        const int timeout = params_.connectTimeoutSeconds;
        if (timeout > 0 &&
            (error.hasCode(isc_connect_reject) || error.hasCode(isc_network_error)) &&
            waited.elapsed() >= timeout * 1000 - 500)
            throw ConnectTimeoutError(timeout, error);
        throw error;
    }
    attachment_ = att;
    if (sockets) sockets->attached();
}

void FbConnection::ensureOpen() {
    if (isOpen()) return;
    if (reopen_) reopen_();
    if (!isOpen()) throw SqlError(QStringLiteral("Connection is not open"));
}

bool FbConnection::utf8() const {
    return params_.charset.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0;
}

void FbConnection::close() {
    if (!attachment_) return;
    for (FbStatement* s : statements_) s->detachFromConnection();
    for (FbTransaction* t : transactions_) {
        try {
            t->rollback();
        } catch (const SqlError&) {
            // The attachment goes next; the server ends what remains.
        }
    }
    FbStatus st(client_->master());
    attachment_->detach(st.get());
    // A lost connection cannot be detached: drop it, so that it can be opened again.
    if (st.failed()) attachment_->release();
    attachment_ = nullptr;
}

void FbConnection::executeImmediate(const QString& sql, FbTransaction* transaction) {
    ensureOpen();
    FbTransaction own(*this);
    FbTransaction* tx = transaction;
    if (!tx) {
        own.start();
        tx = &own;
    } else if (!tx->inTransaction()) {
        tx->start();
    }
    FbStatus st(client_->master());
    const QByteArray text = win1252::encode(sql);
    attachment_->execute(st.get(), tx->handle(), text.size(), text.constData(), 3, nullptr, nullptr,
                         nullptr, nullptr);
    st.check();
    if (tx == &own) own.commit();
}

}  // namespace plat
