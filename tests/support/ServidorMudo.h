#pragma once
// Ports of 127.0.0.1 for the connection tests: one where nothing listens, and one that takes
// connections and never answers.
#include <QString>
#include <atomic>
#include <thread>

namespace testsupport {

// A port of 127.0.0.1 that nothing listens on (free when asked).
int portaLivre();
// True when a connection to the port of 127.0.0.1 is taken.
bool portaAtende(int porta);
// "localhost/<port>": a server where none answers, on a free port (a real server may run on
// the default port).
QString servidorAusente();

// A listening socket on 127.0.0.1 that takes connections and never answers: a client
// connects and then waits for an answer that never comes (a switched-off host or a dropped
// network looks the same). It counts the connections it took. After `limiteSegundos` (and
// when the object goes) the sockets close and the waiting clients are reset, so that no test
// waits without end on a client that ignores its timeout; `esgotou()` then tells that the
// client did not give up by itself. Given a port, it takes that one (the port of a server
// just stopped, whose old connections may linger).
class ServidorMudo {
public:
    explicit ServidorMudo(int limiteSegundos = 60, int porta = 0);
    ~ServidorMudo();
    ServidorMudo(const ServidorMudo&) = delete;
    ServidorMudo& operator=(const ServidorMudo&) = delete;

    int porta() const { return porta_; }
    bool esgotou() const { return esgotou_; }
    // Connections taken so far.
    int conexoes() const { return conexoes_; }

private:
    int socket_ = -1;
    int porta_ = 0;
    std::atomic<bool> encerrando_{false};
    std::atomic<bool> esgotou_{false};
    std::atomic<int> conexoes_{0};
    std::thread guarda_;
};

}  // namespace testsupport
