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
