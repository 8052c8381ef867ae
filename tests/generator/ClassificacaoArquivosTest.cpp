// The classification files and the creditors' register written by the generation module
// against a fixture municipality: the initial budget of 2020 for one entity, the third
// bimester of 2021 for one entity and for all, compared byte for byte with the expected
// files; their error-log rows; the accounting events of 2017 with the events database.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <memory>

#include "ArquivoTeste.h"
#include "core/ComponentesBanco.h"
#include "core/DM.h"
#include "generator/DmGerador.h"
#include "platform/Application.h"
#include "platform/FbScript.h"
#include "support/ErrorText.h"
#include "support/SuiteTemporaria.h"
#include "support/TempDatabase.h"

using testsupport::TempDatabase;

namespace {

const QString kFixtures = QStringLiteral(NOVRA_FIXTURES_DIR "/classificacao/");

const QString kCorrecaoVinculo =
    QStringLiteral("Clique no botão Cadatro de Vinculos e efetue o acerto.");
const QString kCorrecaoFornecedor = QStringLiteral(
    "Entre no Módulo Contas, clique no menu Cadastros Auxiliares > 3 - \"Fornecedores\" e "
    "efetue o acerto.");

class ClassificacaoArquivos : public testegerador::ArquivosDaFamilia {
protected:
    ClassificacaoArquivos() : ArquivosDaFamilia(kFixtures) {}

    void carregar(int ano) { carregarModulo(ano); }

    void periodo(const QString& bim, int ano, const QString& entidade, const QString& dtfim) {
        definirPeriodo(bim, QString::number(ano), entidade, {}, dtfim);
    }

    void gerarQuatro() {
        dm->geraRecursoVinculado();
        dm->geraRubricasRecDesp();
        dm->geraAtribContContabeis();
        dm->geraCredor();
    }

    void conferirQuatro(const QString& esperados) {
        for (const char* a : {"RecursoVinculado.xml", "RubricasRecDesp.xml",
                              "AtribContContabeis.xml", "Credor.xml"})
            conferir(esperados, QLatin1String(a));
    }

