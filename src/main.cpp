#include "platform/Application.h"
#include "ui/InicioNovra.h"

int main(int argc, char** argv) {
    SubstituiTextosPlataforma();
    plat::Application app(argc, argv);
    return ExecutaNovra();
}
