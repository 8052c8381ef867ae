#pragma once
// The message of the platform error a call raises, for tests that check the text.
#include <QString>
#include <functional>

#include "platform/Exceptions.h"

namespace testsupport {

inline QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const plat::Exception& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

}  // namespace testsupport
