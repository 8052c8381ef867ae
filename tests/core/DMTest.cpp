// The database module against a temporary suite: connections prepared from the settings
// file and the path registry, and the failures that end the program.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <cerrno>

#include "core/CadCli.h"
#include "core/ComponentesBanco.h"
#include "core/DM.h"
#include "core/TratadorExcecao.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/FbConnection.h"
#include "platform/FbStatement.h"
#include "platform/RecordSet.h"
#include "platform/Tag.h"
#include "support/ErrorText.h"
#include "support/SaidaDeErro.h"
#include "support/ScriptedDialogs.h"
#include "support/ServidorMudo.h"
#include "support/SuiteTemporaria.h"

using testsupport::ScriptedDialogs;
using testsupport::SuiteTemporaria;

namespace {
// Reads a UTF-8 literal, so expected texts with accents compare equal to the dialog texts.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// The fixed start of the module's fatal message for a year database; the cases expect a carriage
// return and the client's reason after it.
QString naoEncontrada(const char* arquivo) {
    return u("Base de Dados do sistema não encontrada ") + QLatin1String(arquivo) +
           u("!!! O Sistema será finalizado.");
}

// Owned by the application, like the program's.
struct ModuloBanco {
    // Parented to the application instance, as in the program, yet deleted when each test ends, so
    // every test starts with a fresh module.
    TDM* dm = new TDM(QCoreApplication::instance());
    ~ModuloBanco() { delete dm; }
    // Lets the tests write m->Conexao as if m were the module pointer.
    TDM* operator->() const { return dm; }
};
}  // namespace

TEST(DM, OpensBothDatabasesThroughThePathRegistry) {
    SuiteTemporaria suite;
    suite.iniPadrao(QStringLiteral("DLL=\r\n"));  // present but empty: the defaults
    suite.bancoDoAno().exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CID) VALUES ('2020', 'X')"));
    suite.bancoEventos().exec(
        QStringLiteral("INSERT INTO EVENTO (EVENTO, NOME, SEQ_EVENTO, ANO, UF) VALUES "
                       "('1.1', 'Evento', 1, 2020, 'SP')"));
    ScriptedDialogs dlg;
    ModuloBanco m;
    // Before any open, CadCli's script number is -1 and the connection is closed: building the
    // module connects nothing.
    EXPECT_EQ(m->CadCli->NroScript(), -1);
    EXPECT_FALSE(m->Conexao->Connected());

    // Opening runs the preparation that reads the settings, which is where ano and mExercicio get
    // "2020".
    m->Conexao->Open();
    EXPECT_TRUE(m->Conexao->Connected());
    EXPECT_EQ(m->ano, QStringLiteral("2020"));
    EXPECT_EQ(m->mExercicio, QStringLiteral("2020"));
    // The location is the data folder, then "ARQ" plus the year, then "ZORP" plus the year and
    // ".FDB".
    EXPECT_TRUE(m->Conexao->Params().database.endsWith(QStringLiteral("/ARQ2020/ZORP2020.FDB")));
    m->QrAux->SQL = QStringLiteral("SELECT CID FROM CADCLI");
    m->QrAux->Open();
    ASSERT_TRUE(m->QrAux->statement().next());
    EXPECT_EQ(m->QrAux->statement().value(0).toString(), QStringLiteral("X"));
    m->QrAux->Close();

    // An empty DLL value still yields the defaults: FBCLIENT.DLL for the main connection and
    // gds32.DLL for the events one.
    EXPECT_EQ(m->Conexao->Params().clientLibrary, QStringLiteral("FBCLIENT.DLL"));
    m->ConexaoPCASP->Open();
    EXPECT_EQ(m->ConexaoPCASP->Params().clientLibrary, QStringLiteral("gds32.DLL"));
    // sqlEventos takes the year and the UF as positional parameters; column 1 is NOME.
    m->sqlEventos->Open({2020, QStringLiteral("SP")});
    ASSERT_TRUE(m->sqlEventos->statement().next());
    EXPECT_EQ(m->sqlEventos->statement().value(1).toString(), QStringLiteral("Evento"));
    m->sqlEventos->Close();

    // The shared record sets through their providers.
    m->AbreConsulta(*m->CdsAux, QStringLiteral("SELECT CID, MEXER FROM CADCLI"));
    // AbreConsulta fills CdsAux through its provider; the single inserted row gives a count of 1,
    // with CID "X" as the first field.
    EXPECT_EQ(m->CdsAux->recordCount(), 1);
    EXPECT_EQ(m->CdsAux->value(0).toString(), QStringLiteral("X"));
    m->AbreConsulta(*m->cdsEventos,
                    QStringLiteral("SELECT EVENTO, NOME, SEQ_EVENTO FROM EVENTO WHERE ANO = ? "
                                   "AND UF = ?"),
                    {2020, QStringLiteral("SP")});
    EXPECT_EQ(m->cdsEventos->recordCount(), 1);
    // CdsXml, opened the same way, raises EDatabaseError instead of filling.
    EXPECT_THROW(m->AbreConsulta(*m->CdsXml, QStringLiteral("SELECT 1 FROM RDB$DATABASE")),
                 plat::EDatabaseError);
    // CdsLog has its four field definitions without any query: the fourth is CORRECAO and the
    // third is 255 wide.
    ASSERT_EQ(m->CdsLog->fieldCount(), 4);
    EXPECT_EQ(m->CdsLog->fieldDefs()[3].name, QStringLiteral("CORRECAO"));
    EXPECT_EQ(m->CdsLog->fieldDefs()[2].size, 255);
    EXPECT_NE(m->RelLog, nullptr);

    // A good start shows no dialog and requests no termination.
    EXPECT_TRUE(dlg.records().empty());
    EXPECT_FALSE(plat::terminateRequested());
    // With no company configured, both return an empty string.
    EXPECT_EQ(m->getZORP_Empresa(), QString());
    EXPECT_EQ(RetornaFiltroDB(QStringLiteral("A"), QStringLiteral("AND")), QString());
}

