#pragma once
// The first showing of a window that reads what it shows. One rule for every window: when
// the reading fails, its message is shown (the exception handler's) and the window closes as
// soon as control is back in a loop, so it is never left half set up, showing empty lists or
// another year's layout; the next opening makes and sets up a new one. A child of the main
// window's area closes with its frame.
#include <functional>

class QWidget;

// Runs `formShow` guarded; true when it set the window up, false when it failed and the
// window is closing.
bool PreparaOuFecha(QWidget& janela, const std::function<void()>& formShow);
