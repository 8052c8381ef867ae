#include "support/ServidorFirebird.h"

#include <signal.h>
#include <sys/prctl.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <stdexcept>

#include "support/ServidorMudo.h"

namespace testsupport {

namespace {

[[noreturn]] void falha(const QString& texto) {
    throw std::runtime_error(texto.toStdString());
}

// The system's Firebird 3 folder (firebird3.0-server-core): engine, plugins, character sets.
QString pastaFirebirdDoSistema() {
    const QDir lib(QStringLiteral("/usr/lib"));
    for (const QString& arq : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString pasta = lib.filePath(arq) + QStringLiteral("/firebird/3.0");
        if (QFileInfo::exists(pasta + QStringLiteral("/plugins/libEngine12.so"))) return pasta;
    }
    falha(
        QStringLiteral("no Firebird 3 engine under /usr/lib/*/firebird/3.0 "
                       "(package firebird3.0-server-core)"));
}

void escreve(const QString& arquivo, const QString& texto) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0)
        falha(QStringLiteral("cannot write ") + arquivo);
}

// The server and the tools that prepare it read their root and lock folder from these.
QProcessEnvironment ambienteDoServidor(const QString& raiz, const QString& trava) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), raiz);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), trava);
    return env;
}

}  // namespace

QString ServidorFirebird::pastaDoPacote() {
    const QString pasta = qEnvironmentVariable("NOVRA_FIREBIRD_SERVER");
    return pasta.isEmpty() ? QStringLiteral("/var/cache/novra/firebird3.0-server") : pasta;
}

ServidorFirebird::ServidorFirebird() {
    if (!QFileInfo(pastaDoPacote() + QStringLiteral("/usr/sbin/firebird")).isExecutable())
        falha(QStringLiteral("the Firebird server is not unpacked in ") + pastaDoPacote() +
              QStringLiteral(": scripts/fetch-firebird-server (run by scripts/test) unpacks "
                             "the package firebird3.0-server there (NOVRA_FIREBIRD_SERVER "
                             "names another folder)"));
    if (!pasta_.isValid()) falha(QStringLiteral("cannot create a temporary folder"));
    raiz_ = pasta_.filePath(QStringLiteral("raiz"));
    trava_ = pasta_.filePath(QStringLiteral("trava"));
    porta_ = portaLivre();
    preparaRaiz();
    criaBaseDeSeguranca();
    inicia();
}

ServidorFirebird::~ServidorFirebird() {
    try {
        para();
    } catch (...) {
        // Nothing more to do on the way out.
    }
}

QString ServidorFirebird::endereco() const {
    return QStringLiteral("127.0.0.1/") + QString::number(porta_);
}

// The server reads firebird.conf and firebird.msg from the root that FIREBIRD names; plugins
// come from the system's folder. The character sets' module is looked for as
// "$(root)/intl/fbintl", and a module whose real path lies elsewhere is not taken (WIN1252
// would then be "not installed"): hence a copy of the library, not a link.
void ServidorFirebird::preparaRaiz() {
    const QString sistema = pastaFirebirdDoSistema();
    QDir().mkpath(raiz_ + QStringLiteral("/intl"));
    QDir().mkpath(trava_);
    for (const char* nome : {"plugins", "plugins.conf", "firebird.msg", "intl/fbintl.conf"}) {
        const QString n = QLatin1String(nome);
        if (!QFile::link(sistema + QLatin1Char('/') + n, raiz_ + QLatin1Char('/') + n))
            falha(QStringLiteral("cannot link ") + n + QStringLiteral(" into the server's root"));
    }
    if (!QFile::copy(sistema + QStringLiteral("/intl/libfbintl.so"),
                     raiz_ + QStringLiteral("/intl/libfbintl.so")))
        falha(QStringLiteral("cannot copy the character sets' module"));
    escreve(raiz_ + QStringLiteral("/firebird.conf"),
            QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n"
                           "SecurityDatabase = %2\nServerMode = Super\n")
                .arg(porta_)
                .arg(pasta_.filePath(QStringLiteral("security3.fdb"))));
}

// The security database, made embedded under the server's own root so that the user is
// created with the server's authentication (Srp).
void ServidorFirebird::criaBaseDeSeguranca() {
    const QString script = pasta_.filePath(QStringLiteral("seguranca.sql"));
    escreve(script, QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA';\n"
                                   "CREATE USER BAALHLO2 PASSWORD 'wbof' USING PLUGIN Srp;\n"
                                   "COMMIT;\n")
                        .arg(pasta_.filePath(QStringLiteral("security3.fdb"))));
    QProcess isql;
    isql.setProcessEnvironment(ambienteDoServidor(raiz_, trava_));
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-i"), script});
    if (!isql.waitForFinished(60000)) {
        isql.kill();
        isql.waitForFinished();
        falha(QStringLiteral("isql-fb did not create the security database in 60 s"));
    }
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        falha(QStringLiteral("the security database: ") + QString::fromUtf8(isql.readAll()));
}

void ServidorFirebird::inicia() {
    if (processo_ && processo_->state() != QProcess::NotRunning) return;
    processo_ = std::make_unique<QProcess>();
    processo_->setProcessEnvironment(ambienteDoServidor(raiz_, trava_));
    processo_->setProcessChannelMode(QProcess::MergedChannels);
    const QString log = pasta_.filePath(QStringLiteral("servidor.log"));
    processo_->setStandardOutputFile(log, QIODevice::Append);
    // A test program that dies without its destructors takes its server with it.
    processo_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    processo_->start(pastaDoPacote() + QStringLiteral("/usr/sbin/firebird"), {});
    if (!processo_->waitForStarted(10000))
        falha(QStringLiteral("the Firebird server did not start: ") + processo_->errorString());
    const QDeadlineTimer prazo(30000);
    while (!prazo.hasExpired()) {
        if (processo_->waitForFinished(0) || processo_->state() == QProcess::NotRunning) {
            QFile f(log);
            f.open(QIODevice::ReadOnly);
            falha(QStringLiteral("the Firebird server ended at its start: ") +
                  QString::fromUtf8(f.readAll()));
        }
        if (portaAtende(porta_)) return;
        QThread::msleep(50);
    }
    para();
    falha(QStringLiteral("the Firebird server took no connection in 30 s"));
}

void ServidorFirebird::suspende() {
    if (processo_ && processo_->state() != QProcess::NotRunning)
        ::kill(pid_t(processo_->processId()), SIGSTOP);
}

void ServidorFirebird::retoma() {
    if (processo_ && processo_->state() != QProcess::NotRunning)
        ::kill(pid_t(processo_->processId()), SIGCONT);
}

void ServidorFirebird::para() {
    if (!processo_ || processo_->state() == QProcess::NotRunning) return;
    // At once, as a crash or a power cut would: asked with SIGTERM, the server now and then
    // waits many seconds for an attachment that holds a transaction.
    ::kill(pid_t(processo_->processId()), SIGKILL);
    processo_->waitForFinished(15000);
}

}  // namespace testsupport
