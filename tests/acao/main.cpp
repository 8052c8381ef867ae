// Test main of the user actions: the program's own application object delivers every event,
// so a click or key posted to a window is one user action, as when the program runs.
#include "Sessao.h"
#include "support/MainDeTeste.h"

int main(int argc, char** argv) {
    return testsupport::rodaTestes<AplicacaoDeTeste>(argc, argv);
}
