// The embedded engine's lock folder: a folder of the user's own unless FIREBIRD_LOCK names
// one; and one process at a time on a database file, whatever lock folder each one has.
#include <gtest/gtest.h>
#include <signal.h>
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
// included, can use as a folder. `preparo` (shell) then sets up what the case needs there;
// where it cannot, the process ends with status 77. What the child needs from outside is
// opened before /tmp is covered and reached through its descriptor, since a build may lie
// under /tmp: the program (descriptor 3) and, in the sanitizer build, the leak checker's
// suppressions (descriptor 4). The shell prints "NOVRA_PID <pid>" when the program starts and
// "NOVRA_TMP <entries of /tmp>" once it ended, and ends with the program's status.
void iniciaSemTmp(QProcess& processo, const QStringList& programa, const QString& preparo = {}) {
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
                      QStringLiteral(
                          "mount -t tmpfs -o mode=1777 tmpfs /tmp && "
                          ": > /tmp/firebird || exit 1\n") +
                      (preparo.isEmpty() ? QString() : preparo + QStringLiteral(" || exit 77\n")) +
                      QStringLiteral(
                          "/proc/self/fd/3 \"$@\" & echo \"NOVRA_PID $!\"\n"
                          "wait $!; s=$?\n"
                          "echo NOVRA_TMP $(ls -A /tmp)\n"
                          "exit $s")
               << programa;
    processo.start(QStringLiteral("unshare"), argumentos);
}

// Empty where iniciaSemTmp can run a program here, else what the attempt said.
std::string semNamespace() {
    QProcess sonda;
    sonda.setProcessChannelMode(QProcess::MergedChannels);
    iniciaSemTmp(sonda, {QStandardPaths::findExecutable(QStringLiteral("true"))});
    if (sonda.waitForFinished(10000) && sonda.exitStatus() == QProcess::NormalExit &&
        sonda.exitCode() == 0)
        return {};
    return "no mount namespace of its own here: " + sonda.readAll().toStdString();
}

