// The budget alterations and the publication declarations written by the generation module
// against a fixture municipality, compared byte for byte with files written by hand: the
// second bimester of 2021 and of 2020 for one entity, the third bimester of 2019 and the
// closing of 2020; the kinds of alteration, the checks and their order, the entity choices.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>

#include "ArquivoTeste.h"
#include "generator/Acp.h"
#include "generator/DmGerador.h"
#include "platform/RecordSet.h"

namespace {

const QString kFixtures = QStringLiteral(NOVRA_FIXTURES_DIR "/alteracoes/");

const QString kCorrecaoVinculo =
    QStringLiteral("Entre no Módulo NOVRA, clique no botão \"Classif.Vinculo\" e efetue o acerto.");
const QString kCorrecaoDecreto = QStringLiteral(
    "Verificar no Módulo Contas >> Despesa >> Manutenção de Dotação >> Créditos Adicionais "
    "(Suplementar/Especial/Extraordinário com origem de Recurso)");

class AlteracoesArquivos : public testegerador::ArquivosDaFamilia {
protected:
    AlteracoesArquivos() : ArquivosDaFamilia(kFixtures) {}

    // The fixture (unless `fixture` is false), the installation's year, and a module whose
    // window is a file list and a bar.
    void carregar(int ano, bool fixture = true) {
        if (fixture) {
            carregarModulo(ano);
        } else {
            db.exec(
                QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, CODAUDESP) "
                               "VALUES (1, 'PREFEITURA', '11.111.111/0001-11', 12)"));
            instalarAno(ano);
            iniciarModulo(QDate(2021, 7, 15));
        }
        dm->Tipo_Arq = QStringLiteral("02º Bimestre");
    }

    // A bimester "01" to "06" (or "07", the whole year) of the year for that entity.
    void periodo(const QString& bim, int ano, const QString& entidade) {
        periodoDaExecucao(bim, QString::number(ano), entidade);
    }

    // The file exists, equals its expected twin and is well-formed.
    void conferir(const QString& esperados, const QString& arquivo) {
        ASSERT_TRUE(QFile::exists(dm->Caminho + arquivo)) << arquivo.toStdString();
        ArquivosDaFamilia::conferir(esperados + QLatin1Char('/'), arquivo);
    }

    // One field of every record of a layout, from the file written with it (the layout
    // itself keeps none: the records went to the file as they were posted).
    QStringList coluna(const char* layout, const char* campo) {
        const QString nome = QLatin1String(layout);
        const QString arquivo = nome == QLatin1String("AlteracaoDotacao")
                                    ? QStringLiteral("DecretoAltOrcamentaria.xml")
                                    : nome + QStringLiteral(".xml");
        return valores(arquivo, QLatin1String(campo));
    }

    static QString erro(const char* arquivo, const QString& problema, const QString& correcao) {
        return QLatin1String(arquivo) + QStringLiteral("|Impeditivo|") + problema + u'|' + correcao;
    }
};

TEST_F(AlteracoesArquivos, SecondBimesterOf2021ForOneEntity) {
    carregar(2021);
    periodo(QStringLiteral("02"), 2021, QStringLiteral("1"));
    dm->geraAlteracoesLeis();
    dm->geraAlteracaoOrcamentaria();
    // Decree 101 is under the budget law: out of the laws, its movements in; 102 carries its
    // law's date as publication; the plan's law of April is listed with LeiAlterada 1.
    conferir(QStringLiteral("bimestre2021_entidade1"), QStringLiteral("AlteracoesLeis.xml"));
    conferir(QStringLiteral("bimestre2021_entidade1"), QStringLiteral("AlteracaoOrcamentaria.xml"));
    EXPECT_EQ(linhas(), (QStringList{"AlteracoesLeis.xml|Arquivo Gerado com Sucesso|3",
                                     "AlteracaoOrcamentaria.xml|Arquivo com Erros Impeditivos|5"}));
    const QString publicacao =
        QStringLiteral("Data de Publicação do Decreto nº %1 não foi informado!");
    const QString lei = QStringLiteral("Data da Lei do Decreto nº %1 não foi informado!");
    EXPECT_EQ(
        log(),
        (QStringList{erro("AlteracaoOrcamentaria.xml", publicacao.arg(102), kCorrecaoDecreto),
                     erro("AlteracaoOrcamentaria.xml",
                          QStringLiteral("Vinculo 02.220000 sem informação do vinculo do NOVRA!!!"),
                          kCorrecaoVinculo),
                     erro("AlteracaoOrcamentaria.xml", publicacao.arg(103), kCorrecaoDecreto),
                     erro("AlteracaoOrcamentaria.xml", lei.arg(103), kCorrecaoDecreto),
                     erro("AlteracaoOrcamentaria.xml", publicacao.arg(103), kCorrecaoDecreto),
                     erro("AlteracaoOrcamentaria.xml", lei.arg(103), kCorrecaoDecreto)}));
}

