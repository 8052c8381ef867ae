#pragma once
// A folder on a full disk while the object lives. Where the test may mount file systems
// (root), a small tmpfs of its own is mounted over the folder (its files copied onto it
// first) and `encher()` fills it to the last byte; elsewhere the careful save's writes into
// the folder fail, once `encher()` is called, with ENOSPC as a full disk's do. Either way the
// program's saves see the system's "No space left on device".
#include <QString>

namespace testsupport {

class DiscoCheio {
public:
    // `montar` false: the stand-in even where a tmpfs could be mounted.
    explicit DiscoCheio(QString pasta, bool montar = true);
    ~DiscoCheio();
    DiscoCheio(const DiscoCheio&) = delete;
    DiscoCheio& operator=(const DiscoCheio&) = delete;

    // Whether a tmpfs is mounted (else the stand-in for the writes).
    bool montado() const { return montado_; }
    // No byte free from now on.
    void encher();

private:
    QString pasta_;
    bool montado_ = false;
};

}  // namespace testsupport
