#pragma once
// The first showing of a window that reads what it shows, and every later reading of it (the
// list read again after Confirmar, Cancelar or Excluir, a look-up's after Novo). One rule for
// every window: when the reading fails, its message is shown (the exception handler's) and
// the window closes as soon as control is back in a loop, so it is never left half set up,
// showing empty lists, another year's layout, or the buttons of a mode it could not leave;
// the next opening makes and sets up a new one. A child of the main window's area closes
// with its frame.
#include <functional>

class QWidget;

// Runs `formShow` (or the reading again) guarded; true when it worked, false when it failed
// and the window is closing.
bool PreparaOuFecha(QWidget& janela, const std::function<void()>& formShow);
