// The structure files and the submission header written by the generation module against a
// fixture municipality: the initial budget of 2020 for one entity and the third bimester of
// 2021 for all entities, compared byte for byte with the expected files; their list lines and
// error-log rows; the header's semester, consolidated and cancelled forms.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <map>
#include <memory>

#include "ArquivoTeste.h"
#include "generator/DmGerador.h"
#include "generator/FrmGerador.h"
#include "generator/TabelaProdutores.h"
#include "platform/Application.h"
#include "platform/DataPacket.h"
#include "platform/FbScript.h"
#include "platform/FormatSettings.h"
#include "platform/RecordSet.h"
#include "support/GeracaoHeadless.h"
#include "support/SuiteTemporaria.h"
#include "support/TempDatabase.h"

using testsupport::TempDatabase;

namespace {

const QString kFixtures = QStringLiteral(NOVRA_FIXTURES_DIR "/estrutura/");

using testegerador::ler;

class EstruturaArquivos : public testegerador::ArquivosDaFamilia {
protected:
    EstruturaArquivos() : ArquivosDaFamilia(kFixtures) {}

    // Loads the shared codes and a year's scenario, and a module whose window is a file
    // list, an overall bar and the controller's two edits.
    void carregar(const QString& cenario) {
        rodarScript(QStringLiteral("cadastros.sql"));
        rodarScript(cenario);
        nome.setText(QStringLiteral("Cláudia Simões"));
        cpf.setInputMask(QStringLiteral("999.999.999-99;_"));
        cpf.setText(QStringLiteral("01234567890"));
        iniciarModulo(QDate(2021, 7, 15));
        dm->tela.edtNomeContrInterno = &nome;
        dm->tela.edtCpfContrInterno = &cpf;
    }

    // The run state of a period, its folder created.
    void periodo(const QString& bim, const QString& ano, const QString& entidade,
                 const QString& pasta, const QString& dtini = {}, const QString& dtfim = {}) {
        definirPeriodo(bim, ano, entidade, dtini, dtfim);
        gravarEm(pasta);
    }

    // Each line as "file|status|type|count|date"; a counted line shows its size.
    QStringList linhas() const {
        for (int i = 0; i < lista.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = lista.topLevelItem(i);
            if (!it->text(3).isEmpty()) {
                EXPECT_TRUE(it->text(5).endsWith(QStringLiteral(" Kb")))
                    << it->text(0).toStdString();
            }
        }
        return testegerador::linhasDaLista(lista, {0, 1, 2, 3, 4});
    }

    QLineEdit nome, cpf;
};

const QString kCorrecaoPrograma =
    QStringLiteral("Entre no Módulo PPA/LDO, clique no Menu Tabelas Auxiliares > 05 - Programas.");
const QString kCorrecaoUnidade = QStringLiteral(
    "Entre no Módulo NOVRA, clique no botão \"Tipo Unid.Orçam.\" e efetue o acerto.");

const QStringList kArquivos{
    QStringLiteral("Orgao.xml"),      QStringLiteral("UndOrcamentaria.xml"),
    QStringLiteral("Funcao.xml"),     QStringLiteral("SubFuncao.xml"),
    QStringLiteral("Programa.xml"),   QStringLiteral("ProjetoAtividade.xml"),
    QStringLiteral("InfoRemessa.xml")};

// A whole run through the window and the run driver, as the user starts it.
class EstruturaExecucao : public ::testing::Test {
protected:
    void TearDown() override { delete janela.data(); }

    // Loads the scenario, sets the window as a user would and presses the generate button.
    // Only this family's producers write; the others of the table are switched off.
    void executar(const QString& cenario, int ano, const QString& periodo, int entidade) {
        plat::runScriptFile(db.connection(), kFixtures + QStringLiteral("cadastros.sql"));
        plat::runScriptFile(db.connection(), kFixtures + cenario);
        suite.iniPadrao({}, ano);
        suite.pastaDoAno(ano);
        saida = suite.raiz() + QStringLiteral("saida/");
        QDir().mkpath(saida);
        janela = new TFrmGerador(db.connection());
        janela->resize(1200, 800);
        janela->show();
        testsupport::OpcoesGeracao o;
        o.periodo = periodo;
        o.entidade = entidade;
        o.pastaSaida = saida;
        o.controlador = QStringLiteral("Cláudia Simões");
        o.cpf = QStringLiteral("012.345.678-90");
        o.hoje = QDate(2021, 7, 15);
        testsupport::preencherJanela(*janela, o);
        ligarProdutores(janela->dmGerador()->Produtores);
        janela->RzBitBtn1->click();
    }

