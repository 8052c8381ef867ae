#pragma once
// Ports of 127.0.0.1 for the connection tests: one where nothing listens, and one that takes
// connections and never answers.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace testsupport {

// A port of 127.0.0.1 that nothing listens on (free when asked).
int portaLivre();
// True when a connection to the port of 127.0.0.1 is taken.
bool portaAtende(int porta);

// A listening socket on 127.0.0.1 that never accepts: the system completes the handshake, so
// a client connects and then waits for an answer that never comes. After `limiteSegundos`
// (and when the object goes) the socket closes and the waiting clients are reset, so that no
// test waits without end on a client that ignores its timeout; `esgotou()` then tells that
// the client did not give up by itself.
class ServidorMudo {
public:
    explicit ServidorMudo(int limiteSegundos = 60);
    ~ServidorMudo();
    ServidorMudo(const ServidorMudo&) = delete;
    ServidorMudo& operator=(const ServidorMudo&) = delete;

    int porta() const { return porta_; }
    // The connections made and waiting for their answer (the listening socket's queue).
    int esperando();
    bool esgotou() const { return esgotou_; }

private:
    void fecha();

    int socket_ = -1;
    int porta_ = 0;
    std::mutex mutex_;
    std::condition_variable acabou_;
    bool encerrando_ = false;
    std::atomic<bool> esgotou_{false};
    std::thread guarda_;
};

}  // namespace testsupport
