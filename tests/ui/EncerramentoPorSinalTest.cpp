// SIGTERM, SIGINT and SIGHUP end the program as "Sair" does, without asking, wherever it is:
// idle, during a run (which stops at its cancel test without leaving a half file), with a
// message box open, during start-up before the main loop runs, and within 3 s while the
// window's thread is blocked inside the database client (a silent server, a stopped one).
// Where the window's thread is free, the program ends by its orderly end, well inside the
// watchdog's grace and without the watchdog's line; where it is blocked, the watchdog ends it.
// The child process is this test program running the program's own start-up (ExecutaNovra)
// on a temporary suite; the parent signals it once it has reached the point its mode names.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "SuiteUi.h"
#include "core/ComponentesBanco.h"
#include "core/DM.h"
#include "generator/Acp.h"
#include "generator/DmGerador.h"
#include "generator/FrmGerador.h"
#include "generator/TabelaProdutores.h"
#include "core/Mensagens.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/RecordSet.h"
#include "platform/TerminationSignals.h"
#include "support/CodigoDeSaida.h"
#include "support/GeracaoHeadless.h"
#include "support/ProcessoFilho.h"
#include "support/ServidorFirebird.h"
#include "support/ServidorMudo.h"
#include "ui/FrmPrincipal.h"
#include "ui/InicioNovra.h"

namespace {

// The child's folder (set only in the child) and what it does there.
constexpr const char* kPastaFilho = "NOVRA_TESTE_SINAL_PASTA";
constexpr const char* kModoFilho = "NOVRA_TESTE_SINAL_MODO";
// The server of the child's settings ("127.0.0.1/<port>"); local mode when empty.
constexpr const char* kServidorFilho = "NOVRA_TESTE_SINAL_SERVIDOR";
// The child's line on standard error once the program's end is done.
constexpr const char* kFimFeito = "NOVRA (teste): fim feito em ";

QString pastaFilho() {
    return qEnvironmentVariable(kPastaFilho) + QLatin1Char('/');
}

void marca(const char* nome) {
    QFile f(pastaFilho() + QLatin1String(nome));
    f.open(QIODevice::WriteOnly);
}

qint64 agora() {
    QElapsedTimer relogio;
    relogio.start();
    return relogio.msecsSinceReference();
}

bool modo(const char* nome) {
    return qEnvironmentVariable(kModoFilho) == QLatin1String(nome);
}

// The child's slow producer: its file's line, then records one after another with the window
// processing messages, until the run is cancelled (a minute at most). In "geracao-caixa" it
// asks a question first. After the cancel it lets the window process messages a few times
// more before its next test, as a long producer does: a request to end delivered then must
// not be lost.
void produtorLento(TdmGerador& m) {
    static const DefinicaoLayout layout{"Lento", {{"Campo", CampoLayout::Tipo::Texto, 50}}};
    m.iniciarArquivo(m.Tipo_Arq, QStringLiteral("Lento.xml"));
    plat::RecordSet& cds = m.abrirLayout(layout);
    if (modo("geracao-caixa"))
        Pergunta(QStringLiteral("Continuar?"), plat::MsgDlgType::Confirmation, plat::mbYesNo,
                 plat::mbYes);
    else
        marca("rodando");
    // As a database that cannot be found during a run asks the program to end.
    if (modo("geracao-falha")) plat::requestTerminate(1);
    const QDeadlineTimer prazo(60000);
    while (!m.Cancelar && !prazo.hasExpired()) {
        cds.append();
        cds.fieldByName(QStringLiteral("Campo")).setValue(QStringLiteral("registro"));
        cds.post();
        m.atualizarTela();
        QThread::msleep(1);
    }
    if (m.Cancelar) marca("cancelado");
    for (int i = 0; i < 20; ++i) {
        plat::processMessages();
        QThread::msleep(5);
    }
    m.salvarArquivo(m.Tipo_Arq, QStringLiteral("Lento.xml"), cds, cds.recordCount());
}

// A quick producer that writes its file whole ("geracao-entre": before the slow one).
void produtorRapido(TdmGerador& m) {
    static const DefinicaoLayout layout{"Rapido", {{"Campo", CampoLayout::Tipo::Texto, 50}}};
    m.iniciarArquivo(m.Tipo_Arq, QStringLiteral("Rapido.xml"));
    plat::RecordSet& cds = m.abrirLayout(layout);
    for (int i = 0; i < 3; ++i) {
        cds.append();
        cds.fieldByName(QStringLiteral("Campo")).setValue(QStringLiteral("inteiro"));
        cds.post();
    }
    m.salvarArquivo(m.Tipo_Arq, QStringLiteral("Rapido.xml"), cds, cds.recordCount());
}

// The child's producer on a server the parent stops: its file's first record written (the
// temporary file made), then, once the parent has stopped the server, a query that waits for
// it.
void produtorDoServidor(TdmGerador& m) {
    static const DefinicaoLayout layout{"Servidor", {{"Campo", CampoLayout::Tipo::Texto, 50}}};
    m.iniciarArquivo(m.Tipo_Arq, QStringLiteral("Servidor.xml"));
    plat::RecordSet& cds = m.abrirLayout(layout, TdmGerador::Gravacao::AoPostar);
    cds.append();
    cds.fieldByName(QStringLiteral("Campo")).setValue(QStringLiteral("registro"));
    cds.post();
    marca("escrevendo");
    const QDeadlineTimer prazo(60000);
    while (!QFile::exists(pastaFilho() + QStringLiteral("parado")) && !prazo.hasExpired())
        QThread::msleep(10);
    marca("consultando");
    m.abrirConsulta(QStringLiteral("SELECT CLNT1 FROM CADCLI"), false);
    m.salvarArquivo(m.Tipo_Arq, QStringLiteral("Servidor.xml"), cds, cds.recordCount());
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
    const auto sempre = [](const QString&, int) { return true; };
    if (modo("geracao-entre") || modo("geracao-fim"))
        m.Produtores.push_back({"geraRapido", "Rapido.xml", true, sempre, produtorRapido});
    if (modo("geracao-servidor"))
        m.Produtores.push_back({"geraServidor", "Servidor.xml", true, sempre, produtorDoServidor});
    else if (!modo("geracao-fim"))
        m.Produtores.push_back({"geraLento", "Lento.xml", true, sempre, produtorLento});
    gerador->RzBitBtn1->click();
}

}  // namespace