TEST_F(AlteracoesArquivos, SecondBimesterOf2020ForOneEntity) {
    carregar(2020);
    periodo(QStringLiteral("02"), 2020, QStringLiteral("1"));
    dm->geraAlteracoesLeis();
    dm->geraAlteracaoOrcamentaria();
    dm->geraDecretoAltOrcamentaria();
    for (const char* a :
         {"AlteracoesLeis.xml", "AlteracaoOrcamentaria.xml", "DecretoAltOrcamentaria.xml"})
        conferir(QStringLiteral("bimestre2020_entidade1"), QLatin1String(a));
    EXPECT_EQ(linhas(),
              (QStringList{"AlteracoesLeis.xml|Arquivo Gerado com Sucesso|1",
                           "AlteracaoOrcamentaria.xml|Arquivo com Erros Impeditivos|2",
                           "DecretoAltOrcamentaria.xml|Arquivo com Erros Impeditivos|2"}));
    const QString vinculo =
        QStringLiteral("Vinculo 02.220000 sem informação do vinculo do NOVRA!!!");
    EXPECT_EQ(log(), (QStringList{erro("AlteracaoOrcamentaria.xml", vinculo, kCorrecaoVinculo),
                                  erro("DecretoAltOrcamentaria.xml", vinculo, kCorrecaoVinculo)}));
}

TEST_F(AlteracoesArquivos, DeclarationsOfTheThirdBimesterOf2019) {
    carregar(2019);
    periodo(QStringLiteral("03"), 2019, QStringLiteral("1"));
    dm->geraDeclaracaoPublicacaoRGF();
    dm->geraDeclaracaoPublicacaoRREO();
    // The text as the user wrote it: accents, the line break, "&" and "<" escaped, the
    // control character a blank; the place normalised.
    conferir(QStringLiteral("declaracoes2019"), QStringLiteral("DeclaracaoPublicacaoRGF.xml"));
    conferir(QStringLiteral("declaracoes2019"), QStringLiteral("DeclaracaoPublicacaoRREO.xml"));
    EXPECT_EQ(linhas(), (QStringList{"DeclaracaoPublicacaoRGF.xml|Arquivo Gerado com Sucesso|1",
                                     "DeclaracaoPublicacaoRREO.XML|Arquivo sem Registros|0"}));
    EXPECT_TRUE(log().isEmpty());
}

// The closing period writes the five files without records, without asking the database:
// the tables they read do not even exist.
TEST_F(AlteracoesArquivos, ClosingOf2020WritesFiveEmptyFiles) {
    carregar(2020, false);
    for (const char* tabela : {"DESALD", "CADDECRETO", "NOVRA_PUBL"})
        db.exec(QStringLiteral("DROP TABLE ") + QLatin1String(tabela));
    periodo(QStringLiteral("07"), 2020, QStringLiteral("1"));
    dm->geraAlteracoesLeis();
    dm->geraAlteracaoOrcamentaria();
    dm->geraDecretoAltOrcamentaria();
    dm->geraDeclaracaoPublicacaoRGF();
    dm->geraDeclaracaoPublicacaoRREO();
    for (const char* a :
         {"AlteracoesLeis.xml", "AlteracaoOrcamentaria.xml", "DecretoAltOrcamentaria.xml",
          "DeclaracaoPublicacaoRGF.xml", "DeclaracaoPublicacaoRREO.xml"})
        conferir(QStringLiteral("encerramento2020"), QLatin1String(a));
    for (const QString& l : linhas())
        EXPECT_TRUE(l.endsWith(QStringLiteral("|Arquivo sem Registros|0"))) << l.toStdString();
    EXPECT_EQ(lista.topLevelItemCount(), 5);
}

