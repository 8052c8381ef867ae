// The handler's reconnection of the main connection after a lost connection.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <memory>
#include <optional>

#include "core/ComponentesBanco.h"
#include "core/DM.h"
#include "core/TratadorExcecao.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/FbStatement.h"
#include "platform/FbTransaction.h"
#include "platform/Field.h"
#include "platform/Provider.h"
#include "platform/RecordSet.h"
#include "platform/Resolver.h"
#include "platform/Tag.h"
#include "platform/UserAction.h"
#include "support/ScriptedDialogs.h"
#include "support/ServidorFirebird.h"
#include "support/ServidorMudo.h"
#include "support/SuiteTemporaria.h"
#include "support/TempDatabase.h"

namespace {
const QString kFalha = QString::fromUtf8("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

// The error of a real failed open of a server that is not there.
plat::SqlError erroDeRede(const plat::FbConnectionParams& base) {
    plat::FbConnection c(base);
    c.params().database = testsupport::servidorAusente() + QStringLiteral(":/x");
    try {
        c.open();
    } catch (const plat::SqlError& e) {
        return e;
    }
    ADD_FAILURE() << "the open of a server that is not there did not fail";
    return plat::SqlError(QString());
}

// The program's database module on the tests' own server: the year's database with a client
// and a power, the events database with an event, the settings pointing at the server; and
// three readings, of a statement, a record set and the events connection.
struct ModuloNoServidor {
    testsupport::ServidorFirebird servidor;
    testsupport::SuiteTemporaria suite;
    std::unique_ptr<TDM> m;
    QString cliente, lista, evento;

    ModuloNoServidor() {
        testsupport::TempDatabase& banco = suite.bancoDoAno();
        banco.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2020', 'CLIENTE')"));
        banco.exec(QStringLiteral("INSERT INTO TABPODER (PODER, NOME) VALUES ('01', 'A')"));
        banco.disconnect();  // from now on the server's alone
        testsupport::TempDatabase& bancoEventos = suite.bancoEventos();
        bancoEventos.exec(
            QStringLiteral("INSERT INTO EVENTO (EVENTO, NOME, SEQ_EVENTO, ANO, UF) VALUES "
                           "('1.1', 'Evento', 1, 2020, 'SP')"));
        bancoEventos.disconnect();
        suite.iniPadrao(QStringLiteral("Servidor=") + servidor.endereco() +
                        QStringLiteral("\r\nDiretorio_Servidor=%1\r\n"));
        InstalaTratadorExcecao();
        // Owned by the application as the program's is.
        m.reset(new TDM(QCoreApplication::instance()));
        m->QrAux->SQL = QStringLiteral("SELECT CLNT1 FROM CADCLI");
    }
    void consulta() {
        m->QrAux->Open();
        cliente =
            m->QrAux->statement().next() ? m->QrAux->statement().value(0).toString() : QString();
        m->QrAux->Close();
    }
    void listagem() {
        m->AbreConsulta(*m->CdsAux, QStringLiteral("SELECT CLNT1, MEXER FROM CADCLI"));
        lista = m->CdsAux->fieldByName(QStringLiteral("MEXER")).text();
        m->CdsAux->close();
    }
    // The events connection, on the same server.
    void eventos() {
        m->sqlEventos->Open({2020, QStringLiteral("SP")});
        evento = m->sqlEventos->statement().next() ? m->sqlEventos->statement().value(1).toString()
                                                   : QString();
        m->sqlEventos->Close();
    }
};

// A stand-in owner named like the database module, owned by the application.
struct ModuloComConexao {
    QObject* dm = new QObject(QCoreApplication::instance());
    TConexao* conexao = new TConexao(QStringLiteral("Conexao"), dm);
    int preparacoes = 0;
    ModuloComConexao(const plat::FbConnectionParams& p) {
        dm->setObjectName(QStringLiteral("DM"));
        conexao->Params() = p;
        conexao->BeforeConnect = [this] { ++preparacoes; };
    }
    ~ModuloComConexao() { delete dm; }
};
}  // namespace

TEST(Reconexao, NetworkFailureReopensTheMainConnectionWithTheMark) {
    testsupport::TempDatabase db;
    const plat::SqlError rede = erroDeRede(db.params());
    ASSERT_TRUE(
        rede.message().contains(QStringLiteral("Unable to complete network request to host")))
        << rede.message().toStdString();

    ModuloComConexao m(db.params());
    m.conexao->Open();
    m.preparacoes = 0;
    testsupport::ScriptedDialogs dlg;
    TfrmAppException tratador;
    tratador.AppException(nullptr, std::make_exception_ptr(rede));
    ASSERT_EQ(dlg.records().size(), 1u);
    EXPECT_EQ(dlg.records()[0].text,
              QString::fromUtf8("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + rede.message());
    EXPECT_EQ(m.preparacoes, 1);
    EXPECT_TRUE(m.conexao->Connected());
    EXPECT_EQ(plat::tag(m.conexao), 33);

    // The record-set family's connection failure reopens without the mark.
    dlg.clear();
    tratador.AppException(nullptr, std::make_exception_ptr(plat::EDatabaseError(
                                       QStringLiteral("Unable to complete network request"))));
    EXPECT_EQ(dlg.records().size(), 1u);
    EXPECT_EQ(m.preparacoes, 2);
    EXPECT_TRUE(m.conexao->Connected());
    EXPECT_EQ(plat::tag(m.conexao), 1);
}

TEST(Reconexao, FailedReopenIsShownOnceWithoutReenteringTheHandler) {
    testsupport::TempDatabase db;
    const plat::SqlError rede = erroDeRede(db.params());
    ModuloComConexao m(db.params());
    m.conexao->Open();
    m.preparacoes = 0;
    // From now on the server is unreachable: the reopen fails with the network error again.
    m.conexao->BeforeConnect = [&] {
        ++m.preparacoes;
        m.conexao->Params().database = testsupport::servidorAusente() + QStringLiteral(":/x");
    };
    testsupport::ScriptedDialogs dlg;
    TfrmAppException tratador;
    tratador.AppException(nullptr, std::make_exception_ptr(rede));
    ASSERT_EQ(dlg.records().size(), 2u);
    EXPECT_TRUE(
        dlg.records()[1].text.startsWith(QString::fromUtf8("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")));
    EXPECT_EQ(m.preparacoes, 1);
    EXPECT_FALSE(m.conexao->Connected());
}

TEST(Reconexao, WithoutTheDatabaseModuleNothingIsReopened) {
    testsupport::ScriptedDialogs dlg;
    TfrmAppException tratador;
    tratador.AppException(nullptr, std::make_exception_ptr(plat::SqlError(
                                       QStringLiteral("Unable to complete network request"))));
    EXPECT_EQ(dlg.records().size(), 1u);
}

// Which errors reopen the main connection, and how. The Firebird 3 client's lost connection
// is told by its codes, anywhere in the status vector, whatever its text; the reopen's mark
// follows the class as the text rule's does.
TEST(Reconexao, LostConnectionCodesReopenOtherCodesDoNot) {
    testsupport::TempDatabase db;
    auto sql = [](const char* texto, std::vector<std::int64_t> codigos) {
        return std::make_exception_ptr(plat::SqlError(QString::fromUtf8(texto), codigos));
    };
    const QString geral = QString::fromUtf8("O seguinte erro ocorreu...\rErro:");
    struct Caso {
        const char* nome;
        std::exception_ptr erro;
        QString caixa;  // the box's text before the error's message (the whole text: `inteiro`)
        bool inteiro;
        int marca;  // the connection's Tag once reopened; 0: not reopened
    };
    const Caso casos[] = {
        {"leitura", sql("Error reading data from the connection.", {335544726}), kFalha, false, 33},
        {"escrita", sql("Error writing data to the connection.", {335544727}), kFalha, false, 33},
        {"rede",
         sql("Unable to complete network request to host \"h\".\nFailed to establish a "
             "connection.",
             {335544721, 335544722}),
         kFalha, false, 33},
        {"conexao perdida", sql("Connection lost to pipe server", {335544648}), kFalha, false, 33},
        {"conexao com o banco perdida", sql("connection lost to database", {335544741}), kFalha,
         false, 33},
        {"conexao encerrada",
         sql("connection shutdown\nKilled by database administrator.", {335544856, 335545041}),
         kFalha, false, 33},
        {"servidor encerrado", sql("h server is shutdown", {335544971}), kFalha, false, 33},
        {"codigo mais fundo no vetor",
         sql("Dynamic SQL Error\nError writing data to the connection.", {335544569, 335544727}),
         kFalha, false, 33},
        {"chave primaria", sql("violation of PRIMARY or UNIQUE KEY constraint", {335544665}), geral,
         false, 0},
        {"senha", sql("Your user name and password are not defined.", {335544472}), geral, false,
         0},
        {"banco encerrado", sql("database /x.fdb shutdown", {335544528}), geral, false, 0},
        {"servidor mudo", sql("connection rejected by remote interface", {335544421}), geral, false,
         0},
        {"arquivo ausente",
         sql("I/O error during \"open\" operation for file \"/x.fdb\"", {335544344, 335544734}),
         geral, false, 0},
        {"texto da regra, sem codigos", sql("Unable to complete network request", {}), kFalha,
         false, 33},
        // The client error class, as the record-set family, reopens without the mark; its
        // other codes keep their own message.
        {"erro do cliente, conexao perdida",
         std::make_exception_ptr(plat::EClientError(
             QStringLiteral("Error reading data from the connection."), 335544726)),
         kFalha, false, 1},
        {"erro do cliente, outro codigo",
         std::make_exception_ptr(plat::EClientError(QStringLiteral("violation"), 335544665)),
         QString::fromUtf8("Chave Primária já existente. Regitro não pode ser duplicado"), true, 0},
    };
    ModuloComConexao m(db.params());
    TfrmAppException tratador;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m.conexao->Open();
        plat::setTag(m.conexao, 0);
        m.preparacoes = 0;
        testsupport::ScriptedDialogs dlg;
        tratador.AppException(nullptr, c.erro);
        ASSERT_EQ(dlg.records().size(), 1u);
        QString mensagem;
        try {
            std::rethrow_exception(c.erro);
        } catch (const plat::Exception& e) {
            mensagem = e.message();
        }
        EXPECT_EQ(dlg.records()[0].text, c.inteiro ? c.caixa : c.caixa + mensagem)
            << dlg.records()[0].text.toStdString();
        EXPECT_EQ(m.preparacoes, c.marca ? 1 : 0);
        EXPECT_EQ(plat::tag(m.conexao), c.marca);
        EXPECT_TRUE(m.conexao->Connected());
    }
}

// Against a real server, stopped and started again under the program: the first action
// after the restart fails with the connection message and reopens the connection; the next
// actions work, on the statements, record sets, resolver and transaction made before.
TEST(Reconexao, AfterTheServerRestartsTheFirstActionSaysSoAndTheNextOnesWork) {
    ModuloNoServidor programa;
    testsupport::ServidorFirebird& servidor = programa.servidor;
    const std::unique_ptr<TDM>& m = programa.m;
    testsupport::ScriptedDialogs dlg;
    ASSERT_TRUE(plat::runGuarded([&] { m->Conexao->Open(); }));
    ASSERT_TRUE(m->Conexao->Params().database.startsWith(servidor.endereco() + QLatin1Char(':')));

    // What the screens keep from one action to the next.
    plat::FbConnection& fb = m->Conexao->fb();
    plat::RecordSet poderes;
    plat::Provider provedor(fb);
    plat::Resolver resolver(fb);
    // The maintenance screens show a row's failure (the translator's boxes): a lost
    // connection is none.
    int falhasDeLinha = 0;
    resolver.onUpdateError = [&](plat::RecordSet&, const plat::RowError&) { ++falhasDeLinha; };
    plat::FbTransaction td(fb);
    QString &cliente = programa.cliente, &lista = programa.lista, &evento = programa.evento;
    const std::function<void()> consulta = [&] { programa.consulta(); };
    const std::function<void()> listagem = [&] { programa.listagem(); };
    const std::function<void()> eventos = [&] { programa.eventos(); };
    const std::function<void()> edita = [&] {
        provedor.open(poderes, QStringLiteral("SELECT PODER, NOME FROM TABPODER"));
        poderes.edit();
        poderes.fieldByName(QStringLiteral("NOME"))
            .setText(poderes.fieldByName(QStringLiteral("NOME")).text() + QStringLiteral("+"));
        poderes.post();
    };
    const std::function<void()> grava = [&] {
        if (resolver.save(poderes, td) != 0) ADD_FAILURE() << "the save failed";
    };
    for (const auto* acao : {&consulta, &listagem, &eventos, &edita, &grava})
        ASSERT_TRUE(plat::runGuarded(*acao));
    ASSERT_EQ(cliente, QStringLiteral("CLIENTE"));
    ASSERT_EQ(evento, QStringLiteral("Evento"));
    ASSERT_TRUE(m->ConexaoPCASP->Params().database.startsWith(servidor.endereco()));
    ASSERT_TRUE(dlg.records().empty());

    // The first action after the restart says so; the connection is open again, marked.
    auto reinicia = [&] {
        servidor.para();
        servidor.inicia();
    };
    auto falhouComAMensagem = [&](const std::function<void()>& acao) {
        dlg.clear();
        EXPECT_FALSE(plat::runGuarded(acao));
        ASSERT_EQ(dlg.records().size(), 1u);
        const QString texto = dlg.records()[0].text;
        EXPECT_TRUE(texto == kFalha + QStringLiteral("Error reading data from the connection.") ||
                    texto == kFalha + QStringLiteral("Error writing data to the connection."))
            << texto.toStdString();
        EXPECT_TRUE(m->Conexao->Connected());
        EXPECT_EQ(plat::tag(m->Conexao), 33);
        dlg.clear();
    };
    reinicia();
    falhouComAMensagem(consulta);
    cliente.clear();
    evento.clear();
    for (const auto* acao : {&consulta, &listagem, &eventos, &edita, &grava})
        EXPECT_TRUE(plat::runGuarded(*acao));
    EXPECT_EQ(cliente, QStringLiteral("CLIENTE"));
    EXPECT_EQ(lista, QStringLiteral("2020"));
    EXPECT_EQ(evento, QStringLiteral("Evento"));
    EXPECT_TRUE(dlg.records().empty());

    // A save whose transaction began before the restart: it fails with the message, the
    // change stays pending, and saving again writes it.
    ASSERT_TRUE(plat::runGuarded(edita));
    td.start();
    reinicia();
    falhouComAMensagem(grava);
    EXPECT_EQ(falhasDeLinha, 0);
    EXPECT_EQ(poderes.changeCount(), 1);
    EXPECT_TRUE(plat::runGuarded(grava));
    EXPECT_EQ(poderes.changeCount(), 0);
    EXPECT_TRUE(plat::runGuarded([&] {
        plat::FbStatement st(fb);
        st.execute(QStringLiteral("SELECT NOME FROM TABPODER"));
        EXPECT_TRUE(st.next());
        EXPECT_EQ(st.value(0).toString(), QStringLiteral("A+++"));
    }));
    EXPECT_TRUE(dlg.records().empty());

    // The server still down at the first action: the reopen fails as well and says so once
    // more. Once the server is back, the next action opens the connection again, whatever
    // it runs on (here the maintenance screens' provider, on the connection itself).
    servidor.para();
    dlg.clear();
    EXPECT_FALSE(plat::runGuarded(consulta));
    ASSERT_EQ(dlg.records().size(), 2u);
    EXPECT_TRUE(dlg.records()[1].text.startsWith(
        kFalha + QStringLiteral("Unable to complete network request to host \"127.0.0.1\".")))
        << dlg.records()[1].text.toStdString();
    EXPECT_FALSE(m->Conexao->Connected());
    servidor.inicia();
    dlg.clear();
    cliente.clear();
    for (const auto* acao : {&edita, &grava, &consulta, &listagem, &eventos})
        EXPECT_TRUE(plat::runGuarded(*acao));
    EXPECT_EQ(cliente, QStringLiteral("CLIENTE"));
    EXPECT_TRUE(dlg.records().empty()) << dlg.records()[0].text.toStdString();
}

// The server gone while the program runs, either silent (a listener on its port that takes
// the connection and never answers, as a switched-off host or a dropped network looks) or
// with nothing on its port. One user action of three readings waits at most once, shows the
// connection message and the failed reopen once each, and the rest of it fails without
// another attempt; the next action tries once again; once the server is back, it works.
TEST(Reconexao, AServerGoneCostsAnActionOneWaitAndAtMostTwoMessages) {
    struct TempoCurto {
        TempoCurto() { plat::setDefaultConnectTimeoutForTests(2); }
        ~TempoCurto() { plat::setDefaultConnectTimeoutForTests(15); }
    } tempo;
    ModuloNoServidor programa;
    testsupport::ScriptedDialogs dlg;
    const std::function<void()> leituras[] = {[&] { programa.consulta(); },
                                             [&] { programa.listagem(); },
                                             [&] { programa.eventos(); }};
    // Every reading of one action; how many worked.
    auto acao = [&] {
        const plat::UserAction acao;
        int funcionaram = 0;
        for (const auto& leitura : leituras) funcionaram += plat::runGuarded(leitura);
        return funcionaram;
    };
    const QString semResposta =
        QString::fromUtf8("O seguinte erro ocorreu...\rErro:O servidor não respondeu em 2 "
                          "segundos: connection rejected by remote interface");
    const QString semServidor =
        kFalha + QStringLiteral("Unable to complete network request to host \"127.0.0.1\".");
    struct Caso {
        const char* nome;
        bool mudo;
    };
    for (const Caso c : {Caso{"mudo", true}, Caso{"nada escuta", false}}) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(acao(), 3);
        programa.servidor.para();
        std::optional<testsupport::ServidorMudo> mudo;
        if (c.mudo) mudo.emplace(60, programa.servidor.porta());
        dlg.clear();
        EXPECT_EQ(acao(), 0);
        ASSERT_EQ(dlg.records().size(), 2u) << dlg.texts().back().toStdString();
        const QString perdida = dlg.records()[0].text;
        EXPECT_TRUE(perdida == kFalha + QStringLiteral("Error reading data from the connection.") ||
                    perdida == kFalha + QStringLiteral("Error writing data to the connection."))
            << perdida.toStdString();
        if (c.mudo) {
            EXPECT_EQ(dlg.records()[1].text, semResposta);
            // The reconnection's database test alone: its open did not wait again.
            EXPECT_EQ(mudo->conexoes(), 1);
        } else {
            EXPECT_TRUE(dlg.records()[1].text.startsWith(semServidor))
                << dlg.records()[1].text.toStdString();
        }

        // The next action tries again, once.
        dlg.clear();
        EXPECT_EQ(acao(), 0);
        ASSERT_EQ(dlg.records().size(), 1u) << dlg.texts().back().toStdString();
        if (c.mudo) {
            EXPECT_EQ(dlg.records()[0].text, semResposta);
            EXPECT_EQ(mudo->conexoes(), 2);
            EXPECT_FALSE(mudo->esgotou());
        } else {
            EXPECT_TRUE(dlg.records()[0].text.startsWith(semServidor))
                << dlg.records()[0].text.toStdString();
        }

        // The server back: the next action works.
        mudo.reset();
        programa.servidor.inicia();
        dlg.clear();
        programa.cliente.clear();
        EXPECT_EQ(acao(), 3);
        EXPECT_TRUE(dlg.records().empty()) << dlg.texts().front().toStdString();
        EXPECT_EQ(programa.cliente, QStringLiteral("CLIENTE"));
        EXPECT_EQ(programa.evento, QStringLiteral("Evento"));
    }
}
