/*
 * Holds the exit status a test sets; empty until defineCodigoDeSaida stores one.
 */
#include "support/CodigoDeSaida.h"

namespace testsupport {

namespace {
std::optional<int> codigo;
}  // namespace

void defineCodigoDeSaida(int c) {
    codigo = c;
}

std::optional<int> codigoDeSaida() {
    return codigo;
}

}  // namespace testsupport
