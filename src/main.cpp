#include "core/Mensagens.h"
#include "platform/Application.h"
#include "platform/UserFolders.h"
#include "ui/InicioNovra.h"

int main(int argc, char** argv) {
    // Before the application object and any thread, which read the environment.
    const QString semPastas = plat::prepareUserFolders();
    plat::Application app(argc, argv);
    // Before the first window, after the application object: Qt takes translations only then.
    SubstituiTextosPlataforma();
    // Without a lock folder of the user's the database engine is never used.
    if (!semPastas.isEmpty()) {
        MensagemErroFatal(semPastas, QStringLiteral("Erro"));
        return 1;
    }
    return ExecutaNovra();
}
