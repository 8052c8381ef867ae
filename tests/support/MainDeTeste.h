#pragma once
// The tests' main, whatever the application object: widget tests run real Qt widgets
// offscreen. gtest_discover_tests runs the test program at build time outside ctest's
// environment, so the platform default is set here, and so are the folders the tests write in
// (never the user's own), before the application object reads them.
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <cstdlib>

#include "support/CodigoDeSaida.h"
#include "support/PastasDoTeste.h"

namespace testsupport {

template <class Aplicacao>
int rodaTestes(int& argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const PastasDoTeste pastas;
    Aplicacao app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("NOVRA"));
    ::testing::InitGoogleTest(&argc, argv);
    const int resultado = RUN_ALL_TESTS();
    return codigoDeSaida().value_or(resultado);
}

}  // namespace testsupport
