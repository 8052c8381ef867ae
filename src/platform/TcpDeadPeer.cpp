#include "platform/TcpDeadPeer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

// Data that the peer's machine leaves unacknowledged this long ends the connection. A live
// server's kernel acknowledges a request at once, however long the statement then runs, so
// this ends only a connection whose machine is gone.
constexpr int kUnacknowledgedMs = 15000;
// A connection that waits for an answer, or sits idle, asks the peer's kernel after 10 s of
// silence, then every 3 s; with the limit above set, the kernel ends it once the probes have
// gone unanswered past that limit (about 16 s of silence). A live server's kernel answers
// them while a long statement runs (and while a hung server process answers nothing, which
// therefore still holds the click), so a statement on a live server is never cut. The
// client may switch keepalive on itself; its kernel's default would first ask after two
// hours.
constexpr int kKeepIdleS = 10;
constexpr int kKeepIntervalS = 3;
constexpr int kKeepProbes = 3;

int option(int fd, int level, int name) {
    int value = 0;
    socklen_t size = sizeof value;
    return ::getsockopt(fd, level, name, &value, &size) == 0 ? value : -1;
}

void set(int fd, int level, int name, int value) {
    ::setsockopt(fd, level, name, &value, sizeof value);
}

bool tcp(int fd) {
    const int domain = option(fd, SOL_SOCKET, SO_DOMAIN);
    return (domain == AF_INET || domain == AF_INET6) &&
           option(fd, SOL_SOCKET, SO_TYPE) == SOCK_STREAM &&
           option(fd, SOL_SOCKET, SO_PROTOCOL) == IPPROTO_TCP;
}

// The peer's port of a connected socket; 0 while it is not connected.
int peerPort(int fd) {
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) return 0;
    if (peer.ss_family == AF_INET6) {
        sockaddr_in6 v6{};
        std::memcpy(&v6, &peer, sizeof v6);
        return ntohs(v6.sin6_port);
    }
    sockaddr_in v4{};
    std::memcpy(&v4, &peer, sizeof v4);
    return ntohs(v4.sin_port);
}

bool known(const std::vector<ino_t>& inodes, ino_t inode) {
    return std::find(inodes.begin(), inodes.end(), inode) != inodes.end();
}

}  // namespace

std::vector<TcpSocket> tcpSockets() {
    std::vector<TcpSocket> found;
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) return found;
    const int own = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        char* end = nullptr;
        const long n = std::strtol(e->d_name, &end, 10);
        const int fd = int(n);
        if (end == e->d_name || *end || fd == own) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode) && tcp(fd))
            found.push_back({fd, st.st_ino, peerPort(fd)});
    }
    ::closedir(dir);
    return found;
}

AttachSockets::AttachSockets(int connectTimeoutSeconds)
    : connectMs_(connectTimeoutSeconds > 0 ? connectTimeoutSeconds * 1000 : kUnacknowledgedMs) {
    for (const TcpSocket& s : tcpSockets()) before_.push_back(s.inode);
    known_ = before_;
    watcher_ = std::thread([this] { watch(); });
}

AttachSockets::~AttachSockets() {
    stop();
}

void AttachSockets::stop() {
    if (!watcher_.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    stopping_.notify_all();
    watcher_.join();
}

// The client's connect blocks the attaching thread; its first retry comes after a second,
// so a look every 20 ms sets the limit long before it matters.
void AttachSockets::watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; })) {
        for (const TcpSocket& s : tcpSockets()) {
            if (known(known_, s.inode)) continue;
            known_.push_back(s.inode);
            set(s.fd, IPPROTO_TCP, TCP_USER_TIMEOUT, connectMs_);
        }
    }
}

void AttachSockets::attached() {
    stop();
    std::vector<ino_t> done = before_;
    for (const TcpSocket& s : tcpSockets()) {
        if (!s.peerPort || known(done, s.inode)) continue;
        done.push_back(s.inode);
        // An option the kernel refuses leaves the rest as they can be.
        set(s.fd, IPPROTO_TCP, TCP_USER_TIMEOUT, kUnacknowledgedMs);
        set(s.fd, SOL_SOCKET, SO_KEEPALIVE, 1);
        set(s.fd, IPPROTO_TCP, TCP_KEEPIDLE, kKeepIdleS);
        set(s.fd, IPPROTO_TCP, TCP_KEEPINTVL, kKeepIntervalS);
        set(s.fd, IPPROTO_TCP, TCP_KEEPCNT, kKeepProbes);
    }
}

}  // namespace plat
