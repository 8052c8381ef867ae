// SIGTERM, SIGINT and SIGHUP end the program as "Sair" does, without asking: idle, and during
// a run, which stops at its cancel test without leaving a file. The child process is this
// test program running the program's own start-up (ExecutaNovra) on a temporary suite with
// the database attached; the parent signals it once it is ready.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "SuiteUi.h"
#include "core/ComponentesBanco.h"
#include "core/DM.h"
#include "generator/Acp.h"
#include "generator/DmGerador.h"
#include "generator/FrmGerador.h"
#include "generator/TabelaProdutores.h"
#include "platform/Application.h"
#include "platform/RecordSet.h"
#include "support/GeracaoHeadless.h"
#include "ui/FrmPrincipal.h"
#include "ui/InicioNovra.h"

namespace {

// The child's folder (set only in the child) and what it does there.
constexpr const char* kPastaFilho = "NOVRA_TESTE_SINAL_PASTA";
constexpr const char* kModoFilho = "NOVRA_TESTE_SINAL_MODO";

QString pastaFilho() {
    return qEnvironmentVariable(kPastaFilho) + QLatin1Char('/');
}

void marca(const char* nome) {
    QFile f(pastaFilho() + QLatin1String(nome));
    f.open(QIODevice::WriteOnly);
}

// The child's only producer: its file's line, then records one after another with the
// window processing messages, until the run is cancelled (a minute at most).
void produtorLento(TdmGerador& m) {
    static const DefinicaoLayout layout{"Lento", {{"Campo", CampoLayout::Tipo::Texto, 50}}};
    m.iniciarArquivo(m.Tipo_Arq, QStringLiteral("Lento.xml"));
    plat::RecordSet& cds = m.abrirLayout(layout);
    marca("rodando");
    const QDeadlineTimer prazo(60000);
    while (!m.Cancelar && !prazo.hasExpired()) {
        cds.append();
        cds.fieldByName(QStringLiteral("Campo")).setValue(QStringLiteral("registro"));
        cds.post();
        m.atualizarTela();
        QThread::msleep(1);
    }
    if (m.Cancelar) marca("cancelado");
    m.salvarArquivo(m.Tipo_Arq, QStringLiteral("Lento.xml"), cds, cds.recordCount());
}

// Opens the generator from the main window and starts a run of the slow producer.
void iniciaGeracao() {
    TFrmPrincipalNOVRA2018* principal = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TFrmPrincipalNOVRA2018*>(w)) principal = p;
    if (!principal) return;
    principal->SpeedButton3Click();
    auto* gerador = principal->findChild<TFrmGerador*>();
    if (!gerador) return;
    testsupport::OpcoesGeracao o;
    o.periodo = QStringLiteral("00");
    o.entidade = 1;
    o.pastaSaida = pastaFilho() + QStringLiteral("saida/");
    QDir().mkpath(o.pastaSaida);
    testsupport::preencherJanela(*gerador, o);
    TdmGerador& m = *gerador->dmGerador();
    m.Produtores.clear();
    m.Produtores.push_back(
        {"geraLento", "Lento.xml", true, [](const QString&, int) { return true; }, produtorLento});
    gerador->RzBitBtn1->click();
}

}  // namespace

// Run only as the child of the test below.
TEST(EncerramentoPorSinal, ProcessoFilho) {
    if (qEnvironmentVariableIsEmpty(kPastaFilho)) GTEST_SKIP() << "the child of the signal tests";
    int codigo = -1;
    {
        SuiteUi suite;
        const QString modo = qEnvironmentVariable(kModoFilho);
        if (modo == QLatin1String("semconfig"))
            QFile::remove(suite.pastaPrograma() + QStringLiteral("ZORP.INI"));
        if (modo != QLatin1String("sembanco")) {
            suite.banco().exec(
                QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, CODAUDESP) VALUES "
                               "(1, 'PREFEITURA', '11.111.111/0001-11', 12)"));
            suite.pacotesPadrao();
            suite.soltaBanco();
        }
        const bool geracao = modo == QLatin1String("geracao");
        // Runs once the loop runs: the main window is shown and the database attached.
        QTimer::singleShot(0, [geracao] {
            if (!DM || !DM->Conexao->Connected()) return;
            if (geracao)
                iniciaGeracao();
            else
                marca("rodando");
        });
        codigo = ExecutaNovra();
    }
    std::fflush(nullptr);
    std::_Exit(codigo);
}

namespace {

// The child started in a mode, with its own folder.
void iniciaFilho(QProcess& filho, const QTemporaryDir& pasta, const char* modo) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kPastaFilho), pasta.path());
    env.insert(QString::fromLatin1(kModoFilho), QString::fromLatin1(modo));
    filho.setProcessEnvironment(env);
    filho.setStandardOutputFile(QProcess::nullDevice());
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=EncerramentoPorSinal.ProcessoFilho")});
}

// Waits up to `ms` for the child to end; one that does not is killed, so no test leaves it.
bool terminou(QProcess& filho, int ms) {
    if (filho.waitForFinished(ms)) return true;
    filho.kill();
    filho.waitForFinished();
    return false;
}

}  // namespace

// The database missing, or the settings file: the program shows its message and ends with
// a status that says it failed.
TEST(EncerramentoPorSinal, AFatalStartUpFailureExitsNonZero) {
    for (const char* modo : {"sembanco", "semconfig"}) {
        SCOPED_TRACE(modo);
        QTemporaryDir pasta;
        QProcess filho;
        iniciaFilho(filho, pasta, modo);
        ASSERT_TRUE(terminou(filho, 60000));
        EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(filho.exitCode(), 1);
        EXPECT_FALSE(QFile::exists(pasta.path() + QStringLiteral("/rodando")));
    }
}

TEST(EncerramentoPorSinal, EndsTheProgramIdleAndDuringARun) {
    const struct {
        const char* modo;
        int sinal;
    } casos[] = {
        {"ocioso", SIGTERM},
        {"ocioso", SIGINT},
        {"ocioso", SIGHUP},
        {"geracao", SIGTERM},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + std::to_string(c.sinal));
        QTemporaryDir pasta;
        QProcess filho;
        iniciaFilho(filho, pasta, c.modo);
        ASSERT_TRUE(filho.waitForStarted());
        const QString rodando = pasta.path() + QStringLiteral("/rodando");
        const QDeadlineTimer prazo(60000);
        while (!QFile::exists(rodando) && filho.state() == QProcess::Running && !prazo.hasExpired())
            filho.waitForFinished(50);
        ASSERT_TRUE(QFile::exists(rodando)) << filho.readAllStandardError().toStdString();

        ::kill(pid_t(filho.processId()), c.sinal);
        ASSERT_TRUE(terminou(filho, 30000)) << "still running after the signal";
        EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(filho.exitCode(), 128 + c.sinal);
        if (QLatin1String(c.modo) == QLatin1String("geracao")) {
            EXPECT_TRUE(QFile::exists(pasta.path() + QStringLiteral("/cancelado")));
            // Neither the file nor its temporary file.
            EXPECT_EQ(QDir(pasta.path() + QStringLiteral("/saida/ORC_INICIAL"))
                          .entryList(QDir::Files | QDir::Hidden),
                      QStringList());
        }
    }
}
