#include "platform/Application.h"
#include "platform/UserFolders.h"
#include "ui/InicioNovra.h"

int main(int argc, char** argv) {
    // Before any thread reads the environment.
    plat::ensureFbLockFolder();
    plat::Application app(argc, argv);
    // Before the first window, after the application object: Qt takes translations only then.
    SubstituiTextosPlataforma();
    return ExecutaNovra();
}
