#pragma once
// The program's start-up: the shared modules in their fixed order, then the main window,
// then the message loop. main() holds only the application object and this call.
#include <QString>
#include <memory>

#include "core/MsgPTBR.h"

class TDM;
class TDMImg;
class TdmBase;
class TdmNewLog;
class TFrmPrincipalNOVRA2018;

// Makes Qt's own texts Portuguese (core/MsgPTBR), with Qt's translations taken from
// `pastaTraducoes`. Runs once the application object exists and before the first window is
// created: widgets take their texts when they are created.
void SubstituiTextosPlataforma(const QString& pastaTraducoes = PastaTraducoesQt());

// The five instances that live until the program ends, destroyed in reverse order.
struct ModulosNovra {
    ModulosNovra();
    ~ModulosNovra();
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TDMImg> img;
    std::unique_ptr<TdmBase> base;
    std::unique_ptr<TdmNewLog> log;
    std::unique_ptr<TFrmPrincipalNOVRA2018> principal;
};

// Sets the application's title "NOVRA" and creates DM, DMImg, dmBase, dmNewLog and the
// main window, in this order (the main window is not shown yet).
std::unique_ptr<ModulosNovra> CriaModulosNovra();

// Shows the main window filling the screen (also where no window manager maximizes it);
// its first showing connects and imports.
void MostraPrincipal(TFrmPrincipalNOVRA2018& principal);

// The whole start-up on an existing application object: creates the modules, shows the
// main window maximized and runs the message loop; returns its exit code.
int ExecutaNovra();
