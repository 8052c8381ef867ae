#pragma once
// The message of the platform error a call raises, for tests that check the text.
#include <QString>
#include <cstring>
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

// The C library's own text for an errno value in the locale the test runs in: a system's
// reason as it reads in any language.
inline QString systemText(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

}  // namespace testsupport
