/*
 * Puts the process in a private network namespace with its loopback up, and drops one port's TCP
 * packets both ways with iptables. The constructor records in motivo_ why this cannot work instead
 * of throwing. corta adds the rules and starts a watchdog thread that shuts the process's own
 * connections down after a limit. religa wakes and joins that thread before deleting the rules,
 * and the destructor calls religa before going back to the first namespace.
 */
#include "support/RedePrivada.h"

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "platform/TcpDeadPeer.h"

namespace testsupport {

namespace {

// The loopback of a new namespace starts down.
bool ligaLoopback() {
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    ifreq pedido{};
    std::strncpy(pedido.ifr_name, "lo", IFNAMSIZ - 1);
    // SIOCSIFFLAGS replaces every flag, so the current flags are read first and only IFF_UP is
    // added.
    bool ok = ::ioctl(s, SIOCGIFFLAGS, &pedido) == 0;
    pedido.ifr_flags |= IFF_UP;
    ok = ok && ::ioctl(s, SIOCSIFFLAGS, &pedido) == 0;
    ::close(s);
    return ok;
}

}  // namespace

RedePrivada::RedePrivada() {
    if (::geteuid() != 0) {
        motivo_ = QStringLiteral("a private network namespace needs root");
        return;
    }
    // Opened before unshare, so this descriptor still refers to the first namespace when the
    // destructor calls setns.
    original_ = ::open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
    if (original_ < 0 || ::unshare(CLONE_NEWNET) != 0) {
        motivo_ = QStringLiteral("no private network namespace: ") +
                  QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    if (!ligaLoopback())
        motivo_ = QStringLiteral("the private network's loopback does not come up");
    else if (!iptables({QStringLiteral("-S")}))
        motivo_ = QStringLiteral("iptables does not work here (package iptables)");
}

RedePrivada::~RedePrivada() {
    religa();
    if (original_ >= 0) {
        ::setns(original_, CLONE_NEWNET);
        ::close(original_);
    }
}

bool RedePrivada::iptables(const QStringList& argumentos) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(QStringLiteral("iptables"), argumentos);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool RedePrivada::regras(const QString& acao) {
    bool ok = true;
    // The call comes before `&& ok`, so the second rule is still added or removed after the first
    // fails, and the result is false if either failed.
    for (const char* lado : {"--dport", "--sport"})
        ok = iptables({acao, QStringLiteral("INPUT"), QStringLiteral("-p"), QStringLiteral("tcp"),
                       QLatin1String(lado), QString::number(porta_), QStringLiteral("-j"),
                       QStringLiteral("DROP")}) &&
             ok;
    return ok;
}

void RedePrivada::corta(int porta, int limiteSegundos) {
    // Any earlier cut is undone first, so at most one watchdog thread and one pair of rules exist
    // at a time.
    religa();
    porta_ = porta;
    if (!regras(QStringLiteral("-A"))) throw std::runtime_error("iptables did not drop the port");
    cortada_ = true;
    limite_ = std::thread([this, limiteSegundos] {
        std::unique_lock<std::mutex> trava(mutex_);
        const auto religada = [this] { return !cortada_; };
        // Returns early when religa clears cortada_ within the limit; the predicate also catches a
        // clear that happened before the wait began.
        if (religou_.wait_for(trava, std::chrono::seconds(limiteSegundos), religada)) return;
        esgotou_ = true;
        // Connects under way have no peer yet: they go too.
        do {
            // The sockets are scanned again every 100 ms, because the client may reconnect or
            // start a new connect after a shutdown.
            for (const plat::TcpSocket& s : plat::tcpSockets())
                if (s.peerPort == porta_ || s.peerPort == 0) ::shutdown(s.fd, SHUT_RDWR);
        } while (!religou_.wait_for(trava, std::chrono::milliseconds(100), religada));
    });
}

void RedePrivada::religa() {
    if (!limite_.joinable()) return;
    {
        const std::lock_guard<std::mutex> trava(mutex_);
        cortada_ = false;
    }
    religou_.notify_all();
    limite_.join();
    regras(QStringLiteral("-D"));
}

}  // namespace testsupport
