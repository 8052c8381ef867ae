#pragma once
// The program's start-up: the shared modules in their fixed order, then the main window,
// then the message loop. main() holds only the application object and this call.
#include <memory>

class TDM;
class TDMImg;
class TdmBase;
class TdmNewLog;
class TFrmPrincipalNOVRA2018;

// Replaces the texts of the platform's dialogs and controls by Portuguese ones, before the
// application starts. The program's own dialogs (platform/Dialogs) carry Portuguese
// captions and buttons already; Qt's remaining standard texts are not replaced yet.
void SubstituiTextosPlataforma();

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

// The whole start-up on an existing application object: creates the modules, shows the
// main window maximized and runs the message loop; returns its exit code.
int ExecutaNovra();
