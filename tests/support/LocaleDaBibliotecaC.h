#pragma once
// The C library's locale switched for a part of a test and put back after: what the program
// meets on its users' desktops, where the toolkit sets it from the environment at start-up
// (numbers written and read with a decimal comma, the system's reasons in Portuguese UTF-8).
// scripts/install-deps generates the locales the tests name.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace testsupport {

// The locales the tests run their tables under: the plain one and two with a decimal comma.
inline constexpr const char* kLocalesDaBibliotecaC[] = {"C", "pt_BR.UTF-8", "de_DE.UTF-8"};

class LocaleDaBibliotecaC {
public:
    explicit LocaleDaBibliotecaC(const char* nome) : antes_(std::setlocale(LC_ALL, nullptr)) {
        if (!std::setlocale(LC_ALL, nome))
            ADD_FAILURE() << "locale " << nome << " not installed (scripts/install-deps)";
    }
    ~LocaleDaBibliotecaC() { std::setlocale(LC_ALL, antes_.c_str()); }
    LocaleDaBibliotecaC(const LocaleDaBibliotecaC&) = delete;
    LocaleDaBibliotecaC& operator=(const LocaleDaBibliotecaC&) = delete;

private:
    std::string antes_;
};

}  // namespace testsupport
