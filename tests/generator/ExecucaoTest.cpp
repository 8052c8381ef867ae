// The generation run: input checks, period table and overall totals, pre-checks, the end of
// the run in its ways, cancel and the error log beside the program.
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "GeradorTeste.h"
#include "controls/EvDateEdit.h"
#include "core/RelLog.h"
#include "generator/TabelaProdutores.h"
#include "platform/DataPacket.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/RecordSet.h"
#include "support/LocaleDaBibliotecaC.h"
#include "support/PastaSomenteLeitura.h"
#include "support/PdfText.h"

using namespace testegerador;
using testsupport::executarGeracao;

namespace {

const QString kNaoImplementado = QString::fromUtf8("Arquivo não implementado");
// The end of a run whose table leaves files without a producer.
const QString kIndicativos = QStringLiteral("Arquivos gerados com erros Indicativos!");

// The five controls a run disables.
bool controlesHabilitados(const TFrmGerador& j) {
    // Every run that stops at a check or ends, normally or not, must leave all five controls
    // enabled again, so the tests call this after each click and expect true.
    return j.CbRef->isEnabled() && j.CbEnt->isEnabled() && j.EdtLocal->isEnabled() &&
           j.sb->isEnabled() && j.RzBitBtn1->isEnabled();
}

// A producer that begins its file and then queries a column that TABEMPRESA lacks, so the run
// fails with a database error after a file was already started.
void produtorQueFalha(TdmGerador& m) {
    m.iniciarArquivo(m.Tipo_Arq, QStringLiteral("Falha.xml"));
    m.abrirConsulta(QStringLiteral("SELECT NAO_EXISTE FROM TABEMPRESA"), false);
}

// A run's own producer table: every entry called in every run, of type "Relacional".
struct Entrada {
    // Matched against the names that the real producer entries carry, such as "geraFuncao".
    const char* nome;
    const char* arquivo;
    // May be nullptr, which makes the run list the file as not implemented instead of calling
    // anything.
    void (*gera)(TdmGerador&);
};
// Clears the list first, so no real producer is left. Each entry gets true and a predicate that
// accepts any name and number, so nothing filters it out of a run.
void tabela(TdmGerador& m, std::initializer_list<Entrada> entradas) {
    m.Produtores.clear();
    for (const Entrada& e : entradas)
        m.Produtores.push_back(
            {e.nome, e.arquivo, true, [](const QString&, int) { return true; }, e.gera});
}

// The rows of the error log saved by the last run, as "file|type|problem|correction".
QStringList logSalvo(const QString& arquivo) {
    // Reads the saved data packet back in full, whatever its field layout.
    plat::RecordSet log;
    plat::datapacket::loadFromFile(log, arquivo);
    QStringList out;
    // Walks from the first record to eof, so a log with no records gives an empty list. The test
    // with every producer present relies on that.
    for (log.first(); !log.eof(); log.next()) {
        QStringList campos;
        // Fields are joined in the record set's own order, so the expected strings must list them
        // in that order.
        for (int i = 0; i < log.fieldCount(); ++i) campos << log.field(i).text();
        out << campos.join(QLatin1Char('|'));
    }
    return out;
}

}  // namespace

// The count depends on both the period and the year. For "00", 2019 gives 16 while 2020 and 2017
// give 17. For "07", 2020 gives 41 and 2021 gives 27. The "01"/2017 total of 38 is written as a
// sum of its parts.
TEST_F(Gerador, OverallTotalsByPeriodAndYear) {
    iniciar(2020);
    abrirJanela();
    struct Caso {
        const char* bim;
        int ano;
        int total;
    } casos[] = {
        {"00", 2019, 16}, {"00", 2020, 17}, {"00", 2017, 17}, {"03", 2021, 34},
        {"07", 2020, 41}, {"07", 2021, 27}, {"07", 2019, 37}, {"01", 2017, 11 + 1 + 12 + 3 + 11}};
    // The period and year are streamed on failure so the failing row can be named.
    for (const Caso& c : casos)
        EXPECT_EQ(dm().totalArquivos(QString::fromLatin1(c.bim), c.ano), c.total)
            << c.bim << " " << c.ano;
}

// Period "n" maps to months 2n-1 and 2n: "03" gives 05/06 and "06" gives 11/12. "07" in 2020 spans
// the whole year, so the first month's end falls on 30.11 and the second month starts on 01.12.
// Dates use the dd.MM.yyyy form.
TEST_F(Gerador, PeriodTable) {
    iniciar(2024);
    abrirJanela();
    TdmGerador& m = dm();
    struct Caso {
        const char* bim;
        int ano;
        const char *mes1, *mes2, *ini, *fim, *iniMes2, *fimMes1;
    } casos[] = {
        {"01", 2024, "01", "02", "01.01.2024", "29.02.2024", "01.02.2024", "31.01.2024"},
        {"01", 2023, "01", "02", "01.01.2023", "28.02.2023", "01.02.2023", "31.01.2023"},
        {"03", 2021, "05", "06", "01.05.2021", "30.06.2021", "01.06.2021", "31.05.2021"},
        {"06", 2021, "11", "12", "01.11.2021", "31.12.2021", "01.12.2021", "30.11.2021"},
        {"07", 2020, "01", "12", "01.01.2020", "31.12.2020", "01.12.2020", "30.11.2020"},
    };
    for (const Caso& c : casos) {
        m.Bim = QString::fromLatin1(c.bim);
        m.Ano = QString::number(c.ano);
        // With zero for both typed dates, the period comes only from Bim and Ano.
        m.preencherPeriodo(0, 0);
        EXPECT_EQ(m.Mes1, QString::fromLatin1(c.mes1)) << c.bim << c.ano;
        EXPECT_EQ(m.Mes2, QString::fromLatin1(c.mes2));
        EXPECT_EQ(m.dtini, QString::fromLatin1(c.ini));
        EXPECT_EQ(m.dtfim, QString::fromLatin1(c.fim));
        EXPECT_EQ(m.dtIniMes2, QString::fromLatin1(c.iniMes2));
        EXPECT_EQ(m.dtFimMes1, QString::fromLatin1(c.fimMes1));
    }
    m.Bim = QStringLiteral("00");
    m.Ano = QStringLiteral("2024");
    // "00" gives a single day, the first of January, as both start and end.
    m.preencherPeriodo(0, 0);
    EXPECT_EQ(m.dtini, QStringLiteral("01.01.2024"));
    EXPECT_EQ(m.dtfim, QStringLiteral("01.01.2024"));
    // Closing before 2020: the two dates typed (day counts of 01/03/2019 and 30/09/2019).
    m.Bim = QStringLiteral("07");
    m.Ano = QStringLiteral("2019");
    // With nonzero dates for "07" before 2020, the months and dates come from the typed values,
    // not from the whole year as in the 2020 row above.
    m.preencherPeriodo(43525, 43738);
    EXPECT_EQ(m.Mes1, QStringLiteral("03"));
    EXPECT_EQ(m.Mes2, QStringLiteral("09"));
    EXPECT_EQ(m.dtini, QStringLiteral("01.03.2019"));
    EXPECT_EQ(m.dtfim, QStringLiteral("30.09.2019"));
}

