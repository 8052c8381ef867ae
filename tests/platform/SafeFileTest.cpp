// The careful save replaces a file only once the new one is whole; a dropped save leaves
// nothing; a replaced file keeps its permissions, and a link keeps pointing at it; a process
// ended by the termination watchdog in the middle of saves leaves no temporary file.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <random>

#include "platform/SafeFile.h"
#include "platform/TerminationSignals.h"
#include "support/ProcessoFilho.h"

namespace {

QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(SafeFile, ReplacesOnlyWhenCommittedKeepingPermissionsAndLinks) {
    QTemporaryDir dir;
    const QString alvo = dir.path() + QStringLiteral("/NOVRAPARAM.INI");
    const QString link = dir.path() + QStringLiteral("/atalho.ini");
    plat::SafeFile::save(alvo, "antigo");
    QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::link(alvo, link));

    {
        plat::SafeFile f(link);
        f.write("novo, ainda não gravado");
        EXPECT_EQ(conteudo(alvo), "antigo");
    }  // dropped
    EXPECT_EQ(conteudo(alvo), "antigo");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    plat::SafeFile::save(link, "novo");
    EXPECT_EQ(conteudo(alvo), "novo");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    const auto dono = QFile::ReadOwner | QFile::WriteOwner;
    EXPECT_EQ(QFile::permissions(alvo) & (dono | QFile::ReadGroup | QFile::ReadOther), dono);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

namespace {

// The child's folder and the grace its watchdog gives (set only in the child).
constexpr const char* kPastaGravacao = "NOVRA_TESTE_GRAVACAO_PASTA";
constexpr const char* kPrazoGravacao = "NOVRA_TESTE_GRAVACAO_PRAZO";

const QString kAlvos[] = {QStringLiteral("Nome.xml"), QStringLiteral("Outro.xml")};

// The bytes of the child's nth save, sizes varying.
QByteArray conteudoGravado(int n) {
    return "<arquivo n=\"" + QByteArray::number(n) + "\">" + QByteArray(64 + n % 4000, 'x') +
           "</arquivo>\n";
}

// Bytes that are some save's whole.
bool inteiro(const QByteArray& bytes) {
    const qsizetype inicio = bytes.indexOf('"') + 1;
    bool ok = false;
    const int n = bytes.mid(inicio, bytes.indexOf('"', inicio) - inicio).toInt(&ok);
    return ok && bytes == conteudoGravado(n);
}

}  // namespace

// Run only as the child of the test below. Its window's thread saves two files without pause,
// dropping every third save, and never returns to its loop: a signal ends it through the
// watchdog alone.
TEST(SafeFile, ProcessoFilho) {
    if (qEnvironmentVariableIsEmpty(kPastaGravacao)) GTEST_SKIP() << "the child of a test";
    const QString alvo = qEnvironmentVariable(kPastaGravacao) + QStringLiteral("/alvo/");
    QDir().mkpath(alvo);
    plat::TerminationSignals::setGraceForTests(qEnvironmentVariableIntValue(kPrazoGravacao));
    const plat::TerminationSignals sinais([](int) {});
    const QDeadlineTimer prazo(60000);
    for (int n = 0; !prazo.hasExpired(); ++n) {
        if (n == 2) QFile(alvo + QStringLiteral("../pronto")).open(QIODevice::WriteOnly);
        plat::SafeFile f(alvo + kAlvos[n % 2]);
        f.write(conteudoGravado(n));
        if (n % 3 != 2) f.commit();
    }
}

// Processes ended by the watchdog at random moments of their saves: under the final names,
// only whole files; no temporary file beside them.
TEST(SafeFile, AProcessEndedInTheMiddleOfSavesLeavesOnlyWholeFiles) {
    const unsigned semente = std::random_device()();
    SCOPED_TRACE("semente " + std::to_string(semente));
    std::mt19937 sorteio(semente);
    constexpr int kRodadas = 240;
    constexpr int kJuntos = 8;
    for (int rodada = 0; rodada < kRodadas; rodada += kJuntos) {
        struct Filho {
            QTemporaryDir pasta;
            QProcess processo;
        };
        std::array<Filho, kJuntos> filhos;
        for (Filho& f : filhos) {
            QProcessEnvironment variaveis;
            variaveis.insert(QLatin1String(kPastaGravacao), f.pasta.path());
            variaveis.insert(QLatin1String(kPrazoGravacao), QString::number(sorteio() % 20));
            testsupport::iniciaProcessoFilho(f.processo, f.pasta.path(),
                                             QStringLiteral("SafeFile.ProcessoFilho"), variaveis);
        }
        for (Filho& f : filhos) {
            const QString pronto = f.pasta.path() + QStringLiteral("/pronto");
            f.processo.waitForStarted();
            const QDeadlineTimer prazo(30000);
            while (!QFile::exists(pronto) && f.processo.state() == QProcess::Running &&
                   !prazo.hasExpired())
                QThread::msleep(1);
            QThread::usleep(sorteio() % 2000);
            ::kill(pid_t(f.processo.processId()), SIGTERM);
        }
        for (Filho& f : filhos) {
            ASSERT_TRUE(testsupport::terminou(f.processo, 10000));
            const QString erro = QString::fromLocal8Bit(f.processo.readAllStandardError());
            EXPECT_EQ(f.processo.exitCode(), 128 + SIGTERM) << erro.toStdString();
            EXPECT_TRUE(erro.contains(QStringLiteral("foi encerrado sem ela")))
                << erro.toStdString();
            const QString alvo = f.pasta.path() + QStringLiteral("/alvo/");
            const QStringList arquivos =
                QDir(alvo).entryList(QDir::Files | QDir::Hidden, QDir::Name);
            ASSERT_EQ(arquivos, QStringList(std::begin(kAlvos), std::end(kAlvos)))
                << "rodada " << rodada << ": " << arquivos.join(QLatin1Char(' ')).toStdString();
            for (const QString& nome : arquivos) {
                QFile arquivo(alvo + nome);
                ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
                EXPECT_TRUE(inteiro(arquivo.readAll())) << nome.toStdString();
            }
        }
    }
}
