#include "platform/FbStatus.h"

#include <ibase.h>

#include <QStringList>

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

    QStringList lines;
    const ISC_STATUS* cursor = vector;
    char buffer[1024];
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << plat::win1252::decode(QByteArray(buffer));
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