// Each case breaks exactly one input and keeps the rest valid. The cases are listed in the order
// in which the checks run, so each case shows only its own message.
TEST_F(Gerador, InputChecksInOrderWithMessagesAndFocus) {
    iniciar(2020);
    TFrmGerador& j = abrirJanela();
    // Makes the window active so that the focus the checks move can be compared through
    // focusWidget.
    QApplication::setActiveWindow(&j);
    struct Caso {
        int periodo;
        const char* nome;
        const char* cpf;
        QString pasta;
        const char* mensagem;
        QWidget* foco;
    } casos[] = {
        {-1, "Ana", "111.444.777-35", saida, "Selecione o Bimestre de Referência!", j.CbRef},
        {0, "  ", "111.444.777-35", saida, "Informe o nome do(a) controlador(a) interno(a)!",
         j.edtNomeContrInterno},
        {0, "Ana", "", saida, "Informe o CPF do(a) controlador(a) interno(a)!",
         j.edtCpfContrInterno},
        {0, "Ana", "111.444.777-30", saida, "CPF do(a) controlador(a) interno(a) inválido!",
         j.edtCpfContrInterno},
        {7, "Ana", "111.444.777-35", saida,
         "Selecione uma Referência Válida para Geração dos Arquivos!", nullptr},
        {0, "Ana", "111.444.777-35", QStringLiteral("   "),
         "Local onde o Arquivo será gerado deve ser informado!", j.EdtLocal},
        {0, "Ana", "111.444.777-35", saida + QStringLiteral("nao/existe"),
         "Local onde o Arquivo será gerado Inexistente!", nullptr},
    };
    for (const Caso& c : casos) {
        // Focus is parked on the cancel button first. A check that moves no focus leaves it there,
        // which is what a nullptr foco expects.
        j.RzBitBtn2->setFocus();
        // Index -1 clears the period selection. Index 7 is refused as a reference that cannot be
        // generated.
        j.CbRef->setCurrentIndex(c.periodo);
        j.edtNomeContrInterno->setText(QString::fromUtf8(c.nome));
        j.edtCpfContrInterno->setText(QString::fromUtf8(c.cpf));
        j.EdtLocal->setText(c.pasta);
        dialogos.mensagens.clear();
        j.RzBitBtn1->click();
        ASSERT_EQ(dialogos.mensagens.size(), 1) << c.mensagem;
        EXPECT_EQ(dialogos.mensagens[0], QString::fromUtf8(c.mensagem));
        // When a check sets no focus, the focus must stay on RzBitBtn2.
        EXPECT_EQ(j.focusWidget(), c.foco ? c.foco : j.RzBitBtn2) << c.mensagem;
        EXPECT_TRUE(controlesHabilitados(j));
        // No check lets a single file line through.
        EXPECT_EQ(j.lstArqs->topLevelItemCount(), 0);
    }
    // A folder that does not exist opened the folder dialog.
    EXPECT_EQ(dialogos.pastasPedidas.size(), 1);
    // No case got past its checks, so the parameters file was never written.
    EXPECT_FALSE(QFile::exists(TdmGerador::arquivoParametros()));
}

// Folders and files are named after the year: one that is not of four digits stops both
// runs before anything is written, the parameters file included.
TEST_F(Gerador, AFiscalYearNotOfFourDigitsStopsBothRunsBeforeAnythingIsWritten) {
    iniciar(2021);
    TFrmGerador& j = abrirJanela();
    // Three malformed years: one with a quote, one of three digits, and one with the letter O in
    // place of a zero.
    for (const char* ano : {"20'4", "204", "2O24"}) {
        db.exec(QStringLiteral("UPDATE CADCLI SET MEXER = ?"), {QString::fromLatin1(ano)});
        testsupport::preencherJanela(j, opcoes(QStringLiteral("03")));
        // Both the generation button and BtnExigibilidade must refuse with exactly the same single
        // message.
        for (QPushButton* botao : {j.RzBitBtn1, j.BtnExigibilidade}) {
            SCOPED_TRACE(std::string(ano) + " " + botao->text().toStdString());
            dialogos.mensagens.clear();
            botao->click();
            EXPECT_EQ(dialogos.mensagens,
                      QStringList{QString::fromUtf8(
                                      "O exercício do cadastro do cliente (CADCLI.MEXER) não é "
                                      "um ano de quatro dígitos: \"%1\". Corrija-o antes de "
                                      "gerar os arquivos.")
                                      .arg(QLatin1String(ano))});
            // The output folder stays empty: no period folder and no file.
            EXPECT_TRUE(QDir(saida).isEmpty());
            EXPECT_FALSE(QFile::exists(TdmGerador::arquivoParametros()));
            EXPECT_EQ(j.lstArqs->topLevelItemCount(), 0);
            EXPECT_TRUE(controlesHabilitados(j));
        }
    }
}

// Before 2020 the "07" closing takes its period from the two date edits. Each case breaks one date
// rule, and a final valid pair runs to the end.
TEST_F(Gerador, ClosingDatesBefore2020) {
    iniciar(2019);
    TFrmGerador& j = abrirJanela();
    auto o = opcoes(QStringLiteral("07"));
    struct Caso {
        QDate ini, fim;
        const char* mensagem;
    } casos[] = {
        {{}, QDate(2019, 9, 30), "É necessário informar uma data Inicial!"},
        {QDate(2019, 3, 1), {}, "É necessário informar uma data Final!"},
        {QDate(2018, 3, 1), QDate(2019, 9, 30), "Data Inicial fora do Exercício Corrente!"},
        {QDate(2019, 3, 1), QDate(2020, 1, 1), "Data Final fora do Exercício Corrente!"},
        {QDate(2019, 9, 1), QDate(2019, 3, 30),
         "Data Inicial não pode ser maior que a Data Final!"},
    };
    for (const Caso& c : casos) {
        // Both edits are reset to the same fixed value before each case, so a date that the case
        // leaves empty does not keep the previous case's date.
        j.EvDataIni->setDateValue(-693594);
        j.EvDataFim->setDateValue(-693594);
        o.dataInicial = c.ini;
        o.dataFinal = c.fim;
        testsupport::preencherJanela(j, o);
        // Only this click's messages are compared.
        dialogos.mensagens.clear();
        j.RzBitBtn1->click();
        ASSERT_EQ(dialogos.mensagens.size(), 1);
        EXPECT_EQ(dialogos.mensagens[0], QString::fromUtf8(c.mensagem));
    }
    // Valid dates: the run covers them, 37 files accounted for.
    o.dataInicial = QDate(2019, 3, 1);
    o.dataFinal = QDate(2019, 9, 30);
    testsupport::preencherJanela(j, o);
    j.RzBitBtn1->click();
    EXPECT_EQ(dm().dtini, QStringLiteral("01.03.2019"));
    EXPECT_EQ(dm().dtfim, QStringLiteral("30.09.2019"));
    // 37 files match the "07"/2019 total in OverallTotalsByPeriodAndYear, and the bar ends full.
    EXPECT_EQ(j.p3->maximum(), 37);
    EXPECT_EQ(j.p3->value(), 37);
    // The folder name joins the period code and the year.
    EXPECT_TRUE(QDir(saida + QStringLiteral("BIM072019")).exists());
}

