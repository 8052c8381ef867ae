// The trial balances and the expense balances against small fixtures, compared byte for byte
// with files computed by hand: the bimester trial balance of the first and second bimesters,
// the consolidated trial balance with and without the consolidated flag, the expense balance
// of a bimester, the closing's expense balances of 2021 and 2020, and what bad data does.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include "ArquivoTeste.h"
#include "generator/DmGerador.h"
#include "platform/Exceptions.h"
#include "platform/FbScript.h"
#include "support/ErrorText.h"

namespace {

const QString kFixtures = QStringLiteral(NOVRA_FIXTURES_DIR "/balancetes/");

using testegerador::ler;

class Balancetes : public testegerador::ArquivosDaFamilia {
protected:
    Balancetes() : ArquivosDaFamilia(kFixtures) {}

    // The entities, the installation's year and a scenario; a module whose window is a file
    // list and an overall bar.
    void carregar(const QString& ano, const QString& cenario) {
        instalarAno(ano.toInt());
        rodarScript(QStringLiteral("entidades.sql"));
        rodarScript(cenario);
        iniciarModulo(QDate(2024, 5, 20));
    }

    // The run state of a period as the run driver fills it, its folder created.
    void periodo(const QString& bim, const QString& ano, const QString& entidade) {
        periodoDaExecucao(bim, ano, entidade);
        dm->Tipo_Arq = QStringLiteral("Relacional");
        gravarEm(pastaDoBimestre());
    }

    QByteArray escrito(const QString& arquivo) const { return ler(dm->Caminho + arquivo); }

    // The file is well-formed for xmllint.
    void conferirXml(const QString& arquivo) const {
        EXPECT_EQ(testegerador::queixaXmllint(dm->Caminho + arquivo), QString())
            << arquivo.toStdString();
    }

