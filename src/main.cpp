#include "platform/Application.h"
#include "platform/UserFolders.h"
#include "ui/InicioNovra.h"

int main(int argc, char** argv) {
    // Before any thread reads the environment; the lock folder first, where a runtime
    // folder of the session's own is still told from the stand-in.
    plat::ensureFbLockFolder();
    plat::ensureUserRuntimeFolder();
    plat::Application app(argc, argv);
    // Before the first window, after the application object: Qt takes translations only then.
    SubstituiTextosPlataforma();
    return ExecutaNovra();
}
