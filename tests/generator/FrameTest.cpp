// The producer frame: file lines and their status, the entity filter, error-log rows, court
// codes, the per-entity gate and the writing of a file.
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QProgressBar>
#include <QThread>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "ArquivoTeste.h"
#include "GeradorTeste.h"
#include "platform/FormatSettings.h"
#include "platform/RecordSet.h"
#include "support/LocaleDaBibliotecaC.h"

using namespace testegerador;

namespace {

// Two text fields; the producer below fills Codigo with the entity's court code, which the written
// XML shows under a CodigoUA element.
const DefinicaoLayout kLayoutTeste{
    "Teste",
    {{"Codigo", CampoLayout::Tipo::Texto, 4, "CodigoUA"}, {"Nome", CampoLayout::Tipo::Texto, 20}}};

// A producer as the court-file producers are written: one record per entity of the query.
void produzir(TdmGerador& m, const QString& nome, const QString& sql, bool filtro,
              const std::function<void(TdmGerador&)>& porLinha = {}) {
    // Order the frame needs: start the file, open its layout, then open the query whose rows feed
    // the layout.
    m.iniciarArquivo(m.Tipo_Arq, nome);
    plat::RecordSet& cds = m.abrirLayout(kLayoutTeste);
    m.abrirConsulta(sql, filtro);
    while (!m.CdsGeral().eof()) {
        cds.append();
        cds.fieldByName(QStringLiteral("Codigo"))
            .setValue(m.getCodigoUA(m.CdsGeral().fieldByName(QStringLiteral("EMPRESA")).value()));
        cds.fieldByName(QStringLiteral("Nome"))
            .setValue(m.formatarCampo(QStringLiteral("S"), 20,
                                      m.CdsGeral().fieldByName(QStringLiteral("NOME")).text()));
        cds.post();
        if (porLinha) porLinha(m);
        // Advances the query and the bar; the cancel check follows, so a cancel raised during a
        // row still lets that row finish.
        m.proximoRegistro();
        // Returning here skips salvarArquivo, which is how a cancelled file ends with no file
        // written and a line without status.
        if (m.Cancelar) return;
    }
    // The record count passed is what the file's line shows under registros.
    m.salvarArquivo(m.Tipo_Arq, nome, cds, cds.recordCount());
}

const QString kEntidades = QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");

}  // namespace

