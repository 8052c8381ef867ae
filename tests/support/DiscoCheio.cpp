/*
 * Makes writes into one folder fail with "No space left on device", in one of two ways. When
 * mounting works, a 512 KiB tmpfs is mounted over the folder, and encher() writes filler until no
 * byte is left. Otherwise, encher() installs escritaNoDiscoCheio as SafeFile's write call, and
 * that call refuses writes to files under the folder. The destructor undoes whichever way was
 * used: it unmounts the tmpfs or clears the write call.
 */
#include "support/DiscoCheio.h"

#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>

#include "platform/SafeFile.h"

namespace testsupport {

namespace {

// The folder whose writes fail (encoded, with a trailing "/"), for the stand-in.
QByteArray gPastaCheia;

// Resolves the descriptor through /proc to the path of its open file, then fails with ENOSPC for
// files under gPastaCheia and passes every other write to ::write.
ssize_t escritaNoDiscoCheio(int fd, const void* dados, size_t n) {
    char alvo[4096];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t k = ::readlink(link.constData(), alvo, sizeof alvo - 1);
    // The trailing "/" in gPastaCheia stops a sibling folder from matching: "/tmp/ab/x" does not
    // start with "/tmp/a/".
    if (k > 0 && QByteArray(alvo, int(k)).startsWith(gPastaCheia)) {
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, dados, n);
}

}  // namespace

DiscoCheio::DiscoCheio(QString pasta, bool montar)
    : pasta_(QDir(pasta).absolutePath() + QLatin1Char('/')) {
    QDir().mkpath(pasta_);
    if (!montar) return;
    // The folder's files go onto the new file system.
    QHash<QString, QByteArray> arquivos;
    for (const QFileInfo& f : QDir(pasta_).entryInfoList(QDir::Files)) {
        QFile a(f.absoluteFilePath());
        if (a.open(QIODevice::ReadOnly)) arquivos.insert(f.fileName(), a.readAll());
    }
    const QByteArray alvo = QFile::encodeName(pasta_);
    montado_ = ::mount("tmpfs", alvo.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                       "size=512k,mode=0755") == 0;
    if (!montado_) return;
    for (auto i = arquivos.cbegin(); i != arquivos.cend(); ++i) {
        QFile a(pasta_ + i.key());
        if (a.open(QIODevice::WriteOnly)) a.write(i.value());
    }
}

DiscoCheio::~DiscoCheio() {
    // MNT_DETACH unmounts even while files on the tmpfs are still open.
    if (montado_)
        ::umount2(QFile::encodeName(pasta_).constData(), MNT_DETACH);
    else
        plat::SafeFile::setWriteCallForTests(nullptr);
}

void DiscoCheio::encher() {
    if (!montado_) {
        // /proc links give resolved paths, so the folder's canonical path is the one that is
        // compared.
        gPastaCheia = QFile::encodeName(QFileInfo(pasta_).canonicalFilePath()) + '/';
        plat::SafeFile::setWriteCallForTests(escritaNoDiscoCheio);
        return;
    }
    QFile enchimento(pasta_ + QStringLiteral(".enchimento"));
    if (!enchimento.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
    const QByteArray bloco(4096, 'x');
    // Full blocks go in until a write comes back short, and then single bytes until none fit, so
    // no byte is left free.
    while (enchimento.write(bloco) == bloco.size()) {
    }
    // The last partial page too.
    while (enchimento.write("x", 1) == 1) {
    }
}

}  // namespace testsupport
