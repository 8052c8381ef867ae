// Test main: widget tests run real Qt widgets offscreen. gtest_discover_tests runs this
// program at build time outside ctest's environment, so the platform default is set here.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdlib>

#include "support/CodigoDeSaida.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Without XDG_RUNTIME_DIR, Qt makes /tmp/runtime-<user> and leaves it there: the tests'
    // runtime folder is one of their own, removed as they end.
    const QTemporaryDir runtime;
    if (!std::getenv("XDG_RUNTIME_DIR") && runtime.isValid())
        setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()).constData(), 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("NOVRA"));
    ::testing::InitGoogleTest(&argc, argv);
    const int resultado = RUN_ALL_TESTS();
    return testsupport::codigoDeSaida().value_or(resultado);
}