TEST(DM, WithoutTheYearKeyTheDefaultYearsFileInTheFolderOfCodeB) {
    // No "ano" (nor "Ano"): the file is ZORP2007.FDB, in the folder of code "B", which
    // writes the missing year as it is ("ARQ" alone).
    SuiteTemporaria suite;
    // The settings name a local Linux server and the data path but no year key.
    suite.ini(QStringLiteral("SO_Servidor=LINUX\r\nCaminho_Base_Dados=%1\r\n"));
    testsupport::TempDatabase banco(testsupport::TempDatabase::Schema::Suite,
                                    QStringLiteral("ZORP2007.FDB"));
    // The database sits in its own temporary folder; a link named "ARQ" in the data folder puts it
    // where a missing year resolves.
    ASSERT_TRUE(QFile::link(banco.folder(), suite.pastaDados() + QStringLiteral("ARQ")));
    ScriptedDialogs dlg;
    ModuloBanco m;
    m->Conexao->Open();
    EXPECT_TRUE(m->Conexao->Connected());
    EXPECT_EQ(m->ano, QStringLiteral("2007"));
    EXPECT_TRUE(m->Conexao->Params().database.endsWith(QStringLiteral("/ARQ/ZORP2007.FDB")));
    EXPECT_TRUE(dlg.records().empty());
    EXPECT_FALSE(plat::terminateRequested());
    m->Conexao->Close();
}

