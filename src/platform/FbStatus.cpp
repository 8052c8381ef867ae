#include "platform/FbStatus.h"

#include <ibase.h>

#include <QStringList>
#include <list>

#include "platform/MotivoDoSistema.h"
#include "platform/Win1252.h"

namespace plat {

bool isLostConnection(const std::vector<std::int64_t>& gdsCodes) {
    static constexpr ISC_STATUS kLost[] = {
        isc_net_read_err,         // Error reading data from the connection.
        isc_net_write_err,        // Error writing data to the connection.
        isc_network_error,        // Unable to complete network request to host
        isc_conn_lost,            // Connection lost to pipe server
        isc_lost_db_connection,   // connection lost to database
        isc_att_shutdown,         // connection shutdown
        isc_net_server_shutdown,  // server is shutdown
    };
    for (const std::int64_t code : gdsCodes)
        for (const ISC_STATUS lost : kLost)
            if (code == lost) return true;
    return false;
}

namespace {

// The vector with every text in UTF-8, so that the client's lines read as one encoding. A
// value the database puts into a message comes in the connection's character set (UTF-8 when
// valid, else Windows-1252); the system's reason for an error code the client would write
// with strerror, in the C library's locale, and goes in already read.
class VetorEmUtf8 {
public:
    explicit VetorEmUtf8(const ISC_STATUS* vector) {
        for (const ISC_STATUS* p = vector; *p != isc_arg_end;) {
            const ISC_STATUS kind = *p++;
            switch (kind) {
                case isc_arg_string:
                case isc_arg_interpreted:
                    guardar(kind, win1252::decodeUtf8OrWin1252(
                                      QByteArray(reinterpret_cast<const char*>(*p++))));
                    break;
                case isc_arg_cstring: {
                    const auto tamanho = qsizetype(*p++);
                    guardar(isc_arg_string,
                            win1252::decodeUtf8OrWin1252(
                                QByteArray(reinterpret_cast<const char*>(*p++), tamanho)));
                    break;
                }
                case isc_arg_unix:
                    guardar(isc_arg_interpreted, textoDoErro(int(*p++)));
                    break;
                default:  // codes, numbers, SQLSTATE, warnings: one argument each
                    itens_.push_back(kind);
                    itens_.push_back(*p++);
            }
        }
        itens_.push_back(isc_arg_end);
    }

    const ISC_STATUS* data() const { return itens_.data(); }

private:
    void guardar(ISC_STATUS kind, const QString& texto) {
        textos_.push_back(texto.toUtf8());
        itens_.push_back(kind);
        itens_.push_back(reinterpret_cast<ISC_STATUS>(textos_.back().constData()));
    }

    std::vector<ISC_STATUS> itens_;
    std::list<QByteArray> textos_;  // stable addresses
};

}  // namespace

SqlError sqlErrorFromVector(const ISC_STATUS* vector) {
    std::vector<std::int64_t> codes;
    for (const ISC_STATUS* p = vector; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds) {
            codes.push_back(*p++);
        } else if (kind == isc_arg_cstring) {
            p += 2;  // length, pointer
        } else {
            ++p;  // string, number, interpreted, SQLSTATE, warning: one argument each
        }
    }
    const int sqlCode = int(isc_sqlcode(vector));
    char state[6] = {0};
    fb_sqlstate(state, vector);

    const VetorEmUtf8 utf8(vector);
    QStringList lines;
    const ISC_STATUS* cursor = utf8.data();
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) lines << QString::fromUtf8(buffer);
    return SqlError(lines.join(QLatin1Char('\n')), std::move(codes), sqlCode,
                    QString::fromLatin1(state));
}

SqlError FbStatus::error() const {
    auto& w = const_cast<Firebird::CheckStatusWrapper&>(wrapper_);
    return sqlErrorFromVector(reinterpret_cast<const ISC_STATUS*>(w.getErrors()));
}

void FbStatus::check() {
    if (!failed()) return;
    SqlError e = error();
    clear();
    throw e;
}

}  // namespace plat
