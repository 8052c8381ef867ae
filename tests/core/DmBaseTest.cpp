/*
 * Tests TdmBase, the base of the screens' modules. Its statements and log are bound to the main
 * connection once the database module exists, and its error text accumulates and clears.
 * FormataComMascara follows the program's separators, and _Salvar applies a registered record set
 * entirely or raises. Tests that need the connection create a TDM on the application and delete it
 * at the end.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/ComponentesBanco.h"
#include "core/DM.h"
#include "core/DmBase.h"
#include "core/DmNewLog.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/Provider.h"
#include "platform/RecordSet.h"
#include "platform/Resolver.h"
#include "support/SuiteTemporaria.h"

using testsupport::SuiteTemporaria;

namespace {
// A derived module with a statement of its own, as the screens' modules have.
class ModuloDerivado : public TdmBase {
public:
    // criaConsulta in the constructor binds the new statement like the inherited ones, as the loop
    // below checks.
    ModuloDerivado() {
        QrProprio =
            criaConsulta(QStringLiteral("QrProprio"), QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    }
    TConsultaSql* QrProprio;
};
}  // namespace

TEST(DmBase, BindsEveryStatementToTheMainConnection) {
    {
        TdmBase sem;  // before the database module exists: no connection
        EXPECT_EQ(sem.Conexao(), nullptr);
        EXPECT_EQ(sem.sqlAux->SQLConnection(), nullptr);
        // The log object exists even without a connection.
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
        // The assignment also binds outro, a statement parented to m but not made with
        // criaConsulta.
        m.setConexao(dm->Conexao);
        EXPECT_EQ(outro->SQLConnection(), dm->Conexao);
        EXPECT_EQ(m.Zorp_Empresa(), QString());
    }
    delete dm;
}

TEST(DmBase, ErrorTextsAndNumberMask) {
    TdmBase m;
    // Blank text adds nothing.
    m.Tratar_Erro_Base(QStringLiteral("  "));
    EXPECT_EQ(m.MsgErro, QString());
    m.Tratar_Erro_Base(QStringLiteral("falhou"));
    // The repeated text is kept once, "Operation aborted" appears as "Operação Cancelada", and the
    // parts are joined by two carriage returns.
    m.Tratar_Erro_Base(QStringLiteral("falhou"));
    m.Tratar_Erro_Base(QStringLiteral("Operation aborted"));
    EXPECT_EQ(m.MsgErro, QString::fromUtf8("falhou\r\rOperação Cancelada"));
    // Condicao decides what Incluindo and Alterando report.
    m.Condicao = tIncluindo;
    EXPECT_TRUE(m.Incluindo());
    EXPECT_FALSE(m.Alterando());
    m.LimparMsgs();
    EXPECT_EQ(m.MsgErro, QString());

    // Decimal ',' and thousands '.' for this scope: 1234567.891 under "0.00" rounds to
    // 1.234.567,89, and a null value gives 0,00.
    plat::ScopedSeparators br(QLatin1Char(','), QLatin1Char('.'));
    const QString m00 = QStringLiteral("0.00");
    EXPECT_EQ(TdmBase::FormataComMascara(m00, QVariant()), QStringLiteral("0,00"));
    EXPECT_EQ(TdmBase::FormataComMascara(m00, 1234567.891), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(TdmBase::FormataComMascara(m00, -1234.5), QStringLiteral("-1.234,50"));
    // 999.6 under "0" rounds to 1000, which is then grouped as 1.000.
    EXPECT_EQ(TdmBase::FormataComMascara(QStringLiteral("0"), 999.6), QStringLiteral("1.000"));
    // A later scope swaps the separators: 1234.5 becomes 1,234.50.
    plat::ScopedSeparators us(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(TdmBase::FormataComMascara(m00, 1234.5), QStringLiteral("1,234.50"));
}

TEST(DmBase, SaveCommitsEverythingOrRaises) {
    SuiteTemporaria suite;
    suite.iniPadrao();
    testsupport::TempDatabase& db = suite.bancoDoAno();
    db.exec(QStringLiteral("INSERT INTO CONFIG_ZORP VALUES ('CONTAS', 'A', '1')"));
    TDM* dm = new TDM(QCoreApplication::instance());
    {
        TdmBase m;
        plat::RecordSet cds(QStringLiteral("CdsConfig"));
        plat::Resolver resolver(dm->Conexao->fb());
        // Registering the set lets _Salvar find it by name; "cdsconfig" and "CdsConfig" both reach
        // it, so the lookup ignores case.
        m.registraCds(cds, resolver);
        dm->Conexao->Open();
        auto abre = [&] {
            plat::Provider(dm->Conexao->fb())
                .open(cds, QStringLiteral("SELECT * FROM CONFIG_ZORP"));
        };
        abre();
        cds.append();
        cds.setValue(0, QStringLiteral("CONTAS"));
        cds.setValue(1, QStringLiteral("B"));
        cds.post();
        // Returns a packet of the applied change and closes the set; the new row is stored, taking
        // the table from 1 row to 2.
        const QByteArray pacote = m._Salvar({QStringLiteral("cdsconfig")});
        EXPECT_FALSE(cds.active());
        EXPECT_TRUE(pacote.contains("PARAMETRO=\"B\"")) << pacote.toStdString();
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG_ZORP")).toLongLong(), 2);

        // One good row and one duplicate: nothing stored, the error raised.
        abre();
        // "C" is new, while "A" repeats the key inserted at the start; the whole save fails, so
        // the count stays at 2.
        for (const char* p : {"C", "A"}) {
            cds.append();
            cds.setValue(0, QStringLiteral("CONTAS"));
            cds.setValue(1, QString::fromLatin1(p));
            cds.post();
        }
        try {
            m._Salvar({QStringLiteral("CdsConfig")});
            ADD_FAILURE() << "no error";
        } catch (const plat::EDatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("PK_CONFIG_ZORP")))
                << e.message().toStdString();
        }
        // The set is closed even after a failed save.
        EXPECT_FALSE(cds.active());
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG_ZORP")).toLongLong(), 2);
        // A name with no registered set raises EDatabaseError.
        EXPECT_THROW(m._Salvar({QStringLiteral("NaoHa")}), plat::EDatabaseError);
    }
    delete dm;
}
