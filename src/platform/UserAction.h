#pragma once
// A user action: what one event of the main loop sets going (a click, a key, a window's first
// showing) with everything it does before control returns to that loop, the nested loops of
// its boxes and dialogs and its processMessages included. The program's application object
// opens one around every event it delivers on the window's thread; only the outermost counts,
// so an action ends when control is back in the main loop. Tests, whose application object
// is a plain one, open their own around what stands for one action.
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
};

}  // namespace plat
