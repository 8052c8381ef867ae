// The frame's streamed path: a query read forward only as the cursor gives it, and a layout
// written to its file as its records are posted. It writes what the in-memory path writes,
// and a cancel leaves no file behind, also while the engine is still working on the query;
// the per-file bar learns how many records the file has.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include "GeradorTeste.h"
#include "generator/FrameFluxo.h"
#include "generator/producers/ArquivoPorLinha.h"
#include "generator/producers/Preenchimento.h"
#include "platform/Exceptions.h"
#include "platform/FbStatement.h"
#include "platform/RecordSet.h"
#include "support/ErrorText.h"

using namespace testegerador;

namespace {

const DefinicaoLayout kLayoutFluxo{"Fluxo",
                                   {{"Codigo", CampoLayout::Tipo::Texto, 4, "CodigoUA"},
                                    {"Nome", CampoLayout::Tipo::Texto, 20},
                                    {"Numero", CampoLayout::Tipo::Inteiro, 0}}};

const QString kEntidades = QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");

// A producer of an append-only file, streamed or in memory; `porLinha` runs after each post.
void produzir(TdmGerador& m, const QString& nome, const QString& sql, bool fluxo,
              const std::function<void(TdmGerador&)>& porLinha = {}) {
    percorrerLinhas(m, nome, nome, kLayoutFluxo, sql, true, fluxo,
                    [&](plat::RecordSet& layout, plat::RecordSet& consulta) {
                        layout.append();
                        definirCampo(layout, 0, "I", 4,
                                     m.getCodigoUA(consulta.fieldByName("EMPRESA").value()));
                        definirCampo(layout, 1, "S", 20, textoColuna(consulta, "NOME"));
                        layout.field(2).setText(textoColuna(consulta, "EMPRESA"));
                        layout.post();
                        if (porLinha) porLinha(m);
                    });
}

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry of the folder, hidden and temporary files included.
QStringList entradas(const QString& pasta) {
    return QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace

TEST_F(Gerador, StreamedFileIsTheInMemoryFileWithItsLine) {
    TdmGerador& m = moduloNaSaida(2021);
    m.Hoje = [] { return QDate(2021, 3, 4); };
    m.Tipo_Arq = QStringLiteral("Relacional");
    db.exec(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'C&A <Ação>' WHERE EMPRESA = 2"));
    for (const QString& entidade : {QStringLiteral("0"), QStringLiteral("1, 2")}) {
        m.Entidade = entidade;
        produzir(m, QStringLiteral("Memoria.xml"), kEntidades, false);
        produzir(m, QStringLiteral("Fluxo.xml"), kEntidades, true);
        const QByteArray memoria = conteudo(saida + QStringLiteral("Memoria.xml"));
        const QByteArray fluxo = conteudo(saida + QStringLiteral("Fluxo.xml"));
        // Same records under the element of each file's name.
        EXPECT_EQ(
            QByteArray(fluxo).replace("<Fluxo>", "<Memoria>").replace("</Fluxo>", "</Memoria>"),
            memoria)
            << entidade.toStdString();
        EXPECT_TRUE(fluxo.contains("<Nome>CEA  Acao </Nome>"));
        EXPECT_EQ(fluxo.count("<Fluxo>"), entidade == QLatin1String("0") ? 3 : 2);
    }
    const auto l = testsupport::linhasDaLista(*janela);
    ASSERT_EQ(l.size(), 4u);
    // Lines in pairs: the in-memory file, then the streamed one.
    for (int i : {1, 3}) {
        EXPECT_EQ(l[i].registros, l[i - 1].registros);
        EXPECT_EQ(l[i].status, QStringLiteral("Arquivo Gerado com Sucesso"));
    }
    EXPECT_EQ(entradas(saida),
              (QStringList{QStringLiteral("Fluxo.xml"), QStringLiteral("Memoria.xml")}));

    // An empty query: the three lines, count 0, "sem Registros".
    m.Entidade = QStringLiteral("0");
    produzir(m, QStringLiteral("Vazio.xml"),
             QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA < 0"), true);
    EXPECT_EQ(conteudo(saida + QStringLiteral("Vazio.xml")),
              QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<SICAP>\r\n"
                         "</SICAP>\r\n"));
    EXPECT_EQ(testsupport::linhasDaLista(*janela).back().status,
              QStringLiteral("Arquivo sem Registros"));
}

TEST_F(Gerador, CancelMidFileLeavesNoFileAndTheLineWithoutStatusOnBothPaths) {
    TdmGerador& m = moduloNaSaida(2020);
    m.Entidade = QStringLiteral("0");
    for (const bool fluxo : {false, true}) {
        // An earlier file of that name stays as it was.
        QFile antigo(saida + QStringLiteral("Parcial.xml"));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("anterior");
        antigo.close();
        janela->lstArqs->clear();
        m.Cancelar = false;
        produzir(m, QStringLiteral("Parcial.xml"), kEntidades, fluxo,
                 [](TdmGerador& g) { g.Cancelar = g.CdsGeral().recNo() == 2; });
        const auto l = testsupport::linhasDaLista(*janela);
        ASSERT_EQ(l.size(), 1u) << fluxo;
        EXPECT_EQ(l[0].arquivo, QStringLiteral("Parcial.xml"));
        EXPECT_TRUE(l[0].status.isEmpty()) << fluxo;
        EXPECT_TRUE(m.pb && m.pb->isVisible());
        // iniciarArquivo deleted the earlier file; nothing half-written took its place.
        EXPECT_TRUE(entradas(saida).isEmpty()) << entradas(saida).join(u' ').toStdString();
    }
}

TEST_F(Gerador, CancelWhileTheEngineSortsEndsTheFileAtOnce) {
    // Enough rows in an order no index gives that the engine sorts for a while before the
    // first row comes.
    TdmGerador& m = moduloNaSaida(2020, 60000);
    m.Entidade = QStringLiteral("0");
    const QString ordenada = QStringLiteral(
        "SELECT A.EMPRESA, A.NOME FROM TABEMPRESA A CROSS JOIN TABEMPRESA B "
        "WHERE B.EMPRESA < 40 ORDER BY A.NOME || B.NOME DESC");
    for (const bool fluxo : {true, false}) {
        janela->lstArqs->clear();
        m.Cancelar = false;
        QElapsedTimer relogio;
        qint64 clique = -1;
        QTimer::singleShot(50, [&] {
            clique = relogio.elapsed();
            m.Cancelar = true;
        });
        relogio.start();
        int linhas = 0;
        produzir(m, QStringLiteral("Ordenado.xml"), ordenada, fluxo,
                 [&](TdmGerador&) { ++linhas; });
        // The cancel came before the first row, and the producer ended without one.
        ASSERT_GE(clique, 0) << fluxo;
        EXPECT_EQ(linhas, 0) << fluxo;
        EXPECT_TRUE(testsupport::linhasDaLista(*janela)[0].status.isEmpty());
        EXPECT_TRUE(entradas(saida).isEmpty());
    }
    // The connection serves the next query as usual.
    m.Cancelar = false;
    produzir(m, QStringLiteral("Depois.xml"), kEntidades, true);
    EXPECT_EQ(testsupport::linhasDaLista(*janela).back().registros, QStringLiteral("60003"));
}

TEST_F(Gerador, StreamedQueryGoesForwardOnlyAndRaisesItsErrors) {
    TdmGerador& m = moduloNaSaida(2021);
    m.Entidade = QStringLiteral("2");
    m.abrirConsulta(kEntidades, true, TdmGerador::Leitura::Sequencial);
    plat::RecordSet& q = m.CdsGeral();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName("EMPRESA").asInteger(), 2);
    EXPECT_EQ(q.recNo(), 1);
    q.first();  // still on the first row: allowed
    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(testsupport::errorOf([&] { q.first(); }),
              QStringLiteral("Operation not allowed on a unidirectional dataset"));
    EXPECT_EQ(testsupport::errorOf([&] { q.locate(QStringLiteral("EMPRESA"), {1}); }),
              QStringLiteral("Operation not allowed on a unidirectional dataset"));
    // A statement the server refuses raises from abrirConsulta, as in memory.
    EXPECT_THROW(m.abrirConsulta(QStringLiteral("SELECT NAO_EXISTE FROM TABEMPRESA"), false,
                                 TdmGerador::Leitura::Sequencial),
                 plat::SqlError);
}

TEST_F(Gerador, CountOfAStreamedQueryDropsOnlyItsOwnLastOrder) {
    moduloNaSaida(2021);
    struct Caso {
        QString sql;
        QString semOrdem;  // what the count reads: the query without its ORDER BY, or empty
                           // when the query stays whole
    };
    const Caso casos[] = {
        {QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY NOME DESC, EMPRESA"),
         QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ")},
        {QStringLiteral("select empresa from tabempresa order\n  by 1"),
         QStringLiteral("select empresa from tabempresa ")},
        {QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA < 3 UNION ALL "
                        "SELECT EMPRESA FROM TABEMPRESA ORDER BY 1"),
         QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA < 3 UNION ALL "
                        "SELECT EMPRESA FROM TABEMPRESA ")},
        // Orders that are not the statement's own, or that choose the rows, stay.
        {QStringLiteral("SELECT E.EMPRESA FROM (SELECT FIRST 2 EMPRESA FROM TABEMPRESA "
                        "ORDER BY EMPRESA DESC) E"),
         {}},
        {QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA ROWS 2"), {}},
        {QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA OFFSET 1 ROWS"), {}},
        {QStringLiteral("SELECT EMPRESA, ') ORDER BY (' AS T FROM TABEMPRESA"), {}},
        {QStringLiteral("SELECT EMPRESA AS \"ORDER BY\" FROM TABEMPRESA"), {}},
        {QStringLiteral("SELECT EMPRESA FROM TABEMPRESA -- ORDER BY EMPRESA\n"), {}},
        {QStringLiteral("SELECT EMPRESA FROM TABEMPRESA /* ORDER BY EMPRESA */"), {}},
        {QStringLiteral("SELECT EMPRESA AS BORDER FROM TABEMPRESA"), {}},
    };
    for (const Caso& c : casos) {
        const QString contar = ContagemParalela::sql(c.sql);
        EXPECT_EQ(contar, QStringLiteral("SELECT COUNT(*) FROM (") +
                              (c.semOrdem.isEmpty() ? c.sql : c.semOrdem) +
                              QStringLiteral(") Q"));
        // And the count is the query's number of rows.
        plat::FbStatement linhas(db.connection());
        linhas.execute(c.sql);
        int n = 0;
        while (linhas.next()) ++n;
        plat::FbStatement contagem(db.connection());
        contagem.execute(contar);
        ASSERT_TRUE(contagem.next()) << contar.toStdString();
        EXPECT_EQ(contagem.value(0).toInt(), n) << contar.toStdString();
    }
    EXPECT_EQ(ContagemParalela::sql(QStringLiteral("SELECT EMPRESA FROM T ORDER BY EMPRESA"),
                                    QStringLiteral("1, 2")),
              QStringLiteral("SELECT COUNT(*) FROM (SELECT EMPRESA FROM T ) Q "
                             "WHERE Q.EMPRESA IN (1, 2)"));
}

TEST_F(Gerador, StreamedFileBarTotalIsTheNumberOfItsRecords) {
    TdmGerador& m = moduloNaSaida(2021, 60000);
    QString trezentas;
    for (int e = 10; e < 310; ++e) trezentas += QString::number(e) + QStringLiteral(", ");
    trezentas.chop(2);
    struct Caso {
        QString entidade, sql;
        int total;
    };
    const Caso casos[] = {
        // All rows read before the producer's second row: the stream's own number.
        {QStringLiteral("0"),
         QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA < 1010 "
                        "ORDER BY EMPRESA"),
         1003},
        // The rows wait for a slow producer: counted beside them.
        {QStringLiteral("0"), kEntidades, 60003},
        // Filtered by entity: only the count knows how many rows pass.
        {trezentas, kEntidades, 300},
    };
    for (const Caso& c : casos) {
        m.Entidade = c.entidade;
        int linhaDoTotal = -1;
        produzir(m, QStringLiteral("Barra.xml"), c.sql, true, [&](TdmGerador& g) {
            // Slow until the bar knows its total: each row then spends the time budget.
            if (g.pb->maximum() != c.total)
                QThread::msleep(2 * TdmGerador::PrazoEventosMs);
            else if (linhaDoTotal < 0)
                linhaDoTotal = g.CdsGeral().recNo();
        });
        EXPECT_GT(linhaDoTotal, 1) << c.total;
        EXPECT_LT(linhaDoTotal, c.total / 2) << c.total;
        EXPECT_EQ(testsupport::linhasDaLista(*janela).back().registros, QString::number(c.total));
    }
}
