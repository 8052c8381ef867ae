// The permanent-asset files written by the generation module against a fixture asset
// register, compared byte for byte with files computed by hand: the register of the initial
// budget of 2020 and 2021, the movements and linked assets of the second bimester of 2020 and
// the closing of 2020; commitments of the year numbered by day; every entity from 2021.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ArquivoTeste.h"
#include "generator/DmGerador.h"
#include "platform/FbScript.h"
#include "support/GeracaoHeadless.h"
#include "support/SuiteTemporaria.h"
#include "support/TempDatabase.h"

namespace {

const QString kFixtures = QStringLiteral(NOVRA_FIXTURES_DIR "/ativo/");

using testegerador::ler;

class AtivoPermanente : public testegerador::ArquivosDaFamilia {
protected:
    AtivoPermanente() : ArquivosDaFamilia(kFixtures) {}

    void carregar(int ano) { carregarModulo(ano); }

    void periodo(const QString& bim, const QString& entidade, const QString& dtini,
                 const QString& dtfim) {
        definirPeriodo(bim, dm->Ano, entidade, dtini, dtfim);
        arquivosDoBimestre(bim + dm->Ano + u'/');
    }
};

const QString kRegistro = QStringLiteral("AtivoPermanente.xml");
const QString kAlteracoes = QStringLiteral("AlteracoesAtivoPermanente.xml");
const QString kVinculados = QStringLiteral("BemVinculado.xml");

// Every movement of kinds A, B and R of every entity, though one entity is chosen; the asset
// number above 2^31 written whole; the first link's commitment of the year, an earlier one and
// none.
TEST_F(AtivoPermanente, RegisterOfTheInitialBudgets) {
    carregar(2020);
    for (int ano : {2020, 2021}) {
        db.exec(QStringLiteral("UPDATE CADCLI SET MEXER = ?"), {QString::number(ano)});
        dm->Ano = QString::number(ano);
        periodo(QStringLiteral("00"), QStringLiteral("1"), QStringLiteral("01.01.%1").arg(ano),
                QStringLiteral("01.01.%1").arg(ano));
        dm->geraAtivoPermanente();
        conferir(QStringLiteral("ORC_INICIAL_%1/").arg(ano), kRegistro);
        EXPECT_EQ(linhas().last(), kRegistro + QStringLiteral("|Arquivo Gerado com Sucesso|6"));
    }
}

// The movements of March and April, and the closing without records.
TEST_F(AtivoPermanente, MovementsAndLinkedAssetsOf2020) {
    carregar(2020);
    periodo(QStringLiteral("02"), QStringLiteral("1"), QStringLiteral("01.03.2020"),
            QStringLiteral("30.04.2020"));
    dm->geraAlteracoesAtivoPermanente();
    dm->geraBemVinculado();
    conferir(QStringLiteral("BIM022020/"), kAlteracoes);
    conferir(QStringLiteral("BIM022020/"), kVinculados);

    // The closing reads nothing: even a period without dates writes its empty files.
    periodo(QStringLiteral("07"), QStringLiteral("1"), QString(), QString());
    dm->geraAlteracoesAtivoPermanente();
    dm->geraBemVinculado();
    const QByteArray vazio(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<SICAP>\r\n</SICAP>\r\n");
    EXPECT_EQ(ler(dm->Caminho + kAlteracoes), vazio);
    EXPECT_EQ(ler(dm->Caminho + kVinculados), vazio);
    EXPECT_EQ(linhas(), (QStringList{kAlteracoes + QStringLiteral("|Arquivo Gerado com Sucesso|3"),
                                     kVinculados + QStringLiteral("|Arquivo Gerado com Sucesso|3"),
                                     kAlteracoes + QStringLiteral("|Arquivo sem Registros|0"),
                                     kVinculados + QStringLiteral("|Arquivo sem Registros|0")}));
}

// Commitments numbered by day: the register, like the other two files, takes the sequence of
// the number (20200045 gives 45), where the raw number made 14 digits cut to 13.
TEST_F(AtivoPermanente, CommitmentNumberedByDay) {
    carregar(2020);
    db.exec(QStringLiteral("UPDATE CADCLI SET FORMATO_EMP = 'D'"));
    periodo(QStringLiteral("00"), QStringLiteral("1"), QStringLiteral("01.01.2020"),
            QStringLiteral("01.01.2020"));
    dm->geraAtivoPermanente();
    EXPECT_EQ(valores(kRegistro, QStringLiteral("NumEmpenho")),
              (QStringList{"2020030000045", "2020030000045", "0000000000000", "0000000000000",
                           "0000000000000", "2020020000045"}));
    periodo(QStringLiteral("02"), QStringLiteral("1"), QStringLiteral("01.03.2020"),
            QStringLiteral("30.04.2020"));
    dm->geraAlteracoesAtivoPermanente();
    dm->geraBemVinculado();
    EXPECT_EQ(valores(kAlteracoes, QStringLiteral("NumEmpenho")),
              (QStringList{"2020030000045", "9999010000001", "2020020000045"}));
    EXPECT_EQ(valores(kVinculados, QStringLiteral("NumEmpenho")),
              (QStringList{"2020030000045", "0000000000000", "2020020000045"}));
}

// From 2021 a run for every entity writes no asset file; each advances the overall bar.
TEST_F(AtivoPermanente, NoneFor2021AndAllEntities) {
    carregar(2021);
    barra.setRange(0, 10);
    barra.setValue(0);
    periodo(QStringLiteral("00"), QStringLiteral("0"), QStringLiteral("01.01.2021"),
            QStringLiteral("01.01.2021"));
    dm->geraAtivoPermanente();
    periodo(QStringLiteral("02"), QStringLiteral("0"), QStringLiteral("01.03.2021"),
            QStringLiteral("30.04.2021"));
    dm->geraAlteracoesAtivoPermanente();
    dm->geraBemVinculado();
    EXPECT_EQ(lista.topLevelItemCount(), 0);
    EXPECT_EQ(barra.value(), 3);
}

// A whole run of the initial budget of 2021 for every entity, through the window: no planning
// or asset line, and the overall bar reaches its total.
TEST(GeracaoOrcamento, AllEntitiesOf2021ListNoPlanningOrAssetFile) {
    testsupport::SuiteTemporaria suite;
    suite.iniPadrao({}, 2021);
    suite.pastaDoAno(2021);
    testsupport::TempDatabase db;
    plat::runScriptFile(db.connection(), kFixtures + QStringLiteral("cadastros.sql"));
    db.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, EMPRESA) VALUES ('2021', 1)"));
    testsupport::RespostasGeracao respostas;
    QTemporaryDir saida;
    testsupport::OpcoesGeracao o;
    o.periodo = QStringLiteral("00");
    o.entidade = 0;
    o.pastaSaida = saida.path();
    o.hoje = QDate(2021, 7, 15);
    const testsupport::ResultadoGeracao r = testsupport::executarGeracao(db.connection(), o);
    ASSERT_FALSE(r.linhas.empty());
    for (const testsupport::LinhaArquivo& l : r.linhas)
        for (const char* arquivo :
             {"LeisOrcamentarias.xml", "Ppa.xml", "LoaReceita.xml", "LoaDespesa.xml",
              "LdoMetasFiscaisAnexoI.xml", "AtivoPermanente.xml"})
            EXPECT_NE(l.arquivo, QLatin1String(arquivo));
    EXPECT_GT(r.totalGeral, 0);
    EXPECT_EQ(r.posicaoGeral, r.totalGeral);
}

}  // namespace