// Runs the generation outside the window through executarGeracao and checks the lines, the totals
// and the written files for an initial budget and for a bimester.
TEST_F(Gerador, RunOfInitialBudgetAndOfABimester) {
    struct Caso {
        int ano;
        const char* periodo;
        const char* pasta;
        const char* tipo;
        int total;
    } casos[] = {{2020, "00", "ORC_INICIAL", "Orçamento", 17},
                 {2021, "03", "BIM032021", "03º Bimestre", 34}};
    for (const Caso& c : casos) {
        // Both tables are emptied before iniciar, so each case begins with only what iniciar puts
        // there for its year.
        db.exec(QStringLiteral("DELETE FROM CADCLI"));
        db.exec(QStringLiteral("DELETE FROM TABEMPRESA"));
        iniciar(c.ano);
        dialogos.mensagens.clear();
        auto o = opcoes(QString::fromLatin1(c.periodo), 1);
        const auto r = executarGeracao(db.connection(), o);
        // Line counts equal the totals of OverallTotalsByPeriodAndYear: 17 for "00"/2020 and 34
        // for "03"/2021.
        ASSERT_EQ(int(r.linhas.size()), c.total) << c.periodo;
        EXPECT_EQ(r.totalGeral, c.total);
        EXPECT_EQ(r.posicaoGeral, c.total);
        EXPECT_EQ(r.linhas.front().tipo, QStringLiteral("Relacional"));
        // InfoRemessa.xml is always the last line, and its type names the period instead of
        // "Relacional".
        EXPECT_EQ(r.linhas.back().arquivo, QStringLiteral("InfoRemessa.xml"));
        EXPECT_EQ(r.linhas.back().tipo, QString::fromUtf8(c.tipo));
        const QString pasta = saida + QString::fromLatin1(c.pasta) + QLatin1Char('/');
        EXPECT_TRUE(QDir(pasta).exists());
        for (const auto& l : r.linhas) {
            // A file without a producer writes nothing, so only built producers are checked here.
            if (l.status == kNaoImplementado) continue;
            // A built producer: its file is written, its line complete.
            EXPECT_TRUE(QFile::exists(pasta + l.arquivo) ||
                        !QDir(pasta).entryList({l.arquivo}, QDir::Files).isEmpty())
                << l.arquivo.toStdString();
            // The same date is expected for both the 2020 and the 2021 case, so it does not come
            // from the fiscal year.
            EXPECT_EQ(l.data, QStringLiteral("15/07/2021"));
            EXPECT_FALSE(l.registros.isEmpty());
            EXPECT_TRUE(l.tamanho.endsWith(QStringLiteral(" Kb")));
        }
        ASSERT_FALSE(dialogos.mensagens.isEmpty());
        // The real table leaves files without a producer, so the run cannot end with the success
        // message.
        EXPECT_EQ(dialogos.mensagens.last(), kIndicativos);
        // Parameters saved for the next opening.
        const plat::IniFile ini(TdmGerador::arquivoParametros());
        // The output folder is stored under section VESKO, key CAMINHO.
        EXPECT_EQ(ini.readString(QStringLiteral("VESKO"), QStringLiteral("CAMINHO"), {}), saida);
    }
}

TEST_F(Gerador, UnallocatedPaymentStopsTheRunUpToTheLastMonthOfThePeriod) {
    iniciar(2021);
    // An order marked 'S' paid in March, with no allocation row.
    db.exec(
        QStringLiteral("INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (1, 'S', '2021-03-10')"));
    TFrmGerador& j = abrirJanela();
    testsupport::preencherJanela(j, opcoes(QStringLiteral("01"), 1));
    j.RzBitBtn1->click();  // March is beyond "01": the run goes on
    // The first run completes and lists 34 lines.
    EXPECT_EQ(j.lstArqs->topLevelItemCount(), 34);

    // Order 2 is paid in February, inside period "01", so it falls in the checked range.
    db.exec(
        QStringLiteral("INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (2, 'S', '2021-02-10')"));
    db.exec(
        QStringLiteral("INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (3, 'N', '2021-02-10')"));
    // Another order's allocation and one without order do not cover order 2.
    db.exec(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG) VALUES (10, 3)"));
    db.exec(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG) VALUES (11, NULL)"));
    // This time the pre-check stops the run before any line is listed.
    dialogos.mensagens.clear();
    j.RzBitBtn1->click();
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    // Only the start of the message is compared, since it goes on with the module's menu path.
    EXPECT_TRUE(dialogos.mensagens[0].startsWith(QString::fromUtf8(
        "Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo "
        "contas, no menu \"Conta Corrente\"")));
    EXPECT_EQ(j.lstArqs->topLevelItemCount(), 0);
    EXPECT_TRUE(controlesHabilitados(j));

    // Two allocations of order 2 cover it.
    db.exec(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG) VALUES (1, 2)"));
    db.exec(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG) VALUES (2, 2)"));
    dialogos.mensagens.clear();
    j.RzBitBtn1->click();
    // Once the check passes, the run ends with the message for the files that have no producer.
    EXPECT_EQ(dialogos.mensagens.last(), kIndicativos);
}

