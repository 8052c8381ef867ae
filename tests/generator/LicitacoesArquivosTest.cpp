// The procurement, contracts, agreements and amendments files of the second bimester of 2024
// for one entity, compared byte for byte with files computed by hand; their list lines and
// error-log rows; the closing period and the consolidated choice; the court's code tables.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimer>
#include <optional>

#include "ArquivoTeste.h"
#include "generator/DmGerador.h"
#include "generator/producers/Licitacoes.h"
#include "generator/producers/Preenchimento.h"
#include "platform/RecordSet.h"

namespace {

// Folder of the hand-computed expected files, with one subfolder per period such as BIM022024/.
const QString kFixtures = QStringLiteral(NOVRA_FIXTURES_DIR "/licitacoes/");

// The five files, in the order gerarTodos produces them and their lines appear in the list.
const QStringList kArquivos{QStringLiteral("ProcedimentoLicitatorio.xml"),
                            QStringLiteral("LotesLicitacao.xml"), QStringLiteral("Contratos.xml"),
                            QStringLiteral("Convenios.xml"), QStringLiteral("Aditivos.xml")};

using testegerador::ler;

// Fixture for the procurement producers: each test loads the 2024 data, sets a period and calls
// producers on dm, then reads the list lines, the error log and the output folder.
class LicitacoesArquivos : public testegerador::ArquivosDaFamilia {
protected:
    LicitacoesArquivos() : ArquivosDaFamilia(kFixtures) {}

    // The module's date, 10 May 2024, is what every list line shows in its date column.
    void SetUp() override {
        rodarScript(QStringLiteral("bimestre2024.sql"));
        iniciarModulo(QDate(2024, 5, 10));
    }

    // The run state of a bimester of `ano` for `entidade`, its folder created.
    void periodo(const QString& bim, const QString& ano, const QString& entidade,
                 const QString& dtini, const QString& dtfim) {
        definirPeriodo(bim, ano, entidade, dtini, dtfim);
        arquivosDoBimestre();
    }

    // Each producer adds one progress step and, when it writes a file, one list line, in this
    // order.
    void gerarTodos() {
        dm->geraProcedimentoLicitatorio();
        dm->geraLotesLicitacao();
        dm->geraContratos();
        dm->geraConvenios();
        dm->geraAditivos();
    }

