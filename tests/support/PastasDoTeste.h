#pragma once
// The folders a test process writes in: its configuration, cache, data and runtime folders
// and the embedded engine's lock folder, inside one temporary folder of its own that goes
// at the end. The user's settings (Qt's file dialog keeps its history and places in the
// configuration folder) and shared places such as /tmp/firebird are never written. Child
// processes inherit the variables and use their parent's folders.
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

class PastasDoTeste {
public:
    // Sets XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR and FIREBIRD_LOCK
    // (before the application object and the first attachment); in a child of a test
    // process, leaves the environment as the parent gave it.
    PastasDoTeste();
    ~PastasDoTeste();

    // True in a process whose folders a parent test process made (or this object).
    static bool ativas();

private:
    std::unique_ptr<QTemporaryDir> pasta_;
};

}  // namespace testsupport