// Each case writes its settings, or none, and the open must fail with exactly one error dialog,
// the same text on standard error, and a termination request with exit code 1.
TEST(DM, DatabaseThatCannotBeOpenedEndsTheProgramSayingWhy) {
    struct Caso {
        const char* nome;
        QString ini;  // null: no settings file
        bool arquivoInvalido;
        const char* esperado;
        QString motivo;  // a part of the client's reason, on the line after the message
    };
    // The system's own words, in the locale the test runs in.
    const QString semArquivo = testsupport::systemText(ENOENT);
    const QString local = QStringLiteral("SO_Servidor=LINUX\r\nCaminho_Base_Dados=%1\r\n");
    // portaLivre gives a port with no listener, so the connection is refused.
    const QString semServidor =
        QStringLiteral("Servidor=127.0.0.1/%1\r\nDiretorio_Servidor=/x/\r\n")
            .arg(testsupport::portaLivre());
    // The first three cases ask for an absent file (2019, or the default 2007); the fourth has a
    // file that is not a database; the fifth names a server nobody listens on.
    const Caso casos[] = {
        {"ano sem banco", QStringLiteral("Ano=2019\r\nano=2019\r\n") + local, false, "ZORP2019.FDB",
         QStringLiteral("ARQ2019/ZORP2019.FDB\"\nError while trying to open file\n") +
             semArquivo},
        {"sem chave ano", local, false, "ZORP2007.FDB", QLatin1Char('\n') + semArquivo},
        {"sem arquivo de configuracao", QString(), false, "ZORP2007.FDB",
         QLatin1Char('\n') + semArquivo},
        {"arquivo que nao e banco", QStringLiteral("Ano=2021\r\nano=2021\r\n") + local, true,
         "ZORP2021.FDB", QStringLiteral("ZORP2021.FDB")},
        {"servidor sem ninguem escutando",
         QStringLiteral("Ano=2020\r\nano=2020\r\n") + local + semServidor, false, "ZORP2020.FDB",
         QStringLiteral("Unable to complete network request to host \"127.0.0.1\".\nFailed to "
                        "establish a connection.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        SuiteTemporaria suite;
        suite.ini(c.ini);
        suite.bancoDoAno();  // ZORP2020.FDB exists, but is not the one asked for (or not there)
        // Writes plain text where ZORP2021.FDB is expected, so the open reaches the client and
        // fails there with the file's name in the reason.
        if (c.arquivoInvalido) {
            QDir().mkpath(suite.pastaDados() + QStringLiteral("ARQ2021"));
            QFile f(suite.pastaDados() + QStringLiteral("ARQ2021/ZORP2021.FDB"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("this is not a database\n");
        }
        ScriptedDialogs dlg;
        ModuloBanco m;
        // Captures standard error from here on, so the comparison below sees only the open's
        // output.
        testsupport::CapturaSaidaDeErro saida;
        EXPECT_ANY_THROW(m->Conexao->Open());
        ASSERT_EQ(dlg.records().size(), 1u);
        const QString texto = dlg.records()[0].text;
        // The text starts with the fixed message naming the file asked for, then a carriage return
        // before the reason.
        EXPECT_TRUE(texto.startsWith(naoEncontrada(c.esperado) + QLatin1Char('\r')))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(c.motivo)) << texto.toStdString();
        EXPECT_EQ(dlg.records()[0].caption, u("Erro na Base de Dados"));
        EXPECT_EQ(dlg.records()[0].icon, plat::MsgIcon::Error);
        // The same text on standard error, its lines broken by line feeds.
        EXPECT_EQ(QString::fromUtf8(saida.texto()),
                  QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')) + QLatin1Char('\n'));
        EXPECT_TRUE(plat::terminateRequested());
        EXPECT_EQ(plat::terminateExitCode(), 1);
        // The connection's tag stays 0 after the failed start.
        EXPECT_EQ(plat::tag(m->Conexao), 0);
    }
}

// A server that takes the connection and never answers: the test connection gives up after
// its connect timeout (here shortened), the message says so with the client's reason after
// it, and the open that follows does not wait again.
TEST(DM, ServerThatNeverAnswersEndsTheStartUpAfterTheConnectTimeout) {
    // Sets the default connect timeout to 1 second for this test and restores 15 on scope exit,
    // even when an assertion leaves early.
    struct TempoCurto {
        TempoCurto() { plat::setDefaultConnectTimeoutForTests(1); }
        ~TempoCurto() { plat::setDefaultConnectTimeoutForTests(15); }
    } tempo;
    // Accepts the connection but never answers.
    testsupport::ServidorMudo mudo;
    SuiteTemporaria suite;
    suite.iniPadrao(
        QStringLiteral("Servidor=127.0.0.1/%1\r\nDiretorio_Servidor=/x/\r\n").arg(mudo.porta()));
    ScriptedDialogs dlg;
    ModuloBanco m;
    testsupport::CapturaSaidaDeErro saida;
    EXPECT_ANY_THROW(m->Conexao->Open());
    // A true esgotou means the client waited past its connect timeout.
    EXPECT_FALSE(mudo.esgotou()) << "the client waited past its connect timeout";
    ASSERT_EQ(dlg.records().size(), 1u);
    // The reason names the 1-second wait, then the client's own text.
    EXPECT_EQ(dlg.records()[0].text,
              naoEncontrada("ZORP2020.FDB") +
                  u("\rO servidor não respondeu em 1 segundo: connection rejected by remote "
                    "interface"));
    EXPECT_TRUE(saida.texto().contains("connection rejected by remote interface"));
    // One connection reached the server: the open after the failed test did not try again.
    EXPECT_EQ(mudo.conexoes(), 1);
    EXPECT_TRUE(plat::terminateRequested());
}

// With tag 33 set before opening, the module shows no message of its own and requests no
// termination; the error goes on to the handler.
TEST(DM, ReconnectionMarkSkipsTheMessageAndTheErrorReachesTheHandler) {
    SuiteTemporaria suite;
    suite.ini(
        QStringLiteral("Ano=2019\r\nano=2019\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%1\r\n"));
    ScriptedDialogs dlg;
    // Installed before the open, so the error that escapes inside runGuarded is shown by this
    // handler.
    InstalaTratadorExcecao();
    ModuloBanco m;
    plat::setTag(m->Conexao, 33);
    // runGuarded gives false here because the open throws.
    EXPECT_FALSE(plat::runGuarded([&] { m->Conexao->Open(); }));
    EXPECT_FALSE(plat::terminateRequested());
    ASSERT_EQ(dlg.records().size(), 1u);  // the handler's, not the module's
    EXPECT_TRUE(dlg.records()[0].text.startsWith(u("O seguinte erro ocorreu...\rErro:")))
        << dlg.records()[0].text.toStdString();
    // The mark is still on the connection after the failure.
    EXPECT_EQ(plat::tag(m->Conexao), 33);
}

// A client library that cannot be loaded gives two messages: first the library's, with a solution,
// then the database test's, whose reason is the loader's text.
TEST(DM, ClientLibraryThatCannotBeLoaded) {
    // The loader's own words, in the locale the test runs in.
    const QString carregador = [] {
        // If the path ever loads, the lambda returns empty and the ASSERT below stops the test.
        if (dlopen("/nao/existe/libfbclient.so", RTLD_NOW)) return QString();
        return QString::fromLocal8Bit(dlerror());
    }();
    ASSERT_TRUE(carregador.startsWith(QStringLiteral("/nao/existe/libfbclient.so: ")));
    SuiteTemporaria suite;
    suite.iniPadrao(QStringLiteral("DLL=/nao/existe/libfbclient.so\r\n"));
    suite.bancoDoAno();
    ScriptedDialogs dlg;
    ModuloBanco m;
    testsupport::CapturaSaidaDeErro saida;
    EXPECT_ANY_THROW(m->Conexao->Open());
    // Standard error holds both the library message and the loader's text.
    EXPECT_TRUE(saida.texto().contains("(dbxfb.dlll)"));
    EXPECT_TRUE(saida.texto().contains(carregador.toUtf8()));
    ASSERT_EQ(dlg.records().size(), 2u);  // the library's message, then the database test's
    EXPECT_TRUE(dlg.records()[0].text.startsWith(
        u("Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
          "(dbxfb.dlll) !!! \r\rSOLUÇÃO:\r")));
    EXPECT_EQ(dlg.records()[0].caption, u("Erro na Base de Dados"));
    // The test connection's reason: the library itself.
    EXPECT_EQ(dlg.records()[1].text,
              naoEncontrada("ZORP2020.FDB") + QLatin1Char('\r') + carregador);
    EXPECT_TRUE(plat::terminateRequested());
}

// Without TCE_PCASP.FDB in the tabdef folder, opening the events connection shows one message with
// the client's I/O error and requests termination.
TEST(DM, MissingEventsDatabase) {
    SuiteTemporaria suite;
    suite.iniPadrao();
    ScriptedDialogs dlg;
    ModuloBanco m;
    testsupport::CapturaSaidaDeErro saida;
    EXPECT_ANY_THROW(m->ConexaoPCASP->Open());
    ASSERT_EQ(dlg.records().size(), 1u);
    const QString texto = dlg.records()[0].text;
    EXPECT_TRUE(texto.startsWith(
        u("Base de Dados com os Eventos Contábeis não encontrada TCE_PCASP.FDB!!! O Sistema será "
          "finalizado.\rI/O error during \"open\" operation for file \"") +
        suite.pastaTabdef() + u("TCE_PCASP.FDB\"\n")))
        << texto.toStdString();
    // Standard error receives the same text as UTF-8, with its line break written as a line feed.
    EXPECT_TRUE(
        saida.texto().startsWith("Base de Dados com os Eventos Cont\xC3\xA1"
                                 "beis n\xC3\xA3o encontrada TCE_PCASP.FDB!!! O "
                                 "Sistema ser\xC3\xA1 finalizado.\nI/O error"));
    EXPECT_TRUE(plat::terminateRequested());
}

// TestaConexao takes a file name and a folder code and returns whether the test connection opens.
TEST(DM, TestConnectionTurnsDataCodesIntoDatabaseCodes) {
    SuiteTemporaria suite;
    // Remote mode: "D" is the workstation's folder, "B" the server's; the test asks "B".
    suite.ini(
        QStringLiteral("Ano=2020\r\nServidor=localhost\r\nSO_Servidor=LINUX\r\n"
                       "Caminho_Base_Dados=/nada/\r\nDiretorio_Servidor=%1\r\n"));
    suite.bancoDoAno();
    // Under these remote settings the test fails; after the default settings are written, the same
    // call succeeds, and a year whose file is absent fails.
    EXPECT_FALSE(TestaConexao(QStringLiteral("ZORP2020.FDB"), QStringLiteral("D")));
    suite.iniPadrao();
    EXPECT_TRUE(TestaConexao(QStringLiteral("ZORP2020.FDB"), QStringLiteral("D")));
    EXPECT_FALSE(TestaConexao(QStringLiteral("ZORP2099.FDB"), QStringLiteral("D")));
}

// Firebird's server forms reach the connection as written; a drive path stays a local file.
TEST(DM, ServerLocationsOfTheSettingsReachTheConnectionAsWritten) {
    // Each case pairs a Servidor and a Caminho_Base_Dados with the database string the connection
    // receives.
    const struct {
        const char* servidor;
        const char* banco;
        const char* esperado;
    } casos[] = {
        {"localhost", "/dados/", "localhost:/dados/ARQ2020/ZORP2020.FDB"},
        {"localhost/3094", "/dados/", "localhost/3094:/dados/ARQ2020/ZORP2020.FDB"},
        {"localhost/gds_db", "/dados/", "localhost/gds_db:/dados/ARQ2020/ZORP2020.FDB"},
        {"127.0.0.1/3050", "D:\\zorp_8\\", "127.0.0.1/3050:D:\\zorp_8\\ARQ2020/ZORP2020.FDB"},
        {"", "C:\\nada\\", "/nada/ARQ2020/ZORP2020.FDB"},
    };
    // A non-empty server is written as given, then a colon, Caminho_Base_Dados and
    // "ARQ2020/ZORP2020.FDB", keeping its port or service and any backslashes; with an empty
    // server, "C:\nada\" becomes "/nada/".
    for (const auto& c : casos) {
        SCOPED_TRACE(c.servidor);
        SuiteTemporaria suite;
        suite.ini(QStringLiteral("Ano=2020\r\nano=2020\r\nSO_Servidor=LINUX\r\n"
                                 "Diretorio_Servidor=%1\r\nServidor=") +
                  QLatin1String(c.servidor) + QStringLiteral("\r\nCaminho_Base_Dados=") +
                  QLatin1String(c.banco) + QStringLiteral("\r\n"));
        ScriptedDialogs dlg;
        ModuloBanco m;
        // A reconnection goes on past the failed test and sets the location.
        plat::setTag(m->Conexao, 33);
        // Called directly, without opening, so only the prepared location is checked.
        m->ConexaoBeforeConnect();
        EXPECT_EQ(m->Conexao->Params().database, QString::fromLatin1(c.esperado));
        EXPECT_TRUE(dlg.records().empty());
    }
}

// The handler treats this network error as a lost connection: one message, then a reopen that
// succeeds and sets tag 33.
TEST(DM, LostConnectionIsReopenedByTheHandlerWithTheMark) {
    SuiteTemporaria suite;
    suite.iniPadrao();
    testsupport::TempDatabase& db = suite.bancoDoAno();
    // The error of a real failed open of a server that is not there.
    QString rede;
    // Opening a host with no server gives the client's real network error text, which the handler
    // must recognize.
    try {
        plat::FbConnectionParams p = db.params();
        p.database = testsupport::servidorAusente() + QStringLiteral(":/x");
        plat::FbConnection(p).open();
    } catch (const plat::SqlError& e) {
        rede = e.message();
    }
    ASSERT_TRUE(rede.contains(QStringLiteral("Unable to complete network request to host")));

    ScriptedDialogs dlg;
    InstalaTratadorExcecao();
    ModuloBanco m;
    m->Conexao->Open();
    // A SqlError carrying that text goes through the installed handler.
    plat::handleException(std::make_exception_ptr(plat::SqlError(rede)));
    ASSERT_EQ(dlg.records().size(), 1u);
    EXPECT_EQ(dlg.records()[0].text, u("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + rede);
    EXPECT_TRUE(m->Conexao->Connected());
    // 33 is the reconnection mark the handler leaves on the connection.
    EXPECT_EQ(plat::tag(m->Conexao), 33);

    // Now the settings name a server that does not answer: the marked preparation ignores
    // its failed test, the reopen fails, and that error is shown once.
    suite.iniPadrao(QStringLiteral("Servidor=%1\r\n").arg(testsupport::servidorAusente()));
    // Cleared so the count below covers only the second round.
    dlg.clear();
    plat::handleException(std::make_exception_ptr(plat::SqlError(rede)));
    // Two dialogs: the original error, then the reopen's own failure, also starting with the
    // connection-failure text.
    ASSERT_EQ(dlg.records().size(), 2u);
    EXPECT_EQ(dlg.records()[0].text, u("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + rede);
    EXPECT_TRUE(dlg.records()[1].text.startsWith(u("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")));
    EXPECT_TRUE(dlg.records()[1].text.contains(QStringLiteral("localhost")));
    EXPECT_FALSE(m->Conexao->Connected());
    // A failed reconnection does not end the program.
    EXPECT_FALSE(plat::terminateRequested());
}

TEST(DM, StatementOutlivingItsConnectionLetsGoOfIt) {
    // A module deletes its children in creation order: the connection before the statements.
    testsupport::TempDatabase db;
    QObject dono;
    // Created before the statement, so a module parent would delete it first; here it is deleted
    // explicitly.
    auto* conexao = new TConexao(QStringLiteral("Conexao"), &dono);
    conexao->Params() = db.params();
    auto* q =
        new TConsultaSql(QStringLiteral("Qr"), &dono, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    q->setSQLConnection(conexao);
    q->Open();
    ASSERT_TRUE(q->Active());
    // Deleting the open connection leaves the statement detached and closed, not pointing at the
    // deleted object.
    delete conexao;
    EXPECT_EQ(q->SQLConnection(), nullptr);
    EXPECT_FALSE(q->Active());
}