    // Each line as "file|status|type|count|date".
    QStringList linhas() const { return testegerador::linhasDaLista(lista, {0, 1, 2, 3, 4}); }
};

// Correction hints shared by several log rows: kItens follows every missing budget field of a
// process, kPublicacoes the missing edict publication and kInformacoes the missing homologation
// and award dates.
const QString kItens = QStringLiteral(
    "VERIFICAR SE AS FICHAS DE DOTAÇÃO FORAM VINCULADAS AOS ITENS DO PROCESSO (COMPRAS >> "
    "LICITAÇÕES >> FASES DA LICITAÇÃO >> ITENS)");
const QString kPublicacoes = QStringLiteral(
    "VERIFICAR AS PUBLICAÇÕES DO PROCESSO (COMPRAS >> LICITAÇÕES >> FASES DA LICITAÇÃO >> "
    "PUBLICAÇÕES)");
const QString kInformacoes = QStringLiteral(
    "VERIFICAR EM: COMPRAS >> LICITAÇÕES >> FASES DA LICITAÇÃO >> CADASTRO DE LICITAÇÃO >> "
    "INFORMAÇÕES");
const QString kPublicacoesContrato = QStringLiteral(
    "Informar em Módulo Contas >> Cadastros Auxiliares >> Contratos >> Cadastro >> Aba "
    "Publicações");

// Log row for a problem of process 15/2024, as file|type|problem|correction; processo("ÓRGÃO",
// kItens), for example, gives "ProcedimentoLicitatorio.xml|Impeditivo|CAMPO ÓRGÃO NÃO PODE SER
// VAZIO. PROCESSO NRO: 15/2024|" followed by kItens.
QString processo(const char* campo, const QString& correcao) {
    return QStringLiteral("ProcedimentoLicitatorio.xml|Impeditivo|CAMPO ") +
           QString::fromUtf8(campo) +
           QStringLiteral(" NÃO PODE SER VAZIO. PROCESSO NRO: 15/2024|") + correcao;
}

// Contract log row: contrato("Descrição", "0015/2024", h) gives
// "Contratos.xml|Impeditivo|Descrição do Contrato 0015/2024 não foi informada!|" followed by h.
QString contrato(const char* campo, const char* codigo, const QString& correcao) {
    return QStringLiteral("Contratos.xml|Impeditivo|") + QString::fromUtf8(campo) +
           QStringLiteral(" do Contrato ") + QLatin1String(codigo) +
           QStringLiteral(" não foi informada!|") + correcao;
}

TEST_F(LicitacoesArquivos, SecondBimesterOf2024ForOneEntity) {
    // Bimester 02 of 2024 for entity 1, with the dates written as dd.MM.yyyy.
    periodo(QStringLiteral("02"), QStringLiteral("2024"), QStringLiteral("1"),
            QStringLiteral("01.03.2024"), QStringLiteral("30.04.2024"));
    gerarTodos();

    for (const QString& a : kArquivos) {
        // An empty expected file would make the comparison prove nothing, so it must have content
        // before conferir runs.
        ASSERT_FALSE(ler(kFixtures + QStringLiteral("BIM022024/") + a).isEmpty())
            << a.toStdString();
        conferir(QStringLiteral("BIM022024/"), a);
    }
    // A file with any Impeditivo row is marked as having impeditive errors; the count column is
    // the number of records written.
    EXPECT_EQ(
        linhas(),
        (QStringList{"ProcedimentoLicitatorio.xml|Arquivo com Erros "
                     "Impeditivos|02º Bimestre|2|10/05/2024",
                     "LotesLicitacao.xml|Arquivo com Erros Impeditivos|02º Bimestre|5|10/05/2024",
                     "Contratos.xml|Arquivo com Erros Impeditivos|02º Bimestre|5|10/05/2024",
                     "Convenios.xml|Arquivo Gerado com Sucesso|02º Bimestre|3|10/05/2024",
                     "Aditivos.xml|Arquivo Gerado com Sucesso|02º Bimestre|4|10/05/2024"}));

    // One message, repeated four times in the expected log below.
    const QString veiculo = contrato("Veículo da Publicação", "0012/2024", kPublicacoesContrato);
    EXPECT_EQ(
        log(),
        (QStringList{
            // The process without items, publication, reference, dates or detail.
            processo("ÓRGÃO", kItens), processo("UNIDADE ORÇAMENTÁRIA", kItens),
            processo("FUNÇÃO", kItens), processo("SUBFUNÇÃO", kItens), processo("PROGRAMA", kItens),
            processo("PROJETO/ATIVIDADE", kItens),
            processo("CONTA DA DESPESA ORÇAMENTÁRIA", kItens),
            processo("RECURSO VINCULADO", kItens),
            processo("DATA DE PUBLICAÇÃO DO EDITAL", kPublicacoes),
            processo("VEÍCULO DE PUBLICAÇÃO DO EDITAL", kPublicacoes),
            processo("REFERÊNCIA LEGAL",
                     QStringLiteral("VERIFICAR EM: COMPRAS >> LICITAÇÕES >> FASES DA LICITAÇÃO >> "
                                    "CADASTRO DE LICITAÇÃO >> ENQUADRAMENTO >> ARTIGO/INCISO")),
            processo("DATA DA HOMOLOGAÇÃO", kInformacoes),
            processo("DATA DA ADJUDICAÇÃO", kInformacoes),
            processo("DESCRIÇÃO DA LICITAÇÃO",
                     QStringLiteral("VERIFICAR EM: COMPRAS >> LICITAÇÕES >> FASES DA LICITAÇÃO >> "
                                    "CADASTRO DE LICITAÇÃO >> OBJETO >> DETALHAMENTO DO OBJETO")),
            // The lot without items.
            QStringLiteral("LotesLicitacao.xml|Impeditivo|CAMPO DESCRIÇÃO DO ITEM NÃO PODE SER "
                           "VAZIO. ITEM: |VERIFICAR EM: COMPRAS >> CADASTROS >> PRODUTOS >> "
                           "CADASTRO DE PRODUTOS"),
            // A vehicle outside the table, once per item of the contract's process.
            veiculo, veiculo, veiculo, veiculo,
            // The contract without publication or full description.
            contrato("Data da Publicação", "0015/2024", kPublicacoesContrato),
            contrato("Veículo da Publicação", "0015/2024", kPublicacoesContrato),
            contrato("Descrição", "0015/2024",
                     QStringLiteral("Informar em Módulo Contas >> Cadastros Auxiliares >> "
                                    "Contratos >> Cadastro >> Objeto Completo"))}));
}

// The other entity sees its own process and lot only.
TEST_F(LicitacoesArquivos, EntityFilterKeepsTheChosenEntitysRows) {
    // Entity 2 has one process and its lot, but no contracts, agreements or amendments.
    periodo(QStringLiteral("02"), QStringLiteral("2024"), QStringLiteral("2"),
            QStringLiteral("01.03.2024"), QStringLiteral("30.04.2024"));
    gerarTodos();
    const QByteArray processos = ler(dm->Caminho + QStringLiteral("ProcedimentoLicitatorio.xml"));
    // One record element, for the single process of entity 2.
    EXPECT_EQ(processos.count("<ProcedimentoLicitatorio>"), 1);
    // No judgement text: no type (0) and criterion 3; modality DIS is 02 in this file.
    EXPECT_TRUE(
        processos.contains("<ModalidadeLicitacao>02</ModalidadeLicitacao>\r\n"
                           "<TipoLicitacao>0</TipoLicitacao>\r\n"
                           "<CriterioJulgamento>3</CriterioJulgamento>"));
    EXPECT_EQ(ler(dm->Caminho + QStringLiteral("LotesLicitacao.xml")).count("<LotesLicitacao>"), 1);
    // The process and lot lines are skipped; the other three files have nothing for this entity
    // and show zero records.
    EXPECT_EQ(linhas().mid(2),
              (QStringList{"Contratos.xml|Arquivo sem Registros|02º Bimestre|0|10/05/2024",
                           "Convenios.xml|Arquivo sem Registros|02º Bimestre|0|10/05/2024",
                           "Aditivos.xml|Arquivo sem Registros|02º Bimestre|0|10/05/2024"}));
}

// The closing period writes the five files empty without reading the tables: here they
// are gone, and any query would fail.
TEST_F(LicitacoesArquivos, ClosingPeriodWritesEmptyFilesWithoutQuery) {
    // With these tables dropped, any query a producer made would fail, so empty files here show
    // that the closing period reads none of them.
    for (const char* t :
         {"RECURSOCONVLIC", "CADCONVADITAMENTO", "CADCONV", "CONTRATOSADITAMENTO",
          "CONTRATOS_PUBLICACOES", "CONTRATOS", "CADPROLIC", "CADLOTELIC", "PUBLICLIC", "CADLIC"})
        db.exec(QStringLiteral("DROP TABLE ") + QLatin1String(t));
    // Reference 07 of 2020 is the closing period.
    periodo(QStringLiteral("07"), QStringLiteral("2020"), QStringLiteral("1"),
            QStringLiteral("01.01.2020"), QStringLiteral("31.12.2020"));
    gerarTodos();
    QStringList esperadas;
    for (const QString& a : kArquivos) {
        EXPECT_EQ(ler(dm->Caminho + a),
                  QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<SICAP>\r\n"
                             "</SICAP>\r\n"));
        // Each line reads no records, and the type column reads 07º Bimestre.
        esperadas << a + QStringLiteral("|Arquivo sem Registros|07º Bimestre|0|10/05/2024");
    }
    EXPECT_EQ(linhas(), esperadas);
    // One progress step per producer.
    EXPECT_EQ(barra.value(), 5);
}