    // The last file line as "file|status|count".
    QString ultimaLinha() const {
        const QStringList todas = linhas();
        return todas.isEmpty() ? QString() : todas.last();
    }
};

// Level by level, with the opening rows as previous balance in the first bimester and every
// row before the bimester in the others; IE 31 counted nowhere, another entity's rows apart.
TEST_F(Balancetes, TrialBalanceOfTheFirstAndSecondBimesters) {
    carregar(QStringLiteral("2024"), QStringLiteral("razao.sql"));
    for (const QString& bim : {QStringLiteral("01"), QStringLiteral("02")}) {
        periodo(bim, QStringLiteral("2024"), QStringLiteral("1"));
        dm->geraBalanceteVerificacao();
        EXPECT_EQ(escrito(QStringLiteral("BalanceteVerificacao.xml")),
                  ler(kFixtures + QStringLiteral("BalanceteVerificacao_%1_2024.xml").arg(bim)))
            << bim.toStdString();
        conferirXml(QStringLiteral("BalanceteVerificacao.xml"));
        EXPECT_EQ(ultimaLinha(),
                  QStringLiteral("BalanceteVerificacao.xml|Arquivo Gerado com Sucesso|6"));
    }
}

// From 2021 a run for all entities writes no trial balance; before 2021 it reads the rows of
// UG 0 and writes the entity fields "0" and "0000"; the closing before 2021 is empty.
TEST_F(Balancetes, TrialBalanceForAllEntitiesAndAtTheClosing) {
    carregar(QStringLiteral("2024"), QStringLiteral("razao.sql"));
    periodo(QStringLiteral("02"), QStringLiteral("2021"), QStringLiteral("0"));
    dm->geraBalanceteVerificacao();
    EXPECT_EQ(lista.topLevelItemCount(), 0);
    EXPECT_FALSE(QFile::exists(dm->Caminho + QStringLiteral("BalanceteVerificacao.xml")));

    periodo(QStringLiteral("02"), QStringLiteral("2020"), QStringLiteral("0"));
    dm->geraBalanceteVerificacao();
    const QByteArray arquivo = escrito(QStringLiteral("BalanceteVerificacao.xml"));
    EXPECT_EQ(arquivo.count("<BalanceteVerificacao>"), 6);
    EXPECT_EQ(arquivo.count("<CodUndGestora>0</CodUndGestora>\r\n<CodigoUA>0000</CodigoUA>"), 6);
    EXPECT_EQ(arquivo.count("<SaldoAtual>0.00</SaldoAtual>"), 6);

    periodo(QStringLiteral("07"), QStringLiteral("2020"), QStringLiteral("1"));
    dm->geraBalanceteVerificacao();
    EXPECT_EQ(
        escrito(QStringLiteral("BalanceteVerificacao.xml")),
        QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<SICAP>\r\n</SICAP>\r\n"));
    EXPECT_EQ(ultimaLinha(), QStringLiteral("BalanceteVerificacao.xml|Arquivo sem Registros|0"));
}

// Without the consolidated flag only the chosen entity's accounts; with it every entity's,
// whatever the entity list; UG 0 and a UG without entity never.
TEST_F(Balancetes, ConsolidatedTrialBalanceWithTheFlagOnAndOff) {
    carregar(QStringLiteral("2021"), QStringLiteral("mensal.sql"));
    struct Caso {
        bool consolidado;
        const char* entidade;
        const char* esperado;
    } casos[] = {{false, "1", "BalanceteVerificacaoConsolidado_entidade1.xml"},
                 {true, "1", "BalanceteVerificacaoConsolidado_todas.xml"}};
    for (const Caso& c : casos) {
        periodo(QStringLiteral("07"), QStringLiteral("2021"), QLatin1String(c.entidade));
        dm->remessa7Consolidado = c.consolidado;
        dm->geraBalanceteVerificacaoConsolidado();
        EXPECT_EQ(escrito(QStringLiteral("BalanceteVerificacaoConsolidado.xml")),
                  ler(kFixtures + QLatin1String(c.esperado)))
            << c.esperado;
        conferirXml(QStringLiteral("BalanceteVerificacaoConsolidado.xml"));
    }
}

// Every kind of alteration, credit and execution sum per group, the exclusions and the
// updated appropriation with the credits in it.
TEST_F(Balancetes, ExpenseBalanceOfTheSecondBimester) {
    carregar(QStringLiteral("2024"), QStringLiteral("despesa.sql"));
    periodo(QStringLiteral("02"), QStringLiteral("2024"), QStringLiteral("1"));
    dm->geraBalanceteDespesa();
    EXPECT_EQ(escrito(QStringLiteral("BalanceteDespesa.xml")),
              ler(kFixtures + QStringLiteral("BalanceteDespesa_02_2024.xml")));
    conferirXml(QStringLiteral("BalanceteDespesa.xml"));
    EXPECT_EQ(ultimaLinha(), QStringLiteral("BalanceteDespesa.xml|Arquivo Gerado com Sucesso|8"));
}

// The records of a file, each as its text between the record's tags, without the elements
// named.
QStringList registros(const QByteArray& arquivo, const QString& elemento,
                      const QStringList& sem = {}) {
    QStringList out;
    const QString texto = QString::fromLatin1(arquivo);
    const QRegularExpression re(QStringLiteral("<%1>\r\n(.*?)</%1>\r\n").arg(elemento),
                                QRegularExpression::DotMatchesEverythingOption);
    for (auto it = re.globalMatch(texto); it.hasNext();) {
        QString r = it.next().captured(1);
        for (const QString& s : sem)
            r.remove(QRegularExpression(QStringLiteral("<%1>[^<]*</%1>\r\n").arg(s)));
        out << r;
    }
    return out;
}

// The closing of 2021 (the fixture moved three years back): the consolidated file holds the
// closing expense balance's records without the schedule; in 2020 the closing expense
// balance is empty while the consolidated file is not. The entity filter follows the flag.
TEST_F(Balancetes, ClosingExpenseBalancesOf2021And2020) {
    carregar(QStringLiteral("2024"), QStringLiteral("despesa.sql"));
    for (const int anos : {3, 4}) {
        const QString ano = QString::number(2024 - anos);
        db.exec(QStringLiteral("UPDATE CADCLI SET MEXER = ?"), {ano});
        const QString volta = QStringLiteral("DATEADD(%1 YEAR TO %2)").arg(anos == 3 ? -3 : -1);
        db.exec(QStringLiteral("UPDATE DESALD SET DTLAN = ") + volta.arg(QStringLiteral("DTLAN")));
        db.exec(QStringLiteral("UPDATE DESPES SET DATAE = ") + volta.arg(QStringLiteral("DATAE")));
        db.exec(QStringLiteral("UPDATE DESSUB SET DATAE = ") + volta.arg(QStringLiteral("DATAE")));
        db.exec(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET DTLAN = ") +
                volta.arg(QStringLiteral("DTLAN")));

        periodo(QStringLiteral("07"), ano, QStringLiteral("1"));
        dm->remessa7Consolidado = false;
        dm->geraBalanceteDespesa();
        dm->geraBalanceteDespesaConsolidado();
        conferirXml(QStringLiteral("BalanceteDespesa.xml"));
        conferirXml(QStringLiteral("BalanceteDespesaConsolidado.xml"));
        const QStringList consolidado =
            registros(escrito(QStringLiteral("BalanceteDespesaConsolidado.xml")),
                      QStringLiteral("BalanceteDespesaConsolidado"));
        // The whole year: appropriation 5, altered in May, is listed and the commitment of May
        // counts.
        ASSERT_EQ(consolidado.size(), 9) << ano.toStdString();
        EXPECT_TRUE(
            consolidado[1].contains(QStringLiteral("<ValorEmpenhado>380.00</ValorEmpenhado>")));
        if (anos == 3) {
            EXPECT_EQ(registros(escrito(QStringLiteral("BalanceteDespesa.xml")),
                                QStringLiteral("BalanceteDespesa"),
                                {QStringLiteral("CronDesenvMensal1"),
                                 QStringLiteral("CronDesenvMensal2")}),
                      consolidado);
            EXPECT_TRUE(consolidado[1].contains(
                QStringLiteral("<CodContaDespesa>33903000000000000</CodContaDespesa>")));
        } else {
            EXPECT_EQ(registros(escrito(QStringLiteral("BalanceteDespesa.xml")),
                                QStringLiteral("BalanceteDespesa")),
                      QStringList());
            // Before 2021 the expense code is cut to 16 digits.
            EXPECT_TRUE(consolidado[1].contains(
                QStringLiteral("<CodContaDespesa>3390300000000000</CodContaDespesa>")));
        }
    }
    // The flag lists every entity's groups, the other entity's included.
    dm->remessa7Consolidado = true;
    dm->geraBalanceteDespesaConsolidado();
    EXPECT_EQ(registros(escrito(QStringLiteral("BalanceteDespesaConsolidado.xml")),
                        QStringLiteral("BalanceteDespesaConsolidado"))
                  .size(),
              10);
}

// A synthetic account whose code does not begin with a digit, and a ledger row whose IE is
// not a number, end the file with the conversion error; nothing is written.
TEST_F(Balancetes, BadChartOrLedgerDataRaisesAndWritesNothing) {
    carregar(QStringLiteral("2024"), QStringLiteral("razao.sql"));
    periodo(QStringLiteral("02"), QStringLiteral("2024"), QStringLiteral("1"));
    db.exec(QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1) VALUES ('X00000000', 'X', 'S', 'D', "
        "'X00000000')"));
    EXPECT_EQ(testsupport::errorOf([&] { dm->geraBalanceteVerificacao(); }),
              QStringLiteral("'X' is not a valid integer value"));
    EXPECT_FALSE(QFile::exists(dm->Caminho + QStringLiteral("BalanceteVerificacao.xml")));

    db.exec(QStringLiteral("DELETE FROM CONPLA_TCE WHERE BALCO = 'X00000000'"));
    db.exec(
        QStringLiteral("INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, IE, DEBIT, CREDI) "
                       "VALUES (99, 1, '2024-03-01', '111000000', 'AB', 1, 0)"));
    EXPECT_THROW(dm->geraBalanceteVerificacao(), plat::SqlError);
    EXPECT_FALSE(QFile::exists(dm->Caminho + QStringLiteral("BalanceteVerificacao.xml")));
}

}  // namespace

// The cancel button pressed while a balance is being written: no file, the line without
// status.
TEST_F(Balancetes, CancelWritesNoBalanceFile) {
    carregar(QStringLiteral("2024"), QStringLiteral("despesa.sql"));
    plat::runScriptFile(db.connection(), kFixtures + QStringLiteral("razao.sql"));
    const std::pair<const char*, void (TdmGerador::*)()> produtores[] = {
        {"BalanceteVerificacao.xml", &TdmGerador::geraBalanceteVerificacao},
        {"BalanceteDespesa.xml", &TdmGerador::geraBalanceteDespesa},
        {"BalanceteDespesaConsolidado.xml", &TdmGerador::geraBalanceteDespesaConsolidado}};
    for (const auto& [arquivo, gera] : produtores) {
        periodo(QStringLiteral("02"), QStringLiteral("2024"), QStringLiteral("1"));
        dm->Cancelar = false;
        QTimer::singleShot(0, [this] { dm->Cancelar = true; });
        (dm.get()->*gera)();
        EXPECT_FALSE(QFile::exists(dm->Caminho + QLatin1String(arquivo))) << arquivo;
        EXPECT_EQ(ultimaLinha(), QLatin1String(arquivo) + QStringLiteral("||")) << arquivo;
    }
}
