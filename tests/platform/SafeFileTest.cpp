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
#include <atomic>
#include <map>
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

// The step a child holds its save at (Step as a number; unset: none).
constexpr const char* kEtapaGravacao = "NOVRA_TESTE_GRAVACAO_ETAPA";

// The child's folder; the step it holds; whether its saves have reached the held ones.
QString gPastaFilho;
int gEtapaRetida = -1;
std::atomic<bool> gArmado{false};

// The signal to the parent that the child is far enough to be ended.
void avisarPronto() {
    QFile(gPastaFilho + QStringLiteral("/pronto")).open(QIODevice::WriteOnly);
}

// The child's step call: at the held step, tells the parent and stands still until the
// watchdog ends the process.
void reterNaEtapa(plat::SafeFile::Step etapa) {
    if (!gArmado.load() || int(etapa) != gEtapaRetida) return;
    avisarPronto();
    for (;;) ::pause();
}

// The child's end: by its watchdog, with the status and the words of the forced end. The
// files under the final names, with their bytes.
std::map<QString, QByteArray> deixadosPeloFilho(QProcess& processo, const QString& pasta) {
    const QString erro = QString::fromLocal8Bit(processo.readAllStandardError());
    EXPECT_EQ(processo.exitCode(), 128 + SIGTERM) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("foi encerrado sem ela"))) << erro.toStdString();
    const QString alvo = pasta + QStringLiteral("/alvo/");
    std::map<QString, QByteArray> arquivos;
    for (const QString& nome : QDir(alvo).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        arquivos[nome] = conteudo(alvo + nome);
    return arquivos;
}

// The names, in order, for a readable failure.
std::string nomes(const std::map<QString, QByteArray>& arquivos) {
    QStringList out;
    for (const auto& [nome, bytes] : arquivos) out << nome;
    return out.join(QLatin1Char(' ')).toStdString();
}

// A child saving in a folder of its own; its watchdog's grace; the step it holds (-1: none).
struct Filho {
    QTemporaryDir pasta;
    QProcess processo;
};

void iniciarFilho(Filho& f, int prazo, int etapa = -1) {
    QProcessEnvironment variaveis;
    variaveis.insert(QLatin1String(kPastaGravacao), f.pasta.path());
    variaveis.insert(QLatin1String(kPrazoGravacao), QString::number(prazo));
    if (etapa >= 0) variaveis.insert(QLatin1String(kEtapaGravacao), QString::number(etapa));
    testsupport::iniciaProcessoFilho(f.processo, f.pasta.path(),
                                     QStringLiteral("SafeFile.ProcessoFilho"), variaveis);
}

// Waits until the child says it is far enough; false when it ended or never said so.
bool esperarPronto(Filho& f) {
    const QString pronto = f.pasta.path() + QStringLiteral("/pronto");
    f.processo.waitForStarted();
    const QDeadlineTimer prazo(30000);
    while (!QFile::exists(pronto) && f.processo.state() == QProcess::Running && !prazo.hasExpired())
        QThread::msleep(1);
    return QFile::exists(pronto);
}

}  // namespace

// Run only as the child of the tests below. Its window's thread saves two files without pause,
// dropping every third save, and never returns to its loop: a signal ends it through the
// watchdog alone. With a step to hold, the first save from the third on that reaches the step
// stands still there.
TEST(SafeFile, ProcessoFilho) {
    if (qEnvironmentVariableIsEmpty(kPastaGravacao)) GTEST_SKIP() << "the child of a test";
    gPastaFilho = qEnvironmentVariable(kPastaGravacao);
    const QString alvo = gPastaFilho + QStringLiteral("/alvo/");
    QDir().mkpath(alvo);
    plat::TerminationSignals::setGraceForTests(qEnvironmentVariableIntValue(kPrazoGravacao));
    if (!qEnvironmentVariableIsEmpty(kEtapaGravacao)) {
        gEtapaRetida = qEnvironmentVariableIntValue(kEtapaGravacao);
        plat::SafeFile::setStepCallForTests(reterNaEtapa);
    }
    const plat::TerminationSignals sinais([](int) {});
    const QDeadlineTimer prazo(60000);
    for (int n = 0; !prazo.hasExpired(); ++n) {
        if (n == 2) {
            if (gEtapaRetida >= 0)
                gArmado.store(true);
            else
                avisarPronto();
        }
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
        std::array<Filho, kJuntos> filhos;
        for (Filho& f : filhos) iniciarFilho(f, int(sorteio() % 20));
        for (Filho& f : filhos) {
            esperarPronto(f);
            QThread::usleep(sorteio() % 2000);
            ::kill(pid_t(f.processo.processId()), SIGTERM);
        }
        for (Filho& f : filhos) {
            ASSERT_TRUE(testsupport::terminou(f.processo, 10000));
            const auto arquivos = deixadosPeloFilho(f.processo, f.pasta.path());
            ASSERT_EQ(nomes(arquivos), "Nome.xml Outro.xml") << "rodada " << rodada;
            for (const auto& [nome, bytes] : arquivos)
                EXPECT_TRUE(inteiro(bytes)) << nome.toStdString();
        }
    }
}

// A save held at each of its steps while the watchdog ends the process: under the final
// names, the whole files of the saves before it (and its own once renamed); no temporary
// file beside them.
TEST(SafeFile, AProcessEndedWhileASaveStandsAtAStepLeavesOnlyWholeFiles) {
    using Step = plat::SafeFile::Step;
    // The held save: the third (dropped, of Nome.xml) or the fourth (of Outro.xml).
    struct Caso {
        Step etapa;
        int nome, outro;  // the saves whose bytes the two targets hold
    };
    const Caso casos[] = {
        {Step::Writing, 0, 1},
        {Step::Renaming, 0, 1},
        {Step::Renamed, 0, 3},
        {Step::Removing, 0, 1},
    };
    std::array<Filho, std::size(casos)> filhos;
    for (std::size_t i = 0; i < filhos.size(); ++i) iniciarFilho(filhos[i], 0, int(casos[i].etapa));
    for (std::size_t i = 0; i < filhos.size(); ++i) {
        Filho& f = filhos[i];
        SCOPED_TRACE("etapa " + std::to_string(int(casos[i].etapa)));
        ASSERT_TRUE(esperarPronto(f));
        ::kill(pid_t(f.processo.processId()), SIGTERM);
        ASSERT_TRUE(testsupport::terminou(f.processo, 10000));
        const std::map<QString, QByteArray> esperados{{kAlvos[0], conteudoGravado(casos[i].nome)},
                                                      {kAlvos[1], conteudoGravado(casos[i].outro)}};
        const auto deixados = deixadosPeloFilho(f.processo, f.pasta.path());
        EXPECT_EQ(nomes(deixados), nomes(esperados));
        for (const auto& [nome, bytes] : esperados)
            EXPECT_TRUE(deixados.count(nome) && deixados.at(nome) == bytes) << nome.toStdString();
    }
}
