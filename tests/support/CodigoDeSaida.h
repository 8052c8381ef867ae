#pragma once
// The status a test running as a child process gives its process: the test main returns it
// in place of the tests' own result once every test ran and the application is gone, so
// that the process ends as the program does (and the sanitizer build checks it for leaks).
#include <optional>

namespace testsupport {

void defineCodigoDeSaida(int codigo);
std::optional<int> codigoDeSaida();

}  // namespace testsupport