    static void ligarProdutores(std::vector<EntradaProdutor>& tabela) {
        const std::map<QString, void (*)(TdmGerador&)> nossos{
            {"geraOrgao", [](TdmGerador& m) { m.geraOrgao(); }},
            {"geraUndOrcamentaria", [](TdmGerador& m) { m.geraUndOrcamentaria(); }},
            {"geraFuncao", [](TdmGerador& m) { m.geraFuncao(); }},
            {"geraSubFuncao", [](TdmGerador& m) { m.geraSubFuncao(); }},
            {"geraPrograma", [](TdmGerador& m) { m.geraPrograma(); }},
            {"geraProjetoAtividade", [](TdmGerador& m) { m.geraProjetoAtividade(); }},
            {"geraInfoRemessa", [](TdmGerador& m) { m.geraInfoRemessa(false); }}};
        for (EntradaProdutor& p : tabela) {
            auto it = nossos.find(QLatin1String(p.nome));
            // The other families' producers stay out of this family's files.
            p.gera = it != nossos.end() ? it->second : nullptr;
        }
    }

    // Every file of the period folder equals its expected twin and is well-formed.
    void conferirArquivos(const QString& pasta) {
        const QString escritos = saida + pasta;
        QStringList nomes = QDir(escritos).entryList(QDir::Files, QDir::Name);
        QStringList esperados = kArquivos;
        esperados.sort();
        EXPECT_EQ(nomes, esperados);
        for (const QString& a : kArquivos) {
            EXPECT_EQ(ler(escritos + a), ler(kFixtures + pasta + a)) << a.toStdString();
            EXPECT_EQ(testegerador::queixaXmllint(escritos + a), QString()) << a.toStdString();
        }
    }

    // This family's lines as "file|status|type|count|date|image"; each size is its file's.
    QStringList linhas(const QString& pasta) const {
        QStringList out;
        for (const auto& l : testsupport::linhasDaLista(*janela)) {
            if (l.status == QStringLiteral("Arquivo não implementado")) continue;
            out << QStringList{l.arquivo,   l.status, l.tipo,
                               l.registros, l.data,   QString::number(l.imagem)}
                       .join(QLatin1Char('|'));
            // The organs' line reads Orgao.XML, its file is Orgao.xml.
            const QFileInfoList f = QDir(saida + pasta).entryInfoList({l.arquivo}, QDir::Files);
            EXPECT_EQ(f.size(), 1) << l.arquivo.toStdString();
            if (f.size() == 1) {
                EXPECT_EQ(l.tamanho, testegerador::tamanhoAMao(
                                         f.first().size(), plat::formatSettings().decimalSeparator));
            }
        }
        return out;
    }

    // The error log saved beside the program, reloaded, as "file|type|problem|correction".
    QStringList logSalvo() const {
        plat::RecordSet log;
        plat::datapacket::loadFromFile(log, janela->dmGerador()->getCaminhoLogXML());
        QStringList out;
        for (log.first(); !log.eof(); log.next()) {
            // The files of producers not built yet have rows of their own.
            if (log.fieldByName(QStringLiteral("PROBLEMA"))
                    .text()
                    .endsWith(QString::fromUtf8("não é gerado por esta versão do módulo.")))
                continue;
            QStringList campos;
            for (int i = 0; i < log.fieldCount(); ++i) campos << log.field(i).text();
            out << campos.join(QLatin1Char('|'));
        }
        return out;
    }

