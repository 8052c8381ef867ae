// The planning files of the initial budget written by the generation module against a fixture
// municipality, compared byte for byte with files computed by hand for 2020 and 2021; their
// error-log rows; several entities; the fiscal-targets packet missing or damaged.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

#include "ArquivoTeste.h"
#include "generator/DmGerador.h"
#include "platform/Exceptions.h"
#include "platform/FbScript.h"
#include "support/ScriptedDialogs.h"
#include "support/SuiteTemporaria.h"
#include "support/TempDatabase.h"

namespace {

const QString kFixtures = QStringLiteral(NOVRA_FIXTURES_DIR "/planejamento/");

using testegerador::ler;

const QStringList kCinco{QStringLiteral("LeisOrcamentarias.xml"), QStringLiteral("Ppa.xml"),
                         QStringLiteral("LoaReceita.xml"), QStringLiteral("LoaDespesa.xml"),
                         QStringLiteral("LdoMetasFiscaisAnexoI.xml")};

const QString kLeiPpa = QStringLiteral("Verificar no módulo PPA/LDO >> PPA >> Lei do PPA");
const QString kLeiLdo = QStringLiteral("Verificar no módulo PPA/LDO >> LDO >> Lei LDO");

class PlanejamentoArquivos : public testegerador::ArquivosDaFamilia {
protected:
    PlanejamentoArquivos() : ArquivosDaFamilia(kFixtures) {}

    void carregar(int ano) {
        carregarModulo(ano);
        suite.iniPadrao({}, ano);
        suite.pastaDoAno(ano);
        pastaD = suite.pastaDados() + QStringLiteral("ARQ") + QString::number(ano) + u'/';
        dm->Tipo_Arq = QStringLiteral("Orçamento");
        dm->Bim = QStringLiteral("00");
        dm->dtini = dm->dtfim = QStringLiteral("01.01.") + dm->Ano;
        gravarEm(QStringLiteral("ORC_INICIAL/"));
    }

