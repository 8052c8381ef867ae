#pragma once
// A server whose machine is gone (power lost, cable cut) answers nothing, not even a reset:
// left alone, a connection to it waits for the kernel's retransmission limit, about fifteen
// minutes, on the first statement, and a connect waits about two minutes. The Firebird 3
// client has no setting for either, so the program gives the sockets that an attach opens
// limits of the kernel's own (TcpDeadPeer.cpp).
#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace plat {

struct TcpSocket {
    int fd;
    ino_t inode;   // the socket's identity (a descriptor number may be used again)
    int peerPort;  // 0 while not connected
};
// The process's TCP sockets (IPv4 and IPv6), as /proc/self/fd lists them now.
std::vector<TcpSocket> tcpSockets();

// Watches, while an attach to a server runs, for the TCP sockets it opens: each gets at once
// the connect timeout as its limit for unacknowledged data, so that a connect to a machine
// that is gone ends with that time (the client's own connect timeout covers only the
// handshake's answer). `attached` then gives the connected ones the limits that find a dead
// peer in bounded time for as long as the connection lives.
class AttachSockets {
public:
    explicit AttachSockets(int connectTimeoutSeconds);
    // Stops the watch (the attach failed, or `attached` did it already).
    ~AttachSockets();
    AttachSockets(const AttachSockets&) = delete;
    AttachSockets& operator=(const AttachSockets&) = delete;

    // Gives the sockets the attach connected their lasting limits, and ends the watch.
    void attached();

private:
    void stop();
    void watch();

    int connectMs_;
    std::vector<ino_t> known_;  // open before the attach, or given their limit since
    std::vector<ino_t> before_;
    std::mutex mutex_;
    std::condition_variable stopping_;
    bool stop_ = false;
    std::thread watcher_;
};

}  // namespace plat
