// The embedded engine's lock folder: a folder of the user's own unless FIREBIRD_LOCK names
// one; and one process at a time on a database file, whatever lock folder each one has.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "platform/FbConnection.h"
#include "support/TempDatabase.h"

namespace {

// The mode of the child's runtime folder ("-": none); set only in the child.
constexpr const char* kModoFilho = "NOVRA_TESTE_TRAVAS";
constexpr const char* kDatabaseInUse =
    "Database already opened with engine instance, incompatible with current";

// Runs a program (its absolute path first) in a mount namespace of its own (an ordinary user
// maps itself to root in a user namespace of its own to mount there) where /tmp is a new file
// system and the engine's default lock folder /tmp/firebird a file, which no user, root
// included, can use as a folder. What the child needs from outside is opened before /tmp is
// covered and reached through its descriptor, since a build may lie under /tmp: the program
// (descriptor 3) and, in the sanitizer build, the leak checker's suppressions (descriptor 4).
void iniciaSemTmp(QProcess& processo, const QStringList& programa) {
    QProcessEnvironment env = processo.processEnvironment();
    if (env.isEmpty()) env = QProcessEnvironment::systemEnvironment();
    QString abreSupressoes;
    QStringList opcoes = env.value(QStringLiteral("LSAN_OPTIONS")).split(QLatin1Char(':'));
    for (QString& o : opcoes) {
        if (!o.startsWith(QLatin1String("suppressions="))) continue;
        env.insert(QStringLiteral("NOVRA_TESTE_SUPRESSOES"), o.mid(13));
        abreSupressoes = QStringLiteral("exec 4<\"$NOVRA_TESTE_SUPRESSOES\" && ");
        o = QStringLiteral("suppressions=/proc/self/fd/4");
    }
    env.insert(QStringLiteral("LSAN_OPTIONS"), opcoes.join(QLatin1Char(':')));
    processo.setProcessEnvironment(env);

    QStringList argumentos{QStringLiteral("--mount"), QStringLiteral("--propagation"),
                           QStringLiteral("private")};
    if (::geteuid() != 0) argumentos << QStringLiteral("--map-root-user");
    argumentos << QStringLiteral("sh") << QStringLiteral("-c")
               << QStringLiteral("exec 3<\"$0\" && ") + abreSupressoes +
                      QStringLiteral("mount -t tmpfs -o mode=1777 tmpfs /tmp && "
                                     ": > /tmp/firebird && exec /proc/self/fd/3 \"$@\"")
               << programa;
    processo.start(QStringLiteral("unshare"), argumentos);
}

}  // namespace

// Run only as the child of the test below, where iniciaSemTmp put it: it creates a database
// and prints the lock folder it got, whether the engine keeps its locks there and the
// folder's mode.
TEST(FbLockFolder, ProcessoFilho) {
    if (qEnvironmentVariableIsEmpty(kModoFilho) ||
        !QFileInfo(QStringLiteral("/tmp/firebird")).isFile())
        GTEST_SKIP() << "the child of FbLockFolder";
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(runtime));
        ::chmod(QFile::encodeName(runtime).constData(),
                qEnvironmentVariable(kModoFilho).toUInt(nullptr, 8));
    }
    plat::FbConnection c;
    c.params().database = QStringLiteral("/tmp/banco.fdb");
    try {
        c.createDatabase();
        c.close();
    } catch (const std::exception& e) {
        std::printf("NOVRA_TRAVA erro %s\n", e.what());
        return;
    }
    const QString trava = qEnvironmentVariable("FIREBIRD_LOCK");
    struct stat st {};
    ::stat(QFile::encodeName(trava).constData(), &st);
    std::printf("NOVRA_TRAVA %s %d %o\n", qPrintable(trava),
                int(QFile::exists(trava + QStringLiteral("/fb_init"))), st.st_mode & 0777);
}

