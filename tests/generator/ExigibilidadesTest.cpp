// The payables run from the generator window: the semester report computed by hand for both
// semesters, the entity and set-up cases, its header, the error log it leaves, its folder
// checks, and its protection against the other run, the close and the cancel while it runs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "ArquivoTeste.h"
#include "GeradorTeste.h"
#include "platform/DataPacket.h"
#include "platform/FbScript.h"
#include "platform/RecordSet.h"

namespace {

using namespace testegerador;

const QString kFixtures = QStringLiteral(NOVRA_FIXTURES_DIR "/exigibilidades/");
const QString kSucesso = QStringLiteral("Arquivos gerados com sucesso!");
const QString kImpeditivos = QStringLiteral("Arquivos gerados com erros Impeditivos!");
const QString kSemCnpj = QStringLiteral(
    "RelExigibilidades.xml|Impeditivo|O Campo CNPJ não foi encontrado!, Inválido!!!|"
    "Entre no Módulo Contas, em \"Paramêtros\", \"Sistema\" acesse \"Informações da "
    "Entidade\"> Clique em Alterar e Selecione o Campo \"Minha Entidade é\"!");

// True only when all five run controls are enabled. Tests use it to confirm the window is back to
// idle once a run ends. The payables button is checked on its own next to it.
bool controlesHabilitados(const TFrmGerador& j) {
    return j.CbRef->isEnabled() && j.CbEnt->isEnabled() && j.EdtLocal->isEnabled() &&
           j.sb->isEnabled() && j.RzBitBtn1->isEnabled();
}

// A generation-run producer that records an impeditive row.
void produtorImpeditivo(TdmGerador& m) {
    // The static layout is built once and shared by every call. It has a single text field named
    // Campo, with width 5.
    static const DefinicaoLayout layout{"Unico", {{"Campo", CampoLayout::Tipo::Texto, 5}}};
    // The calls must come in this order. The file is started, then its layout is opened, and the
    // record set that abrirLayout returns is handed back to salvarArquivo. In between, only an
    // error row is recorded and no data record is added.
    m.iniciarArquivo(m.Tipo_Arq, QStringLiteral("Unico.xml"));
    plat::RecordSet& cds = m.abrirLayout(layout);
    m.gravarErro(QStringLiteral("E"), QStringLiteral("Problema"), QStringLiteral("Correção"));
    m.salvarArquivo(m.Tipo_Arq, QStringLiteral("Unico.xml"), cds, 0);
}

class Exigibilidades : public Gerador {
protected:
    void SetUp() override {
        // The year's setup runs first, so the connection exists when the semester fixture script
        // is applied to it.
        iniciar(2024);
        plat::runScriptFile(db.connection(), kFixtures + QStringLiteral("semestres2024.sql"));
    }

    // The window filled for the period and entity (-1: the installation's).
    TFrmGerador& janelaPara(const QString& periodo, int entidade = -1) {
        // An open window is reused, so several gerar calls in one test act on the same window and
        // its file list. preencherJanela then refills it with the options for this period and
        // entity.
        TFrmGerador& j = janela ? *janela : abrirJanela();
        testsupport::preencherJanela(j, opcoes(periodo, entidade));
        return j;
    }

    // One payables run of the period; the messages it showed.
    QStringList gerar(const QString& periodo, int entidade = -1) {
        TFrmGerador& j = janelaPara(periodo, entidade);
        // Messages are cleared first, so the returned list holds only what this click showed.
        dialogos.mensagens.clear();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(j.BtnExigibilidade->isEnabled());
        // The run completes inside click, which is why the messages can be returned straight after
        // it.
        j.BtnExigibilidade->click();
        return dialogos.mensagens;
    }

