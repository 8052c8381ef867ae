/*
 * Redirects the standard error descriptor into a temporary file for the object's life and restores
 * the saved descriptor in the destructor.
 */
#include "support/SaidaDeErro.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace testsupport {

CapturaSaidaDeErro::CapturaSaidaDeErro() {
    if (!arquivo_.open()) throw std::runtime_error("cannot create the file for standard error");
    // Flushed before each switch and each read, so output buffered by C stdio is neither lost nor
    // read late.
    std::fflush(stderr);
    original_ = ::dup(STDERR_FILENO);
    ::dup2(arquivo_.handle(), STDERR_FILENO);
}

CapturaSaidaDeErro::~CapturaSaidaDeErro() {
    std::fflush(stderr);
    ::dup2(original_, STDERR_FILENO);
    ::close(original_);
}

QByteArray CapturaSaidaDeErro::texto() {
    std::fflush(stderr);
    QFile leitura(arquivo_.fileName());
    return leitura.open(QIODevice::ReadOnly) ? leitura.readAll() : QByteArray();
}

}  // namespace testsupport