    // The targets packet in the folder of code "D", under a name of another case.
    void pacoteMetas() {
        QFile::copy(kFixtures + QStringLiteral("LDOMETAS.XML"),
                    pastaD + QStringLiteral("LdoMetas.xml"));
    }
    void pacoteMetas(const QByteArray& bytes) {
        QFile f(pastaD + QStringLiteral("LDOMETAS.XML"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    void gerarCinco() {
        dm->geraLeisOrcamentarias();
        dm->geraPpa();
        dm->geraLoaReceita();
        dm->geraLoaDespesa();
        dm->geraLdoMetasFiscaisAnexoI();
    }

    static QString erro(const char* arquivo, const QString& problema, const QString& correcao) {
        return QLatin1String(arquivo) + QStringLiteral("|Impeditivo|") + problema + u'|' + correcao;
    }
    static QString anoSemMeta(int n) {
        return erro("Ppa.xml",
                    QStringLiteral("Programa: 0001 ProjetoAtiv: 2001 - Se o Campo \"Meta\" para "
                                   "o Ano %1 for Igual a Zero ou Vazio, Não poderá haver Valor no "
                                   "Campo \"Valor\" para o ano %1!, Inválido!!!")
                        .arg(n),
                    QStringLiteral("Entre no Módulo PPA/LDO, em \"Programas PPA\" acesse "
                                   "\"Programas\"> Preencha os Campo Necessários!"));
    }
    static QString semProjativ() {
        return erro("Ppa.xml", QStringLiteral("Campo Projativ não pode ser vazio."),
                    QStringLiteral("Verificar no módulo PPA/LDO >> PPA >> Programas!"));
    }
    static QString semPublicacaoPpa() {
        return erro("LeisOrcamentarias.xml",
                    QStringLiteral("Data da Publicação da Lei do PPA não pode ser vazio!!!"),
                    kLeiPpa);
    }
    static QString semUnidade() {
        return erro("LoaReceita.xml",
                    QStringLiteral("Campo Poder/Órgão/Unidade não pode ser vazio! Cód.Receita: "
                                   "1721.01.02.00.00.00.00.00"),
                    QStringLiteral("Verificar no Módulo Orçamento >> Receita >> Orçamento"));
    }

    testsupport::SuiteTemporaria suite;
    QString pastaD;
};

// Twelfths truncated with the remainder last (1000.00: 166.66 five times and 166.70; 200.00:
// 16.66 eleven times and 16.74); alterations added once per alteration, not per action; the
// expense code of 16 digits; the targets of keys 1, 2 and 5.
TEST_F(PlanejamentoArquivos, InitialBudgetOf2020ForOneEntity) {
    carregar(2020);
    pacoteMetas();
    dm->Entidade = QStringLiteral("1");
    gerarCinco();
    for (const QString& a : kCinco) conferir(QStringLiteral("ORC_INICIAL_2020/"), a);
    EXPECT_EQ(linhas(), (QStringList{"LeisOrcamentarias.xml|Arquivo com Erros Impeditivos|1",
                                     "Ppa.xml|Arquivo com Erros Impeditivos|3",
                                     "LoaReceita.xml|Arquivo com Erros Impeditivos|3",
                                     "LoaDespesa.xml|Arquivo Gerado com Sucesso|2",
                                     "LdoMetasFiscaisAnexoI.xml|Arquivo Gerado com Sucesso|1"}));
    EXPECT_EQ(log(), (QStringList{semPublicacaoPpa(), anoSemMeta(2), semProjativ(), semUnidade()}));
    EXPECT_EQ(barra.value(), 5);
}

// A year later the alteration of March 2020 and the action added on 1 January count; the
// expense code has 17 digits.
TEST_F(PlanejamentoArquivos, InitialBudgetOf2021ForOneEntity) {
    carregar(2021);
    pacoteMetas();
    dm->Entidade = QStringLiteral("1");
    gerarCinco();
    for (const QString& a : kCinco) conferir(QStringLiteral("ORC_INICIAL_2021/"), a);
    EXPECT_EQ(log(), (QStringList{semPublicacaoPpa(), semProjativ(), semUnidade()}));
}

// Every entity before 2021: the laws' record and checks repeat per entity; the targets file
// keeps one record, the first entity's; without the packet the targets are zeros, without the
// guidelines law's number its row is recorded.
TEST_F(PlanejamentoArquivos, AllEntitiesWithoutTargetsOrGuidelinesNumber) {
    carregar(2020);
    db.exec(QStringLiteral("UPDATE PPA_CADASTRO SET LEI = NULL WHERE MODULO = 'LDO'"));
    dm->Entidade = QStringLiteral("0");
    dm->geraLeisOrcamentarias();
    dm->geraLdoMetasFiscaisAnexoI();
    EXPECT_EQ(valores(QStringLiteral("LeisOrcamentarias.xml"), QStringLiteral("CodigoUA")),
              (QStringList{"1000", "1200"}));
    EXPECT_EQ(valores(QStringLiteral("LeisOrcamentarias.xml"), QStringLiteral("NumLOA")),
              (QStringList{"1.609/2019", "1.609/2019"}));
    const QString semNumero = erro(
        "LeisOrcamentarias.xml",
        QStringLiteral("Número da Lei de Diretrizes Orçamentárias não pode ser vazio!!!"), kLeiLdo);
    EXPECT_EQ(log(),
              (QStringList{semPublicacaoPpa(), semNumero, semPublicacaoPpa(), semNumero,
                           erro("LdoMetasFiscaisAnexoI.xml",
                                QStringLiteral("Número da Lei de Diretrizes Orçamentárias não "
                                               "pode ser vazio!!!"),
                                kLeiLdo)}));
    const QString metas = QStringLiteral("LdoMetasFiscaisAnexoI.xml");
    EXPECT_EQ(valores(metas, QStringLiteral("CodigoUA")), QStringList{"1000"});
    EXPECT_EQ(valores(metas, QStringLiteral("NumLDO")), QStringList{""});
    for (const char* campo :
         {"MetasReceitasAnuais", "ResultadoPrimario", "DividaConsolidadaLiquida"})
        EXPECT_EQ(valores(metas, QLatin1String(campo)), QStringList{"0.00"}) << campo;
    EXPECT_EQ(linhas().last(), QStringLiteral("LdoMetasFiscaisAnexoI.xml|Arquivo com Erros "
                                              "Impeditivos|1"));
}

// Percentages cut to four characters; LoaReceita's level in two digits whatever the register
// wrote ("5" and "05").
TEST_F(PlanejamentoArquivos, PercentagesAndLevels) {
    carregar(2020);
    dm->Entidade = QStringLiteral("1");
    for (const auto& [perce, texto] : {std::pair{"5", "5.00"}, {"100", "100."}, {"7.5", "7.50"}}) {
        db.exec(QStringLiteral("UPDATE PARAMORC SET PERCE = ") + QLatin1String(perce));
        dm->geraLeisOrcamentarias();
        EXPECT_EQ(valores(QStringLiteral("LeisOrcamentarias.xml"),
                          QStringLiteral("PercCreditoAdicional")),
                  QStringList{QLatin1String(texto)});
    }
    db.exec(QStringLiteral("UPDATE RECTAB SET NIVEL = '' WHERE NIVEL = '5'"));
    dm->geraLoaReceita();
    EXPECT_EQ(valores(QStringLiteral("LoaReceita.xml"), QStringLiteral("NumNivelConta")),
              (QStringList{"07", "00", "05"}));
}

// A packet that cannot be read ends the file with the load error naming it; nothing is
// written.
TEST_F(PlanejamentoArquivos, DamagedTargetsPacket) {
    carregar(2020);
    dm->Entidade = QStringLiteral("1");
    const QByteArray bom = ler(kFixtures + QStringLiteral("LDOMETAS.XML"));
    const QByteArray casos[] = {
        QByteArray("\x96\x19\xE0\xBD\x01\x00\x00\x00", 8),
        bom.left(bom.size() / 2),
        QByteArray(bom).replace("VCRRA", "VALOR"),
        QByteArray(bom).replace("\"COD\"", "\"CODIGO\"").replace(" COD=", " CODIGO="),
    };
    for (const QByteArray& pacote : casos) {
        pacoteMetas(pacote);
        QString mensagem;
        try {
            dm->geraLdoMetasFiscaisAnexoI();
        } catch (const plat::Exception& e) {
            mensagem = e.message();
        }
        EXPECT_TRUE(mensagem.contains(QStringLiteral("LDOMETAS.XML"))) << mensagem.toStdString();
        EXPECT_FALSE(QFile::exists(dm->Caminho + QStringLiteral("LdoMetasFiscaisAnexoI.xml")));
    }
}

// A second plan law fails the law look-up: the error goes to the run and no file is written.
TEST_F(PlanejamentoArquivos, SecondPlanLawEndsTheRun) {
    carregar(2020);
    dm->Entidade = QStringLiteral("1");
    db.exec(QStringLiteral(
        "INSERT INTO PPA_CADASTRO (CODLEI, MODULO, LEI) VALUES (9, 'PPA', '1.999/2019')"));
    EXPECT_ANY_THROW(dm->geraLeisOrcamentarias());
    EXPECT_FALSE(QFile::exists(dm->Caminho + QStringLiteral("LeisOrcamentarias.xml")));
}

// From 2021 with every entity chosen no planning file is written; each advances the bar.
TEST_F(PlanejamentoArquivos, NoneFor2021AndAllEntities) {
    carregar(2021);
    dm->Entidade = QStringLiteral("0");
    barra.setRange(0, 10);
    barra.setValue(0);
    gerarCinco();
    EXPECT_EQ(lista.topLevelItemCount(), 0);
    EXPECT_EQ(barra.value(), 5);
    EXPECT_TRUE(QDir(dm->Caminho).entryList(QDir::Files).isEmpty());
}

}  // namespace
