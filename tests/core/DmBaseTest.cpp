#include "core/DmBase.h"

#include "SuiteTemporaria.h"
#include "core/ComponentesBanco.h"
#include "core/DM.h"
#include "core/DmNewLog.h"
#include "platform/FormatSettings.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {
// A derived module with a statement of its own, as the screens' modules have.
class ModuloDerivado : public TdmBase {
public:
    ModuloDerivado() {
        QrProprio = criaConsulta(QStringLiteral("QrProprio"), QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    }
    TConsultaSql* QrProprio;
};
}  // namespace

TEST(DmBase, BindsEveryStatementToTheMainConnection) {
    {
        TdmBase sem;  // before the database module exists: no connection
        EXPECT_EQ(sem.Conexao(), nullptr);
        EXPECT_EQ(sem.sqlAux->SQLConnection(), nullptr);
        ASSERT_NE(sem._Log, nullptr);
    }
    SuiteTemporaria suite;
    suite.iniPadrao();
    suite.bancoDoAno();
    TDM* dm = new TDM(QCoreApplication::instance());
    {
        ModuloDerivado m;
        for (TConsultaSql* q : {m.sqlAux, m.sqlValida, m.sqlBusca, m.sqlAtualiza, m.QrProprio})
            EXPECT_EQ(q->SQLConnection(), dm->Conexao) << q->objectName().toStdString();
        EXPECT_EQ(m._Log->conexaoProjeto(), dm->Conexao);
        m.QrProprio->Open();  // opens the main connection through its preparation
        EXPECT_TRUE(dm->Conexao->Connected());
        EXPECT_TRUE(m.QrProprio->statement().next());
        m.QrProprio->Close();
        // A statement created some other way is bound by the next assignment.
        auto* outro = new TConsultaSql(QStringLiteral("QrOutro"), &m);
        m.setConexao(dm->Conexao);
        EXPECT_EQ(outro->SQLConnection(), dm->Conexao);
        EXPECT_EQ(m.Zorp_Empresa(), QString());
    }
    delete dm;
}

TEST(DmBase, ErrorTextsAndNumberMask) {
    TdmBase m;
    m.Tratar_Erro_Base(QStringLiteral("  "));
    EXPECT_EQ(m.MsgErro, QString());
    m.Tratar_Erro_Base(QStringLiteral("falhou"));
    m.Tratar_Erro_Base(QStringLiteral("falhou"));
    m.Tratar_Erro_Base(QStringLiteral("Operation aborted"));
    EXPECT_EQ(m.MsgErro, QString::fromUtf8("falhou\r\rOperação Cancelada"));
    m.Condicao = tIncluindo;
    EXPECT_TRUE(m.Incluindo());
    EXPECT_FALSE(m.Alterando());
    m.LimparMsgs();
    EXPECT_EQ(m.MsgErro, QString());

    plat::ScopedSeparators br(QLatin1Char(','), QLatin1Char('.'));
    const QString m00 = QStringLiteral("0.00");
    EXPECT_EQ(TdmBase::FormataComMascara(m00, QVariant()), QStringLiteral("0,00"));
    EXPECT_EQ(TdmBase::FormataComMascara(m00, 1234567.891), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(TdmBase::FormataComMascara(m00, -1234.5), QStringLiteral("-1.234,50"));
    EXPECT_EQ(TdmBase::FormataComMascara(QStringLiteral("0"), 999.6), QStringLiteral("1.000"));
    plat::ScopedSeparators us(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(TdmBase::FormataComMascara(m00, 1234.5), QStringLiteral("1,234.50"));
}