// Run only as the child of the tests below.
TEST(EncerramentoPorSinal, ProcessoFilho) {
    if (qEnvironmentVariableIsEmpty(kPastaFilho)) GTEST_SKIP() << "the child of the signal tests";
    int codigo = -1;
    {
        SuiteUi suite;
        // Modes whose name ends in "-caixa" (and "geracao-fim") show the program's real
        // message boxes, which wait for the user.
        const QString nomeModo = qEnvironmentVariable(kModoFilho);
        if (nomeModo.endsWith(QLatin1String("caixa")) || modo("geracao-fim"))
            plat::setDialogs(nullptr);
        if (modo("semconfig")) QFile::remove(suite.pastaPrograma() + QStringLiteral("ZORP.INI"));
        if (const QString servidor = qEnvironmentVariable(kServidorFilho); !servidor.isEmpty())
            suite.iniPadrao(QStringLiteral("Servidor=") + servidor +
                            QStringLiteral("\r\nDiretorio_Servidor=%1\r\n"));
        if (!modo("sembanco") && !modo("inicio-caixa")) {
            suite.banco().exec(
                QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, CODAUDESP) VALUES "
                               "(1, 'PREFEITURA', '11.111.111/0001-11', 12)"));
            suite.pacotesPadrao();
            // A key given twice: the import at start-up refuses it with a box.
            if (modo("importacao-caixa"))
                suite.desdobros({{"1", "01", "000", QStringLiteral("Geral"), QStringLiteral("S")},
                                 {"1", "01", "000", QStringLiteral("Geral"), QStringLiteral("S")}});
            suite.soltaBanco();
        }
        // A modal box open, wherever it came from.
        QTimer caixa;
        QObject::connect(&caixa, &QTimer::timeout, [] {
            if (QApplication::activeModalWidget()) marca("caixa");
        });
        caixa.start(20);
        // Acts once the main loop runs (start-up also lets the window process messages): the
        // main window is shown and the database attached.
        QTimer inicio;
        QObject::connect(&inicio, &QTimer::timeout, [&inicio] {
            if (!plat::mainLoopRunning()) return;
            inicio.stop();
            if (!DM || !DM->Conexao->Connected()) return;
            if (qEnvironmentVariable(kModoFilho).startsWith(QLatin1String("geracao")))
                iniciaGeracao();
            else if (modo("sair-caixa"))
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* p = qobject_cast<TFrmPrincipalNOVRA2018*>(w)) p->SpeedButton1Click();
                }
            else
                marca("rodando");
        });
        inicio.start(10);
        codigo = ExecutaNovra();
        // The program's end is done: when, by the monotonic clock the parent reads too. The
        // watchdog stays armed for what follows, this test program's own end included.
        std::fprintf(stderr, "%s%lld\n", kFimFeito, agora());
    }
    testsupport::defineCodigoDeSaida(codigo);
}

