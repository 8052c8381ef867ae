#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/Exceptions.h"
#include "platform/MotivoDoSistema.h"
#include "platform/PendingFiles.h"

namespace plat {

namespace {

std::atomic<SafeFile::WriteCall> writeCall{nullptr};
std::atomic<SafeFile::StepCall> stepCall{nullptr};

// Test seam (SafeFile::setStepCallForTests): one load when unset.
void step(SafeFile::Step s) {
    if (const SafeFile::StepCall call = stepCall.load()) call(s);
}

ssize_t writeSome(int fd, const void* data, size_t size) {
    step(SafeFile::Step::Writing);
    const SafeFile::WriteCall call = writeCall.load();
    return call ? call(fd, data, size) : ::write(fd, data, size);
}

// The temporary file leaves its name by these two calls, with the test seam's steps around.
int renameTemp(const char* temp, const char* target) {
    step(SafeFile::Step::Renaming);
    const int result = ::rename(temp, target);
    const int error = errno;
    step(SafeFile::Step::Renamed);
    errno = error;
    return result;
}

void removeTemp(const char* temp) {
    step(SafeFile::Step::Removing);
    ::unlink(temp);
}

// The folder's own entry is flushed too, so the rename survives a crash; a file system that
// cannot do that (EINVAL) has nothing more to flush.
void syncFolder(const QString& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A link keeps pointing at the file it named: the file it names is the one replaced.
QString linkTarget(const QString& path) {
    const QFileInfo info(path);
    return info.isSymLink() ? info.symLinkTarget() : path;
}

}  // namespace

QString saveErrorText(const QString& path, const QString& reason) {
    return QString::fromUtf8("Não foi possível gravar o arquivo \"%1\": %2").arg(path, reason);
}

QString saveErrorText(const QString& path, int error) {
    return saveErrorText(path, motivoDoSistema(error));
}

SafeFile::SafeFile(QString path) : path_(std::move(path)) {}

SafeFile::~SafeFile() {
    discard();
}

void SafeFile::setWriteCallForTests(WriteCall call) {
    writeCall.store(call);
}

void SafeFile::setStepCallForTests(StepCall call) {
    stepCall.store(call);
}

void SafeFile::fail(int error) {
    error_ = error;
    discard();
    throw Exception(saveErrorText(path_, error));
}

void SafeFile::open() {
    if (fd_ >= 0) return;
    path_ = linkTarget(path_);
    const QByteArray target = QFile::encodeName(path_);
    const QByteArray temp = target + ".XXXXXX";
    if (temp.size() >= pendingFiles::kMaxPath) fail(ENAMETOOLONG);
    // Registered before it exists, so that a forced end of the process removes it
    // (PendingFiles.h); no slot, no file.
    pendente_ = pendingFiles::reserve();
    if (pendente_ < 0) fail(EMFILE);
    temp_ = temp;
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        pendingFiles::fill(std::exchange(pendente_, -1), nullptr);
        temp_.clear();
        fail(error);
    }
    pendingFiles::fill(pendente_, temp_.constData());
    written_ = 0;
    // A replaced file keeps its permissions; a new one gets those of a plain new file, not
    // the temporary file's private ones. A file system without permissions (a shared
    // Windows folder) refuses this, and the file is written all the same.
    struct stat old {};
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ::fchmod(fd_, mode);
}

void SafeFile::write(const char* data, qsizetype size) {
    open();
    while (size > 0) {
        const ssize_t n = writeSome(fd_, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        if (n == 0) fail(ENOSPC);
        data += n;
        size -= n;
        written_ += n;
    }
}

void SafeFile::commit(const QString& target) {
    if (!target.isEmpty()) path_ = linkTarget(target);
    open();
    if (::fsync(fd_) != 0) fail(errno);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) fail(errno);
    if (qint64(st.st_size) != written_) {
        discard();
        throw Exception(saveErrorText(
            path_, QString::fromUtf8("%1 de %2 bytes chegaram ao disco")
                       .arg(qint64(st.st_size))
                       .arg(written_)));
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        fail(error);
    }
    if (renameTemp(temp_.constData(), QFile::encodeName(path_).constData()) != 0) {
        const int error = errno;
        // The process is ending from outside this thread and has removed the file: this
        // thread waits for the end.
        if (pendingFiles::ending()) pendingFiles::waitForEnd();
        fail(error);
    }
    pendingFiles::release(std::exchange(pendente_, -1));
    temp_.clear();
    syncFolder(path_);
}

void SafeFile::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.isEmpty()) {
        removeTemp(temp_.constData());
        pendingFiles::release(std::exchange(pendente_, -1));
        temp_.clear();
    }
}

void SafeFile::save(const QString& path, const QByteArray& bytes) {
    SafeFile file(path);
    file.write(bytes);
    file.commit();
}

int SafeFile::folderError(const QString& folder) {
    SafeFile tentativa(QDir(folder).filePath(QStringLiteral(".novra")));
    try {
        tentativa.open();
    } catch (const Exception&) {
        return tentativa.error_;
    }
    return 0;
}

}  // namespace plat
