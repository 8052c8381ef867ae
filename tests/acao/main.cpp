// Test main of the user actions: the program's own application object delivers every event,
// so a click or key posted to a window is one user action, as when the program runs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Sessao.h"
#include "support/CodigoDeSaida.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    AplicacaoDeTeste app(argc, argv);
    plat::Application::setApplicationName(QStringLiteral("NOVRA"));
    ::testing::InitGoogleTest(&argc, argv);
    const int resultado = RUN_ALL_TESTS();
    return testsupport::codigoDeSaida().value_or(resultado);
}