TEST_F(Gerador, EntityFilterCourtCodesAndFileLine) {
    TdmGerador& m = moduloNaSaida(2021);
    m.Tipo_Arq = QStringLiteral("Relacional");
    m.Hoje = [] { return QDate(2021, 3, 4); };

    struct Caso {
        QString entidade;
        int linhas;
        QString filtro;
    } casos[] = {{QString(), 3, QString()},
                 {QStringLiteral("0"), 3, QString()},
                 {QStringLiteral("2"), 1, QStringLiteral("EMPRESA IN (2) ")},
                 {QStringLiteral("1, 3"), 2, QStringLiteral("EMPRESA IN (1, 3) ")}};
    // An empty entity or "0" means every entity, with no filter set; a list such as "1, 3" becomes
    // the filter "EMPRESA IN (1, 3) " and keeps 2 of the 3 rows.
    for (const Caso& c : casos) {
        m.Entidade = c.entidade;
        m.abrirConsulta(kEntidades, true);
        EXPECT_EQ(m.CdsGeral().recordCount(), c.linhas) << c.entidade.toStdString();
        EXPECT_EQ(m.CdsGeral().filter(), c.filtro);
    }
    // With the filter flag off, no filter is set even though Entidade is still "1, 3".
    m.abrirConsulta(kEntidades, false);
    EXPECT_EQ(m.CdsGeral().recordCount(), 3);
    EXPECT_FALSE(m.CdsGeral().filtered());

    // The court code is written as four digits with zeros on the right: 12 gives "1200" and 5
    // gives "5000"; entity 3 has no code and an unknown entity 99 both give "0000".
    EXPECT_EQ(m.getCodigoUA(1), QStringLiteral("1200"));
    EXPECT_EQ(m.getCodigoUA(2), QStringLiteral("5000"));
    EXPECT_EQ(m.getCodigoUA(3), QStringLiteral("0000"));
    EXPECT_EQ(m.getCodigoUA(99), QStringLiteral("0000"));

    m.Entidade = QStringLiteral("1, 2");
    produzir(m, QStringLiteral("Teste.xml"), kEntidades, true);
    const auto linhas = testsupport::linhasDaLista(*janela);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].arquivo, QStringLiteral("Teste.xml"));
    EXPECT_EQ(linhas[0].status, QStringLiteral("Arquivo Gerado com Sucesso"));
    EXPECT_EQ(linhas[0].tipo, QStringLiteral("Relacional"));
    EXPECT_EQ(linhas[0].registros, QStringLiteral("2"));
    EXPECT_EQ(linhas[0].data, QStringLiteral("04/03/2021"));
    // Image 1 goes with a file written with no error rows.
    EXPECT_EQ(linhas[0].imagem, 1);
    QFile f(saida + QStringLiteral("Teste.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    EXPECT_TRUE(xml.contains("<CodigoUA>1200</CodigoUA>"));
    EXPECT_TRUE(xml.contains("<CodigoUA>5000</CodigoUA>"));
    // The size column is computed from the bytes on disk with the user's decimal separator.
    EXPECT_EQ(linhas[0].tamanho,
              tamanhoAMao(xml.size(), plat::formatSettings().decimalSeparator));
    // Each finished file advances the window's p3 bar by one.
    EXPECT_EQ(janela->p3->value(), 1);
}

// The sizes read alike whatever the C library's locale (its decimal comma once made every
// size "0 Kb"); only the user's separator shows.
TEST_F(Gerador, SizesInTheFileListAreTheSameInEveryLocaleOfTheCLibrary) {
    TdmGerador& m = moduloNaSaida(2020);
    m.Entidade = QStringLiteral("0");
    plat::ScopedSeparators separadores(QLatin1Char(','), QLatin1Char('.'));
    int linha = 0;
    // Each pass adds exactly one line, so `linha` indexes the line just written.
    for (const char* locale : testsupport::kLocalesDaBibliotecaC) {
        testsupport::LocaleDaBibliotecaC emVigor(locale);
        produzir(m, QStringLiteral("Teste.xml"), kEntidades, true);
        const auto l = testsupport::linhasDaLista(*janela);
        ASSERT_EQ(l.size(), size_t(linha + 1));
        const qint64 bytes = QFileInfo(saida + QStringLiteral("Teste.xml")).size();
        // The file must be big enough that its size shows a fraction, which is where a wrong
        // decimal sign would appear.
        ASSERT_GT(bytes, 100);
        EXPECT_EQ(l[linha].tamanho, tamanhoAMao(bytes, QLatin1Char(','))) << locale;
        ++linha;
    }
}

TEST_F(Gerador, StatusFollowsTheLastErrorRowAndEmptyFilesWin) {
    TdmGerador& m = moduloNaSaida(2020);
    m.Entidade = QStringLiteral("0");
    // Gives the p3 bar a total, so its value after the three files can be checked as 3.
    m.comandoProgresso(QStringLiteral("TOTAL"), 10, janela->p3);

    // Impeditive then indicative: the file shows indicative, the run keeps "E".
    produzir(m, QStringLiteral("A.xml"), kEntidades, true, [](TdmGerador& g) {
        // Row 1 records an impeditive error and rows 2 and 3 indicative ones; the status follows
        // the last row's kind.
        g.gravarErro(g.CdsGeral().recNo() == 1 ? QStringLiteral("E") : QStringLiteral("I"),
                     QStringLiteral("p"), QStringLiteral("c"));
    });
    produzir(m, QStringLiteral("B.xml"), kEntidades, true, [](TdmGerador& g) {
        g.gravarErro(QStringLiteral("E"), QStringLiteral("p"), QStringLiteral("c"));
    });
    // No rows, but an error row recorded: "sem Registros" wins.
    m.iniciarArquivo(QStringLiteral("T"), QStringLiteral("C.xml"));
    plat::RecordSet& vazio = m.abrirLayout(kLayoutTeste);
    // A problem text of 300 characters, to show the log keeps only 255 of them.
    m.gravarErro(QStringLiteral("I"), QString(300, QLatin1Char('x')), QStringLiteral("c"));
    // Zero records: the file is still written, with only its XML header and root element.
    m.salvarArquivo(QStringLiteral("T"), QStringLiteral("C.xml"), vazio, 0);

    const auto l = testsupport::linhasDaLista(*janela);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].status, QStringLiteral("Arquivo com Erros Indicativos"));
    EXPECT_EQ(l[0].imagem, 0);
    EXPECT_EQ(l[1].status, QStringLiteral("Arquivo com Erros Impeditivos"));
    EXPECT_EQ(l[1].imagem, 4);
    EXPECT_EQ(l[2].status, QStringLiteral("Arquivo sem Registros"));
    EXPECT_EQ(l[2].imagem, 2);
    // ErroGeral and ErroTipoGeral keep the worst kind of the whole run, so "E" stays even though
    // the last file recorded "I".
    EXPECT_TRUE(m.ErroGeral);
    EXPECT_EQ(m.ErroTipoGeral, QStringLiteral("E"));
    // Three rows from A.xml, three from B.xml and one from C.xml make 7 log rows.
    EXPECT_EQ(m.CdsLog().recordCount(), 3 + 3 + 1);
    m.CdsLog().last();
    EXPECT_EQ(m.CdsLog().fieldByName(QStringLiteral("ARQUIVO")).text(), QStringLiteral("C.xml"));
    EXPECT_EQ(m.CdsLog().fieldByName(QStringLiteral("TIPOERRO")).text(),
              QStringLiteral("Indicativo"));
    EXPECT_EQ(m.CdsLog().fieldByName(QStringLiteral("PROBLEMA")).text().size(), 255);
    QFile c(saida + QStringLiteral("C.xml"));
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    EXPECT_EQ(c.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                      "<SICAP>\r\n</SICAP>\r\n"));
    EXPECT_EQ(janela->p3->value(), 3);
}

