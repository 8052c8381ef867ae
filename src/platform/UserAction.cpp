#include "platform/UserAction.h"

#include <atomic>

namespace plat {

namespace {
// Per thread: the application object may deliver other threads' events too, and those must
// neither open nor end the window thread's action.
thread_local int depth = 0;
thread_local std::uint64_t running = 0;
std::atomic<std::uint64_t> last{0};
}  // namespace

UserAction::UserAction() {
    if (depth++ == 0) running = ++last;
}

UserAction::~UserAction() {
    if (--depth == 0) running = 0;
}

std::uint64_t UserAction::current() {
    return running;
}

UserAction::OwnLoop::OwnLoop() : depth_(depth), running_(running) {
    depth = 0;
    running = 0;
}

UserAction::OwnLoop::~OwnLoop() {
    depth = depth_;
    running = running_;
}

}  // namespace plat