// Under the users' locale too (the C library's decimal comma once made every rounded total
// 0, and the totals always agreed).
TEST_F(Gerador, LedgerDifferencesAskAndNoLeavesTheWindowIdle) {
    // Switches the C library's locale for the test's scope only.
    testsupport::LocaleDaBibliotecaC usuario("pt_BR.UTF-8");
    iniciar(2021);
    // Revenue of entity 2 in the period, the ledger without it; commitments likewise.
    db.exec(QStringLiteral("INSERT INTO RECTAB (CODRE) VALUES ('1')"));
    db.exec(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (1, 2, '1', 'N')"));
    db.exec(QStringLiteral(
        "INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (1, 1, '2021-05-03', 1234567.5)"));
    db.exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 2, 'N')"));
    // An expense of 10 in June is matched by the ledger's debit of 10 below, so only the revenue
    // differs at first.
    db.exec(
        QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, TPEM) VALUES "
                       "(1, 1, '2021-06-30', 10, 'AN')"));
    db.exec(
        QStringLiteral("INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, IE, DEBIT, CREDI) "
                       "VALUES (1, 2, '2021-06-01', '522920101', '01', 10, 0)"));
    TFrmGerador& j = abrirJanela();
    // The consolidated line ("0") covers every entity.
    testsupport::preencherJanela(j, opcoes(QStringLiteral("03"), 0));
    // A comma for decimals and a dot for grouping, so 1234567.5 shows as 1.234.567,50 in the
    // message.
    plat::ScopedSeparators separadores(QLatin1Char(','), QLatin1Char('.'));

    // Answers No to the question that follows the difference.
    dialogos.sim = false;
    j.RzBitBtn1->click();
    // Two messages: the revenue difference, then the question.
    ASSERT_EQ(dialogos.mensagens.size(), 2);
    EXPECT_EQ(dialogos.mensagens[0],
              QString::fromUtf8(
                  "Receitas orçamentárias lançadas no periodo não estão atualizadas no diário "
                  "Razão.\rEfetue novamente no diário razão os lançamentos de rotina do periodo! "
                  "\r\r----------------TOTAL ORÇAMENTÁRIO DE RECEITAS---------------\r"
                  "MÓDULO CONTAS           = 1.234.567,50\rMÓDULO DIÁRIO-SICAP = 0,00\r") +
                  QString(61, QLatin1Char('-')));
    EXPECT_EQ(dialogos.mensagens[1],
              QString::fromUtf8("Se prosseguir estará gerando informações inconsistentes!\r\n\r\n"
                                "Deseja Prosseguir?"));
    ASSERT_EQ(dialogos.botoesPadrao.size(), 2u);
    // The question's default button is Yes.
    EXPECT_EQ(dialogos.botoesPadrao[1], unsigned(plat::mbYes));
    EXPECT_TRUE(controlesHabilitados(j));
    EXPECT_EQ(j.lstArqs->topLevelItemCount(), 0);
    // Answering No leaves neither a log nor anything in the output folder.
    EXPECT_FALSE(QFile::exists(dm().getCaminhoLogXML()));
    EXPECT_TRUE(QDir(saida).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // Yes: the expense comparison follows (equal here), then the files.
    dialogos.sim = true;
    dialogos.mensagens.clear();
    j.RzBitBtn1->click();
    // With Yes the expense comparison adds no message, since the totals are equal. The third
    // message is the result.
    ASSERT_EQ(dialogos.mensagens.size(), 3);
    EXPECT_EQ(dialogos.mensagens[2], kIndicativos);
    EXPECT_EQ(j.lstArqs->topLevelItemCount(), 34);

    // An expense difference gives its own message.
    db.exec(QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = 4"));
    dialogos.sim = false;
    // Called directly with the "03" dates. Answering No makes it return false.
    EXPECT_FALSE(dm().confereDespesas(QStringLiteral("01.05.2021"), QStringLiteral("30.06.2021")));
    EXPECT_TRUE(dialogos.mensagens.last().contains(
        QString::fromUtf8("MÓDULO CONTAS           = 10,00\rMÓDULO DIÁRIO-SICAP = 4,00\r") +
        QString(65, QLatin1Char('-'))));
}

// Cancels in the middle of a run, then checks that the next run starts fresh and that cancel with
// no run closes the window.
TEST_F(Gerador, CancelDuringARunThenASecondRun) {
    iniciar(2020);
    TFrmGerador& j = abrirJanela();
    auto o = opcoes(QStringLiteral("00"), 1);
    testsupport::preencherJanela(j, o);
    bool habilitadoNoCancelamento = true;
    bool fechou = true;
    // Records whether the generate button is enabled when the cancel confirmation shows. That
    // happens during the run, so it should be disabled.
    dialogos.aoMostrar = [&](const QString& texto) {
        if (texto == QString::fromUtf8("Geração dos Arquivos!"))
            habilitadoNoCancelamento = j.RzBitBtn1->isEnabled();
    };
    int linhas = 0;
    // When the third line is inserted, tries to close the window, presses cancel, and presses
    // generate again while the run is still going.
    auto conexao = QObject::connect(j.lstArqs->model(), &QAbstractItemModel::rowsInserted, &j, [&] {
        if (++linhas != 3) return;
        fechou = j.close();
        j.RzBitBtn2->click();
        j.RzBitBtn1->click();  // no second run
    });
    j.RzBitBtn1->click();
    QObject::disconnect(conexao);
    // Closing the window during a run is refused.
    EXPECT_FALSE(fechou);
    EXPECT_TRUE(j.isVisible());
    EXPECT_FALSE(habilitadoNoCancelamento);
    // The run stops at the three lines it had when cancelled.
    EXPECT_EQ(j.lstArqs->topLevelItemCount(), 3);
    // Only the cancel message shows, never a result.
    EXPECT_EQ(dialogos.mensagens, QStringList{QString::fromUtf8("Geração dos Arquivos!")});
    EXPECT_TRUE(controlesHabilitados(j));
    // A cancelled run saves no log.
    EXPECT_FALSE(QFile::exists(dm().getCaminhoLogXML()));

    dialogos.mensagens.clear();
    j.RzBitBtn1->click();
    // A full "00"/2020 run lists 17 lines, so the cancelled run's three lines did not stay.
    EXPECT_EQ(j.lstArqs->topLevelItemCount(), 17);
    EXPECT_EQ(dialogos.mensagens, QStringList{kIndicativos});

    // Cancel with no run in progress closes the window.
    QPointer<TFrmGerador> p(&j);
    j.RzBitBtn2->click();
    // The window is removed through a deferred delete, so posted deletions are run before
    // checking.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
}

TEST_F(Gerador, ErrorLogBesideTheProgramAndItsReport) {
    iniciar(2020);
    TFrmGerador& j = abrirJanela();
    testsupport::preencherJanela(j, opcoes(QStringLiteral("00"), 1));
    // A single file, so the log and the report reflect only the test producer.
    tabela(dm(), {{"geraFuncao", "Unico.xml", produtorDeTeste}});

    // No problem since the window opened: no file.
    gTipoErro.clear();
    j.RzBitBtn1->click();
    EXPECT_EQ(dialogos.mensagens.last(), QStringLiteral("Arquivos gerados com sucesso!"));
    // A run with no problem since the window opened writes no log file at all.
    EXPECT_FALSE(QFile::exists(dm().getCaminhoLogXML()));

    struct Caso {
        const char* tipo;
        const char* mensagem;
        const char* tipoErro;
    } casos[] = {{"I", "Arquivos gerados com erros Indicativos!", "Indicativo"},
                 {"E", "Arquivos gerados com erros Impeditivos!", "Impeditivo"}};
    for (const Caso& c : casos) {
        // "I" gives an indicative row and "E" an impeditive one, each with its own result message.
        gTipoErro = QString::fromLatin1(c.tipo);
        QString pdf = suite.raiz() + QStringLiteral("log.pdf");
        // The report is printed to a PDF instead of being shown, so its text can be read back
        // below.
        dialogos.onPreview = [&](const std::function<void(QPrinter*)>& render) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            render(&printer);
        };
        // The report count before the click, to check that exactly one report is added per run.
        const int relatorios = dialogos.relatorios;
        j.RzBitBtn1->click();
        EXPECT_EQ(dialogos.mensagens.last(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dialogos.relatorios, relatorios + 1);
        EXPECT_EQ(dialogos.donoRelatorio, j.window());  // the generator's window owns it
        // The log sits beside the program and has a fixed name.
        ASSERT_EQ(dm().getCaminhoLogXML(), programa + QStringLiteral("LOG_NOVRA.XML"));
        plat::RecordSet log;
        plat::datapacket::loadFromFile(log, dm().getCaminhoLogXML());
        // One record per run, so the previous case's row is not kept.
        ASSERT_EQ(log.recordCount(), 1);
        EXPECT_EQ(log.fieldByName(QStringLiteral("ARQUIVO")).text(), QStringLiteral("Unico.xml"));
        EXPECT_EQ(log.fieldByName(QStringLiteral("TIPOERRO")).text(),
                  QString::fromLatin1(c.tipoErro));
        EXPECT_EQ(log.fieldByName(QStringLiteral("CORRECAO")).text(),
                  QString::fromUtf8("Correção de teste"));
        const QString texto = testsupport::pdfPages(pdf).join(QLatin1Char('\n'));
        EXPECT_TRUE(texto.contains(QStringLiteral("Unico.xml")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Problema de teste")));
    }

    // A later run without problems leaves an empty log.
    gTipoErro.clear();
    j.RzBitBtn1->click();
    plat::RecordSet log;
    plat::datapacket::loadFromFile(log, dm().getCaminhoLogXML());
    EXPECT_EQ(log.recordCount(), 0);
}

TEST_F(Gerador, DatabaseErrorInAProducerEndsTheRunKeepingWhatWasWritten) {
    iniciar(2020);
    TFrmGerador& j = abrirJanela();
    testsupport::preencherJanela(j, opcoes(QStringLiteral("00"), 1));
    // Swaps the operations of two real producers: geraOrgao writes Unico.xml and geraFuncao fails
    // on its query.
    for (EntradaProdutor& p : dm().Produtores) {
        if (QLatin1String(p.nome) == QLatin1String("geraOrgao")) p.gera = produtorDeTeste;
        if (QLatin1String(p.nome) == QLatin1String("geraFuncao")) p.gera = produtorQueFalha;
    }
    gTipoErro = QStringLiteral("I");
    // A previous run's files: its header must not survive a run that ends early.
    const QString pasta = saida + QStringLiteral("ORC_INICIAL/");
    QDir().mkpath(pasta);
    // Files from an earlier run of the same period, written before this run starts.
    for (const char* anterior : {"InfoRemessa.xml", "Ppa.xml"}) {
        QFile f(pasta + QLatin1String(anterior));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<SICAP></SICAP>");
    }
    j.RzBitBtn1->click();
    // The error reaches the application's exception handler, which shows it.
    ASSERT_EQ(dialogos.mensagens.size(), 1);
    EXPECT_TRUE(dialogos.mensagens[0].contains(QStringLiteral("NAO_EXISTE")));
    // The run stops with three lines listed.
    EXPECT_EQ(j.lstArqs->topLevelItemCount(), 3);
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("Unico.xml")));
    // The old header is removed, while the other old file stays untouched.
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("InfoRemessa.xml")));
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("Ppa.xml")));
    EXPECT_TRUE(controlesHabilitados(j));
    // The log is saved, but no result message and no report.
    EXPECT_TRUE(QFile::exists(dm().getCaminhoLogXML()));
    // No report is shown when the run ends in an error.
    EXPECT_EQ(dialogos.relatorios, 0);
}

