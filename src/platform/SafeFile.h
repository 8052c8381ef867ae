#pragma once
// The one careful save for every file the program writes (court files, the error log, the
// settings): the bytes go to a temporary file in the target's folder, every write is
// checked, the file is flushed to the disk (fsync) and its size checked, and only then is it
// renamed over the target. Until then the old file stays as it was; a save that fails or is
// dropped leaves no temporary file. A failure raises plat::Exception naming the file and the
// system's reason: "Não foi possível gravar o arquivo \"<file>\": <reason>".
// QSaveFile is not used: on Qt 6.4 its commit() reported success after a failed write.
#include <sys/types.h>

#include <QByteArray>
#include <QString>

namespace plat {

class SafeFile {
public:
    // Nothing is created yet: open() does that.
    explicit SafeFile(QString path);
    // Not committed: the temporary file is removed, the target untouched.
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    const QString& path() const { return path_; }
    // Creates the temporary file beside the target.
    void open();
    // Appends bytes (opens first when needed); all of them or an exception.
    void write(const char* data, qsizetype size);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }
    // Flushes to the disk, checks the size and renames over the target (or over `target`,
    // a file of the same folder, when given).
    void commit(const QString& target = {});
    // Removes the temporary file (also done by the destructor).
    void discard();

    // The whole file in one call.
    static void save(const QString& path, const QByteArray& bytes);
    // Whether a file can be made in `folder`: 0, or the system's error. The file tried is made
    // and removed as a save's temporary file is, so a forced end of the process removes it.
    static int folderError(const QString& folder);

    // Tests: the write call the saves use (nullptr restores the system's), so that a test
    // without a small file system of its own can fail the nth write as a full disk does.
    using WriteCall = ssize_t (*)(int fd, const void* data, size_t size);
    static void setWriteCallForTests(WriteCall call);

    // Test seam: a call made at each step below, so that a test's child process can stand
    // still there and be ended from outside; nullptr (the default) makes none. The steps sit
    // on the system calls themselves, so a change of order around those calls is seen.
    enum class Step {
        Writing,   // the temporary file made and registered, before each write to it
        Renaming,  // whole and flushed, just before the rename over the target
        Renamed,   // just after the rename, the slot not yet given back
        Removing,  // a dropped save, just before its temporary file is removed
    };
    using StepCall = void (*)(Step step);
    static void setStepCallForTests(StepCall call);

private:
    [[noreturn]] void fail(int error);
    QString path_;
    QByteArray temp_;  // the temporary file's name, encoded for the file system
    int fd_ = -1;
    int pendente_ = -1;  // the temporary file's slot among the pending files
    int error_ = 0;      // the system's error of the last failure
    qint64 written_ = 0;
};

// The save's error text for a file and an errno value, or a reason of the caller's own (the
// bytes to save could not be made).
QString saveErrorText(const QString& path, int error);
QString saveErrorText(const QString& path, const QString& reason);

}  // namespace plat
