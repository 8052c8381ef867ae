#pragma once
// A real Firebird 3 server for the tests that need one: the binary of the distribution's
// package firebird3.0-server, which scripts/install-deps unpacks into a fixed folder
// (NOVRA_FIREBIRD_SERVER names another), started here on a free port of 127.0.0.1 with a
// root of its own (firebird.conf, a security database holding the program's user, the lock
// folder). It serves the databases of the test's own folders by their paths. Stopped by its
// pid; the destructor always stops it.
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QProcess;

namespace testsupport {

class ServidorFirebird {
public:
    // Prepares the root and starts the server; raises std::runtime_error with the reason
    // when it cannot (the package not unpacked among them).
    ServidorFirebird();
    ~ServidorFirebird();
    ServidorFirebird(const ServidorFirebird&) = delete;
    ServidorFirebird& operator=(const ServidorFirebird&) = delete;

    // "127.0.0.1/<port>", as a location's server part.
    QString endereco() const;
    int porta() const { return porta_; }

    // Ends the server at once (SIGKILL to its pid).
    void para();
    // Starts it again on the same port and waits until it takes connections.
    void inicia();
    // Stops it where it is (SIGSTOP), as a hung server or a cut network look: connections
    // stay open and nothing answers; `retoma` lets it go on (SIGCONT). The destructor ends it
    // stopped or not.
    void suspende();
    void retoma();

    // The folder the package is unpacked into.
    static QString pastaDoPacote();

private:
    void preparaRaiz();
    void criaBaseDeSeguranca();

    QTemporaryDir pasta_;
    QString raiz_, trava_;
    int porta_ = 0;
    std::unique_ptr<QProcess> processo_;
};

}  // namespace testsupport
