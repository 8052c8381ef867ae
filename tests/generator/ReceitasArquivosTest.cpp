// The revenue files written by the generation module against a fixture municipality of 2021
// (classification down to level 7, an own code under a synthetic one, a code without level,
// a deduction code, two entities, alterations), compared byte for byte with expected files
// worked out by hand; the code levels and the analytic test of the revenue-code list.
#include <gtest/gtest.h>

#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "ArquivoTeste.h"
#include "generator/DmGerador.h"
#include "generator/producers/NiveisReceita.h"
#include "platform/Exceptions.h"
#include "platform/FbScript.h"
#include "platform/FormatSettings.h"
#include "platform/RecordSet.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDatabase.h"

namespace {

const QString kFixtures = QStringLiteral(NOVRA_FIXTURES_DIR "/receitas/");

TEST(NiveisReceita, TheTenLevelCodesOfOneCode) {
    const QString codigo = QStringLiteral("1112.50.01.10.11.12.13.14");
    const struct {
        int nivel;
        const char* esperado;
    } casos[] = {{1, "1000.00.00.00.00.00.00.00"}, {2, "1100.00.00.00.00.00.00.00"},
                 {3, "1110.00.00.00.00.00.00.00"}, {4, "111200.00.00.00.00.00.00"},
                 {5, "1112.50.00.00.00.00.00.00"}, {6, "1112.50.01.00.00.00.00.00"},
                 {7, "1112.50.01.10.00.00.00.00"}, {8, "1112.50.01.10.11.00.00.00"},
                 {9, "1112.50.01.10.11.12.00.00"}, {10, "1112.50.01.10.11.12.13.00"}};
    for (const auto& c : casos) {
        const QString nivel = receitas::codigoNivel(codigo, c.nivel);
        EXPECT_EQ(nivel, QLatin1String(c.esperado)) << c.nivel;
        EXPECT_EQ(nivel.size(), c.nivel == 4 ? 24 : 25) << c.nivel;
        // Eighteen digits at every level; the file keeps 17 (16 before 2021).
        EXPECT_EQ(TdmGerador::formatarCampo(QStringLiteral("I"), 17, nivel),
                  QString(nivel).remove(QLatin1Char('.')).left(17))
            << c.nivel;
    }
    EXPECT_EQ(receitas::codigoNivel(QString(), 3), QString());
    EXPECT_EQ(receitas::prefixoNivel(0), 0);
    EXPECT_EQ(receitas::prefixoNivel(11), 0);
    // A short code: its digits and the mask, padded by the normaliser.
    EXPECT_EQ(TdmGerador::formatarCampo(QStringLiteral("I"), 17,
                                        receitas::codigoNivel(QStringLiteral("17"), 10)),
              QStringLiteral("00000000000001700"));
}

class Receitas : public testegerador::ArquivosTeste {
protected:
    void SetUp() override {
        plat::runScriptFile(db.connection(), kFixtures + QStringLiteral("receitas.sql"));
        iniciarModulo(QDate(2021, 5, 10));
        dm->PODER_RECEITA = QStringLiteral("99");
        dm->UNIDADE_RECEITA = QStringLiteral("9999");
    }

    void ano(int a) {
        db.exec(QStringLiteral("DELETE FROM CADCLI"));
        instalarAno(a);
        dm->Ano = QString::number(a);
        dm->abrirListaReceitas();
    }

    // The period's dates as the run driver fills them.
    void periodo(const QString& bim, int a, const QString& entidade = QStringLiteral("1")) {
        ano(a);
        periodoDaExecucao(bim, QString::number(a), entidade);
    }

    void conferir(const QString& escrito, const QString& esperado) {
        testegerador::conferirArquivo(dm->Caminho + escrito, kFixtures + esperado);
    }

    // The file list's lines, one text (readable when a comparison fails).
    std::string linhas() const {
        return testegerador::linhasDaLista(lista).join(QLatin1Char('\n')).toStdString();
    }

