#include "ui/InicioNovra.h"

#include <QApplication>

#include "core/DM.h"
#include "core/DmBase.h"
#include "core/DmNewLog.h"
#include "platform/Application.h"
#include "ui/DMImg.h"
#include "ui/FrmPrincipal.h"

void SubstituiTextosPlataforma() {}

ModulosNovra::ModulosNovra() = default;

ModulosNovra::~ModulosNovra() {
    principal.reset();
    log.reset();
    base.reset();
    img.reset();
    dm.reset();
}

std::unique_ptr<ModulosNovra> CriaModulosNovra() {
    QApplication::setApplicationName(QStringLiteral("NOVRA"));
    QApplication::setApplicationDisplayName(QStringLiteral("NOVRA"));
    auto m = std::make_unique<ModulosNovra>();
    m->dm = std::make_unique<TDM>();
    // Before any window: windows take their pictures from its lists.
    m->img = std::make_unique<TDMImg>();
    m->base = std::make_unique<TdmBase>();
    m->log = std::make_unique<TdmNewLog>();
    m->principal = std::make_unique<TFrmPrincipalNOVRA2018>();
    return m;
}

int ExecutaNovra() {
    const std::unique_ptr<ModulosNovra> modulos = CriaModulosNovra();
    // A start-up failure asks to end before the loop runs: the loop then ends at once.
    modulos->principal->showMaximized();
    return QApplication::exec();
}
