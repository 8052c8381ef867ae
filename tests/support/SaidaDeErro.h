#pragma once
// What the program writes to standard error while the object lives (the descriptor itself
// is redirected into a temporary file, so C and C++ writes alike are caught).
#include <QByteArray>
#include <QTemporaryFile>

namespace testsupport {

class CapturaSaidaDeErro {
public:
    CapturaSaidaDeErro();
    ~CapturaSaidaDeErro();
    CapturaSaidaDeErro(const CapturaSaidaDeErro&) = delete;
    CapturaSaidaDeErro& operator=(const CapturaSaidaDeErro&) = delete;

    // Everything written so far.
    QByteArray texto();

private:
    QTemporaryFile arquivo_;
    int original_ = -1;
};

}  // namespace testsupport
