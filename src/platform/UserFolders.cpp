/*
 * Makes and checks folders owned by the user alone, and fills the environment that the database
 * engine and Qt read. makePrivateFolder builds a path one part at a time, then checks the last
 * part's kind, owner and mode. The lock folder is either a FIREBIRD_LOCK the user set, checked as
 * it stands, or the first of the runtime and cache candidates that makePrivateFolder accepts.
 * prepareUserFolders must drop a foreign runtime folder before the lock folder is chosen.
 */
#include "platform/UserFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstdlib>

#include "platform/MotivoDoSistema.h"

namespace plat {

QString makePrivateFolder(const QString& path) {
    // A relative path is resolved against the current folder, and cleanPath folds "." and "..", so
    // "a/../b" from /home/u becomes /home/u/b before the split.
    const QString pasta = QDir::cleanPath(QDir().absoluteFilePath(path));
    // Each missing part is made 0700 (mkpath would leave it as the umask says).
    QString parte;
    for (const QString& nome : pasta.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        parte += QLatin1Char('/') + nome;
        // An existing part (EEXIST) is passed over unchanged. If a middle part is not a folder,
        // the next mkdir fails, and the last part's kind is checked below.
        if (::mkdir(QFile::encodeName(parte).constData(), 0700) != 0 && errno != EEXIST)
            return motivoDoSistema(errno);
    }
    const QByteArray nativo = QFile::encodeName(pasta);
    struct stat st;
    // lstat, so a symbolic link at the end is seen as itself and never followed.
    if (::lstat(nativo.constData(), &st) != 0) return motivoDoSistema(errno);
    if (S_ISLNK(st.st_mode)) return QString::fromUtf8("É um link simbólico, não uma pasta");
    if (!S_ISDIR(st.st_mode)) return motivoDoSistema(EEXIST);
    if (st.st_uid != ::geteuid()) return QString::fromUtf8("A pasta pertence a outro usuário");
    // Only group and other bits are cleared, so 0755 becomes 0700; a mode with none of them set
    // skips chmod.
    if ((st.st_mode & 077) != 0 && ::chmod(nativo.constData(), st.st_mode & 0700) != 0)
        return motivoDoSistema(errno);
    return {};
}

QString userCacheFolder() {
    const QString xdg = qEnvironmentVariable("XDG_CACHE_HOME");
    // An unset (empty) or relative XDG_CACHE_HOME falls back to the home folder's .cache.
    if (QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.cache"));
}

bool isUserRuntimeFolder(const QString& path) {
    struct stat st;
    if (!QDir::isAbsolutePath(path) || ::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // The mode must be exactly 0700: 0750 or 0711 fails.
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700;
}

namespace {

// Why a lock folder the user named cannot serve the engine, which needs a folder it may read,
// write and enter, and makes only the last part of a missing one.
QString namedLockFolderProblem(const QString& path) {
    const QString pasta = QDir::cleanPath(path);
    struct stat st;
    QByteArray nativo = QFile::encodeName(pasta);
    // A missing folder is accepted when its parent is a folder, since the engine makes only the
    // last part; the access check then applies to the parent.
    if (::stat(nativo.constData(), &st) != 0) {
        if (errno != ENOENT) return motivoDoSistema(errno);
        nativo = QFile::encodeName(QFileInfo(pasta).absolutePath());
        if (::stat(nativo.constData(), &st) != 0) return motivoDoSistema(errno);
        if (!S_ISDIR(st.st_mode)) return motivoDoSistema(ENOTDIR);
    } else if (!S_ISDIR(st.st_mode)) {
        return motivoDoSistema(EEXIST);
    }
    if (::access(nativo.constData(), R_OK | W_OK | X_OK) != 0) return motivoDoSistema(errno);
    return {};
}

QString chooseFbLockFolder() {
    const QString nomeada = qEnvironmentVariable("FIREBIRD_LOCK");
    QStringList falhas;
    if (!nomeada.isEmpty()) {
        const QString motivo = namedLockFolderProblem(nomeada);
        // A failing named folder is reported, never replaced by the candidates below.
        if (motivo.isEmpty()) return {};
        falhas << nomeada + QStringLiteral(" (FIREBIRD_LOCK): ") + motivo;
    } else {
        QStringList bases;
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (isUserRuntimeFolder(runtime)) bases << QDir::cleanPath(runtime);
        bases << userCacheFolder();
        for (const QString& base : bases) {
            const QString pasta = base + QStringLiteral("/novra/firebird");
            const QString motivo = makePrivateFolder(pasta);
            if (motivo.isEmpty()) {
                // Overwrites with 1, reached only when FIREBIRD_LOCK was empty.
                setenv("FIREBIRD_LOCK", QFile::encodeName(pasta).constData(), 1);
                return {};
            }
            falhas << pasta + QStringLiteral(": ") + motivo;
        }
    }
    // Reached only when every folder tried failed, with one carriage-return-separated line per
    // failure.
    return QString::fromUtf8(
               "A pasta de travas do banco de dados não pode ser usada!!! O Sistema será "
               "finalizado.\r") +
           falhas.join(QLatin1Char('\r'));
}

}  // namespace

QString ensureFbLockFolder() {
    // Computed once on first call; later calls return the same message, even after the environment
    // changes.
    static const QString problema = chooseFbLockFolder();
    return problema;
}

QString prepareUserFolders() {
    if (!isUserRuntimeFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"))) unsetenv("XDG_RUNTIME_DIR");
    const QString problema = ensureFbLockFolder();
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString pasta = userCacheFolder() + QStringLiteral("/novra/runtime");
        // If this folder cannot be made, XDG_RUNTIME_DIR stays unset and no problem is returned.
        if (makePrivateFolder(pasta).isEmpty())
            setenv("XDG_RUNTIME_DIR", QFile::encodeName(pasta).constData(), 1);
    }
    return problema;
}

}  // namespace plat