TEST_F(Gerador, PerEntityGateFrom2021) {
    struct Caso {
        int ano;
        QString entidade;
        bool gera;
    } casos[] = {{2020, QStringLiteral("0"), true},
                 {2021, QStringLiteral("0"), false},
                 {2021, QStringLiteral("3"), true},
                 {2021, QStringLiteral("1, 2"), false}};
    // One installation year is enough; the year checked comes from m.Ano, which each case sets.
    iniciar(2021);
    abrirJanela();
    TdmGerador& m = dm();
    // Without a total on p3, the advances counted below could not be read from the bar.
    m.comandoProgresso(QStringLiteral("TOTAL"), 10, janela->p3);
    int avancos = 0;
    for (const Caso& c : casos) {
        m.Ano = QString::number(c.ano);
        m.Entidade = c.entidade;
        // In 2020 "0" may generate; from 2021 "0" and the list "1, 2" are refused while the single
        // entity "3" generates.
        EXPECT_EQ(m.podeGerarArquivo(), c.gera) << c.ano << " " << c.entidade.toStdString();
        // Each refusal advances p3 by one, which the final check counts.
        if (!c.gera) ++avancos;
    }
    EXPECT_EQ(janela->p3->value(), avancos);
}

TEST_F(Gerador, WritingReplacesAnyCaseAndReportsAFileItCouldNotWrite) {
    TdmGerador& m = moduloNaSaida(2020);
    m.Entidade = QStringLiteral("0");
    // Two files whose names differ from the new one only by case.
    for (const char* antigo : {"Orgao.XML", "ORGAO.xml"}) {
        QFile f(saida + QString::fromLatin1(antigo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    produzir(m, QStringLiteral("Orgao.xml"), kEntidades, true);
    // Both case variants are gone and only the exactly named file remains.
    EXPECT_EQ(QDir(saida).entryList(QDir::Files), QStringList{QStringLiteral("Orgao.xml")});

    // A folder that cannot be written: not reported as written.
    plat::setCommandLineArguments(
        {QStringLiteral("novra"), QStringLiteral("x"), QStringLiteral("design")});
    // A folder that does not exist, so writing the file fails.
    m.Caminho = saida + QStringLiteral("naoexiste/");
    produzir(m, QStringLiteral("Falha.xml"), kEntidades, true);
    const auto l = testsupport::linhasDaLista(*janela);
    ASSERT_EQ(l.size(), 2u);
    // Image 4 is shared with the impeditive status, and the size column shows zero bytes.
    EXPECT_EQ(l[1].status, QString::fromUtf8("Arquivo não Gerado"));
    EXPECT_EQ(l[1].imagem, 4);
    EXPECT_EQ(l[1].tamanho, tamanhoAMao(0, plat::formatSettings().decimalSeparator));
    EXPECT_EQ(m.ErroTipoGeral, QStringLiteral("E"));
    m.CdsLog().last();
    // The log's last problem text names the file that could not be written.
    EXPECT_TRUE(m.CdsLog()
                    .fieldByName(QStringLiteral("PROBLEMA"))
                    .text()
                    .contains(QStringLiteral("Falha.xml")));
    // The writer told the user too.
    EXPECT_TRUE(dialogos.mensagens.last().contains(QStringLiteral("Falha")));
    // The debug copy of the layout is made all the same.
    EXPECT_TRUE(QFile::exists(TdmGerador::pastaCopiaDepuracao() + QStringLiteral("Falha.xml")));
}

TEST_F(Gerador, FileBarOverTheStatusCellRepaintsByPercentage) {
    // A thousand more entities give 1003 rows, enough for the bar to move many times.
    TdmGerador& m = moduloNaSaida(2020, 1000);
    m.Entidade = QStringLiteral("0");
    std::vector<int> valores;
    produzir(m, QStringLiteral("Muitos.xml"), kEntidades, true, [&](TdmGerador& g) {
        // A slow row half-way: the next row spends the time budget and the bar moves.
        if (g.CdsGeral().recNo() == 500)
            QThread::msleep(2 * TdmGerador::PrazoEventosMs);
        if (g.CdsGeral().recNo() != 1) return;
        ASSERT_TRUE(g.pb);
        EXPECT_TRUE(g.pb->isVisible());
        EXPECT_EQ(g.pb->geometry(), g.pbRect);
        // The bar sits over column 1 of the file list, its left edge and width matching that
        // column.
        EXPECT_EQ(g.pbRect.left(), janela->lstArqs->header()->sectionViewportPosition(1));
        EXPECT_EQ(g.pbRect.width(), janela->lstArqs->columnWidth(1));
        // Connected on row 1, so every later value the bar takes is recorded.
        QObject::connect(g.pb, &QProgressBar::valueChanged, [&](int v) { valores.push_back(v); });
    });
    EXPECT_EQ(testsupport::linhasDaLista(*janela)[0].registros, QStringLiteral("1003"));
    // Set only when the shown percentage changes, and at the latest once the budget is spent:
    // the slow row's position is shown.
    ASSERT_FALSE(valores.empty());
    // Each recorded value must show a greater whole percentage of 1003 than the one before; values
    // 11 and 20 both give 1% and would fail.
    for (size_t i = 1; i < valores.size(); ++i)
        EXPECT_GT(valores[i] * 100 / 1003, valores[i - 1] * 100 / 1003) << valores[i];
    // A value of at least 500 shows the position right after the slow row was displayed.
    EXPECT_TRUE(std::any_of(valores.begin(), valores.end(), [](int v) { return v >= 500; }));
    // Once the file is saved, the bar is hidden again.
    EXPECT_FALSE(m.pb->isVisible());
}

TEST_F(Gerador, CancelDuringAFileLeavesItsLineWithoutStatusAndNoFile) {
    TdmGerador& m = moduloNaSaida(2020);
    m.Entidade = QStringLiteral("0");
    // Cancelar is raised after row 2 has been posted.
    produzir(m, QStringLiteral("Parcial.xml"), kEntidades, true,
             [](TdmGerador& g) { g.Cancelar = g.CdsGeral().recNo() == 2; });
    // Cancelar is still set, so this second producer adds no line to the list.
    produzir(m, QStringLiteral("Seguinte.xml"), kEntidades, true);
    const auto l = testsupport::linhasDaLista(*janela);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].arquivo, QStringLiteral("Parcial.xml"));
    EXPECT_TRUE(l[0].status.isEmpty());
    EXPECT_TRUE(QDir(saida).entryList(QDir::Files).isEmpty());
    // The bar stays visible because the cancelled file never reached its save.
    EXPECT_TRUE(m.pb && m.pb->isVisible());
}