// From 2021 a run for all entities skips these files: no line, no file, the bar advances.
TEST_F(LicitacoesArquivos, AllEntitiesFrom2021WriteNothing) {
    // Entity 0 stands for all entities.
    periodo(QStringLiteral("02"), QStringLiteral("2024"), QStringLiteral("0"),
            QStringLiteral("01.03.2024"), QStringLiteral("30.04.2024"));
    gerarTodos();
    EXPECT_EQ(lista.topLevelItemCount(), 0);
    EXPECT_TRUE(QDir(dm->Caminho).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(barra.value(), 5);
}

// A process's first item is the lowest numbered even after its items are stored anew, and
// the first publication the earliest dated.
TEST_F(LicitacoesArquivos, FirstItemAndPublicationDoNotFollowStorageOrder) {
    // Item 1 is deleted and inserted again, with appropriation 10, so it is stored after item 2;
    // the expected function code 12 shows item 1 is still taken as the first item.
    db.exec(QStringLiteral("DELETE FROM CADPROLIC WHERE NUMLIC = 1 AND ITEM = 1"));
    db.exec(
        QStringLiteral("INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, FICHA) "
                       "VALUES (1, 1, 1, '001.001', 1, 10)"));
    // A publication dated 6 March 2024 is added under a new ID; as the earliest, it is the one
    // written as the edict's publication.
    db.exec(
        QStringLiteral("INSERT INTO PUBLICLIC (ID, NUMLIC, DTPUB, TIPOPUBL, EDITAL) "
                       "VALUES (9, 1, '2024-03-06', 'A MURAL', 'S')"));
    periodo(QStringLiteral("02"), QStringLiteral("2024"), QStringLiteral("1"),
            QStringLiteral("01.03.2024"), QStringLiteral("30.04.2024"));
    dm->geraProcedimentoLicitatorio();
    const QByteArray a = ler(dm->Caminho + QStringLiteral("ProcedimentoLicitatorio.xml"));
    EXPECT_TRUE(a.contains("<CodFuncao>12</CodFuncao>"));
    EXPECT_TRUE(
        a.contains("<DataPublicacaoEdital>06/03/2024</DataPublicacaoEdital>\r\n"
                   "<VeiculoPublicacaoEdital>A MURAL</VeiculoPublicacaoEdital>"));
}

// The cancel button pressed while the contracts file starts: no file, the line left
// without status, and the next file not started.
TEST_F(LicitacoesArquivos, CancelStopsWithoutWritingTheFile) {
    periodo(QStringLiteral("02"), QStringLiteral("2024"), QStringLiteral("1"),
            QStringLiteral("01.03.2024"), QStringLiteral("30.04.2024"));
    // A zero-delay timer fires only when control reaches the event loop, so Cancelar is set while
    // geraContratos runs and processes events; the flag stays set, so geraConvenios adds no line.
    QTimer::singleShot(0, [this] { dm->Cancelar = true; });
    dm->geraContratos();
    dm->geraConvenios();
    EXPECT_FALSE(QFile::exists(dm->Caminho + QStringLiteral("Contratos.xml")));
    // The contracts line keeps its file and type but shows no status or count.
    EXPECT_EQ(linhas(), (QStringList{"Contratos.xml||02º Bimestre||"}));
    EXPECT_TRUE(log().isEmpty());
}

// An item without appropriation takes organ and unit from its cost centre ("00" for a
// missing unit), leaves the budget classification empty and its link at the court's
// default, which raises no message.
TEST_F(LicitacoesArquivos, ItemWithoutAppropriationFallsBackToItsCostCentre) {
    // Process 2 gets an item with cost centre 5 and no appropriation, since FICHA is not given.
    db.exec(
        QStringLiteral("INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, QUAN1, CODCCUSTO) "
                       "VALUES (2, 1, '002.001', 1, 5)"));
    periodo(QStringLiteral("02"), QStringLiteral("2024"), QStringLiteral("1"),
            QStringLiteral("01.03.2024"), QStringLiteral("30.04.2024"));
    dm->geraProcedimentoLicitatorio();
    const QByteArray a = ler(dm->Caminho + QStringLiteral("ProcedimentoLicitatorio.xml"));
    // Organ and unit come from cost centre 5; function and expense account are 0, and the resource
    // link is the court default 001000000.
    EXPECT_TRUE(
        a.contains("<CodOrgao>02</CodOrgao>\r\n<CodUndOrcamentaria>0400</CodUndOrcamentaria>\r\n"
                   "<CodFuncao>0</CodFuncao>"));
    EXPECT_TRUE(
        a.contains("<CodContaDespesa>0</CodContaDespesa>\r\n"
                   "<CodRecVinculado>001000000</CodRecVinculado>"));
    QStringList campos;
    // Keeps the field names of the process 15/2024 rows that carry the items hint, cut out between
    // "CAMPO " and " NÃO"; organ, unit and resource are absent because the cost centre and the
    // default filled them.
    for (const QString& l : log())
        if (l.contains(QStringLiteral("15/2024")) && l.contains(kItens))
            campos << l.section(QStringLiteral("CAMPO "), 1).section(QStringLiteral(" NÃO"), 0, 0);
    EXPECT_EQ(campos, (QStringList{"FUNÇÃO", "SUBFUNÇÃO", "PROGRAMA", "PROJETO/ATIVIDADE",
                                   "CONTA DA DESPESA ORÇAMENTÁRIA"}));
}

// The demo municipality's procurement shows in the second and fourth bimesters, with the
// unpublished contract and process in the error log.
class LicitacoesDemo : public testegerador::ArquivosDaFamilia {
protected:
    // Reads the demo municipality's scripts from the source tree instead of the fixtures folder.
    LicitacoesDemo() : ArquivosDaFamilia(QStringLiteral(NOVRA_SOURCE_DIR "/scripts/demo/")) {}
};

TEST_F(LicitacoesDemo, SecondAndFourthBimestersOf2024) {
    rodarScript(QStringLiteral("municipio.sql"));
    // The module runs at today's date, so the date column is not checked below.
    iniciarModulo(QDate::currentDate());
    const struct {
        const char* bim;
        const char* dtini;
        const char* dtfim;
    } periodos[] = {{"02", "01.03.2024", "30.04.2024"}, {"04", "01.07.2024", "31.08.2024"}};
    // Both periods share one list and one log, so lines accumulate, five per period.
    for (const auto& p : periodos) {
        definirPeriodo(QLatin1String(p.bim), QStringLiteral("2024"), QStringLiteral("1"),
                       QLatin1String(p.dtini), QLatin1String(p.dtfim));
        dm->geraProcedimentoLicitatorio();
        dm->geraLotesLicitacao();
        dm->geraContratos();
        dm->geraConvenios();
        dm->geraAditivos();
    }
    // File name and record count only: the first five lines are bimester 02, the next five
    // bimester 04.
    const QStringList contagens = testegerador::linhasDaLista(lista, {0, 3});
    EXPECT_EQ(contagens, (QStringList{"ProcedimentoLicitatorio.xml|2", "LotesLicitacao.xml|7",
                                      "Contratos.xml|11", "Convenios.xml|1", "Aditivos.xml|1",
                                      "ProcedimentoLicitatorio.xml|3", "LotesLicitacao.xml|9",
                                      "Contratos.xml|2", "Convenios.xml|1", "Aditivos.xml|2"}));
    QStringList problemas;
    // Walks the log row by row; removeDuplicates keeps the first occurrence of each problem in its
    // order, so repeated rows collapse.
    plat::RecordSet& log = dm->CdsLog();
    for (log.first(); !log.eof(); log.next())
        problemas << log.fieldByName(QStringLiteral("PROBLEMA")).text();
    problemas.removeDuplicates();
    EXPECT_EQ(problemas,
              (QStringList{"Data da Publicação do Contrato 0009/2024 não foi informada!",
                           "Veículo da Publicação do Contrato 0009/2024 não foi informada!",
                           "CAMPO DATA DE PUBLICAÇÃO DO EDITAL NÃO PODE SER VAZIO. PROCESSO NRO: "
                           "023/2024",
                           "CAMPO VEÍCULO DE PUBLICAÇÃO DO EDITAL NÃO PODE SER VAZIO. PROCESSO "
                           "NRO: 023/2024"}));
}

// Codes are matched as written: lower case, a leading space, unknown text, the empty string and
// null all give 99, and LEI gives 99 where LEIL gives 09.
TEST(LicitacoesTabelas, ModalityByPrefix) {
    const struct {
        std::optional<QString> modlic;
        const char* esperado;
    } casos[] = {{QStringLiteral("INEX"), "01"},
                 {QStringLiteral("DIS"), "02"},
                 {QStringLiteral("CCO"), "03"},
                 {QStringLiteral("TOM"), "04"},
                 {QStringLiteral("CON"), "05"},
                 {QStringLiteral("PP"), "06"},
                 {QStringLiteral("PE"), "07"},
                 {QStringLiteral("CS"), "08"},
                 {QStringLiteral("LEIL"), "09"},
                 {QStringLiteral("LEI"), "99"},
                 {QStringLiteral("pe"), "99"},
                 {QStringLiteral(" PE"), "99"},
                 {QString(), "99"},
                 {std::nullopt, "99"}};
    for (const auto& c : casos)
        EXPECT_EQ(licitacoes::modalidadeLicitacao(c.modlic), QLatin1String(c.esperado))
            << c.modlic.value_or(QStringLiteral("(null)")).toStdString();
}

// The type depends on the text alone; the criterion also depends on foraDeLote, which turns the
// global lowest-price criterion from 2 into 1 and gives 3 for a null text.
TEST(LicitacoesTabelas, TypeAndCriterionByJudgementText) {
    const struct {
        std::optional<QString> discr7;
        bool foraDeLote;
        const char* tipo;
        const char* criterio;
    } casos[] = {
        {QStringLiteral("MENOR PRECO GLOBAL"), false, "1", "2"},
        {QStringLiteral("MENOR PRECO GLOBAL"), true, "1", "1"},
        {QStringLiteral("MENOR PRECO POR ITEM"), true, "1", "3"},
        {QStringLiteral("MELHOR TECNICA"), false, "2", "0"},
        {QStringLiteral("TECNICA E PRECO"), false, "3", "0"},
        {QStringLiteral("MAIOR PRECO"), false, "4", "0"},
        // Case and accents count.
        {QStringLiteral("menor preco global"), false, "", "0"},
        {QStringLiteral("MENOR PREÇO GLOBAL"), false, "", "0"},
        {QString(), false, "", "0"},
        {std::nullopt, true, "", "3"},
    };
    for (const auto& c : casos) {
        // Null is printed as (null) in failure messages.
        const std::string nome = c.discr7.value_or(QStringLiteral("(null)")).toStdString();
        EXPECT_EQ(licitacoes::tipoLicitacao(c.discr7), QLatin1String(c.tipo)) << nome;
        EXPECT_EQ(licitacoes::criterioJulgamento(c.discr7, c.foraDeLote), QLatin1String(c.criterio))
            << nome;
    }
}

TEST(LicitacoesTabelas, VehiclesAndCreditorWidth) {
    // Expected vehicle names indexed by codes 0 to 10; codes 0 and 10 have no name.
    const char* nomes[] = {"",
                           "DOU",
                           "Jornal de Grande Circulação Nacional",
                           "Outros Sites",
                           "Jornal de Grande Circulação Regional/Municipal",
                           "DOE",
                           "Site da Administração Direta na Internet",
                           "DOM",
                           "Quadro ou mural de acesso rápido",
                           "DJE (Diário da Justiça Eletrônico)",
                           ""};
    for (int v = 0; v <= 10; ++v)
        EXPECT_EQ(licitacoes::veiculoPublicacao(QString::number(v)), QString::fromUtf8(nomes[v]))
            << v;
    // A null or non-numeric code gives an empty name.
    EXPECT_EQ(licitacoes::veiculoPublicacao(QString()), QString());
    EXPECT_EQ(licitacoes::veiculoPublicacao(QStringLiteral("X")), QString());
    // formatarCampo with type S and width 200 strips the accents from the name, as the expected
    // text shows.
    EXPECT_EQ(TdmGerador::formatarCampo(QStringLiteral("S"), 200,
                                        licitacoes::veiculoPublicacao(QStringLiteral("9"))),
              QStringLiteral("DJE (Diario da Justica Eletronico)"));

    // The creditor width is 14 only for code "01"; "02", an empty code and an unpadded "1" all
    // give 11.
    EXPECT_EQ(larguraCredor(QStringLiteral("01")), 14);
    EXPECT_EQ(larguraCredor(QStringLiteral("02")), 11);
    EXPECT_EQ(larguraCredor(QString()), 11);
    EXPECT_EQ(larguraCredor(QStringLiteral("1")), 11);
}

}  // namespace