    // Runs `caso` with ',' and then '.' as the user's decimal separator.
    static void sobOsDoisSeparadores(const std::function<void()>& caso) {
        for (const QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
            SCOPED_TRACE(sep.toLatin1());
            plat::ScopedSeparators separadores(
                sep, sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
            caso();
        }
    }

    int registros(const QString& arquivo) {
        return testegerador::ler(dm->Caminho + arquivo).count("<CodUndGestora>");
    }
};

const QString kDeducao = QStringLiteral(
    "Receita.xml|Impeditivo|Lançamento da Receita de Dedução com Problema, Nº Lanc. 109, sem "
    "informação de Retenção da Ficha de Receita!!!|Entre no Módulo Contas, clique no botão "
    "\"Receitas/Lançamento\" e efetue o acerto.");

TEST_F(Receitas, AnalyticTestFiltersTheRevenueCodeList) {
    ano(2021);
    const struct {
        const char* codigo;
        const char* nivel;
        bool esperado;
    } casos[] = {{"1000.00.00.00.00.00.00.00", "01", true},
                 {"1700.00.00.00.00.00.00.00", "02", false},
                 {"1112.50.01.00.00.00.00.00", "06", true},
                 {"111200.00.00.00.00.00.00", "04", true},
                 // The code sent to the court is not in the list.
                 {"1112.50.01.30.00.00.00.00", "07", false},
                 {"9517.51.01.00.00.00.00.00", "06", true}};
    for (const auto& c : casos)
        EXPECT_EQ(dm->temReceitaAnalitica(QLatin1String(c.codigo), QLatin1String(c.nivel)),
                  c.esperado)
            << c.codigo;
    // The filter stays on the list.
    EXPECT_TRUE(dm->cdsVer().filtered());
    EXPECT_EQ(dm->cdsVer().recordCount(), 1);
}

TEST_F(Receitas, RealisedRevenueOfTheSecondBimesterUnderBothSeparators) {
    sobOsDoisSeparadores([&] {
        lista.clear();
        dm->CdsLog().close();
        periodo(QStringLiteral("02"), 2021);
        dm->geraReceita();
        conferir(QStringLiteral("Receita.xml"), QStringLiteral("Receita_02_2021_entidade1.xml"));
        EXPECT_EQ(linhas(), "Receita.xml|Arquivo com Erros Impeditivos|9");
        EXPECT_EQ(testegerador::linhasDoLog(*dm), QStringList{kDeducao});
    });
}

// Before 2021 the code keeps 16 digits; the postings of every year count in their month.
TEST_F(Receitas, RealisedRevenueOf2020KeepsSixteenDigits) {
    periodo(QStringLiteral("02"), 2020);
    dm->geraReceita();
    conferir(QStringLiteral("Receita.xml"), QStringLiteral("Receita_02_2020_entidade1.xml"));
}

// Every entity: one record per code and entity, each with its own months. The deduction
// check covers every entity whichever is chosen.
TEST_F(Receitas, RealisedRevenueOfAllEntitiesKeepsEachEntitysRecord) {
    periodo(QStringLiteral("02"), 2021, QStringLiteral("0"));
    dm->geraReceita();
    conferir(QStringLiteral("Receita.xml"), QStringLiteral("Receita_02_2021_todas.xml"));
    EXPECT_EQ(testegerador::linhasDoLog(*dm), QStringList{kDeducao});
    dm->CdsLog().close();
    periodo(QStringLiteral("02"), 2021, QStringLiteral("2"));
    dm->geraReceita();
    EXPECT_EQ(testegerador::linhasDoLog(*dm), QStringList{kDeducao});
}

// A code whose origin is null reports no code: its level code is null, which kind "I" writes
// "0" in both level files. Such codes of three levels give three rows alike in every column
// (no code, title, level or kind, no amounts): one record per entity.
TEST_F(Receitas, NullOriginCodeIsWrittenZeroInBothLevelFiles) {
    const struct {
        const char* codigo;
        const char* nivel;
    } semOrigem[] = {{"1800.00.00.00.00.00.00.00", "2"},
                     {"1900.00.00.00.00.00.00.00", "1"},
                     {"1810.00.00.00.00.00.00.00", "3"}};
    for (const auto& r : semOrigem)
        db.exec(QStringLiteral(
                    "INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, NIVEL, TIPO, VALIDO, "
                    "IMPORTADO, ENVIADO_TCE) VALUES (?, NULL, 'SEM ORIGEM', ?, 'A', 'S', 'S', "
                    "'N')"),
                {QLatin1String(r.codigo), QLatin1String(r.nivel)});
    const struct {
        const char* arquivo;
        void (TdmGerador::*gera)();
    } casos[] = {{"Receita.xml", &TdmGerador::geraReceita},
                 {"BalanceteReceita.xml", &TdmGerador::geraBalanceteReceita}};
    for (const auto& [entidade, registros] : {std::pair{"1", 1}, std::pair{"0", 2}}) {
        periodo(QStringLiteral("02"), 2021, QLatin1String(entidade));
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.arquivo) + " " + entidade);
            (dm.get()->*c.gera)();
            const QStringList codigos =
                valores(QLatin1String(c.arquivo), QStringLiteral("CodContaReceita"));
            EXPECT_EQ(codigos.count(QStringLiteral("0")), registros);
            EXPECT_EQ(codigos.filter(QRegularExpression(QStringLiteral("^0+$"))).size(), registros);
        }
    }
}