    TempDatabase db;
    testsupport::SuiteTemporaria suite;
    testsupport::RespostasGeracao dialogos;
    QPointer<TFrmGerador> janela;
    QString saida;
};

TEST_F(EstruturaExecucao, InitialBudgetOf2020ForOneEntity) {
    executar(QStringLiteral("orcamento2020.sql"), 2020, QStringLiteral("00"), 1);
    conferirArquivos(QStringLiteral("ORC_INICIAL/"));
    EXPECT_EQ(
        linhas(QStringLiteral("ORC_INICIAL/")),
        (QStringList{"Orgao.XML|Arquivo Gerado com Sucesso|Relacional|2|15/07/2021|1",
                     "UndOrcamentaria.xml|Arquivo com Erros Impeditivos|Relacional|4|15/07/2021|4",
                     "Funcao.xml|Arquivo Gerado com Sucesso|Relacional|4|15/07/2021|1",
                     "SubFuncao.xml|Arquivo Gerado com Sucesso|Relacional|5|15/07/2021|1",
                     "Programa.xml|Arquivo com Erros Indicativos|Relacional|4|15/07/2021|0",
                     "ProjetoAtividade.xml|Arquivo Gerado com Sucesso|Relacional|5|15/07/2021|1",
                     "InfoRemessa.xml|Arquivo Gerado com Sucesso|Orçamento|1|15/07/2021|1"}));
    EXPECT_EQ(logSalvo(),
              (QStringList{
                  "UndOrcamentaria.xml|Impeditivo|Identificador da Unidade Executora 010301 "
                  "deverá ser informado!!!|" +
                      kCorrecaoUnidade,
                  "Programa.xml|Indicativo|Objetivo do Programa 0003 vazio!!!|" + kCorrecaoPrograma,
                  "Programa.xml|Indicativo|Público Alvo do Programa 0003 vazio!!!|" +
                      kCorrecaoPrograma}));
    EXPECT_EQ(dialogos.mensagens.last(), QStringLiteral("Arquivos gerados com erros Impeditivos!"));
    EXPECT_EQ(dialogos.relatorios, 1);
}

TEST_F(EstruturaExecucao, ThirdBimesterOf2021ForAllEntities) {
    executar(QStringLiteral("bimestre2021.sql"), 2021, QStringLiteral("03"), 0);
    conferirArquivos(QStringLiteral("BIM032021/"));
    EXPECT_EQ(
        linhas(QStringLiteral("BIM032021/")),
        (QStringList{"Orgao.XML|Arquivo Gerado com Sucesso|Relacional|1|15/07/2021|1",
                     "UndOrcamentaria.xml|Arquivo com Erros Impeditivos|Relacional|2|15/07/2021|4",
                     "Funcao.xml|Arquivo Gerado com Sucesso|Relacional|6|15/07/2021|1",
                     "SubFuncao.xml|Arquivo Gerado com Sucesso|Relacional|6|15/07/2021|1",
                     "Programa.xml|Arquivo com Erros Indicativos|Relacional|6|15/07/2021|0",
                     "ProjetoAtividade.xml|Arquivo Gerado com Sucesso|Relacional|6|15/07/2021|1",
                     "InfoRemessa.xml|Arquivo Gerado com Sucesso|03º Bimestre|3|15/07/2021|1"}));
    EXPECT_EQ(
        logSalvo(),
        (QStringList{
            "UndOrcamentaria.xml|Impeditivo|Identificador da Unidade Executora 040101 "
            "deverá ser informado!!!|" +
                kCorrecaoUnidade,
            "Programa.xml|Indicativo|Público Alvo do Programa 0002 vazio!!!|" + kCorrecaoPrograma,
            "Programa.xml|Indicativo|Objetivo do Programa 0003 vazio!!!|" + kCorrecaoPrograma,
            "Programa.xml|Indicativo|Público Alvo do Programa 0003 vazio!!!|" +
                kCorrecaoPrograma}));
}

// Two runs of the same period over the same data write the same bytes.
TEST_F(EstruturaExecucao, TwoRunsOfThePeriodWriteTheSameFiles) {
    executar(QStringLiteral("bimestre2021.sql"), 2021, QStringLiteral("03"), 0);
    const QString pasta = saida + QStringLiteral("BIM032021/");
    std::map<QString, QByteArray> primeira;
    for (const QString& a : kArquivos) primeira[a] = ler(pasta + a);
    janela->RzBitBtn1->click();
    for (const QString& a : kArquivos) EXPECT_EQ(ler(pasta + a), primeira[a]) << a.toStdString();
    conferirArquivos(QStringLiteral("BIM032021/"));
}

TEST_F(EstruturaArquivos, ProjectsFileKeepsItsOldNameBefore2020) {
    carregar(QStringLiteral("orcamento2020.sql"));
    periodo(QStringLiteral("00"), QStringLiteral("2019"), QStringLiteral("2"),
            QStringLiteral("ORC_INICIAL/"));
    dm->Tipo_Arq = QStringLiteral("Relacional");
    dm->geraProjetoAtividade();
    const QByteArray arquivo = ler(dm->Caminho + QStringLiteral("ProjAtividade.xml"));
    EXPECT_TRUE(
        arquivo.contains("<ProjAtividade>\r\n<CodUndGestora>98765432000110</CodUndGestora>"));
    EXPECT_TRUE(arquivo.contains("<Exercicio>2019</Exercicio>"));
    EXPECT_EQ(
        linhas(),
        (QStringList{"ProjAtividade.xml|Arquivo Gerado com Sucesso|Relacional|1|15/07/2021"}));
}

// From 2021 every entity gets an extra-budget unit; one whose identifier is missing is named
// in the error log by its appropriation's code, or by organ and unit when it has none.
TEST_F(EstruturaArquivos, ExtraBudgetUnitsWithoutIdentifier) {
    carregar(QStringLiteral("orcamento2020.sql"));
    db.exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO) "
                       "VALUES (90, 3, 'N', '01', '03', '01', '7777')"));
    db.exec(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC) VALUES (4, 'Consórcio', '')"));
    periodo(QStringLiteral("00"), QStringLiteral("2021"), QStringLiteral("0"),
            QStringLiteral("ORC_INICIAL/"));
    dm->Tipo_Arq = QStringLiteral("Relacional");
    dm->geraUndOrcamentaria();
    QStringList problemas;
    plat::RecordSet& log = dm->CdsLog();
    for (log.first(); !log.eof(); log.next())
        problemas << log.fieldByName(QStringLiteral("PROBLEMA")).text();
    const auto problema = [](const char* chave) {
        return QStringLiteral("Identificador da Unidade Executora ") + QLatin1String(chave) +
               QStringLiteral(" deverá ser informado!!!");
    };
    // In the query's order (by entity): the plan's unit 01.03.01 of entity 1, entity 3's extra,
    // entity 4 (none).
    EXPECT_EQ(problemas, (QStringList{problema("010301"), problema("7777"), problema("999999")}));
    const QByteArray arquivo = ler(dm->Caminho + QStringLiteral("UndOrcamentaria.xml"));
    EXPECT_EQ(arquivo.count("<CodUndOrcamentaria>9999</CodUndOrcamentaria>"), 4);
}

