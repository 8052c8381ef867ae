// Test main: widget tests run real Qt widgets offscreen. gtest_discover_tests runs this
// program at build time outside ctest's environment, so the platform default is set here,
// and so are the folders the tests write in (never the user's own).
#include <QApplication>
#include <gtest/gtest.h>
#include <cstdlib>

#include "support/CodigoDeSaida.h"
#include "support/PastasDoTeste.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const testsupport::PastasDoTeste pastas;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NOVRA"));
    ::testing::InitGoogleTest(&argc, argv);
    const int resultado = RUN_ALL_TESTS();
    return testsupport::codigoDeSaida().value_or(resultado);
}
