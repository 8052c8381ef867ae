#include "support/ServidorMudo.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtGlobal>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace testsupport {

namespace {

sockaddr_in enderecoLocal(int porta) {
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    endereco.sin_port = htons(quint16(porta));
    return endereco;
}

// A socket bound to 127.0.0.1 on the port given, or on one the system chooses (0).
int socketLocal(int* porta) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) throw std::runtime_error("socket() failed");
    const int sim = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    sockaddr_in endereco = enderecoLocal(*porta);
    socklen_t tamanho = sizeof endereco;
    if (::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0) {
        ::close(s);
        throw std::runtime_error("cannot bind a port of 127.0.0.1");
    }
    *porta = ntohs(endereco.sin_port);
    return s;
}

}  // namespace

int portaLivre() {
    int porta = 0;
    ::close(socketLocal(&porta));
    return porta;
}

QString servidorAusente() {
    return QStringLiteral("localhost/%1").arg(portaLivre());
}

bool portaAtende(int porta) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    const sockaddr_in endereco = enderecoLocal(porta);
    // A blocking connect: on loopback, a port with no listener is refused at once, so a false
    // result comes quickly.
    const bool ok =
        ::connect(s, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) == 0;
    ::close(s);
    return ok;
}

ServidorMudo::ServidorMudo(int limiteSegundos, int porta) : porta_(porta) {
    socket_ = socketLocal(&porta_);
    if (::listen(socket_, 16) != 0) {
        ::close(socket_);
        throw std::runtime_error("listen() failed");
    }
    guarda_ = std::thread([this, limiteSegundos] {
        std::vector<int> tomadas;
        const auto prazo = std::chrono::steady_clock::now() + std::chrono::seconds(limiteSegundos);
        while (!encerrando_) {
            if (std::chrono::steady_clock::now() >= prazo) {
                esgotou_ = true;
                break;
            }
            pollfd espera{socket_, POLLIN, 0};
            // The 50 ms poll timeout bounds how long the thread takes to notice encerrando_ or the
            // deadline.
            if (::poll(&espera, 1, 50) <= 0) continue;
            const int c = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            tomadas.push_back(c);
            ++conexoes_;
        }
        // Closed without reading what the clients sent: they are reset.
        for (int c : tomadas) ::close(c);
        ::close(socket_);
    });
}

ServidorMudo::~ServidorMudo() {
    encerrando_ = true;
    guarda_.join();
}

}  // namespace testsupport
