#pragma once
// Showing a window that must be seen before the caller goes on: the caller's next step holds
// the user-interface thread (a database call) and nothing paints until it returns.
class QWidget;

namespace plat {

// Shows a top-level window and paints it before returning. The window system maps and
// exposes a new window asynchronously, and a window that is not exposed cannot paint: this
// waits at most `maxWaitMs` for the exposure, processing every pending event but the user's
// input meanwhile, then repaints the window and has the window system draw it. False when
// the window was not exposed in time, or the program was asked to end (it is shown all the
// same; a request to end made during the wait ends the wait's loop as every other).
bool showPainted(QWidget& window, int maxWaitMs = 2000);
// The same for a window already shown (from its own show event, before its first work).
bool paintNow(QWidget& window, int maxWaitMs = 2000);

}  // namespace plat