// The text after `marca` up to the end of its line in `saida`; "-" when there is none.
std::string linhaApos(const QString& saida, const QString& marca) {
    const qsizetype i = saida.indexOf(marca);
    if (i < 0) return "-";
    return saida.mid(i + marca.size()).section(QLatin1Char('\n'), 0, 0).toStdString();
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
        const QString texto = QString::fromUtf8(e.what()).replace(QLatin1Char('\r'), " | ");
        std::printf("NOVRA_TRAVA erro %s\n", texto.toUtf8().constData());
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
// kept. Where no folder can be had, the client refuses to start the engine, naming the folder
// and the reason.
TEST(FbLockFolder, AFolderOfTheUsersOwnUnlessFirebirdLockIsSet) {
    if (const std::string motivo = semNamespace(); !motivo.empty()) GTEST_SKIP() << motivo;

    const struct {
        const char* nome;
        const char* modoExecucao;   // the runtime folder's mode; nullptr: XDG_RUNTIME_DIR unset
        const char* travaDefinida;  // FIREBIRD_LOCK; nullptr: unset
        const char* preparo;        // shell, in the child's namespace; nullptr: none
        const char* esperado;       // "<folder> <fb_init there> <mode>", or "erro <message>"
    } casos[] = {
        {"the user's runtime folder", "700", nullptr, nullptr,
         "/tmp/execucao/novra/firebird 1 700"},
        {"a runtime folder others may write", "777", nullptr, nullptr,
         "/tmp/cache/novra/firebird 1 700"},
        {"a runtime folder others may read", "755", nullptr, nullptr,
         "/tmp/cache/novra/firebird 1 700"},
        {"no runtime folder", nullptr, nullptr, nullptr, "/tmp/cache/novra/firebird 1 700"},
        {"a folder the user set", "700", "/tmp/minha", nullptr, "/tmp/minha 1 770"},
        {"a linked lock folder", nullptr, nullptr,
         "mkdir -p /tmp/cache/novra /tmp/alvo && ln -s /tmp/alvo /tmp/cache/novra/firebird",
         "erro A pasta de travas do banco de dados não pode ser usada!!! O Sistema será "
         "finalizado. | /tmp/cache/novra/firebird: É um link simbólico, não uma pasta"},
        {"a folder the user set that is a file", "700", "/tmp/firebird", nullptr,
         "erro A pasta de travas do banco de dados não pode ser usada!!! O Sistema será "
         "finalizado. | /tmp/firebird (FIREBIRD_LOCK): Já existe um arquivo com esse nome"},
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
        iniciaSemTmp(filho,
                     {QCoreApplication::applicationFilePath(),
                      QStringLiteral("--gtest_filter=FbLockFolder.ProcessoFilho")},
                     QString::fromUtf8(c.preparo));
        ASSERT_TRUE(filho.waitForFinished(60000));
        const QString saida = QString::fromUtf8(filho.readAllStandardOutput());
        EXPECT_EQ(filho.exitCode(), 0)
            << saida.toStdString() << filho.readAllStandardError().toStdString();
        EXPECT_EQ(linhaApos(saida, QStringLiteral("NOVRA_TRAVA ")), c.esperado)
            << saida.toStdString();
    }
}

// The program, the headless runner and the scripts as a user meets them, with HOME in the
// namespace's /tmp: a runtime folder that is not the user's alone is taken as none, and none
// leaves nothing in /tmp (Qt would make /tmp/runtime-<user>); a linked
// ~/.cache/novra/firebird, with no runtime folder to take instead, stops them before the
// engine with a message naming the folder and the reason, the first thing they say (the
// program shows it in a box, which the test ends by a signal).
TEST(FbLockFolder, ProgramRunnerAndScriptsUseOnlyFoldersOfTheUsersOwn) {
    if (const std::string motivo = semNamespace(); !motivo.empty()) GTEST_SKIP() << motivo;
    const QString cabecalho = QString::fromUtf8(
        "A pasta de travas do banco de dados não pode ser usada!!! O Sistema será finalizado.\n");
    const QString link = QStringLiteral(
        " && mkdir -p /tmp/casa/.cache/novra /tmp/alvo"
        " && ln -s /tmp/alvo /tmp/casa/.cache/novra/firebird");
    const QString deOutro = QStringLiteral(" && mkdir -m 700 /tmp/outro && chown 65534 /tmp/outro");
    const QString motivoLink =
        cabecalho +
        QString::fromUtf8("/tmp/casa/.cache/novra/firebird: É um link simbólico, não uma pasta\n");
    const QString semBanco = QStringLiteral("--banco is required\n");
    // What the scripts source before isql-fb, read before /tmp is covered.
    QFile fonte(QStringLiteral(NOVRA_SOURCE_DIR "/scripts/firebird-lock"));
    ASSERT_TRUE(fonte.open(QIODevice::ReadOnly));
    const QString textoScript = QString::fromUtf8(fonte.readAll());
    const QStringList script{
        QStandardPaths::findExecutable(QStringLiteral("bash")), QStringLiteral("-c"),
        QStringLiteral("source <(printenv NOVRA_TESTE_SCRIPT) && echo isql-fb")};
    const struct {
        const char* nome;
        const char* programa;  // NOVRA_PROGRAMA, NOVRA_GERAR; nullptr: the scripts' set-up
        QString preparo;       // after "mkdir /tmp/casa"
        const char* execucao;  // XDG_RUNTIME_DIR; nullptr: unset
        QString erro;          // how its standard error begins
        int status;            // -1: the program waits in its box
        const char* tmp;       // what /tmp holds afterwards
    } casos[] = {
        {"runner, no runtime folder", NOVRA_GERAR, {}, nullptr, semBanco, 2, "casa firebird"},
        {"runner, a runtime folder others may read", NOVRA_GERAR,
         QStringLiteral(" && mkdir -m 755 /tmp/outro"), "/tmp/outro", semBanco, 2,
         "casa firebird outro"},
        {"runner, another user's runtime folder", NOVRA_GERAR, deOutro, "/tmp/outro", semBanco, 2,
         "casa firebird outro"},
        {"runner, a runtime folder that is a link", NOVRA_GERAR,
         QStringLiteral(" && mkdir -m 700 /tmp/alvo && ln -s /tmp/alvo /tmp/outro"), "/tmp/outro",
         semBanco, 2, "alvo casa firebird outro"},
        {"runner, a linked lock folder", NOVRA_GERAR, link, nullptr, motivoLink, 2,
         "alvo casa firebird"},
        {"scripts, a linked lock folder", nullptr, link, nullptr, motivoLink, 1,
         "alvo casa firebird"},
        {"program, a linked lock folder", NOVRA_PROGRAMA, link, nullptr, motivoLink, -1,
         "alvo casa firebird"},
        {"program, a linked lock folder, another user's runtime folder", NOVRA_PROGRAMA,
         link + deOutro, "/tmp/outro", motivoLink, -1, "alvo casa firebird outro"},
    };
    bool semRoot = false;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"FIREBIRD_LOCK", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME",
                              "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"})
            env.remove(QString::fromLatin1(v));
        env.insert(QStringLiteral("HOME"), QStringLiteral("/tmp/casa"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("NOVRA_TESTE_SCRIPT"), textoScript);
        if (c.execucao)
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromLatin1(c.execucao));
        QProcess filho;
        filho.setProcessEnvironment(env);
        iniciaSemTmp(filho, c.programa ? QStringList{QString::fromLocal8Bit(c.programa)} : script,
                     QStringLiteral("mkdir -m 700 /tmp/casa") + c.preparo);
        filho.setReadChannel(QProcess::StandardError);
        QString erro, saida;
        // The program: once its message is out, its box waits; a signal ends it.
        if (c.status < 0) {
            while (erro.size() < c.erro.size() && filho.waitForReadyRead(30000))
                erro += QString::fromUtf8(filho.readAllStandardError());
            saida = QString::fromUtf8(filho.readAllStandardOutput());
            const int pid =
                QString::fromStdString(linhaApos(saida, QStringLiteral("NOVRA_PID "))).toInt();
            if (pid > 0) ::kill(pid, SIGTERM);
        }
        ASSERT_TRUE(filho.state() == QProcess::NotRunning || filho.waitForFinished(60000));
        erro += QString::fromUtf8(filho.readAllStandardError());
        saida += QString::fromUtf8(filho.readAllStandardOutput());
        if (filho.exitCode() == 77) {
            semRoot = true;
            continue;
        }
        EXPECT_TRUE(erro.startsWith(c.erro)) << erro.toStdString();
        if (c.status >= 0) {
            EXPECT_EQ(filho.exitCode(), c.status);
        }
        EXPECT_EQ(linhaApos(saida, QStringLiteral("NOVRA_TMP ")), c.tmp) << erro.toStdString();
    }
    if (semRoot) GTEST_SKIP() << "another user's folder cannot be made without root";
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