// The header's covered period and its records, by caller and period.
TEST_F(EstruturaArquivos, HeaderCoversTheSemesterAndTheConsolidatedClosing) {
    carregar(QStringLiteral("bimestre2021.sql"));
    dm->Tipo_Arq = QStringLiteral("Relacional");
    struct Caso {
        QString bim, entidade;
        bool consolidado, semestre;
        QByteArray inicio, fim;
        int registros;
    } casos[] = {
        // The payables run of the first semester, for one entity.
        {"03", "2", false, true, "01/01/2021", "30/06/2021", 1},
        // The consolidated closing lists every entity, also the one without a court code.
        {"07", "1, 2", true, false, "01/01/2021", "31/12/2021", 3},
        // The same closing not consolidated keeps only the listed entities.
        {"07", "1, 2", false, false, "01/01/2021", "31/12/2021", 2},
        // The initial budget covers 1 January alone.
        {"00", "3", false, false, "01/01/2021", "01/01/2021", 1},
    };
    for (const auto& c : casos) {
        periodo(c.bim, QStringLiteral("2021"), c.entidade, c.bim + QLatin1Char('/'),
                QStringLiteral("01.01.2021"), QStringLiteral("31.12.2021"));
        dm->dtinisem = QStringLiteral("01.01.2021");
        dm->dtfimsem = QStringLiteral("30.06.2021");
        dm->remessa7Consolidado = c.consolidado;
        dm->geraInfoRemessa(c.semestre);
        const QByteArray arquivo = ler(dm->Caminho + QStringLiteral("InfoRemessa.xml"));
        EXPECT_EQ(arquivo.count("<InfoRemessa>"), c.registros) << c.bim.toStdString();
        EXPECT_EQ(arquivo.count("<DataInicio>" + c.inicio + "</DataInicio>"), c.registros);
        EXPECT_EQ(arquivo.count("<DataFim>" + c.fim + "</DataFim>"), c.registros);
        EXPECT_EQ(arquivo.count("<Bimestre>" + c.bim.right(1).toLatin1() + "</Bimestre>"),
                  c.registros);
    }
}

TEST_F(EstruturaArquivos, CancelDuringTheHeaderWritesNoFile) {
    carregar(QStringLiteral("bimestre2021.sql"));
    periodo(QStringLiteral("03"), QStringLiteral("2021"), QStringLiteral("0"),
            QStringLiteral("BIM032021/"), QStringLiteral("01.05.2021"),
            QStringLiteral("30.06.2021"));
    dm->Tipo_Arq = QStringLiteral("03º Bimestre");
    // The cancel button is pressed while the file's line is being started.
    QTimer::singleShot(0, [this] { dm->Cancelar = true; });
    dm->geraInfoRemessa(false);
    EXPECT_FALSE(QFile::exists(dm->Caminho + QStringLiteral("InfoRemessa.xml")));
    // The line stays as it was started: no status, count or date.
    EXPECT_EQ(linhas(), (QStringList{"InfoRemessa.xml||03º Bimestre||"}));
    // A later producer of the cancelled run adds no line.
    dm->geraOrgao();
    EXPECT_EQ(lista.topLevelItemCount(), 1);
}

}  // namespace
