#include "platform/Application.h"
#include "ui/InicioNovra.h"

int main(int argc, char** argv) {
    plat::Application app(argc, argv);
    // Before the first window, after the application object: Qt takes translations only then.
    SubstituiTextosPlataforma();
    return ExecutaNovra();
}
