#include "ui/InicioNovra.h"

#include <QApplication>
#include <QScreen>

#include "controls/EvXPStyle.h"
#include "core/DM.h"
#include "core/DmBase.h"
#include "core/DmNewLog.h"
#include "platform/Application.h"
#include "platform/TerminationSignals.h"
#include "ui/DMImg.h"
#include "ui/FrmPrincipal.h"

void SubstituiTextosPlataforma(const QString& pastaTraducoes) {
    InstalaMsgPTBR(pastaTraducoes);
}

ModulosNovra::ModulosNovra() = default;

ModulosNovra::~ModulosNovra() {
    principal.reset();
    log.reset();
    base.reset();
    img.reset();
    dm.reset();
}

std::unique_ptr<ModulosNovra> CriaModulosNovra() {
    // The name only: a display name set by the program would be appended by Qt to every
    // window's title. Message boxes without a caption still read "NOVRA".
    QApplication::setApplicationName(QStringLiteral("NOVRA"));
    // Every window, dialog and box takes the program's icon from here, not Qt's logo.
    QApplication::setWindowIcon(TDMImg::iconePrograma());
    auto m = std::make_unique<ModulosNovra>();
    // The modules belong to the application, where the exception handler's reconnection
    // looks for the main connection.
    QCoreApplication* app = QCoreApplication::instance();
    m->dm = std::make_unique<TDM>(app);
    // The look is in place before the first window; record grids and the main window's
    // buttons carry the tag that keeps them out of it.
    m->dm->EvXPStyle1 = new TEvXPStyle(m->dm.get());
    m->dm->EvXPStyle1->setSkipTag(66);
    // Before any window: windows take their pictures from its lists.
    m->img = std::make_unique<TDMImg>(app);
    m->base = std::make_unique<TdmBase>(app);
    m->log = std::make_unique<TdmNewLog>(app);
    m->principal = std::make_unique<TFrmPrincipalNOVRA2018>();
    return m;
}

void MostraPrincipal(TFrmPrincipalNOVRA2018& principal) {
    if (const QScreen* tela = principal.screen()) principal.setGeometry(tela->availableGeometry());
    principal.showMaximized();
}

int ExecutaNovra() {
    // Watched from the start, so that a signal during start-up (a message box before the
    // loop runs) ends the program too; the main window exists only later.
    TFrmPrincipalNOVRA2018* principal = nullptr;
    const plat::TerminationSignals sinais([&principal](int sinal) {
        plat::runGuarded([&] {
            if (principal)
                principal->EncerraPorSinal(sinal);
            else
                plat::terminateNow(128 + sinal);
        });
    });
    std::unique_ptr<ModulosNovra> modulos = CriaModulosNovra();
    principal = modulos->principal.get();
    plat::setTerminateHook([principal] { principal->cancelaExecucao(); });
    MostraPrincipal(*principal);
    int codigo = plat::runMainLoop();
    if (codigo == 0) codigo = plat::terminateExitCode();
    plat::setTerminateHook({});
    principal = nullptr;
    modulos.reset();
    return codigo;
}
