/*
 * Makes a folder read-only for as long as the object lives. The constructor first removes every
 * write bit. If the folder is still writable after that, the constructor also sets the immutable
 * attribute through the file system's flag ioctl. The destructor clears that attribute before it
 * restores the owner's write bit.
 */
#include "support/PastaSomenteLeitura.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace testsupport {

namespace {

// Reads the folder's attribute flags and writes them back with only the immutable bit changed, so
// other attributes are kept. Returns false when the folder cannot be opened or either ioctl fails.
bool marcarImutavel(const QString& pasta, bool imutavel) {
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = imutavel ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

}  // namespace

PastaSomenteLeitura::PastaSomenteLeitura(QString pasta) : pasta_(std::move(pasta)) {
    QFile::setPermissions(pasta_, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // The folder is still writable only for a process that bypasses permission bits, and only then
    // is the immutable attribute tried.
    if (QFileInfo(pasta_).isWritable()) imutavel_ = marcarImutavel(pasta_, true);
}

PastaSomenteLeitura::~PastaSomenteLeitura() {
    // Clears the attribute first, because an immutable folder's permissions cannot be changed.
    if (imutavel_) marcarImutavel(pasta_, false);
    QFile::setPermissions(pasta_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::ExeOther);
}

bool PastaSomenteLeitura::efetiva() const {
    return !QFileInfo(pasta_).isWritable();
}

}  // namespace testsupport
