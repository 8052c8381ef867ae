#pragma once
// A user action: what one event of a loop that waits for the user sets going (a click, a
// key, a window's first showing) with everything it does before control returns to that
// loop, the nested loops of its own boxes and dialogs and its processMessages included. The
// program's application object opens one around every event it delivers on the window's
// thread; only the outermost counts. The main loop and the own loop of every modal window
// (OwnLoop) wait for the user: each event they deliver begins an action of its own, so every
// click and key in a modal screen is an action, as in the main window. Tests, whose
// application object is a plain one, open their own around what stands for one action.
#include <cstdint>

namespace plat {

class UserAction {
public:
    UserAction();
    ~UserAction();
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

    // The running action's number: the same throughout one action, never that of another;
    // 0 outside every action.
    static std::uint64_t current();

    // While it lives, a window's own loop runs (a modal screen's, a look-up's): the action
    // that opened the window is set aside, and every event the loop delivers begins a new
    // one; once the loop returns, the opening action goes on with its own number.
    class OwnLoop {
    public:
        OwnLoop();
        ~OwnLoop();
        OwnLoop(const OwnLoop&) = delete;
        OwnLoop& operator=(const OwnLoop&) = delete;

    private:
        int depth_;
        std::uint64_t running_;
    };
};

}  // namespace plat
