// The handler's reconnection of the main connection after a lost connection.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/ComponentesBanco.h"
#include "core/TratadorExcecao.h"
#include "platform/Exceptions.h"
#include "platform/Tag.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDatabase.h"

namespace {
const QString kFalha = QString::fromUtf8("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

// The error of a real failed open of a server that is not there.
plat::SqlError erroDeRede(const plat::FbConnectionParams& base) {
    plat::FbConnection c(base);
    c.params().database = QStringLiteral("localhost:/x");
    try {
        c.open();
    } catch (const plat::SqlError& e) {
        return e;
    }
    ADD_FAILURE() << "the open of localhost:/x did not fail";
    return plat::SqlError(QString());
}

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
        m.conexao->Params().database = QStringLiteral("localhost:/x");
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