// Once a run has passed its checks, whatever stops it, the file list and the overall bar
// show nothing of the run before: that run's lines of success, under the new run's folder,
// would read as the new run's.
TEST_F(Gerador, ARunThatStopsShowsNothingOfTheRunBeforeIt) {
    // Each case first makes a successful one-file run, then stops a second run in a different way
    // and checks that no trace of the first remains.
    iniciar(2021);
    TFrmGerador& j = abrirJanela();
    testsupport::preencherJanela(j, opcoes(QStringLiteral("03"), 1));
    gTipoErro.clear();

    // The window's connection ended from another one, as a server that went away ends it.
    const auto derruba = [&] {
        db.connect()->executeImmediate(QStringLiteral(
            "DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    };
    // Drops and reopens the fixture's connection, so the next case starts with a live one.
    const auto religa = [&] {
        db.disconnect();
        db.connection();
    };
    // Returns a closure that renames a column. Calling it twice with the names swapped undoes the
    // first call.
    const auto renomeia = [&](const char* tabela, const char* de, const char* para) {
        return [=, this] {
            db.exec(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TO %3")
                        .arg(QLatin1String(tabela), QLatin1String(de), QLatin1String(para)));
        };
    };
    // A revenue the ledger lacks: the run's first pre-check shows its difference, and the
    // user cancels while it is open.
    const auto cancelaNaPrimeiraMensagem = [&] {
        db.exec(QStringLiteral("INSERT INTO RECTAB (CODRE) VALUES ('1')"));
        db.exec(QStringLiteral(
            "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (1, 1, '1', 'N')"));
        db.exec(QStringLiteral(
            "INSERT INTO RECEIT (ID, FICHA, DTLAN, VAREC) VALUES (1, 1, '2021-05-03', 10)"));
        // Presses cancel while the revenue difference message is still open.
        dialogos.aoMostrar = [&](const QString& texto) {
            if (texto.startsWith(QString::fromUtf8("Receitas orçamentárias"))) j.RzBitBtn2->click();
        };
    };
    // Removes the hook and the revenue rows, so the next run finds no difference.
    const auto semDiferenca = [&] {
        dialogos.aoMostrar = nullptr;
        for (const char* tabela : {"RECEIT", "RECDIS", "RECTAB"})
            db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    };
    QMetaObject::Connection primeiraLinha;
    // Presses cancel as soon as the payables run inserts its first line.
    const auto cancelaNaPrimeiraLinha = [&] {
        primeiraLinha = QObject::connect(j.lstArqs->model(), &QAbstractItemModel::rowsInserted, &j,
                                         [&] { j.RzBitBtn2->click(); });
    };
    // Disconnects the hook so later runs are not cancelled.
    const auto semCancelar = [&] { QObject::disconnect(primeiraLinha); };

    struct Caso {
        const char* nome;
        QPushButton* botao;
        std::function<void()> interrompe, desfaz;
        int linhas;  // this run's own: a file stopped midway keeps its line, without status
    } casos[] = {
        {"generation, connection lost", j.RzBitBtn1, derruba, religa, 0},
        {"generation, a pre-check's column gone", j.RzBitBtn1, renomeia("ORDPAG", "COMP", "COMP_X"),
         renomeia("ORDPAG", "COMP_X", "COMP"), 0},
        {"generation, cancelled at its first message", j.RzBitBtn1, cancelaNaPrimeiraMensagem,
         semDiferenca, 0},
        {"payables, connection lost", j.BtnExigibilidade, derruba, religa, 0},
        {"payables, a column of its report gone", j.BtnExigibilidade,
         renomeia("CONTRATOS", "VALCON", "VALCON_X"), renomeia("CONTRATOS", "VALCON_X", "VALCON"),
         1},
        {"payables, cancelled at its first file", j.BtnExigibilidade, cancelaNaPrimeiraLinha,
         semCancelar, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh one-file table for each case, so the run before the stopped one is a known
        // success.
        tabela(dm(), {{"geraFuncao", "Unico.xml", produtorDeTeste}});
        dialogos.mensagens.clear();
        j.RzBitBtn1->click();
        ASSERT_EQ(dialogos.mensagens, QStringList{QStringLiteral("Arquivos gerados com sucesso!")});
        ASSERT_EQ(testsupport::linhasDaLista(j).size(), 1u);
        // The bar ends full after the successful run, so a reset to 0 below is visible.
        ASSERT_EQ(j.p3->value(), j.p3->maximum());

        // The interruption is set up, the button is pressed, and the interruption is undone right
        // after, so the next case starts clean.
        c.interrompe();
        dialogos.mensagens.clear();
        c.botao->click();
        c.desfaz();
        // Told why it stopped; never a result.
        EXPECT_FALSE(dialogos.mensagens.isEmpty());
        // No message may report a result, successful or not.
        EXPECT_TRUE(dialogos.mensagens.filter(QStringLiteral("Arquivos gerados")).isEmpty())
            << dialogos.mensagens.join('|').toStdString();
        const auto linhas = testsupport::linhasDaLista(j);
        EXPECT_EQ(int(linhas.size()), c.linhas);
        for (const auto& l : linhas)
            EXPECT_TRUE(l.status.isEmpty())
                << l.arquivo.toStdString() << ": " << l.status.toStdString();
        // The overall bar returns to 0 instead of keeping the previous run's full value.
        EXPECT_EQ(j.p3->value(), 0);
        EXPECT_TRUE(controlesHabilitados(j));
    }
}

TEST_F(Gerador, ConsolidatedClosingListsEveryEntityWithACourtCode) {
    iniciar(2020);
    // Fourteen entities with a court code: more than the server's 50-character list held.
    for (int e = 10; e < 22; ++e)
        db.exec(
            QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (?, ?, ?)"),
            {e, QStringLiteral("ENTIDADE %1").arg(e), e});
    TFrmGerador& j = abrirJanela();
    auto o = opcoes(QStringLiteral("07"), 1);
    // The consolidated closing covers every entity that has a court code.
    o.consolidado = true;
    testsupport::preencherJanela(j, o);
    j.RzBitBtn1->click();
    QStringList esperado{QStringLiteral("1"), QStringLiteral("2")};
    for (int e = 10; e < 22; ++e) esperado << QString::number(e);
    // Entidade is joined with ", ". Both lists are sorted because the order is not fixed.
    QStringList obtido = dm().Entidade.split(QStringLiteral(", "));
    std::sort(obtido.begin(), obtido.end());
    std::sort(esperado.begin(), esperado.end());
    EXPECT_EQ(obtido, esperado);
    // 41 lines, the same as the "07"/2020 total.
    EXPECT_EQ(j.lstArqs->topLevelItemCount(), 41);
    EXPECT_EQ(dialogos.mensagens.last(), kIndicativos);
}

// Until every producer exists, a file without one keeps the period from ending as a success:
// its line says so and the log lists it. The table leaves two operations empty on purpose.
TEST_F(Gerador, FilesWithoutAProducerEndTheRunWithTheirIndicativeRows) {
    iniciar(2020);
    TFrmGerador& j = abrirJanela();
    testsupport::preencherJanela(j, opcoes(QStringLiteral("00"), 1));
    gTipoErro.clear();
    // Two entries have no operation, so their lines and log rows come from the run itself.
    tabela(dm(), {{"geraFuncao", "Unico.xml", produtorDeTeste},
                  {"geraCredor", "Credor.xml", nullptr},
                  {"geraPpa", "Ppa.xml", nullptr}});
    j.RzBitBtn1->click();
    const auto linhas = testsupport::linhasDaLista(j);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].status, QStringLiteral("Arquivo Gerado com Sucesso"));
    EXPECT_EQ(linhas[1].status, kNaoImplementado);
    EXPECT_EQ(linhas[2].status, kNaoImplementado);
    // The bar counts the lines without a producer too, reaching 3.
    EXPECT_EQ(j.p3->value(), 3);
    EXPECT_EQ(dialogos.mensagens, QStringList{kIndicativos});
    // The indicative result shows the report once.
    EXPECT_EQ(dialogos.relatorios, 1);
    const QString correcao =
        QString::fromUtf8("Gere este arquivo por uma versão do módulo que o produza.");
    // One row per missing file, in the table's order, with the same correction text.
    EXPECT_EQ(logSalvo(dm().getCaminhoLogXML()),
              (QStringList{QString::fromUtf8("Credor.xml|Indicativo|Arquivo Credor.xml não é "
                                             "gerado por esta versão do módulo.|") +
                               correcao,
                           QString::fromUtf8("Ppa.xml|Indicativo|Arquivo Ppa.xml não é gerado "
                                             "por esta versão do módulo.|") +
                               correcao}));

    // With an operation for every file the same run is a success.
    tabela(dm(), {{"geraFuncao", "Unico.xml", produtorDeTeste}});
    dialogos.mensagens.clear();
    // The count below is still 1, so a successful run shows no report.
    j.RzBitBtn1->click();
    EXPECT_EQ(dialogos.mensagens, QStringList{QStringLiteral("Arquivos gerados com sucesso!")});
    EXPECT_EQ(dialogos.relatorios, 1);
    // The log is saved again, but now empty.
    EXPECT_TRUE(logSalvo(dm().getCaminhoLogXML()).isEmpty());
}

// A program installed where its user cannot write: the log goes to the user's data folder,
// and the run still tells its result and shows the report.
TEST_F(Gerador, AReadOnlyProgramFolderKeepsTheLogInTheUserDataFolder) {
    // A read-only program folder moves the log to the user's data folder, and the run still gives
    // its result and report.
    iniciar(2020);
    TFrmGerador& j = abrirJanela();
    testsupport::preencherJanela(j, opcoes(QStringLiteral("00"), 1));
    tabela(dm(), {{"geraFuncao", "Unico.xml", produtorDeTeste}});
    // "E" gives an impeditive row, so the run saves a log and shows a report.
    gTipoErro = QStringLiteral("E");
    testsupport::PastaSomenteLeitura somenteLeitura(programa);
    // Skipped where the permissions do not bind, so the fallback cannot be reached.
    if (!somenteLeitura.efetiva()) GTEST_SKIP() << "the program folder stays writable here";
    j.RzBitBtn1->click();
    EXPECT_EQ(dialogos.mensagens,
              QStringList{QStringLiteral("Arquivos gerados com erros Impeditivos!")});
    EXPECT_EQ(dialogos.relatorios, 1);
    // The fallback path is fixed below the user's data folder.
    const QString arquivo =
        suite.pastaDadosUsuario() + QStringLiteral("/Vantrell/NOVRA/LOG_NOVRA.XML");
    EXPECT_EQ(dm().getCaminhoLogXML(), arquivo);
    EXPECT_EQ(logSalvo(arquivo).size(), 1);
    // Nothing was written beside the program.
    EXPECT_FALSE(QFile::exists(programa + QStringLiteral("LOG_NOVRA.XML")));
}

// A log file that is not a data packet is replaced without a word; a log that cannot be saved
// is named with its reason. The result and the report follow in every case.
TEST_F(Gerador, TheLogsSaveNeverHidesTheRunsEnd) {
    // Checks that a bad log file, or a log that cannot be saved, never hides the run's result or
    // its report.
    iniciar(2020);
    TFrmGerador& j = abrirJanela();
    testsupport::preencherJanela(j, opcoes(QStringLiteral("00"), 1));
    tabela(dm(), {{"geraFuncao", "Unico.xml", produtorDeTeste}});
    gTipoErro = QStringLiteral("I");

    // Content that is not a data packet, left where the log goes.
    QFile lixo(programa + QStringLiteral("LOG_NOVRA.XML"));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("isto não é um pacote");
    lixo.close();
    j.RzBitBtn1->click();
    EXPECT_EQ(dialogos.mensagens, QStringList{kIndicativos});
    // The bad file is replaced by a proper log with one row.
    EXPECT_EQ(logSalvo(programa + QStringLiteral("LOG_NOVRA.XML")).size(), 1);
    QFile::remove(programa + QStringLiteral("LOG_NOVRA.XML"));

    // A folder where the log file would be.
    QDir().mkpath(programa + QStringLiteral("LOG_NOVRA.XML/x"));
    dialogos.mensagens.clear();
    j.RzBitBtn1->click();
    // First the save error naming the path and the reason, then the result.
    ASSERT_EQ(dialogos.mensagens.size(), 2);
    EXPECT_TRUE(
        dialogos.mensagens[0].startsWith(QString::fromUtf8("Não foi possível gravar o arquivo \"") +
                                         programa + QStringLiteral("LOG_NOVRA.XML\": ")))
        << dialogos.mensagens[0].toStdString();
    EXPECT_EQ(dialogos.mensagens[1], kIndicativos);
    // The report is still shown even though the save failed.
    EXPECT_EQ(dialogos.relatorios, 2);
    QDir(programa + QStringLiteral("LOG_NOVRA.XML")).removeRecursively();

    // A read-only program folder, and a file where the user's data folder would be.
    QFile bloqueio(suite.pastaDadosUsuario());
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    testsupport::PastaSomenteLeitura somenteLeitura(programa);
    if (!somenteLeitura.efetiva()) GTEST_SKIP() << "the program folder stays writable here";
    dialogos.mensagens.clear();
    j.RzBitBtn1->click();
    ASSERT_EQ(dialogos.mensagens.size(), 2);
    EXPECT_TRUE(dialogos.mensagens[0].startsWith(
        QString::fromUtf8("Não foi possível gravar o arquivo \"") + suite.pastaDadosUsuario() +
        QStringLiteral("/Vantrell/NOVRA/LOG_NOVRA.XML\": ")))
        << dialogos.mensagens[0].toStdString();
    EXPECT_EQ(dialogos.mensagens[1], kIndicativos);
    // Each of the three runs showed its report.
    EXPECT_EQ(dialogos.relatorios, 3);
}

// The period's sub-folder is made, or found writable, once before the first file: when it
// cannot be, one message names it with the system's reason, in Portuguese, and nothing is
// written.
TEST_F(Gerador, APeriodFolderThatCannotBeMadeOrWrittenStopsTheRunOnce) {
    // When the period's folder cannot be made or written, a single message explains why and no
    // file is written.
    iniciar(2020);
    TFrmGerador& j = abrirJanela();
    testsupport::preencherJanela(j, opcoes(QStringLiteral("00"), 1));
    tabela(dm(),
           {{"geraFuncao", "Unico.xml", produtorDeTeste}, {"geraCredor", "Credor.xml", nullptr}});
    gTipoErro.clear();
    const QString pasta = saida + QStringLiteral("ORC_INICIAL/");
    // Each message puts the path and '\r' before the system's reason.
    const QString naoCria = QString::fromUtf8("Não é possível criar o diretório: ") + pasta + '\r';
    const QString naoGrava =
        QString::fromUtf8("Não é possível gravar no diretório: ") + pasta + '\r';
    const QString negada = QString::fromUtf8("Permissão negada");
    struct Caso {
        const char* nome;
        QString mensagem;
        std::function<std::unique_ptr<testsupport::PastaSomenteLeitura>()> preparar;
    } casos[] = {
        {"a file in its place", naoCria + QString::fromUtf8("Já existe um arquivo com esse nome"),
         [&] {
             // A plain file named like the folder. No permission guard is needed, so nullptr is
             // returned.
             QFile f(saida + QStringLiteral("ORC_INICIAL"));
             f.open(QIODevice::WriteOnly);
             return nullptr;
         }},
        {"an output folder that cannot be written", naoCria + negada,
         [&] { return std::make_unique<testsupport::PastaSomenteLeitura>(saida); }},
        {"a sub-folder that cannot be written", naoGrava + negada,
         [&] {
             // The sub-folder exists but is made read-only, which gives the "cannot write" wording
             // instead of "cannot create".
             QDir().mkpath(pasta);
             return std::make_unique<testsupport::PastaSomenteLeitura>(pasta);
         }},
    };
    for (const Caso& c : casos) {
        auto somenteLeitura = c.preparar();
        if (somenteLeitura && !somenteLeitura->efetiva()) continue;  // writes past permissions
        dialogos.mensagens.clear();
        j.RzBitBtn1->click();
        ASSERT_EQ(dialogos.mensagens.size(), 1) << c.nome;
        EXPECT_EQ(dialogos.mensagens[0], c.mensagem) << c.nome;
        // The run stops before its first line.
        EXPECT_EQ(j.lstArqs->topLevelItemCount(), 0) << c.nome;
        EXPECT_TRUE(controlesHabilitados(j)) << c.nome;
        EXPECT_EQ(dialogos.relatorios, 0) << c.nome;
        EXPECT_FALSE(QFile::exists(dm().getCaminhoLogXML())) << c.nome;
        // Permissions are restored first, so the removals below can succeed.
        somenteLeitura.reset();
        QFile::remove(saida + QStringLiteral("ORC_INICIAL"));
        QDir(pasta).removeRecursively();
    }

    // Once the folder can be made, the run writes its files.
    dialogos.mensagens.clear();
    j.RzBitBtn1->click();
    // Credor.xml still has no producer, so the result is indicative, with Unico.xml written.
    EXPECT_EQ(dialogos.mensagens, QStringList{kIndicativos});
    EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("Unico.xml")));
}