    // Both outputs sit directly in saida, with no period sub-folder.
    QString relatorio() const { return saida + QStringLiteral("RelExigibilidades.xml"); }
    QString cabecalho() const { return saida + QStringLiteral("InfoRemessa.xml"); }
};

TEST_F(Exigibilidades, BothSemestersComputedByHand) {
    struct Caso {
        const char* periodo;
        const char* esperado;
        const char* inicio;
        const char* fim;
    } casos[] = {{"03", "semestre1.xml", "01/01/2024", "30/06/2024"},
                 {"06", "semestre2.xml", "01/07/2024", "31/12/2024"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.periodo);
        EXPECT_EQ(gerar(QLatin1String(c.periodo)), QStringList{kSucesso});
        conferirArquivo(relatorio(), kFixtures + QLatin1String(c.esperado));
        // The header with the semester, in the folder itself: no period sub-folder.
        const QByteArray info = ler(cabecalho());
        // c.periodo + 1 skips the first character, so "03" gives <Bimestre>3</Bimestre> and "06"
        // gives <Bimestre>6</Bimestre>.
        EXPECT_TRUE(info.contains("<Bimestre>" + QByteArray(c.periodo + 1) + "</Bimestre>"));
        EXPECT_TRUE(info.contains("<DataInicio>" + QByteArray(c.inicio) + "</DataInicio>"));
        EXPECT_TRUE(info.contains("<DataFim>" + QByteArray(c.fim) + "</DataFim>"));
        EXPECT_EQ(queixaXmllint(cabecalho()), QString());
        // For period "03" this would be saida + "BIM032024". It must not exist.
        EXPECT_FALSE(QDir(saida + QStringLiteral("BIM") + QLatin1String(c.periodo) +
                          QStringLiteral("2024"))
                         .exists());
        // The first-semester fixture yields 5 records and the second yields 2. This count is the
        // third column of the report's row in the list.
        const QString registros = c.periodo == QLatin1String("03") ? QStringLiteral("5")
                                                                   : QStringLiteral("2");
        // janela is set by the gerar call above, so it can be dereferenced here.
        EXPECT_EQ(testegerador::linhasDaLista(*janela->lstArqs),
                  (QStringList{QStringLiteral("RelExigibilidades.xml|Arquivo Gerado com "
                                              "Sucesso|") + registros,
                               QStringLiteral("InfoRemessa.xml|Arquivo Gerado com Sucesso|1")}));
        // Column 2 of both rows names the run that produced the file.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(janela->lstArqs->topLevelItem(i)->text(2), QStringLiteral("Exigibilidade"));
        EXPECT_TRUE(linhasDoLog(dm()).isEmpty());
        EXPECT_TRUE(controlesHabilitados(*janela));
        EXPECT_TRUE(janela->BtnExigibilidade->isEnabled());
    }
}

TEST_F(Exigibilidades, PaymentsComeFromTheEntriesThatNameTheLiquidation) {
    // Commitment 109: liquidation 1 is paid in the semester and again, by entry 6, in August;
    // liquidation 2 names no liquidation itself and is paid through entry 4 (dated August);
    // liquidation 3 is unpaid itself and paid through entry 5; entries 5, 6 and 7 are
    // liquidations of the semester that no entry names; entry 7 names a liquidation that
    // does not exist, so its order appears nowhere.
    plat::runScript(db.connection(), QStringLiteral(R"(
INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, VINGRUPO, VINCODIGO, CODIF, PRODU, CATEC, CONTRATO)
VALUES (109, 109, '2024-04-10', 9000.00, 1, '01', '110000', 1, 'ILUMINACAO', '3.3.90.39.00', 'C1');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (109, 1, 1, '2024-04-11', 100.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (109, 2, NULL, '2024-04-12', 200.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (109, 3, 3, '2024-04-13', 300.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (109, 4, 2, '2024-08-01', 400.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (109, 5, 3, '2024-04-15', 500.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (109, 6, 1, '2024-04-16', 600.00);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (109, 7, 99, '2024-04-17', 700.00);
INSERT INTO ORDPAG (ORDPG, EMPRESA, DATAE, VALOR) VALUES (5101, 1, '2024-05-01', 100.00);
INSERT INTO ORDPAG (ORDPG, EMPRESA, DATAE, VALOR) VALUES (5102, 1, '2024-05-02', 400.00);
INSERT INTO ORDPAG (ORDPG, EMPRESA, DATAE, VALOR) VALUES (5105, 1, '2024-05-05', 500.00);
INSERT INTO ORDPAG (ORDPG, EMPRESA, DATAE, VALOR) VALUES (5106, 1, '2024-08-06', 600.00);
INSERT INTO ORDPAG (ORDPG, EMPRESA, DATAE, VALOR) VALUES (5107, 1, '2024-05-07', 700.00);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (109, 1, 5101);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (109, 4, 5102);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (109, 5, 5105);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (109, 6, 5106);
INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (109, 7, 5107);
)"));
    EXPECT_EQ(gerar(QStringLiteral("03")), QStringList{kSucesso});
    const QStringList empenhos = valoresDoElemento(relatorio(), QStringLiteral("NumEmpenho"));
    const QStringList liquidacoes = valoresDoElemento(relatorio(), QStringLiteral("NumLiquidacao"));
    const QStringList pagamentos = valoresDoElemento(relatorio(), QStringLiteral("NumPagamento"));
    // The three element lists must line up index by index for the pairing below to mean anything.
    // ASSERT stops the test before an out-of-range index.
    ASSERT_EQ(liquidacoes.size(), empenhos.size());
    ASSERT_EQ(pagamentos.size(), empenhos.size());
    QStringList pares;
    // Only commitment 109's records are paired. The last digit of the liquidation and the last
    // four of the payment are kept, so liquidation 0…01 paid by order 0…5101 becomes "1/5101".
    for (qsizetype i = 0; i < empenhos.size(); ++i)
        if (empenhos[i] == QLatin1String("0000000000109"))
            pares << liquidacoes[i].right(1) + QLatin1Char('/') + pagamentos[i].right(4);
    // Liquidation 1 yields two records: "1/5101" from entry 1's order, and "1/0000" because entry
    // 6's order 5106 is dated in August. Entry 4 is itself dated August, so it gives no record of
    // its own, yet its May order 5102 appears under liquidation 2.
    EXPECT_EQ(pares, (QStringList{"1/0000", "1/5101", "2/5102", "3/0000", "3/5105", "5/0000",
                                  "6/0000", "7/0000"}));
    // Entry 7's order is in no record, of this commitment or another.
    EXPECT_EQ(pagamentos.filter(QStringLiteral("5107")), QStringList{});
}

// Two commitments without number, alike in every written column, are two commitments.
TEST_F(Exigibilidades, CommitmentsWithoutNumberAreEachTheirOwnRecord) {
    // The two inserts differ only in PKEMP, and NEMPG is NULL in both.
    for (const int pkemp : {111, 112})
        db.exec(QStringLiteral(
                    "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, VINGRUPO, VINCODIGO, "
                    "CODIF, PRODU, CATEC, CONTRATO) VALUES (?, NULL, '2024-05-10', 700.00, 1, "
                    "'01', '110000', 1, 'MANUTENCAO', '4.4.90.51.00', 'C1')"),
                {pkemp});
    EXPECT_EQ(gerar(QStringLiteral("03")), QStringList{kSucesso});
    const QString xml = QString::fromLatin1(ler(relatorio()));
    // The block uses CRLF line ends, so it only matches if the report is written with CRLF. It
    // must occur exactly twice, once per commitment, with the missing numbers written as thirteen
    // zeros.
    EXPECT_EQ(xml.count(QStringLiteral("<NumEmpenho>0000000000000</NumEmpenho>\r\n"
                                       "<DataEmpenho>10/05/2024</DataEmpenho>\r\n"
                                       "<ValorEmpenho>700.00</ValorEmpenho>\r\n"
                                       "<NumLiquidacao>0000000000000</NumLiquidacao>\r\n"
                                       "<DataLiquidacao></DataLiquidacao>\r\n")),
              2);
}

TEST_F(Exigibilidades, OnlyTheInstallationsEntityWhateverTheWindowShows) {
    // All entities: the same records (entity 2's commitment never appears); entity 2: none.
    EXPECT_EQ(gerar(QStringLiteral("03"), 0), QStringList{kSucesso});
    conferirArquivo(relatorio(), kFixtures + QStringLiteral("semestre1.xml"));
    // Entity 2 selected gives the empty report, not entity 2's commitment.
    EXPECT_EQ(gerar(QStringLiteral("03"), 2), QStringList{kSucesso});
    conferirArquivo(relatorio(), kFixtures + QStringLiteral("vazio.xml"));
}

TEST_F(Exigibilidades, EntityWithoutCnpjGivesOneImpeditiveRowPerRecord) {
    // Removing entity 1's CGC leaves every record without a CNPJ.
    db.exec(QStringLiteral("UPDATE TABEMPRESA SET CGC = NULL WHERE EMPRESA = 1"));
    EXPECT_EQ(gerar(QStringLiteral("03")), QStringList{kImpeditivos});
    // The impeditive outcome brings up exactly one report dialog.
    EXPECT_EQ(dialogos.relatorios, 1);
    // Five identical rows, one per record of the first-semester fixture, matching the count of 5
    // expected in the success case.
    EXPECT_EQ(linhasDoLog(dm()), QStringList(5, kSemCnpj));
    // The records are still written, with the empty CNPJ.
    const QByteArray xml = ler(relatorio());
    // The missing CNPJ is written as 0 in each of the 5 records.
    EXPECT_EQ(xml.count("<CodUndGestora>0</CodUndGestora>"), 5);
    EXPECT_EQ(testegerador::linhasDaLista(*janela->lstArqs).first(),
              QStringLiteral("RelExigibilidades.xml|Arquivo com Erros Impeditivos|5"));
}

TEST_F(Exigibilidades, InstallationWithoutEntityIsNotAnEmptySemester) {
    // Each case sets the installation's entity to a value the test expects to match no entity. The
    // run must then end impeditive, with a single CNPJ row, instead of succeeding with an empty
    // report.
    for (const char* empresa : {"NULL", "9"}) {
        SCOPED_TRACE(empresa);
        // There is no WHERE clause, so every CADCLI row is changed.
        db.exec(QStringLiteral("UPDATE CADCLI SET EMPRESA = ") + QLatin1String(empresa));
        EXPECT_EQ(gerar(QStringLiteral("03"), 1), QStringList{kImpeditivos});
        conferirArquivo(relatorio(), kFixtures + QStringLiteral("vazio.xml"));
        EXPECT_EQ(linhasDoLog(dm()), QStringList{kSemCnpj});
    }
}

TEST_F(Exigibilidades, CleanRunAfterAnImpeditiveGenerationLeavesAnEmptyLog) {
    TFrmGerador& j = janelaPara(QStringLiteral("03"));
    // Every producer is switched off, then the first is replaced, so the generation run writes
    // only Unico.xml with its impeditive row.
    for (EntradaProdutor& p : dm().Produtores) p.gera = nullptr;
    dm().Produtores.front().gera = produtorImpeditivo;
    j.RzBitBtn1->click();
    // ASSERT, because the checks that follow assume the generation run finished with the
    // impeditive message.
    ASSERT_EQ(dialogos.mensagens.last(), kImpeditivos);
    // The generation run left the button as the period has it.
    EXPECT_TRUE(j.BtnExigibilidade->isEnabled());

    EXPECT_EQ(gerar(QStringLiteral("03")), QStringList{kSucesso});
    EXPECT_EQ(j.lstArqs->topLevelItemCount(), 2);
    // The overall bar counts this run's two files, not the generation run's.
    EXPECT_EQ(j.p3->maximum(), 2);
    EXPECT_EQ(j.p3->value(), 2);
    // The log is reloaded from disk, so the file itself, not in-memory state, is shown to hold no
    // records.
    plat::RecordSet log;
    plat::datapacket::loadFromFile(log, dm().getCaminhoLogXML());
    EXPECT_EQ(log.recordCount(), 0);
}

TEST_F(Exigibilidades, FolderChecksWriteNothing) {
    struct Caso {
        QString pasta;
        const char* mensagem;
        int dialogosDePasta;
    } casos[] = {{QStringLiteral("   "), "Local onde o Arquivo será gerado deve ser informado!", 0},
                 {saida + QStringLiteral("nao_existe/"),
                  "Local onde o Arquivo será gerado Inexistente!", 1}};
    TFrmGerador& j = janelaPara(QStringLiteral("06"));
    for (const Caso& c : casos) {
        // The folder typed here overrides the one preencherJanela set.
        j.EdtLocal->setText(c.pasta);
        dialogos.mensagens.clear();
        dialogos.pastasPedidas.clear();
        j.BtnExigibilidade->click();
        EXPECT_EQ(dialogos.mensagens, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(dialogos.pastasPedidas.size(), c.dialogosDePasta);
        EXPECT_EQ(j.lstArqs->topLevelItemCount(), 0);
        // Neither check may leave anything in saida.
        EXPECT_TRUE(QDir(saida).isEmpty());
    }
}

TEST_F(Exigibilidades, EntityListWithoutSelectionFailsBeforeTheRun) {
    TFrmGerador& j = janelaPara(QStringLiteral("03"));
    // Index -1 leaves the entity list with no selection.
    j.CbEnt->setCurrentIndex(-1);
    dialogos.mensagens.clear();
    j.BtnExigibilidade->click();
    // The conversion error reaches the handler; nothing was started.
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_EQ(j.lstArqs->topLevelItemCount(), 0);
    EXPECT_TRUE(QDir(saida).isEmpty());
    EXPECT_FALSE(dm().emExecucao());
    EXPECT_TRUE(controlesHabilitados(j));
    EXPECT_TRUE(j.BtnExigibilidade->isEnabled());
}

TEST_F(Exigibilidades, DatabaseErrorEndsTheRunThroughTheHandler) {
    // Dropping the VALCON column makes a query the run depends on fail. The message shown is
    // expected to name that column.
    db.exec(QStringLiteral("ALTER TABLE CONTRATOS DROP VALCON"));
    TFrmGerador& j = janelaPara(QStringLiteral("03"));
    // A log of an earlier run: the end of the run deletes it (no row was recorded, so no
    // log record set to save in its place).
    {
        // The inner scope closes the file before the run, so the run can delete it.
        QFile antigo(dm().getCaminhoLogXML());
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    const QStringList mensagens = gerar(QStringLiteral("03"));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("VALCON"))) << mensagens[0].toStdString();
    // The stale log is gone and nothing was written in its place.
    EXPECT_FALSE(QFile::exists(dm().getCaminhoLogXML()));
    EXPECT_FALSE(QFile::exists(relatorio()));
    EXPECT_TRUE(controlesHabilitados(j));
    EXPECT_TRUE(j.BtnExigibilidade->isEnabled());
    EXPECT_FALSE(dm().emExecucao());
}

TEST_F(Exigibilidades, WhileRunningNothingElseStartsAndCancelStopsIt) {
    TFrmGerador& j = janelaPara(QStringLiteral("03"));
    // Any earlier log is removed, so the final existence check reflects only this run.
    QFile::remove(dm().getCaminhoLogXML());
    bool parado = false;
    // The handler fires when the first row enters the file list, that is, while the run is still
    // inside its report producer.
    const auto conexao = QObject::connect(
        j.lstArqs->model(), &QAbstractItemModel::rowsInserted, &j, [&] {
            // The flag makes the checks run once. Later row insertions, including those of the
            // next run, skip them.
            if (parado) return;
            parado = true;
            // Held in the report's producer: the run's controls and the payables button are
            // off, and neither run starts over this one.
            EXPECT_TRUE(dm().emExecucao());
            EXPECT_FALSE(j.CbRef->isEnabled() || j.CbEnt->isEnabled() ||
                         j.EdtLocal->isEnabled() || j.sb->isEnabled() ||
                         j.RzBitBtn1->isEnabled() || j.BtnExigibilidade->isEnabled());
            // Both entry points are called directly. The unchanged row count and empty message
            // list show that neither started a run.
            dm().botaoGerarArquivos();
            dm().botaoGerarExigibilidade();
            EXPECT_EQ(j.lstArqs->topLevelItemCount(), 1);
            EXPECT_TRUE(dialogos.mensagens.isEmpty());
            // The window refuses to close while running: close() returns false and it stays
            // visible.
            EXPECT_FALSE(j.close());
            EXPECT_TRUE(j.isVisible());
            // The cancel button only raises the Cancelar flag. The run notices it after this
            // handler returns.
            j.RzBitBtn2->click();
            EXPECT_TRUE(dm().Cancelar);
        });
    // The cancelled run ends with this single message and leaves no report, header or log.
    EXPECT_EQ(gerar(QStringLiteral("03")), QStringList{QStringLiteral("Geração dos Arquivos!")});
    // Disconnecting before the next run keeps the handler out of it, though the flag would already
    // make it skip its checks.
    QObject::disconnect(conexao);
    EXPECT_TRUE(parado);
    EXPECT_FALSE(QFile::exists(relatorio()));
    EXPECT_FALSE(QFile::exists(cabecalho()));
    EXPECT_FALSE(QFile::exists(dm().getCaminhoLogXML()));
    EXPECT_TRUE(controlesHabilitados(j));
    EXPECT_TRUE(j.BtnExigibilidade->isEnabled());

    // The next run is whole.
    const QStringList depois = gerar(QStringLiteral("03"));
    EXPECT_EQ(depois, QStringList{kSucesso}) << depois.join(QLatin1Char('|')).toStdString();
    conferirArquivo(relatorio(), kFixtures + QStringLiteral("semestre1.xml"));
    EXPECT_TRUE(QFile::exists(cabecalho()));
}

}  // namespace
