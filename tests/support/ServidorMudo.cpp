#include "support/ServidorMudo.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtGlobal>
#include <chrono>
#include <stdexcept>

namespace testsupport {

namespace {

sockaddr_in enderecoLocal(int porta) {
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    endereco.sin_port = htons(quint16(porta));
    return endereco;
}

// A socket bound to 127.0.0.1 on a port the system chooses.
int socketLocal(int* porta) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) throw std::runtime_error("socket() failed");
    sockaddr_in endereco = enderecoLocal(0);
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

bool portaAtende(int porta) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    const sockaddr_in endereco = enderecoLocal(porta);
    const bool ok =
        ::connect(s, reinterpret_cast<const sockaddr*>(&endereco), sizeof endereco) == 0;
    ::close(s);
    return ok;
}

ServidorMudo::ServidorMudo(int limiteSegundos) {
    socket_ = socketLocal(&porta_);
    if (::listen(socket_, 16) != 0) {
        ::close(socket_);
        throw std::runtime_error("listen() failed");
    }
    guarda_ = std::thread([this, limiteSegundos] {
        std::unique_lock<std::mutex> trava(mutex_);
        if (!acabou_.wait_for(trava, std::chrono::seconds(limiteSegundos),
                              [this] { return encerrando_; }))
            esgotou_ = true;
        fecha();
    });
}

ServidorMudo::~ServidorMudo() {
    {
        std::lock_guard<std::mutex> trava(mutex_);
        encerrando_ = true;
    }
    acabou_.notify_all();
    guarda_.join();
}

int ServidorMudo::esperando() {
    std::lock_guard<std::mutex> trava(mutex_);
    if (socket_ < 0) return 0;
    // For a listening socket the system gives its queue's length as the unacknowledged count.
    tcp_info info{};
    socklen_t tamanho = sizeof info;
    if (::getsockopt(socket_, IPPROTO_TCP, TCP_INFO, &info, &tamanho) != 0) return 0;
    return int(info.tcpi_unacked);
}

void ServidorMudo::fecha() {
    // Closing a listening socket resets the connections it never accepted.
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
}

}  // namespace testsupport