namespace {

// The names and contents of a folder's files.
QMap<QString, QByteArray> arquivosDaPasta(const QString& pasta) {
    // Regular files only, keyed by name. A file that cannot be opened is left out of the map.
    QMap<QString, QByteArray> arquivos;
    for (const QFileInfo& f : QDir(pasta).entryInfoList(QDir::Files)) {
        QFile a(f.absoluteFilePath());
        if (a.open(QIODevice::ReadOnly)) arquivos.insert(f.fileName(), a.readAll());
    }
    return arquivos;
}

}  // namespace

// With the "design" argument every layout is also saved in a QV folder of the user's own.
// A QV folder that cannot be used stops both runs at their checks, before they touch a file.
TEST_F(Gerador, DebugCopiesGoToAFolderOfTheUsersOwnAndOneUnusableCostsNoFile) {
    // Checks where the "design" argument puts the extra copies of each layout, and that an
    // unusable copy folder stops both runs before they touch any file.
    iniciar(2020);
    TFrmGerador& j = abrirJanela();
    testsupport::preencherJanela(j, opcoes(QStringLiteral("00"), 1));
    tabela(dm(), {{"geraFuncao", "Unico.xml", produtorDeTeste}});
    gTipoErro.clear();
    // "design" is passed as the third argument.
    plat::setCommandLineArguments(
        {QStringLiteral("novra"), QStringLiteral("x"), QStringLiteral("design")});
    const QString qv = TdmGerador::pastaCopiaDepuracao();
    // The copy folder sits under XDG_CACHE_HOME.
    EXPECT_EQ(qv, qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/novra/QV/"));
    j.RzBitBtn1->click();
    EXPECT_EQ(dialogos.mensagens, QStringList{QStringLiteral("Arquivos gerados com sucesso!")});
    EXPECT_TRUE(QFile::exists(qv + QStringLiteral("Unico.xml")));
    // The copy folder grants nothing to group or others.
    EXPECT_EQ(QFile::permissions(qv) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());

    // The previous run's files, the header among them.
    const QString pasta = saida + QStringLiteral("ORC_INICIAL/");
    // A fake header from an earlier run, which a run that starts writing would replace.
    QFile cabecalho(pasta + QStringLiteral("InfoRemessa.xml"));
    ASSERT_TRUE(cabecalho.open(QIODevice::WriteOnly));
    cabecalho.write("<SICAP></SICAP>");
    cabecalho.close();
    // Snapshots taken before the failing runs, to compare against after both buttons.
    const auto periodo = arquivosDaPasta(pasta);
    const auto raizSaida = arquivosDaPasta(saida);
    const QString naoGrava = QString::fromUtf8("Não é possível gravar no diretório: ") + qv + '\r';
    struct Caso {
        const char* nome;
        QString motivo;
        std::function<bool()> preparar;  // false: cannot be set up here
    } casos[] = {
        {"a file in its place", QString::fromUtf8("Já existe um arquivo com esse nome"),
         [&] {
             // A file at the folder's path, without the trailing slash. The case is skipped if it
             // cannot be created.
             QFile f(qv.chopped(1));
             return f.open(QIODevice::WriteOnly);
         }},
        {"another user's folder", QString::fromUtf8("A pasta pertence a outro usuário"),
         [&] {
             QDir().mkpath(qv);
             // Giving the folder to another owner needs root, so elsewhere this returns false and
             // the case is skipped.
             return ::geteuid() == 0 &&
                    ::chown(QFile::encodeName(qv).constData(), 65534, 65534) == 0;
         }},
    };
    for (const Caso& c : casos) {
        QDir(qv).removeRecursively();
        if (!c.preparar()) continue;  // a folder of another user needs root
        for (QPushButton* botao : {j.RzBitBtn1, j.BtnExigibilidade}) {
            const bool exigibilidade = botao == j.BtnExigibilidade;
            // Each button is filled with a period it accepts: payables uses "03" and generation
            // uses "00".
            const QString periodo = QString::fromLatin1(exigibilidade ? "03" : "00");
            testsupport::preencherJanela(j, opcoes(periodo, 1));
            dialogos.mensagens.clear();
            botao->click();
            // The message names the copy folder, not the output folder, followed by the case's
            // reason.
            EXPECT_EQ(dialogos.mensagens, QStringList{naoGrava + c.motivo}) << c.nome;
            EXPECT_TRUE(controlesHabilitados(j)) << c.nome;
        }
        // Both snapshots are unchanged, including the fake header.
        EXPECT_EQ(arquivosDaPasta(pasta), periodo) << c.nome;
        EXPECT_EQ(arquivosDaPasta(saida), raizSaida) << c.nome;
        // Removes the blocking file so the next case starts without it.
        QFile::remove(qv.chopped(1));
    }
    QDir(qv).removeRecursively();
}

// NOVRAPARAM.INI keeps a folder and a name that Windows-1252 cannot hold: the next opening
// of the window reads them back as they were typed.
TEST_F(Gerador, AFolderNameWindows1252CannotHoldSurvivesTheParametersFile) {
    iniciar(2020);
    TFrmGerador& j = abrirJanela();
    // A folder name with letters outside Windows-1252.
    const QString pasta = saida + QString::fromUtf8("Łódź/");
    QDir().mkpath(pasta);
    auto o = opcoes(QStringLiteral("00"), 2);
    o.pastaSaida = pasta;
    o.controlador = QString::fromUtf8("Łucja Simões");
    testsupport::preencherJanela(j, o);
    j.RzBitBtn1->click();
    EXPECT_EQ(dialogos.mensagens.last(), kIndicativos);
    EXPECT_TRUE(QDir(pasta + QStringLiteral("ORC_INICIAL")).exists());

    // The window is deleted and reopened, so its fields come back only from the saved parameters.
    delete janela.data();
    TFrmGerador& outra = abrirJanela();
    EXPECT_EQ(outra.EdtLocal->text(), pasta);
    EXPECT_EQ(outra.edtNomeContrInterno->text(), o.controlador);
    // The entity chosen in the options shows as a five-digit code at the start of the text.
    EXPECT_EQ(outra.CbEnt->currentText().left(5), QStringLiteral("00002"));
    // The first period is chosen before running again.
    outra.CbRef->setCurrentIndex(0);
    dialogos.mensagens.clear();
    outra.RzBitBtn1->click();
    // The restored folder still works for a full run.
    EXPECT_EQ(dialogos.mensagens, QStringList{kIndicativos});
}