namespace {

using testsupport::terminou;

// The child started in a mode, with its own folder (and a server in its settings).
void iniciaFilho(QProcess& filho, const QTemporaryDir& pasta, const char* modo,
                 const QString& servidor = {}) {
    QProcessEnvironment env;
    env.insert(QString::fromLatin1(kPastaFilho), pasta.path());
    env.insert(QString::fromLatin1(kModoFilho), QString::fromLatin1(modo));
    if (!servidor.isEmpty()) env.insert(QString::fromLatin1(kServidorFilho), servidor);
    testsupport::iniciaProcessoFilho(filho, pasta.path(),
                                     QStringLiteral("EncerramentoPorSinal.ProcessoFilho"), env);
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

namespace {

// Waits, while the child runs, until `pronto` holds (a minute at most).
bool espera(QProcess& filho, const std::function<bool()>& pronto) {
    filho.waitForStarted();
    const QDeadlineTimer prazo(60000);
    while (!pronto() && filho.state() == QProcess::Running && !prazo.hasExpired())
        filho.waitForFinished(20);
    return pronto();
}

bool existe(const QTemporaryDir& pasta, const char* nome) {
    return QFile::exists(pasta.path() + QLatin1Char('/') + QLatin1String(nome));
}

// Who ends the program after the signal: its orderly end on the window's thread, or the
// watchdog while that thread is blocked.
enum class Fim { Ordenado, PeloVigia };

// Signals the child and expects it to end within 3 s, whatever its window's thread is
// doing, with 128 + the signal. By its orderly end, the program's end is done well inside
// the watchdog's grace, and no watchdog's line comes before it (one after it would have cut
// only this test program's own end: the sanitizer build's leak check takes about half a
// second); by the watchdog, its line is there.
void sinalizaEEspera(QProcess& filho, int sinal, Fim fim) {
    const qint64 sinalizado = agora();
    ::kill(pid_t(filho.processId()), sinal);
    ASSERT_TRUE(terminou(filho, 3000)) << "still running 3 s after the signal";
    const QString erro = QString::fromLocal8Bit(filho.readAllStandardError());
    EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(filho.exitCode(), 128 + sinal) << erro.toStdString();
    const QRegularExpression linhaDoVigia(
        QStringLiteral("NOVRA: sinal %1; .* foi encerrado sem ela\n").arg(sinal));
    const qsizetype vigia = erro.indexOf(linhaDoVigia);
    const qsizetype fimFeito = erro.indexOf(QLatin1String(kFimFeito));
    if (fim == Fim::Ordenado) {
        EXPECT_TRUE(vigia < 0 || (fimFeito >= 0 && vigia > fimFeito))
            << "ended by the watchdog: " << erro.toStdString();
        ASSERT_GE(fimFeito, 0) << "the program's end was not done";
        const qint64 feito =
            erro.mid(fimFeito + qstrlen(kFimFeito)).section(QLatin1Char('\n'), 0, 0).toLongLong();
        EXPECT_LT(feito - sinalizado, plat::TerminationSignals::kGraceMs / 2);
        ::testing::Test::RecordProperty("milissegundos", int(feito - sinalizado));
    } else {
        EXPECT_GE(vigia, 0) << erro.toStdString();
    }
}

// Starts the child in `modo`, waits until it has left the file `marcador`, signals it and
// expects it to end by its orderly end with 128 + the signal.
void sinalizaEmModo(const QTemporaryDir& pasta, const char* modo, const char* marcador,
                    int sinal) {
    QProcess filho;
    iniciaFilho(filho, pasta, modo);
    ASSERT_TRUE(espera(filho, [&] { return existe(pasta, marcador); }))
        << filho.readAllStandardError().toStdString();
    sinalizaEEspera(filho, sinal, Fim::Ordenado);
}

// The period's folder of the child's runs: its files, temporary ones included.
QStringList arquivosDaRemessa(const QTemporaryDir& pasta) {
    return QDir(pasta.path() + QStringLiteral("/saida/ORC_INICIAL"))
        .entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

namespace {
struct CasoSinal {
    const char* modo;
    const char* marcador;
    int sinal;
};

void sinalizaCasos(std::initializer_list<CasoSinal> casos) {
    for (const CasoSinal& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + std::to_string(c.sinal));
        QTemporaryDir pasta;
        sinalizaEmModo(pasta, c.modo, c.marcador, c.sinal);
    }
}
}  // namespace

TEST(EncerramentoPorSinal, EndsTheProgramWhenIdle) {
    sinalizaCasos({{"ocioso", "rodando", SIGTERM},
                   {"ocioso", "rodando", SIGINT},
                   {"ocioso", "rodando", SIGHUP}});
}

TEST(EncerramentoPorSinal, EndsTheProgramWithABoxOpen) {
    sinalizaCasos({
        // "Deseja Finalizar o Módulo NOVRA?" open.
        {"sair-caixa", "caixa", SIGTERM},
        // Start-up, before the main loop: the fatal box of a missing database, and the
        // import's refusal.
        {"inicio-caixa", "caixa", SIGTERM},
        {"inicio-caixa", "caixa", SIGINT},
        {"importacao-caixa", "caixa", SIGHUP},
    });
}

// A run held at chosen points: inside a file (with the window processing messages after the
// cancel), between two files, at a question of the run, at the box that ends it. The run
// stops, no half file nor temporary file is left, a file written whole stays.
TEST(EncerramentoPorSinal, EndsTheProgramDuringARun) {
    const struct {
        const char* modo;
        const char* marcador;
        QStringList arquivos;
    } casos[] = {
        {"geracao", "rodando", {}},
        {"geracao-entre", "rodando", {QStringLiteral("Rapido.xml")}},
        {"geracao-caixa", "caixa", {}},
        {"geracao-fim", "caixa", {QStringLiteral("Rapido.xml")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        QTemporaryDir pasta;
        sinalizaEmModo(pasta, c.modo, c.marcador, SIGTERM);
        if (QLatin1String(c.modo) != QLatin1String("geracao-fim")) {
            EXPECT_TRUE(QFile::exists(pasta.path() + QStringLiteral("/cancelado")));
        }
        EXPECT_EQ(arquivosDaRemessa(pasta), c.arquivos);
        for (const QString& nome : c.arquivos) {
            QFile f(pasta.path() + QStringLiteral("/saida/ORC_INICIAL/") + nome);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll().trimmed().endsWith("</SICAP>")) << nome.toStdString();
        }
    }
}

// The program's own request to end, made during a run whose producer goes on processing
// messages, is not lost: the run stops at its next test and the program ends with 1.
TEST(EncerramentoPorSinal, TheProgramsOwnRequestToEndIsNotLostDuringARun) {
    QTemporaryDir pasta;
    QProcess filho;
    iniciaFilho(filho, pasta, "geracao-falha");
    ASSERT_TRUE(terminou(filho, 40000)) << "still running after the request to end";
    EXPECT_EQ(filho.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(filho.exitCode(), 1);
    EXPECT_TRUE(QFile::exists(pasta.path() + QStringLiteral("/cancelado")));
    EXPECT_EQ(arquivosDaRemessa(pasta), QStringList());
}

// The window's thread blocked in the start-up's connect to a server that takes the connection
// and never answers (the client would wait 15 s, and a signal restarted its wait).
TEST(EncerramentoPorSinal, EndsTheProgramBlockedInAConnectThatIsNeverAnswered) {
    testsupport::ServidorMudo mudo;
    QTemporaryDir pasta;
    QProcess filho;
    iniciaFilho(filho, pasta, "conexao-muda",
                QStringLiteral("127.0.0.1/") + QString::number(mudo.porta()));
    ASSERT_TRUE(espera(filho, [&] { return mudo.conexoes() > 0; }))
        << filho.readAllStandardError().toStdString();
    sinalizaEEspera(filho, SIGTERM, Fim::PeloVigia);
}

// The window's thread blocked on a query of a server stopped with SIGSTOP (a hung server, a
// cut network: nothing answers, without limit) while a court file is being written: the
// program ends all the same, and the file's temporary file goes with it.
TEST(EncerramentoPorSinal, EndsTheProgramBlockedOnAStoppedServerWithoutLeavingItsFile) {
    testsupport::ServidorFirebird servidor;
    QTemporaryDir pasta;
    QProcess filho;
    iniciaFilho(filho, pasta, "geracao-servidor", servidor.endereco());
    ASSERT_TRUE(espera(filho, [&] { return existe(pasta, "escrevendo"); }))
        << filho.readAllStandardError().toStdString();
    const QStringList escrevendo = arquivosDaRemessa(pasta);
    ASSERT_EQ(escrevendo.size(), 1);
    EXPECT_TRUE(escrevendo.first().startsWith(QStringLiteral("Servidor.xml.")));

    servidor.suspende();
    QFile(pasta.path() + QStringLiteral("/parado")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(espera(filho, [&] { return existe(pasta, "consultando"); }));
    QThread::msleep(200);  // into the query
    sinalizaEEspera(filho, SIGTERM, Fim::PeloVigia);
    servidor.retoma();
    EXPECT_EQ(arquivosDaRemessa(pasta), QStringList())
        << arquivosDaRemessa(pasta).join(QLatin1Char(' ')).toStdString();
}
