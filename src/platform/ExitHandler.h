#pragma once
// The exit handler of an edit: what its owner wants done when the focus leaves it for another
// control of the program (not when the window merely loses activation or a popup opens).
// A handler that puts the focus back into the edit keeps the edit as it was: the focus loss
// is then not handed on to the edit, so its selection stays.
#include <functional>

class QObject;
class QWidget;

namespace plat {

using ExitHandler = std::function<void(QObject* sender)>;

// The handler in force, empty when none.
ExitHandler exitHandler(const QWidget* widget);
// Sets (or, with an empty handler, removes) the widget's exit handler.
void setExitHandler(QWidget* widget, ExitHandler handler);

// The system's default beep; tests replace it to observe it (an empty hook restores it).
void beep();
void setBeepHook(std::function<void()> hook);

}  // namespace plat
