#pragma once
// A network of the test's own, for a server whose machine is gone (power lost, cable cut):
// the process enters a private network namespace (as root) with its loopback up, so that the
// tests' own server, started afterwards, and the program's connections live in it; the
// packets to and from a port are then dropped with iptables, run as a child inside it. A
// killed server is not the same: its machine's kernel still answers at once. The namespace
// and its rules go away with the process; the destructor puts the thread back in the
// process's first network.
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace testsupport {

class RedePrivada {
public:
    // Enters the namespace. `motivo()` is empty when it and iptables work, else tells why not
    // (the test then skips): not root, no namespace, no iptables.
    RedePrivada();
    ~RedePrivada();
    RedePrivada(const RedePrivada&) = delete;
    RedePrivada& operator=(const RedePrivada&) = delete;

    const QString& motivo() const { return motivo_; }

    // Drops every packet to and from the port. After `limiteSegundos` while the packets are
    // dropped, the process's own connections to the port (and its connects under way) are
    // shut down, again and again until `religa`, so that a client that never gives up by
    // itself cannot hold the test for the kernel's quarter of an hour; `esgotou()` then
    // tells that it happened.
    void corta(int porta, int limiteSegundos = 60);
    // Lets the packets flow again (and stops the limit).
    void religa();
    bool esgotou() const { return esgotou_; }

private:
    static bool iptables(const QStringList& argumentos);
    // Adds ("-A") or removes ("-D") the rules that drop the port's packets both ways.
    bool regras(const QString& acao);

    int original_ = -1;  // the process's first network namespace
    QString motivo_;
    int porta_ = 0;
    std::atomic<bool> esgotou_{false};
    std::mutex mutex_;
    std::condition_variable religou_;
    bool cortada_ = false;
    std::thread limite_;
};

}  // namespace testsupport
