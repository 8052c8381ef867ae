#include "platform/TerminationSignals.h"

#include <fcntl.h>
#include <ibase.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "platform/Exceptions.h"
#include "platform/PendingFiles.h"

namespace plat {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, for the handler; -1 while no watcher lives.
std::atomic<int> writeEnd{-1};
int readEnd = -1;

// The watchdog's pipe: the handler writes the signal's number, the watcher's end a 0.
std::atomic<int> watchdogWrite{-1};
int watchdogRead = -1;
std::thread watchdog;
std::atomic<bool> signalled{false};
std::atomic<int> graceMs{TerminationSignals::kGraceMs};

void writeByte(int fd, unsigned char b) {
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(fd, &b, 1);
    }
}

void handler(int signo) {
    const int saved = errno;
    signalled.store(true);
    writeByte(writeEnd.load(), static_cast<unsigned char>(signo));
    writeByte(watchdogWrite.load(), static_cast<unsigned char>(signo));
    errno = saved;
}

long long nowMs() {
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

// Waits for the first signal; when the process has not ended `kGraceMs` after it (the
// window's thread blocked in the database client, which does not give up on a silent server),
// removes the temporary files being written and ends the process with 128 + the signal.
void watch(const int fd) {
    unsigned char signo = 0;
    for (;;) {
        const ssize_t n = ::read(fd, &signo, 1);
        if (n == 1) break;
        if (n < 0 && errno == EINTR) continue;
        return;
    }
    if (signo == 0) return;  // the watcher ended without a signal
    const int grace = graceMs.load();
    const long long deadline = nowMs() + grace;
    for (long long left; (left = deadline - nowMs()) > 0;) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(left)) > 0) {
            unsigned char more[16];
            // Later signals change nothing; a pipe closed under us is not a reason to stop.
            if (::read(fd, more, sizeof more) <= 0) {
                const timespec rest{0, 10000000};
                ::nanosleep(&rest, nullptr);
            }
        }
    }
    pendingFiles::removeAll();
    char text[160];
    const int n = std::snprintf(text, sizeof text,
                                "NOVRA: sinal %d; a janela não terminou em %d ms e o programa "
                                "foi encerrado sem ela\n",
                                int(signo), grace);
    if (n > 0) {
        [[maybe_unused]] const ssize_t w = ::write(STDERR_FILENO, text, size_t(n));
    }
    ::_exit(128 + signo);
}

// The watchdog starts with the termination signals blocked, so that their handler runs on
// the other threads.
void startWatchdog() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw Exception(QStringLiteral("Não foi possível preparar o tratamento de sinais"));
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    watchdogRead = fds[0];
    watchdogWrite.store(fds[1]);
    sigset_t blocked, old;
    sigemptyset(&blocked);
    for (int s : kSignals) sigaddset(&blocked, s);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &old);
    watchdog = std::thread(watch, fds[0]);
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

// Without a signal the watchdog is stopped with the watcher; after one it stays armed until
// the process is gone, since what follows (the modules' end, the database's detach) may
// block as well.
void stopWatchdog() {
    if (signalled.load()) {
        watchdog.detach();
        return;
    }
    writeByte(watchdogWrite.load(), 0);
    watchdog.join();
    ::close(watchdogWrite.exchange(-1));
    ::close(watchdogRead);
    watchdogRead = -1;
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
    startWatchdog();
    setHandlers(handler);
}

TerminationSignals::~TerminationSignals() {
    setHandlers(SIG_DFL);
    stopWatchdog();
    delete notifier_;
    ::close(writeEnd.exchange(-1));
    ::close(readEnd);
    readEnd = -1;
}

void TerminationSignals::setGraceForTests(int ms) {
    graceMs.store(ms);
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