// Each rule of the kinds of alteration, a negative movement of each IE that has a rule of its
// own, and movements no rule fits, in both movement files.
TEST_F(AlteracoesArquivos, KindOfAlterationByRule) {
    struct Caso {
        const char* credito;
        const char* dotac;
        const char* ie;
        const char* valor;
        const char* tipoI;  // AlteracaoOrcamentaria
        const char* tipoS;  // DecretoAltOrcamentaria
        const char* valorAlteracao;
    };
    const Caso casos[] = {
        {"'EX'", "100", "2", "10", "11", "11", "10.00"},      // 1, before any other
        {"NULL", "100", "3", "10", "01", "01", "10.00"},      // 2
        {"NULL", "100", "5", "-10", "01", "01", "10.00"},     // 2, negative
        {"NULL", "100", "2", "-10", "02", "02", "10.00"},     // 3, negative
        {"NULL", "100", "1", "10", "03", "03", "10.00"},      // 4
        {"NULL", "100", "4", "-10", "04", "04", "10.00"},     // 5, negative
        {"NULL", "0", "3", "-10", "05", "05", "10.00"},       // 6, negative
        {"NULL", "0", "2", "500", "06", "06", "500.00"},      // 7
        {"NULL", "0", "1", "10", "07", "07", "10.00"},        // 8
        {"NULL", "0", "4", "10", "08", "08", "10.00"},        // 9
        {"NULL", "1000", "1", "-200", "09", "09", "200.00"},  // 10
        {"NULL", "100", "9", "-10", "09", "09", "10.00"},     // 10 before 11
        {"NULL", "100", "8", "10", "13", "13", "10.00"},      // 11
        {"NULL", "100", "7", "10", "0", "", "10.00"},         // none
        {"NULL", "100", "NULL", "NULL", "0", "", "0.00"},     // none, nothing known
        {"NULL", "-5", "2", "10", "0", "", "10.00"},          // none: a negative amount
    };
    carregar(2020, false);
    db.exec(
        QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DTLAN, DATAPUB, LEI, DTLEI) VALUES "
                       "(1, '2020-01-10', '2020-01-11', '1', '2019-12-01')"));
    int n = 0;
    for (const Caso& c : casos) {
        ++n;
        db.exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, "
                               "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DOTAC, "
                               "CREDITO) VALUES (%1, 1, '02', '01', '01', '3', '3', '90', "
                               "'39', '00', %2, %3)")
                    .arg(n)
                    .arg(QLatin1String(c.dotac), QLatin1String(c.credito)));
        db.exec(QStringLiteral("INSERT INTO DESALD (NLANC, DECRETO, FICHA, DTLAN, VALOR, IE) "
                               "VALUES (%1, 1, %1, '2020-01-10', %2, %3)")
                    .arg(n)
                    .arg(QLatin1String(c.valor), QLatin1String(c.ie)));
    }
    periodo(QStringLiteral("01"), 2020, QStringLiteral("1"));
    dm->geraAlteracaoOrcamentaria();
    dm->geraDecretoAltOrcamentaria();
    const QStringList tipoI = coluna("AlteracaoOrcamentaria", "TipoAlteracao");
    const QStringList tipoS = coluna("AlteracaoDotacao", "TipoAlteracao");
    const QStringList valorI = coluna("AlteracaoOrcamentaria", "ValorAlteracao");
    const QStringList valorS = coluna("AlteracaoDotacao", "ValorAlteracao");
    ASSERT_EQ(tipoI.size(), n);
    ASSERT_EQ(tipoS.size(), n);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(tipoI[i], QLatin1String(casos[i].tipoI));
        EXPECT_EQ(tipoS[i], QLatin1String(casos[i].tipoS));
        EXPECT_EQ(valorI[i], QLatin1String(casos[i].valorAlteracao));
        EXPECT_EQ(valorS[i], QLatin1String(casos[i].valorAlteracao));
    }
    // No link on these appropriations: the default, and no row.
    EXPECT_EQ(coluna("AlteracaoOrcamentaria", "CodRecVinculado").first(),
              QStringLiteral("001000000"));
    EXPECT_TRUE(log().isEmpty());
}

// Each bimester lists the movements of the year up to its end.
TEST_F(AlteracoesArquivos, EachBimesterRepeatsTheEarlierMovements) {
    carregar(2021);
    periodo(QStringLiteral("01"), 2021, QStringLiteral("1"));
    dm->geraAlteracaoOrcamentaria();
    EXPECT_EQ(coluna("AlteracaoOrcamentaria", "NumAlteracao"), (QStringList{"1", "2"}));
    periodo(QStringLiteral("02"), 2021, QStringLiteral("1"));
    dm->geraAlteracaoOrcamentaria();
    EXPECT_EQ(coluna("AlteracaoOrcamentaria", "NumAlteracao"),
              (QStringList{"1", "2", "3", "4", "6"}));
    periodo(QStringLiteral("03"), 2021, QStringLiteral("2"));
    dm->geraAlteracaoOrcamentaria();
    EXPECT_EQ(coluna("AlteracaoOrcamentaria", "NumAlteracao"), (QStringList{"5"}));
}