TEST_F(Receitas, ClosingOf2020WritesRealisedRevenueWithoutRecordsOrCheck) {
    periodo(QStringLiteral("07"), 2020);
    dm->geraReceita();
    dm->geraBalanceteReceita();
    EXPECT_EQ(registros(QStringLiteral("Receita.xml")), 0);
    EXPECT_EQ(registros(QStringLiteral("BalanceteReceita.xml")), 0);
    EXPECT_EQ(linhas(),
              "Receita.xml|Arquivo sem Registros|0\n"
              "BalanceteReceita.xml|Arquivo sem Registros|0");
    // 2021: the twelve months and the year's check.
    lista.clear();
    periodo(QStringLiteral("07"), 2021);
    dm->geraReceita();
    EXPECT_EQ(registros(QStringLiteral("Receita.xml")), 9);
    const QByteArray xml = testegerador::ler(dm->Caminho + QStringLiteral("Receita.xml"));
    EXPECT_TRUE(xml.contains("<RealizadaMaio>500.00</RealizadaMaio>"));
    EXPECT_EQ(testegerador::linhasDoLog(*dm), QStringList{kDeducao});
}

// Entity 2's funding code is that of its own account of the code (FICHA 4), not that of the
// code's first account (entity 1's).
TEST_F(Receitas, RevenueBalanceByYearAndPeriod) {
    const struct {
        const char* bim;
        int ano;
        const char* entidade;
        const char* esperado;
        int elementos;
    } casos[] = {{"02", 2019, "1", "BalanceteReceita_02_2019.xml", 21},
                 {"02", 2020, "1", "BalanceteReceita_02_2020.xml", 20},
                 {"02", 2021, "1", "BalanceteReceita_02_2021.xml", 22},
                 {"02", 2021, "2", "BalanceteReceita_02_2021_entidade2.xml", 22},
                 {"07", 2021, "1", "BalanceteReceita_07_2021.xml", 22}};
    sobOsDoisSeparadores([&] {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.esperado);
            periodo(QLatin1String(c.bim), c.ano, QLatin1String(c.entidade));
            dm->geraBalanceteReceita();
            conferir(QStringLiteral("BalanceteReceita.xml"), QLatin1String(c.esperado));
            const QByteArray xml =
                testegerador::ler(dm->Caminho + QStringLiteral("BalanceteReceita.xml"));
            const int registros = xml.count("<BalanceteReceita>");
            EXPECT_EQ(xml.count("</") - 1 - registros, registros * c.elementos);
        }
    });
    EXPECT_TRUE(testegerador::linhasDoLog(*dm).isEmpty());
}

TEST_F(Receitas, CollectionsOfTheBimesterOneRecordEach) {
    sobOsDoisSeparadores([&] {
        periodo(QStringLiteral("02"), 2021);
        dm->geraReceitaArrecadada();
        conferir(QStringLiteral("ReceitaArrecadada.xml"),
                 QStringLiteral("ReceitaArrecadada_02_2021.xml"));
    });
    // The closing writes it without records; from 2021 all entities write no file.
    periodo(QStringLiteral("07"), 2020);
    dm->geraReceitaArrecadada();
    EXPECT_EQ(registros(QStringLiteral("ReceitaArrecadada.xml")), 0);
    QFile::remove(dm->Caminho + QStringLiteral("ReceitaArrecadada.xml"));
    lista.clear();
    periodo(QStringLiteral("02"), 2021, QStringLiteral("0"));
    dm->geraReceitaArrecadada();
    EXPECT_EQ(lista.topLevelItemCount(), 0);
    EXPECT_FALSE(QFile::exists(dm->Caminho + QStringLiteral("ReceitaArrecadada.xml")));
}