// With FIREBIRD_LOCK unset, and a default lock folder the program cannot use, the engine
// keeps its locks in novra/firebird of the user's runtime folder when that folder is the
// user's alone, else of the user's cache folder (made 0700); a FIREBIRD_LOCK the user set is
// kept.
TEST(FbLockFolder, AFolderOfTheUsersOwnUnlessFirebirdLockIsSet) {
    QProcess sonda;
    sonda.setProcessChannelMode(QProcess::MergedChannels);
    iniciaSemTmp(sonda, {QStandardPaths::findExecutable(QStringLiteral("true"))});
    if (!sonda.waitForFinished(10000) || sonda.exitStatus() != QProcess::NormalExit ||
        sonda.exitCode() != 0)
        GTEST_SKIP() << "no mount namespace of its own here: " << sonda.readAll().toStdString();

    const struct {
        const char* nome;
        const char* modoExecucao;   // the runtime folder's mode; nullptr: XDG_RUNTIME_DIR unset
        const char* travaDefinida;  // FIREBIRD_LOCK; nullptr: unset
        const char* esperado;       // "<folder> <fb_init there> <mode>"
    } casos[] = {
        {"the user's runtime folder", "700", nullptr, "/tmp/execucao/novra/firebird 1 700"},
        {"a runtime folder others may write", "777", nullptr, "/tmp/cache/novra/firebird 1 700"},
        {"no runtime folder", nullptr, nullptr, "/tmp/cache/novra/firebird 1 700"},
        {"a folder the user set", "700", "/tmp/minha", "/tmp/minha 1 770"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        if (c.travaDefinida)
            env.insert(QStringLiteral("FIREBIRD_LOCK"), QString::fromLatin1(c.travaDefinida));
        if (c.modoExecucao)
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/tmp/execucao"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("/tmp/cache"));
        env.insert(QString::fromLatin1(kModoFilho),
                   c.modoExecucao ? QString::fromLatin1(c.modoExecucao) : QStringLiteral("-"));
        QProcess filho;
        filho.setProcessEnvironment(env);
        iniciaSemTmp(filho, {QCoreApplication::applicationFilePath(),
                             QStringLiteral("--gtest_filter=FbLockFolder.ProcessoFilho")});
        ASSERT_TRUE(filho.waitForFinished(60000));
        const QString saida = QString::fromLocal8Bit(filho.readAllStandardOutput());
        EXPECT_EQ(filho.exitCode(), 0)
            << saida.toStdString() << filho.readAllStandardError().toStdString();
        const qsizetype i = saida.indexOf(QStringLiteral("NOVRA_TRAVA "));
        ASSERT_GE(i, 0) << saida.toStdString();
        EXPECT_EQ(saida.mid(i + 12).section(QLatin1Char('\n'), 0, 0).toStdString(), c.esperado);
    }
}

// The engine opens a database file for one process at a time: a second process is refused
// with the engine's message, with the same lock folder and with another one.
TEST(FbLockFolder, ASecondProcessOnTheSameDatabaseIsRefused) {
    testsupport::TempDatabase db;
    db.connection();
    QTemporaryDir outra;
    for (const QString& trava :
         {qEnvironmentVariable("FIREBIRD_LOCK"), outra.filePath(QStringLiteral("firebird"))}) {
        SCOPED_TRACE(trava.toStdString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD_LOCK"), trava);
        QProcess isql;
        isql.setProcessEnvironment(env);
        isql.setProcessChannelMode(QProcess::MergedChannels);
        isql.start(QStringLiteral("isql-fb"),
                   {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-u"),
                    QStringLiteral("BAALHLO2"), db.path()});
        isql.write("SELECT COUNT(*) FROM RDB$DATABASE;\n");
        isql.closeWriteChannel();
        ASSERT_TRUE(isql.waitForFinished(60000));
        const QString saida = QString::fromLocal8Bit(isql.readAll());
        EXPECT_NE(isql.exitCode(), 0) << saida.toStdString();
        EXPECT_TRUE(saida.contains(QLatin1String(kDatabaseInUse))) << saida.toStdString();
    }
    // This process still has it.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")).toInt(), 1);
}
