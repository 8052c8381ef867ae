#include "platform/UserFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>

#include "platform/MotivoDoSistema.h"

namespace plat {

namespace {

// A folder (not a link) of this user's that no one else may write.
bool folderOfTheUser(const QString& path) {
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 022) == 0;
}

}  // namespace

QString makePrivateFolder(const QString& path) {
    const QString pasta = QDir::cleanPath(QDir().absoluteFilePath(path));
    // Each missing part is made 0700 (mkpath would leave it as the umask says).
    QString parte;
    for (const QString& nome : pasta.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        parte += QLatin1Char('/') + nome;
        if (::mkdir(QFile::encodeName(parte).constData(), 0700) != 0 && errno != EEXIST)
            return motivoDoSistema(errno);
    }
    const QByteArray nativo = QFile::encodeName(pasta);
    struct stat st;
    if (::lstat(nativo.constData(), &st) != 0) return motivoDoSistema(errno);
    if (S_ISLNK(st.st_mode)) return QString::fromUtf8("É um link simbólico, não uma pasta");
    if (!S_ISDIR(st.st_mode)) return motivoDoSistema(EEXIST);
    if (st.st_uid != ::geteuid()) return QString::fromUtf8("A pasta pertence a outro usuário");
    if ((st.st_mode & 077) != 0 && ::chmod(nativo.constData(), st.st_mode & 0700) != 0)
        return motivoDoSistema(errno);
    return {};
}

QString userCacheFolder() {
    const QString xdg = qEnvironmentVariable("XDG_CACHE_HOME");
    if (QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.cache"));
}

QString defaultFbLockFolder() {
    QStringList bases;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && folderOfTheUser(runtime))
        bases << QDir::cleanPath(runtime);
    bases << userCacheFolder();
    for (const QString& base : bases) {
        const QString pasta = base + QStringLiteral("/novra/firebird");
        if (makePrivateFolder(pasta).isEmpty()) return pasta;
    }
    return {};
}

void ensureFbLockFolder() {
    static const bool feito = [] {
        if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) return true;
        // Without a folder of the user's the engine's own default is left to report itself.
        const QString pasta = defaultFbLockFolder();
        if (!pasta.isEmpty()) setenv("FIREBIRD_LOCK", QFile::encodeName(pasta).constData(), 1);
        return true;
    }();
    Q_UNUSED(feito);
}

void ensureUserRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const QString pasta = userCacheFolder() + QStringLiteral("/novra/runtime");
    if (makePrivateFolder(pasta).isEmpty())
        setenv("XDG_RUNTIME_DIR", QFile::encodeName(pasta).constData(), 1);
}

}  // namespace plat