    static QString vinculo(const char* tipo, const QString& problema) {
        return QStringLiteral("RecursoVinculado.xml|") + QLatin1String(tipo) + u'|' + problema +
               u'|' + kCorrecaoVinculo;
    }
    static QString fornecedor(const QString& problema) {
        return QStringLiteral("Credor.xml|Impeditivo|") + problema + u'|' + kCorrecaoFornecedor;
    }
};

TEST_F(ClassificacaoArquivos, InitialBudgetOf2020ForOneEntity) {
    carregar(2020);
    periodo(QStringLiteral("00"), 2020, QStringLiteral("1"), QStringLiteral("01.01.2020"));
    gerarQuatro();
    conferirQuatro(QStringLiteral("orcamento2020_entidade1/"));
    EXPECT_EQ(linhas(), (QStringList{"RecursoVinculado.xml|Arquivo com Erros Impeditivos|2",
                                     "RubricasRecDesp.xml|Arquivo Gerado com Sucesso|6",
                                     "AtribContContabeis.xml|Arquivo Gerado com Sucesso|5",
                                     "Credor.xml|Arquivo com Erros Impeditivos|2"}));
    // Only the commitments of 1 January count at the initial budget.
    EXPECT_EQ(
        log(),
        (QStringList{
            vinculo("Impeditivo",
                    QStringLiteral("Tipo do Vinculo do NOVRA (0202030) não pode ser vazio!!!")),
            fornecedor(QStringLiteral("CPF do Fornecedor Maria Souza (Cod:1003) Inválido!!!")),
            fornecedor(
                QStringLiteral("RG do Fornecedor Maria Souza (Cod:1003) não pode ser vazio!!!"))}));
}

TEST_F(ClassificacaoArquivos, ThirdBimesterOf2021ForOneEntity) {
    carregar(2021);
    periodo(QStringLiteral("03"), 2021, QStringLiteral("1"), QStringLiteral("30.06.2021"));
    gerarQuatro();
    conferirQuatro(QStringLiteral("bimestre2021_entidade1/"));
}

// Every entity: the error-log rows of a supplier table, in the order the checks run.
TEST_F(ClassificacaoArquivos, ThirdBimesterOf2021ForAllEntities) {
    carregar(2021);
    periodo(QStringLiteral("03"), 2021, QStringLiteral("0"), QStringLiteral("30.06.2021"));
    gerarQuatro();
    conferirQuatro(QStringLiteral("bimestre2021_todas/"));
    const auto vazio = [](const char* prefixo, const char* quem) {
        return fornecedor(QString::fromUtf8(prefixo) + QString::fromUtf8(quem) +
                          QStringLiteral(" não pode ser vazio!!!"));
    };
    EXPECT_EQ(
        log(),
        (QStringList{
            vinculo("Impeditivo",
                    QStringLiteral("Tipo do Vinculo do NOVRA (0202030) não pode ser vazio!!!")),
            vinculo("Indicativo",
                    QStringLiteral("Finalidade do Vinculo do NOVRA (0202070) vazio!!!")),
            // 1002 has the CNPJ of 1001: neither written nor checked.
            fornecedor(QStringLiteral("CPF do Fornecedor Maria Souza (Cod:1003) Inválido!!!")),
            vazio("RG do Fornecedor ", "Maria Souza (Cod:1003)"),
            vazio("Inscrição Estadual do Fornecedor ", "Cooperativa Beta (Cod:1004)"),
            vazio("CEP do Fornecedor ", "Oficina Delta (Cod:1006)"),
            vazio("CPF/CNPJ do Fornecedor ", "Fornecedor Sem Número (Cod:1007)"),
            vazio("UF do Fornecedor ", "Papelaria Gama (Cod:1005)"),
            vazio("CEP do Fornecedor ", "Papelaria Gama (Cod:1005)"),
            vazio("FONE do Fornecedor ", "Papelaria Gama (Cod:1005)"),
            // Not written (the key "0" is 1007's), but reported all the same.
            vazio("CPF/CNPJ do Fornecedor ", "Pessoa Sem Documento (Cod:1008)")}));
}

// A number that holds text but no digits is an empty number for every supplier type: each
// such supplier is reported as without a number, and only the first is written (key "0").
TEST_F(ClassificacaoArquivos, SuppliersWhoseNumberHasNoDigits) {
    carregar(2021);
    db.exec(QStringLiteral("DELETE FROM DESPES"));
    const struct {
        int codif;
        const char* tipo;
        const char* numero;
        const char* nome;
    } fornecedores[] = {{2001, "01", "ISENTO", "Empresa Isenta"},
                        {2002, "02", "N/A", "Pessoa Isenta"},
                        {2003, "03", " ISENTO ", "Associação Isenta"}};
    for (const auto& f : fornecedores) {
        db.exec(
            QStringLiteral(
                "INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, ENDER, CEPCI, UF, "
                "CEP, TELEF) VALUES (?, ?, ?, ?, '123', 'Rua A, 1', 'Vale Sereno', 'SP', "
                "'01310100', '1133334444')"),
            {f.codif, QLatin1String(f.tipo), QLatin1String(f.numero), QString::fromUtf8(f.nome)});
        db.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF) "
                               "VALUES (?, ?, '2021-03-01', 10, 1, ?)"),
                {f.codif, f.codif, f.codif});
    }
    periodo(QStringLiteral("03"), 2021, QStringLiteral("1"), QStringLiteral("30.06.2021"));
    dm->geraCredor();
    EXPECT_EQ(valores(QStringLiteral("Credor.xml"), QStringLiteral("CodCredor")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(valores(QStringLiteral("Credor.xml"), QStringLiteral("Nome")),
              QStringList{QStringLiteral("Empresa Isenta")});
    QStringList esperado;
    for (const auto& f : fornecedores)
        esperado << fornecedor(QStringLiteral("CPF/CNPJ do Fornecedor ") +
                               QString::fromUtf8(f.nome) +
                               QStringLiteral(" (Cod:%1) não pode ser vazio!!!").arg(f.codif));
    EXPECT_EQ(log(), esperado);
    EXPECT_EQ(linhas(), QStringList{"Credor.xml|Arquivo com Erros Impeditivos|1"});
}

// The events list of the year's "SP" events, read once: a second file of the module's life
// uses the list as first read.
TEST_F(ClassificacaoArquivos, AccountingEventsOf2017) {
    testsupport::SuiteTemporaria suite;
    suite.iniPadrao({}, 2017);
    TempDatabase& eventos = suite.bancoEventos();
    plat::runScriptFile(eventos.connection(), kFixtures + QStringLiteral("eventos.sql"));
    const std::unique_ptr<TDM> modulo(new TDM(QCoreApplication::instance()));
    carregar(2017);
    periodo(QStringLiteral("03"), 2017, QStringLiteral("0"), QStringLiteral("30.06.2017"));
    dm->geraRelEventosContabeis();
    conferir(QStringLiteral("eventos2017/"), QStringLiteral("RelEventosContabeis.xml"));

    eventos.exec(
        QStringLiteral("INSERT INTO EVENTO (EVENTO, ANO, UF, NOME, SEQ_EVENTO) VALUES "
                       "('0', 2017, 'SP', 'SALDO INICIAL', 9)"));
    dm->geraRelEventosContabeis();
    conferir(QStringLiteral("eventos2017/"), QStringLiteral("RelEventosContabeis.xml"));
    EXPECT_EQ(linhas(), (QStringList{"RelEventosContabeis.xml|Arquivo Gerado com Sucesso|5",
                                     "RelEventosContabeis.xml|Arquivo Gerado com Sucesso|5"}));
    EXPECT_TRUE(log().isEmpty());
}

// Without the events database the module's message is shown, the program is asked to end and
// the error ends the run; the files already written stay.
TEST_F(ClassificacaoArquivos, MissingEventsDatabase) {
    testsupport::SuiteTemporaria suite;
    suite.iniPadrao({}, 2017);
    const std::unique_ptr<TDM> modulo(new TDM(QCoreApplication::instance()));
    carregar(2017);
    periodo(QStringLiteral("03"), 2017, QStringLiteral("1"), QStringLiteral("30.06.2017"));
    dm->geraAtribContContabeis();
    EXPECT_ANY_THROW(dm->geraRelEventosContabeis());
    ASSERT_EQ(dialogos.records().size(), 1u);
    // The client's reason on the line after the message.
    EXPECT_EQ(dialogos.records()[0].text,
              QStringLiteral("Base de Dados com os Eventos Contábeis não encontrada "
                             "TCE_PCASP.FDB!!! O Sistema será finalizado.\rI/O error during "
                             "\"open\" operation for file \"") +
                  suite.pastaTabdef() +
                  QStringLiteral("TCE_PCASP.FDB\"\nError while trying to open file\n") +
                  testsupport::systemText(ENOENT));
    EXPECT_TRUE(plat::terminateRequested());
    EXPECT_TRUE(QFile::exists(dm->Caminho + QStringLiteral("AtribContContabeis.xml")));
    EXPECT_FALSE(QFile::exists(dm->Caminho + QStringLiteral("RelEventosContabeis.xml")));
}

}  // namespace
