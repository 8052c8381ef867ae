#include "platform/TerminationSignals.h"

#include <fcntl.h>
#include <ibase.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>

#include "platform/Exceptions.h"

namespace plat {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, for the handler; -1 while no watcher lives.
std::atomic<int> writeEnd{-1};
int readEnd = -1;

void handler(int signo) {
    const int saved = errno;
    const int fd = writeEnd.load();
    if (fd >= 0) {
        const unsigned char b = static_cast<unsigned char>(signo);
        [[maybe_unused]] const ssize_t n = ::write(fd, &b, 1);
    }
    errno = saved;
}

void setHandlers(void (*h)(int)) {
    struct sigaction sa {};
    sa.sa_handler = h;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : kSignals) ::sigaction(s, &sa, nullptr);
}

// The client's own shutdown on a signal is refused while a watcher lives; any other
// shutdown (the program's exit) goes ahead.
int refuseSignalShutdown(const int reason, const int, void*) {
    return reason == fb_shutrsn_signal && writeEnd.load() >= 0 ? 1 : 0;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal)
    : onSignal_(std::move(onSignal)) {
    int fds[2];
    if (writeEnd.load() >= 0 || ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw Exception(QStringLiteral("Não foi possível preparar o tratamento de sinais"));
    readEnd = fds[0];
    writeEnd.store(fds[1]);
    notifier_ = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readPipe(); });
    static const bool registered = [] {
        ISC_STATUS_ARRAY status{};
        fb_shutdown_callback(status, refuseSignalShutdown, fb_shut_confirmation, nullptr);
        return true;
    }();
    (void)registered;
    setHandlers(handler);
}

TerminationSignals::~TerminationSignals() {
    setHandlers(SIG_DFL);
    delete notifier_;
    ::close(writeEnd.exchange(-1));
    ::close(readEnd);
    readEnd = -1;
}

void TerminationSignals::reclaim() {
    if (writeEnd.load() >= 0) setHandlers(handler);
}

void TerminationSignals::readPipe() {
    unsigned char b[16];
    ssize_t n;
    while ((n = ::read(readEnd, b, sizeof b)) > 0)
        for (ssize_t i = 0; i < n; ++i) onSignal_(b[i]);
}

}  // namespace plat