// Two collections without posting number, alike in code, day, account and value, are two
// collections: each is its own record.
TEST_F(Receitas, CollectionsWithoutPostingNumberAreEachTheirOwnRecord) {
    db.exec(
        QStringLiteral("INSERT INTO RECEIT (ID, NLANC, FICHA, CONTA, DTLAN, VAREC) VALUES "
                       "(14, NULL, 1, 11, '2021-03-12', 10.00)"));
    db.exec(
        QStringLiteral("INSERT INTO RECEIT (ID, NLANC, FICHA, CONTA, DTLAN, VAREC) VALUES "
                       "(15, NULL, 1, 11, '2021-03-12', 10.00)"));
    periodo(QStringLiteral("02"), 2021);
    dm->geraReceitaArrecadada();
    const QByteArray registro =
        "<ReceitaArrecadada>\r\n"
        "<CodUndGestora>12345678000195</CodUndGestora>\r\n"
        "<CodigoUA>1234</CodigoUA>\r\n"
        "<Bimestre>2</Bimestre>\r\n"
        "<Exercicio>2021</Exercicio>\r\n"
        "<CodOrgao>99</CodOrgao>\r\n"
        "<CodUndOrcamentaria>9999</CodUndOrcamentaria>\r\n"
        "<CodContaReceita>11125001100000000</CodContaReceita>\r\n"
        "<CodBanco>00001</CodBanco>\r\n"
        "<CodAgencia>0123-</CodAgencia>\r\n"
        "<NumConta>12345-6</NumConta>\r\n"
        "<CodContaAtivo>00000000111111901</CodContaAtivo>\r\n"
        "<DataArrecadacao>12/03/2021</DataArrecadacao>\r\n"
        "<Valor>10.00</Valor>\r\n"
        "<CodRecVinculado>110000000</CodRecVinculado>\r\n"
        "<FormaArrecadacao>2</FormaArrecadacao>\r\n"
        "<DataRegistro>12/03/2021</DataRegistro>\r\n"
        "</ReceitaArrecadada>\r\n";
    const QByteArray xml = testegerador::ler(dm->Caminho + QStringLiteral("ReceitaArrecadada.xml"));
    EXPECT_EQ(xml.count(registro), 2);
    // The fixture's seven collections of the bimester and these two.
    EXPECT_EQ(registros(QStringLiteral("ReceitaArrecadada.xml")), 9);
}

TEST_F(Receitas, ConsolidatedClosingWithAndWithoutConsolidation) {
    sobOsDoisSeparadores([&] {
        for (const bool consolidado : {true, false}) {
            SCOPED_TRACE(consolidado);
            periodo(QStringLiteral("07"), 2021);
            dm->remessa7Consolidado = consolidado;
            dm->geraBalanceteReceitaConsolidado();
            dm->geraReceitaConsolidada();
            const QString sufixo =
                consolidado ? QStringLiteral("_todas.xml") : QStringLiteral("_entidade1.xml");
            conferir(QStringLiteral("BalanceteReceitaConsolidado.xml"),
                     QStringLiteral("BalanceteReceitaConsolidado") + sufixo);
            conferir(QStringLiteral("ReceitaConsolidada.xml"),
                     QStringLiteral("ReceitaConsolidada") + sufixo);
        }
    });
}

TEST_F(Receitas, CancelWritesNoRevenueFile) {
    const struct {
        const char* arquivo;
        const char* bim;
        void (TdmGerador::*gera)();
    } produtores[] = {
        {"Receita.xml", "02", &TdmGerador::geraReceita},
        {"BalanceteReceita.xml", "02", &TdmGerador::geraBalanceteReceita},
        {"ReceitaArrecadada.xml", "02", &TdmGerador::geraReceitaArrecadada},
        {"BalanceteReceitaConsolidado.xml", "07", &TdmGerador::geraBalanceteReceitaConsolidado},
        {"ReceitaConsolidada.xml", "07", &TdmGerador::geraReceitaConsolidada}};
    for (const auto& p : produtores) {
        periodo(QLatin1String(p.bim), 2021);
        dm->Cancelar = false;
        QTimer::singleShot(0, [this] { dm->Cancelar = true; });
        (dm.get()->*p.gera)();
        EXPECT_FALSE(QFile::exists(dm->Caminho + QLatin1String(p.arquivo))) << p.arquivo;
    }
}

// Without the revenue-by-level procedure the statement fails and the error goes on.
TEST_F(Receitas, MissingRevenueByLevelProcedureEndsTheRun) {
    db.exec(QStringLiteral("DROP PROCEDURE RECEITA_NIVEL"));
    periodo(QStringLiteral("07"), 2021);
    EXPECT_THROW(dm->geraReceitaConsolidada(), plat::Exception);
    EXPECT_FALSE(QFile::exists(dm->Caminho + QStringLiteral("ReceitaConsolidada.xml")));
}

}  // namespace