// The plan's laws go only to the entity chosen; with all entities (before 2021) the decrees
// stand once per entity and no law is listed.
TEST_F(AlteracoesArquivos, PlanLawsOnlyForTheChosenEntity) {
    struct Caso {
        const char* entidade;
        QStringList documentos;
        QStringList empresas;
    };
    const Caso casos[] = {
        {"1", {"102", "103", "7"}, {"11111111000111", "11111111000111", "11111111000111"}},
        {"2", {"103", "7"}, {"22222222000122", "22222222000122"}},
        {"0", {"102", "103", "103"}, {"11111111000111", "11111111000111", "22222222000122"}},
    };
    carregar(2021);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entidade);
        periodo(QStringLiteral("02"), 2021, QLatin1String(c.entidade));
        // Read as a year before 2021, whose gate lets all entities through: the statement
        // takes the decrees and laws by their dates.
        dm->Ano = QStringLiteral("2020");
        dm->geraAlteracoesLeis();
        EXPECT_EQ(coluna("AlteracoesLeis", "NumDocumentoAlteracao"), c.documentos);
        EXPECT_EQ(coluna("AlteracoesLeis", "CodUndGestora"), c.empresas);
    }
}

// From 2021 all entities write none of these files: no line, the overall bar advanced.
TEST_F(AlteracoesArquivos, AllEntitiesFrom2021WriteNothing) {
    carregar(2021);
    periodo(QStringLiteral("02"), 2021, QStringLiteral("0"));
    dm->geraAlteracoesLeis();
    dm->geraAlteracaoOrcamentaria();
    EXPECT_EQ(lista.topLevelItemCount(), 0);
    EXPECT_EQ(barra.value(), 2);
    EXPECT_TRUE(QDir(saida.path()).entryList(QDir::Files).isEmpty());
}

// All entities before 2021: the declaration is the installation's, with no entity's CNPJ.
TEST_F(AlteracoesArquivos, DeclarationForAllEntities) {
    carregar(2019);
    periodo(QStringLiteral("03"), 2019, QStringLiteral("0"));
    dm->geraDeclaracaoPublicacaoRGF();
    EXPECT_EQ(coluna("DeclaracaoPublicacaoRGF", "CodUndGestora"), (QStringList{"0"}));
    EXPECT_EQ(coluna("DeclaracaoPublicacaoRGF", "CodigoUA"), (QStringList{"1200"}));
    // A place of the column's whole 255 characters is written whole, normalised.
    db.exec(QStringLiteral("UPDATE NOVRA_PUBL SET LOCAL = ? WHERE TIPO = 'RGF'"),
            {QString(254, QLatin1Char('a')) + QStringLiteral("ç")});
    dm->geraDeclaracaoPublicacaoRGF();
    EXPECT_EQ(coluna("DeclaracaoPublicacaoRGF", "LocalDeclaracaoPublicacaoRGF"),
              (QStringList{QString(254, QLatin1Char('a')) + QLatin1Char('c')}));
}

// The cancel button pressed while the first row is read: no file, for each producer.
TEST_F(AlteracoesArquivos, CancelAfterARowWritesNoFile) {
    using Produtor = void (TdmGerador::*)();
    const std::pair<Produtor, const char*> produtores[] = {
        {&TdmGerador::geraAlteracoesLeis, "AlteracoesLeis.xml"},
        {&TdmGerador::geraAlteracaoOrcamentaria, "AlteracaoOrcamentaria.xml"},
        {&TdmGerador::geraDecretoAltOrcamentaria, "DecretoAltOrcamentaria.xml"}};
    carregar(2020);
    for (const auto& [produtor, arquivo] : produtores) {
        SCOPED_TRACE(arquivo);
        periodo(QStringLiteral("02"), 2020, QStringLiteral("1"));
        dm->Cancelar = false;
        QTimer::singleShot(0, [this] { dm->Cancelar = true; });
        (dm.get()->*produtor)();
        EXPECT_FALSE(QFile::exists(dm->Caminho + QLatin1String(arquivo)));
    }
}

}  // namespace
