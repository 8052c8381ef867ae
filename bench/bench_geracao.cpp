// Generation run speed: a synthetic suite database of a chosen scale (commitments), the raw
// fetch of each producer query through the client's object API, and the whole run through
// the window offscreen, in one process; the longest time the window went without its
// messages, and the process's peak memory. With "cancelar", the delay from a click on the
// cancel button to the end of the run, the click landing in the query's load, the row loop,
// the write of the file, and the engine's sort before a streamed query's first row.
// Then the statements of other families: classification, balances, the execution files up
// to payment (ExecucaoBench.h), procurement and contracts over a year of processes, and the
// asset register (AtivoPermanenteBench.h); the pre-checks over 195,000 payment orders; the
// organ and unit files over 10,000 appropriations.
// Usage: bench_geracao [commitments] [cancelar | corrida | processes], bench_geracao ativo
// for the asset register alone, bench_geracao execucao [N] for the execution files alone
// (100000 commitments by default), bench_geracao pai [N] [R] for the payments of a parent
// with N liquidations (4000) and R allocations without sequence number (100),
// bench_geracao prechecks [N] for the pre-checks over N orders (195000), bench_geracao
// exigibilidades [N] for the payables report over a commitment with N liquidations (4000),
// bench_geracao estrutura [N] for the organ and unit files over N appropriations (10000).
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "AtivoPermanenteBench.h"
#include "BenchGerador.h"
#include "ExecucaoBench.h"
#include "generator/Acp.h"
#include "generator/DmGerador.h"
#include "generator/FrmGerador.h"
#include "generator/TabelaProdutores.h"
#include "generator/producers/ClassificacaoConsultas.h"
#include "generator/producers/EstruturaConsultas.h"
#include "generator/producers/LicitacoesConsultas.h"
#include "generator/producers/Preenchimento.h"
#include "platform/FbStatement.h"
#include "platform/RecordSet.h"
#include "support/GeracaoHeadless.h"
#include "support/PastasDoTeste.h"
#include "support/SuiteTemporaria.h"
#include "support/TempDatabase.h"

namespace {

// The commitments of the period, one record per row: the shape of the largest court files.
const QString kSqlEmpenhos = QStringLiteral(
    "SELECT DD.EMPRESA, D.PKEMP, D.NEMPG, D.DATAE, D.VADEM, D.FICHA, DD.PODER, DD.ORGAO, "
    "DD.UNIDADE, DD.FUNCAO, DD.SUBFUNCAO, D.PRODU FROM DESPES D INNER JOIN DESDIS DD ON "
    "DD.FICHA = D.FICHA ORDER BY D.PKEMP");
// The same rows in an order no index gives: the engine sorts them all before the first row.
const QString kSqlEmpenhosOrdenados =
    QString(kSqlEmpenhos)
        .replace(QStringLiteral("ORDER BY D.PKEMP"),
                 QStringLiteral("ORDER BY D.PRODU DESC, D.VADEM"));

const DefinicaoLayout kLayoutEmpenho{"EmpenhoSintetico",
                                     {{"CodigoUA", CampoLayout::Tipo::Texto, 4},
                                      {"NumEmpenho", CampoLayout::Tipo::Texto, 13},
                                      {"DataEmpenho", CampoLayout::Tipo::Texto, 10},
                                      {"Valor", CampoLayout::Tipo::Texto, 16},
                                      {"Ficha", CampoLayout::Tipo::Texto, 6},
                                      {"Orgao", CampoLayout::Tipo::Texto, 2},
                                      {"Unidade", CampoLayout::Tipo::Texto, 2},
                                      {"Funcao", CampoLayout::Tipo::Texto, 2},
                                      {"SubFuncao", CampoLayout::Tipo::Texto, 3},
                                      {"Historico", CampoLayout::Tipo::Texto, 255}}};

// Where a cancel is clicked; Nenhum: a whole run.
enum class Fase { Nenhum, Carga, Linhas, Escrita, Motor };
const char* nomeFase(Fase f) {
    switch (f) {
        case Fase::Carga:
            return "load";
        case Fase::Linhas:
            return "row loop";
        case Fase::Escrita:
            return "write";
        case Fase::Motor:
            return "engine sort";
        default:
            return "-";
    }
}

struct Ensaio {
    Fase cancelarEm = Fase::Nenhum;
    TFrmGerador* janela = nullptr;
    QElapsedTimer relogio;
    qint64 cliqueNs = -1;
    Fase faseNoClique = Fase::Nenhum;
    Fase faseAtual = Fase::Nenhum;
    qint64 linhas = 0;
    // When the commitments file began, ended its rows and was saved (ns from the click).
    qint64 inicioArquivoNs = 0, fimLinhasNs = 0, salvoNs = 0;
};
Ensaio g;

void clicarCancelar() {
    if (g.cliqueNs >= 0) return;
    g.cliqueNs = g.relogio.nsecsElapsed();
    g.faseNoClique = g.faseAtual;
    g.janela->RzBitBtn2->click();
}

// The commitments producer, written as a producer of an append-only file is: streamed; the
// load, row-loop and write cancels run it in memory, where the three phases are apart.
void geraEmpenhoSintetico(TdmGerador& m) {
    g.inicioArquivoNs = g.relogio.nsecsElapsed();
    const bool emMemoria = g.cancelarEm == Fase::Carga || g.cancelarEm == Fase::Linhas ||
                           g.cancelarEm == Fase::Escrita;
    m.iniciarArquivo(m.Tipo_Arq, QStringLiteral("EmpenhoSintetico.xml"));
    plat::RecordSet& layout =
        m.abrirLayout(kLayoutEmpenho,
                      emMemoria ? TdmGerador::Gravacao::EmMemoria : TdmGerador::Gravacao::AoPostar);
    if (g.cancelarEm == Fase::Carga || g.cancelarEm == Fase::Motor)
        QTimer::singleShot(150, [] { clicarCancelar(); });
    g.faseAtual = g.cancelarEm == Fase::Motor ? Fase::Motor : Fase::Carga;
    m.abrirConsulta(g.cancelarEm == Fase::Motor ? kSqlEmpenhosOrdenados : kSqlEmpenhos, true,
                    emMemoria ? TdmGerador::Leitura::Completa : TdmGerador::Leitura::Sequencial);
    plat::RecordSet& q = m.CdsGeral();
    qint64 linha = 0;
    while (!q.eof()) {
        g.faseAtual = Fase::Linhas;
        layout.append();
        definirCampo(layout, 0, "I", 4,
                     m.getCodigoUA(q.fieldByName(QStringLiteral("EMPRESA")).value()));
        definirCampo(layout, 1, "I", 13, textoColuna(q, "NEMPG"));
        definirCampo(layout, 2, "D", 10, textoColuna(q, "DATAE"));
        definirCampo(layout, 3, "V", 16, textoColuna(q, "VADEM"));
        definirCampo(layout, 4, "I", 6, textoColuna(q, "FICHA"));
        definirCampo(layout, 5, "I", 2, textoColuna(q, "ORGAO"));
        definirCampo(layout, 6, "I", 2, textoColuna(q, "UNIDADE"));
        definirCampo(layout, 7, "I", 2, textoColuna(q, "FUNCAO"));
        definirCampo(layout, 8, "I", 3, textoColuna(q, "SUBFUNCAO"));
        definirCampo(layout, 9, "S", 255, textoColuna(q, "PRODU"));
        layout.post();
        if (g.cancelarEm == Fase::Linhas && ++linha == g.linhas / 2)
            QTimer::singleShot(0, [] { clicarCancelar(); });
        m.proximoRegistro();
        if (m.Cancelar) return;
    }
    g.fimLinhasNs = g.relogio.nsecsElapsed();
    g.faseAtual = Fase::Escrita;
    if (g.cancelarEm == Fase::Escrita) QTimer::singleShot(30, [] { clicarCancelar(); });
    m.salvarArquivo(m.Tipo_Arq, QStringLiteral("EmpenhoSintetico.xml"), layout,
                    layout.recordCount());
    g.salvoNs = g.relogio.nsecsElapsed();
}

void preencherBanco(testsupport::TempDatabase& db, int empenhos) {
    bench::entidades(db, 3, 1);
    // The registers the structure files read, and 3000 appropriations over them.
    db.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; BEGIN "
        "WHILE (I <= 400) DO BEGIN "
        "IF (I <= 5) THEN BEGIN INSERT INTO TABPODER (PODER, NOME) VALUES (LPAD(:I, 2, '0'), "
        "'Poder ' || :I); J = 1; WHILE (J <= 20) DO BEGIN INSERT INTO TABUNIDADE (PODER, ORGAO, "
        "UNIDADE, NOME, CODAUDESP) VALUES (LPAD(:I, 2, '0'), LPAD(:J, 2, '0'), '01', "
        "'Unidade ' || :J, :J); J = J + 1; END END "
        "IF (I <= 28) THEN INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES (LPAD(:I, 2, '0'), "
        "'Função ' || :I); "
        "IF (I <= 200) THEN INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES "
        "(LPAD(:I, 3, '0'), 'Subfunção ' || :I); "
        "IF (I <= 40) THEN INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES (LPAD(:I, 4, '0'), "
        "'Programa ' || :I); "
        "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES (LPAD(:I + 999, 4, '0'), "
        "'Ação ' || :I, 2); I = I + 1; END END"));
    db.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, "
        "SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC) VALUES (:I, MOD(:I, 3) + 1, 'N', "
        "LPAD(MOD(:I, 5) + 1, 2, '0'), LPAD(MOD(:I, 20) + 1, 2, '0'), '01', '0101', "
        "LPAD(MOD(:I, 28) + 1, 2, '0'), LPAD(MOD(:I, 200) + 1, 3, '0'), "
        "LPAD(MOD(:I, 40) + 1, 4, '0'), LPAD(MOD(:I, 400) + 1000, 4, '0'), 1000); "
        "I = I + 1; END END"));
    db.exec(
        QStringLiteral(
            "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= N) DO BEGIN "
            "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, TPEM, PRODU) VALUES (:I, :I, "
            "DATEADD(MOD(:I, 180) DAY TO DATE '2021-01-01'), :I * 1.37, MOD(:I, 3000) + 1, 'XX', "
            "'Aquisição de material de consumo para a secretaria, empenho ' || :I); "
            "I = I + 1; END END"),
        {empenhos});
}

// The raw fetch: the cursor's rows through the client's object API into the message buffer,
// nothing converted; and the same with every value read.
double buscarCru(plat::FbConnection& c, const QString& sql, const QVariantList& parametros,
                 bool valores, qint64* linhas) {
    QElapsedTimer t;
    t.start();
    plat::FbStatement st(c);
    st.execute(sql, parametros);
    *linhas = 0;
    while (st.next()) {
        if (valores)
            for (int i = 0; i < st.columnCount(); ++i) (void)st.value(i);
        ++*linhas;
    }
    return double(t.nsecsElapsed()) / 1e9;
}

// Other families' statements, measured after the run (they add rows to the database).
struct Medida {
    qint64 linhas = 0;
    double segundos = 0;
};

Medida buscar(plat::FbConnection& c, const QString& sql) {
    Medida m;
    m.segundos = buscarCru(c, sql, {}, true, &m.linhas);
    return m;
}

// The creditors' register over the commitments (2000 suppliers) and the accounting events'
// query over a million ledger rows: each statement as the producers write it beside the
// literal form it replaces (DISTINCT over the whole join; a sub-select per ledger row), and
// the creditors' producer run whole, without a window.
void medirClassificacao(testsupport::TempDatabase& db) {
    QElapsedTimer t;
    t.start();
    db.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2000) DO BEGIN "
        "INSERT INTO DESFOR (CODIF, CODTIP, INSMF, NOME, INEST, INSCIM, ENDER, CEPCI, UF, CEP, "
        "TELEF) VALUES (:I, '01', LPAD(:I, 8, '0') || '000100', 'Fornecedor ' || :I, "
        "'110.042.490.114', '12345', 'Rua das Flores, ' || :I, 'Vale Sereno', 'SP', "
        "'13950-000', '1938610000'); I = I + 1; END END"));
    db.exec(QStringLiteral("UPDATE DESPES SET CODIF = MOD(PKEMP, 2000) + 1"));
    db.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000000) DO BEGIN "
        "INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, EVENTO, DEBIT, CREDI) VALUES (:I, "
        "MOD(:I, 3) + 1, DATEADD(MOD(:I, 365) DAY TO DATE '2017-01-01'), "
        "LPAD(MOD(:I, 400) * 1000 + 111110000, 9, '0'), NULLIF(MOD(:I, 250), 0), "
        "IIF(MOD(:I, 2) = 0, 10, 0), IIF(MOD(:I, 2) = 0, 0, 10)); I = I + 1; END END"));
    std::printf("classification data: 2000 suppliers, 1000000 ledger rows in %lld ms\n",
                static_cast<long long>(t.elapsed()));

    const std::pair<const char*, QString> consultas[] = {
        {"Credor", classificacao::sqlCredor(QStringLiteral("30.06.2021"))},
        {"Credor literal",
         QStringLiteral(
             "SELECT DISTINCT A.CODIF, C.EMPRESA, E.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER "
             "FROM CADCLI) AS EXERCICIO, A.CODTIP, A.INSMF AS CODCREDOR, A.NOME, A.INEST AS "
             "INSCRICAOESTADUAL, A.INSCIM AS INSCRICAOMUNICIPAL, A.ENDER AS ENDERECO, A.CEPCI AS "
             "CIDADE, A.UF, A.CEP, A.TELEF AS FONE, A.FAX, '2' AS TIPO FROM DESFOR A JOIN DESPES "
             "B ON B.CODIF = A.CODIF JOIN DESDIS C ON C.FICHA = B.FICHA JOIN TABEMPRESA E ON "
             "E.EMPRESA = C.EMPRESA WHERE C.EXTRA = 'N' AND B.DATAE <= '30.06.2021' ")},
        {"RelEventos", classificacao::sqlRelEventosContabeis()},
        {"RelEventos literal",
         QStringLiteral(
             "SELECT DISTINCT UG AS EMPRESA, (SELECT CGC FROM TABEMPRESA WHERE EMPRESA = UG) AS "
             "CODUNDGESTORA, COALESCE(EVENTO, 0) AS EVENTO, BALCO, CASE WHEN DEBIT <> 0 THEN "
             "'D' ELSE 'C' END AS D_C FROM CONDIA_TCE")}};
    for (const auto& [nome, sql] : consultas) {
        const Medida m = buscar(db.connection(), sql);
        std::printf("fetch %-18s %8lld rows %8.3f s\n", nome, static_cast<long long>(m.linhas),
                    m.segundos);
    }

    TdmGerador m(db.connection());
    m.Bim = QStringLiteral("03");
    m.Ano = QStringLiteral("2021");
    m.Entidade = QStringLiteral("0");
    m.dtfim = QStringLiteral("30.06.2021");
    m.Tipo_Arq = QStringLiteral("Relacional");
    const QTemporaryDir pasta;
    m.Caminho = pasta.path() + QLatin1Char('/');
    t.restart();
    m.geraCredor();
    std::printf("run Credor: %d records in %.3f s\n",
                m.dmACP().layout(QStringLiteral("Credor")).recordCount(),
                double(t.nsecsElapsed()) / 1e9);
}

// The balances at a real year's scale: a chart of 1,248 accounts in four levels, 200,000
// ledger rows over a year, 3,000 appropriations with 6,000 alterations, 30,000 commitments
// with a liquidation and a payment each. Times the trial balance (ten level statements) and
// the expense balance, each producer whole (query, records, file).
void medirBalancetes(const QString& pasta) {
    testsupport::TempDatabase db;
    QElapsedTimer t;
    t.start();
    bench::entidades(db, 3, 1);
    db.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE C INTEGER = 1; DECLARE X INTEGER; DECLARE Y INTEGER; "
        "DECLARE Z INTEGER; DECLARE K VARCHAR(9); BEGIN WHILE (C <= 8) DO BEGIN "
        "K = C || '00000000'; INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, "
        "N5, N6, N7, N8, N9, N10) VALUES (:K, 'Classe ' || :C, 'S', 'D', :K, :K, :K, :K, :K, "
        ":K, :K, :K, :K, :K); X = 1; WHILE (X <= 5) DO BEGIN "
        "K = C || X || '0000000'; INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, N3, "
        "N4, N5, N6, N7, N8, N9, N10) VALUES (:K, 'Grupo ' || :K, 'S', 'D', :C || '00000000', "
        ":K, :K, :K, :K, :K, :K, :K, :K, :K); Y = 1; WHILE (Y <= 5) DO BEGIN "
        "K = C || X || Y || '000000'; INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2, "
        "N3, N4, N5, N6, N7, N8, N9, N10) VALUES (:K, 'Subgrupo ' || :K, 'S', 'D', "
        ":C || '00000000', :C || :X || '0000000', :K, :K, :K, :K, :K, :K, :K, :K); Z = 1; "
        "WHILE (Z <= 5) DO BEGIN K = C || X || Y || Z || '00000'; INSERT INTO CONPLA_TCE "
        "(BALCO, TITCO, TIPO, D_C, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10) VALUES (:K, "
        "'Conta ' || :K, 'A', IIF(MOD(:C, 2) = 1, 'D', 'C'), :C || '00000000', "
        ":C || :X || '0000000', :C || :X || :Y || '000000', :K, :K, :K, :K, :K, :K, :K); "
        "Z = Z + 1; END Y = Y + 1; END X = X + 1; END C = C + 1; END END"));
    db.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200000) DO BEGIN "
        "INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, IE, DEBIT, CREDI) VALUES (:I, "
        "MOD(:I, 3) + 1, DATEADD(MOD(:I, 365) DAY TO DATE '2021-01-01'), (MOD(:I, 8) + 1) || "
        "(MOD(:I / 8, 5) + 1) || (MOD(:I / 40, 5) + 1) || (MOD(:I / 200, 5) + 1) || '00000', "
        "DECODE(MOD(:I, 10), 0, '01', 9, '31', 8, '30', '10'), IIF(MOD(:I, 2) = 0, :I * 0.37, 0), "
        "IIF(MOD(:I, 2) = 1, :I * 0.37, 0)); I = I + 1; END END"));
    db.exec(
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, NOME, VINCULO_TCE) VALUES "
                       "('01', '110000', 'Livres', '110000000')"));
    db.exec(
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, NOME, VINCULO_TCE) VALUES "
                       "('02', '220000', 'Ensino', '001020000')"));
    db.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, "
        "PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, "
        "VINCODIGO, DOTAC) VALUES (:I, MOD(:I, 3) + 1, 'N', LPAD(MOD(:I, 5) + 1, 2, '0'), "
        "LPAD(MOD(:I, 20) + 1, 2, '0'), '01', LPAD(MOD(:I, 28) + 1, 2, '0'), "
        "LPAD(MOD(:I, 200) + 1, 3, '0'), LPAD(MOD(:I, 40) + 1, 4, '0'), "
        "LPAD(MOD(:I, 400) + 1000, 4, '0'), '3', '3', '90', LPAD(MOD(:I, 50) + 1, 2, '0'), '00', "
        "IIF(MOD(:I, 4) = 0, '02', '01'), IIF(MOD(:I, 4) = 0, '220000', '110000'), "
        "IIF(MOD(:I, 10) = 0, 0, 1000 + :I)); "
        "INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE) VALUES (:I, :I, "
        "DATEADD(MOD(:I, 300) DAY TO DATE '2021-01-01'), IIF(MOD(:I, 3) = 0, -50, 120), "
        "MOD(:I, 5) + 1); INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, IE) VALUES "
        "(:I + 3000, :I, DATEADD(MOD(:I, 200) DAY TO DATE '2021-01-01'), 80, MOD(:I, 4) + 2); "
        "I = I + 1; END END"));
    db.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 30000) DO BEGIN "
        "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, FICHA, VINGRUPO, VINCODIGO, "
        "TPEM) VALUES (:I, IIF(MOD(:I, 50) = 1, :I - 1, NULL), :I, DATEADD(MOD(:I, 360) DAY TO "
        "DATE '2021-01-01'), :I * 0.11, MOD(:I, 3000) + 1, IIF(MOD(MOD(:I, 3000) + 1, 4) = 0, "
        "'02', '01'), IIF(MOD(MOD(:I, 3000) + 1, 4) = 0, '220000', '110000'), "
        "IIF(MOD(:I, 50) = 0, 'RD', 'OR')); "
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (:I, 1, "
        "DATEADD(MOD(:I, 360) + 3 DAY TO DATE '2021-01-01'), :I * 0.1); "
        "INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (:I, 1, "
        ":I, 1, DATEADD(MOD(:I, 360) + 5 DAY TO DATE '2021-01-01'), :I * 0.09); "
        "I = I + 1; END END"));
    std::printf("balances database in %lld ms\n", static_cast<long long>(t.elapsed()));

    bench::GeradorComLista g(db.connection());
    TdmGerador& dm = g.dm;
    dm.Bim = QStringLiteral("03");
    dm.Ano = QStringLiteral("2021");
    dm.Entidade = QStringLiteral("1");
    dm.preencherPeriodo(0, 0);
    dm.Tipo_Arq = QStringLiteral("03º Bimestre");
    dm.Caminho = pasta;
    const std::pair<const char*, void (TdmGerador::*)()> produtores[] = {
        {"BalanceteVerificacao", &TdmGerador::geraBalanceteVerificacao},
        {"BalanceteDespesa", &TdmGerador::geraBalanceteDespesa}};
    for (const auto& [nome, gera] : produtores) {
        t.restart();
        (dm.*gera)();
        const QTreeWidgetItem* linha = g.lista.topLevelItem(g.lista.topLevelItemCount() - 1);
        std::printf("producer %-20s %s records in %.3f s\n", nome,
                    linha ? qPrintable(linha->text(3)) : "?", double(t.nsecsElapsed()) / 1e9);
    }
}

// ---- procurement and contract files

// The processes file as a statement of one sub-select per row and column would read it: the
// first item picked anew for each classification column.
QString procedimentosPorSubSelect(const QString& dtini, const QString& dtfim) {
    const auto primeiroItem = [](const char* coluna, const char* juncao) {
        return QStringLiteral(
                   "(SELECT FIRST 1 %1 FROM CADPROLIC X %2 WHERE X.NUMLIC = A.NUMLIC "
                   "ORDER BY X.ITEM, X.LOTELIC)")
            .arg(QLatin1String(coluna), QLatin1String(juncao));
    };
    const char* dotacao = "LEFT JOIN DESDIS D ON D.FICHA = X.FICHA";
    const char* centro =
        "LEFT JOIN CENTROCUSTO C ON C.CODCCUSTO = X.CODCCUSTO "
        "LEFT JOIN DESDIS D ON D.FICHA = X.FICHA";
    const char* vinculo =
        "LEFT JOIN DESDIS D ON D.FICHA = X.FICHA LEFT JOIN VINCODIGO V ON "
        "V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO";
    const auto publicacao = [](const char* coluna) {
        return QStringLiteral(
                   "(SELECT FIRST 1 Z.%1 FROM PUBLICLIC Z WHERE Z.NUMLIC = A.NUMLIC "
                   "AND Z.EDITAL = 'S' ORDER BY Z.DTPUB NULLS LAST, Z.TIPOPUBL)")
            .arg(QLatin1String(coluna));
    };
    return QStringLiteral("SELECT A.EMPRESA, B.CGC, A.PROCLIC, ") +
           primeiroItem("COALESCE(D.PODER, C.PODER)", centro) + QStringLiteral(", ") +
           primeiroItem("COALESCE(D.ORGAO, C.ORGAO) || COALESCE(D.UNIDADE, C.UNIDADE, '00')",
                        centro) +
           QStringLiteral(", ") + primeiroItem("D.FUNCAO", dotacao) + QStringLiteral(", ") +
           primeiroItem("D.SUBFUNCAO", dotacao) + QStringLiteral(", ") +
           primeiroItem("D.PROGRAMA", dotacao) + QStringLiteral(", ") +
           primeiroItem("D.PROJATIV", dotacao) + QStringLiteral(", ") +
           primeiroItem("REPLACE(D.CATEC, '.', '') || '000000000'", dotacao) +
           QStringLiteral(", ") + primeiroItem("COALESCE(V.VINCULO_TCE, '001000000')", vinculo) +
           QStringLiteral(", ") + publicacao("DTPUB") + QStringLiteral(", ") +
           publicacao("TIPOPUBL") +
           QStringLiteral(
               ", A.NUMLIC, A.NUMERO, A.DISCR, A.DATAE, A.VALOR, A.MODLIC, A.DISCR7, "
               "(SELECT COUNT(Z.LOTELIC) FROM CADLOTELIC Z WHERE Z.NUMLIC = A.NUMLIC), "
               "(SELECT COUNT(*) FROM CADPROLIC Z WHERE Z.NUMLIC = A.NUMLIC AND Z.LOTELIC IS "
               "NULL), A.DTHOM, A.DTADJ, CAST(SUBSTRING(A.DETALHE FROM 1 FOR 2000) AS "
               "VARCHAR(2000)) FROM CADLIC A LEFT JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
               "WHERE A.DATAE BETWEEN '") +
           dtini + QStringLiteral("' AND '") + dtfim + QStringLiteral("' ORDER BY A.PROCLIC");
}

// A year of procurement: `processos` processes over the year with 3 lots of 10 items, 2
// notice publications each; a contract per second process with a publication and an
// amendment; an agreement per tenth process. Then the five statements over the third
// bimester, and the processes file read by per-row sub-selects for comparison.
void medirLicitacoes(testsupport::TempDatabase& db, int processos) {
    QElapsedTimer t;
    t.start();
    db.exec(
        QStringLiteral("UPDATE DESDIS SET CATEC = '3.3.90.30.00', VINGRUPO = '01', "
                       "VINCODIGO = '110000'"));
    db.exec(QStringLiteral(
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCULO_TCE) VALUES ('01', '110000', "
        "'0101000')"));
    db.exec(
        QStringLiteral(
            "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 1; DECLARE L INTEGER; "
            "DECLARE K INTEGER; DECLARE D DATE; BEGIN WHILE (I <= N) DO BEGIN "
            "D = DATEADD(MOD(:I, 360) DAY TO DATE '2021-01-01'); "
            "INSERT INTO CADLIC (NUMLIC, EMPRESA, NUMERO, PROCLIC, DISCR, DATAE, VALOR, MODLIC, "
            "DISCR7, ARTIGO_INCISO, DTHOM, DTADJ, DETALHE) VALUES (:I, MOD(:I, 3) + 1, "
            "LPAD(:I, 4, '0') || '/2021', LPAD(:I, 5, '0') || '/2021', 'Aquisição ' || :I, :D, "
            ":I * 10, 'PE', 'MENOR PRECO POR ITEM', 'ART. 28', :D, :D, "
            "RPAD('Detalhamento ', 2500, 'do objeto ')); "
            "INSERT INTO PUBLICLIC (ID, NUMLIC, DTPUB, TIPOPUBL, EDITAL) VALUES "
            "(:I * 2, :I, :D, 'DOM', 'S'); "
            "INSERT INTO PUBLICLIC (ID, NUMLIC, DTPUB, TIPOPUBL, EDITAL) VALUES "
            "(:I * 2 + 1, :I, NULL, 'MURAL', 'S'); "
            "L = 1; WHILE (L <= 3) DO BEGIN INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DTAINSERE) "
            "VALUES (:I, :L, :D); K = 1; WHILE (K <= 10) DO BEGIN "
            "INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, FICHA) VALUES "
            "(:I, (:L - 1) * 10 + :K, :L, 'P' || :K, :K, MOD(:I + :K, 3000) + 1); "
            "K = K + 1; END L = L + 1; END "
            "IF (MOD(:I, 2) = 0) THEN BEGIN "
            "INSERT INTO CONTRATOS (CODIGO, EMPRESA, NUMLIC, CODIF, OBJETO, OBJETO_COMPLETO, "
            "DTASSI, VIGENF, VALCON) VALUES (LPAD(:I, 6, '0') || '/2021', MOD(:I, 3) + 1, :I, "
            "MOD(:I, 50) + 1, 'Contrato ' || :I, 'Objeto completo ' || :I, :D, :D, :I); "
            "INSERT INTO CONTRATOS_PUBLICACOES (ID, CONTRATO, TIPO, DTPUB, VEICPUB) VALUES "
            "(:I * 2, LPAD(:I, 6, '0') || '/2021', 'C', :D, 7); "
            "INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DESCRICAO, DTLAN, VALOR) VALUES "
            "(LPAD(:I, 6, '0') || '/2021', '001/21', 'Aditivo', :D, 1); "
            "INSERT INTO CONTRATOS_PUBLICACOES (ID, CONTRATO, TERMO, TIPO, DTPUB, "
            "NOME_VEICPUB) VALUES (:I * 2 + 1, LPAD(:I, 6, '0') || '/2021', '001/21', 'A', "
            ":D, 'DOM'); END "
            "IF (MOD(:I, 10) = 0) THEN BEGIN "
            "INSERT INTO CADCONV (CONVENIO, EMPRESA, CODIF, NUMCONV, ESPECIF, DTASSI, TIPO) "
            "VALUES (:I, MOD(:I, 3) + 1, MOD(:I, 50) + 1, :I, 'Convênio ' || :I, :D, "
            "MOD(:I, 11)); "
            "INSERT INTO RECURSOCONVLIC (CONVENIO, NUMLIC) VALUES (:I, :I); "
            "INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, VALOR) VALUES "
            "(:I, '01', :D, 1); END "
            "I = I + 1; END END"),
        {processos});
    db.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 50) DO BEGIN "
        "UPDATE OR INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (:I, 'Fornecedor ' "
        "|| :I, '01', '12.345.678/0001-90') MATCHING (CODIF); I = I + 1; END END"));
    std::printf("procurement: %d processes, %d items in %lld ms\n", processos, processos * 30,
                static_cast<long long>(t.elapsed()));

    const QString ini = QStringLiteral("01.05.2021"), fim = QStringLiteral("30.06.2021");
    const std::pair<const char*, QString> consultas[] = {
        {"ProcedimentoLicitatorio", licitacoes::sqlProcedimentoLicitatorio(ini, fim)},
        {"  by per-row sub-selects", procedimentosPorSubSelect(ini, fim)},
        {"LotesLicitacao", licitacoes::sqlLotesLicitacao(ini, fim)},
        {"Contratos", licitacoes::sqlContratos(ini, fim)},
        {"Convenios", licitacoes::sqlConvenios(ini, fim)},
        {"Aditivos", licitacoes::sqlAditivos(ini, fim)}};
    for (const auto& [nome, sql] : consultas) {
        const Medida m = buscar(db.connection(), sql);
        std::printf("fetch %-26s %8lld rows %8.3f s %10.0f rows/s\n", nome,
                    static_cast<long long>(m.linhas), m.segundos, double(m.linhas) / m.segundos);
    }
}

// The pre-checks of a closing period over a year of `ordens` paid payment orders, every one
// allocated (the unallocated-payments statement reads them all and finds none), with no index
// on the allocations' order column.
void medirPreChecks(int ordens) {
    testsupport::TempDatabase db;
    bench::entidades(db, 3, 1);
    QElapsedTimer t;
    t.start();
    db.exec(
        QStringLiteral("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 1; BEGIN "
                       "WHILE (I <= N) DO BEGIN "
                       "INSERT INTO ORDPAG (ORDPG, EMPRESA, ORDPGSEQ, COMP, DTPAG) VALUES (:I, "
                       "MOD(:I, 3) + 1, :I, 'S', DATEADD(MOD(:I, 365) DAY TO DATE '2021-01-01')); "
                       "INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, ORDPG, VALOR) VALUES (:I, "
                       "MOD(:I, 3) + 1, :I, 10); I = I + 1; END END"),
        {ordens});
    std::printf("pre-checks: %d payment orders and allocations in %lld ms\n", ordens,
                static_cast<long long>(t.elapsed()));
    TdmGerador m(db.connection());
    m.Ano = QStringLiteral("2021");
    m.Mes2 = QStringLiteral("12");
    m.Entidade = QStringLiteral("0");
    t.restart();
    const bool parou = m.pagamentosSemRateio();
    const double semRateio = double(t.nsecsElapsed()) / 1e9;
    const bool iguais =
        m.confereReceitas(QStringLiteral("01.01.2021"), QStringLiteral("31.12.2021")) &&
        m.confereDespesas(QStringLiteral("01.01.2021"), QStringLiteral("31.12.2021"));
    std::printf("pre-checks of period 07: %.3f s (unallocated payments %.3f s; %s, totals %s)\n",
                double(t.nsecsElapsed()) / 1e9, semRateio, parou ? "stopped" : "none found",
                iguais ? "agree" : "differ");
}

// The organ and unit files of a period after the initial budget over `dotacoes`
// appropriations and as many budget lines in 100 units, a seventh of the appropriations in a
// unit the budget lacks and a fiftieth in another power: each statement fetched raw beside
// its former form (a NOT EXISTS on the budget's unindexed column per appropriation).
void medirEstrutura(int dotacoes) {
    testsupport::TempDatabase db;
    bench::entidades(db, 1, 1);
    db.exec(QStringLiteral(
                "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
                "INSERT INTO TABPODER (PODER, NOME) VALUES ('01', 'Executivo'); "
                "INSERT INTO TABPODER (PODER, NOME) VALUES ('03', 'Legislativo'); "
                "WHILE (I < 100) DO BEGIN "
                "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES "
                "('01', '01', LPAD(:I, 2, '0'), 'Unidade ' || :I); "
                "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES "
                "('03', '01', LPAD(:I, 2, '0'), 'Unidade ' || :I); I = I + 1; END "
                "I = 1; WHILE (I <= N) DO BEGIN "
                "INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO) VALUES "
                "(:I, 1, '01', '01', LPAD(MOD(:I, 100), 2, '0'), "
                "'0101' || LPAD(MOD(:I, 100), 2, '0')); "
                "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO) VALUES "
                "(:I, 1, 'N', IIF(MOD(:I, 50) = 0, '03', '01'), '01', LPAD(MOD(:I, 100), 2, '0'), "
                "IIF(MOD(:I, 50) = 0, '03', '01') || IIF(MOD(:I, 7) = 0, '02', '01') || "
                "LPAD(MOD(:I, 100), 2, '0')); I = I + 1; END END"),
            {dotacoes});
    const auto anterior = [](QString sql, const char* coluna) {
        // The former statement: the appropriations themselves, each tested against the budget.
        const qsizetype de = sql.indexOf(QStringLiteral("DESDIS A JOIN ("));
        const qsizetype ate = sql.indexOf(QStringLiteral(" JOIN TABEMPRESA"), de);
        sql.replace(de, ate - de, QStringLiteral("DESDIS A"));
        sql.replace(QStringLiteral("WHERE A.EXTRA = 'N' UNION"),
                    QStringLiteral("WHERE A.EXTRA = 'N' AND NOT EXISTS (SELECT 1 FROM DESORC O "
                                   "WHERE O.%1 = A.%1) UNION")
                        .arg(QLatin1String(coluna)));
        return sql;
    };
    const QString orgao = estrutura::sqlOrgao(false);
    const QString unidade = estrutura::sqlUndOrcamentaria(false, 2021, 1);
    const std::pair<const char*, QString> consultas[] = {
        {"Orgao", orgao},
        {"Orgao former", anterior(orgao, "PODER")},
        {"UndOrcamentaria", unidade},
        {"UndOrcamentaria former", anterior(unidade, "CODLO")}};
    std::printf("structure files after the initial budget, %d appropriations:\n", dotacoes);
    for (const auto& [nome, sql] : consultas) {
        const Medida m = buscar(db.connection(), sql);
        std::printf("fetch %-22s %6lld rows %8.3f s\n", nome, static_cast<long long>(m.linhas),
                    m.segundos);
    }
}

struct Resultado {
    double segundos = 0;
    qint64 registros = 0;
    double maiorIntervaloMs = 0;  // the longest time without the window's messages
    double atrasoCancelarMs = -1;
    Fase faseNoClique = Fase::Nenhum;
};

// One run through the window, as the headless runner makes it, timed from the click on the
// generate button to its return.
Resultado executar(plat::FbConnection& conexao, const QString& saida, Fase cancelarEm,
                   qint64 linhas) {
    g = Ensaio();
    g.cancelarEm = cancelarEm;
    g.linhas = linhas;
    testsupport::RespostasGeracao dialogos;
    testsupport::OpcoesGeracao o;
    o.periodo = QStringLiteral("03");
    o.entidade = 0;
    o.pastaSaida = saida;
    auto* janela = new TFrmGerador(conexao);
    janela->resize(1200, 800);
    janela->show();
    testsupport::preencherJanela(*janela, o);
    // The structure files, the header and the commitments: the run's statements are then
    // exactly those the raw fetch reads.
    static const QStringList estrutura{
        QStringLiteral("geraOrgao"),      QStringLiteral("geraUndOrcamentaria"),
        QStringLiteral("geraFuncao"),     QStringLiteral("geraSubFuncao"),
        QStringLiteral("geraPrograma"),   QStringLiteral("geraProjetoAtividade"),
        QStringLiteral("geraInfoRemessa")};
    auto& produtores = janela->dmGerador()->Produtores;
    std::erase_if(produtores, [](const EntradaProdutor& p) {
        const QString nome = QString::fromLatin1(p.nome);
        return nome != QLatin1String("geraEmpenho") && !estrutura.contains(nome);
    });
    for (EntradaProdutor& p : produtores)
        if (QLatin1String(p.nome) == QLatin1String("geraEmpenho")) p.gera = geraEmpenhoSintetico;
    g.janela = janela;

    Resultado r;
    QElapsedTimer desde;
    QTimer pulso;
    pulso.setInterval(5);
    QObject::connect(&pulso, &QTimer::timeout, [&] {
        r.maiorIntervaloMs = std::max(r.maiorIntervaloMs, double(desde.nsecsElapsed()) / 1e6);
        desde.restart();
    });
    g.relogio.start();
    desde.start();
    pulso.start();
    janela->RzBitBtn1->click();
    const qint64 fim = g.relogio.nsecsElapsed();
    pulso.stop();
    r.segundos = double(fim) / 1e9;
    for (const auto& l : testsupport::linhasDaLista(*janela))
        r.registros += l.registros.toLongLong();
    if (g.cliqueNs >= 0) r.atrasoCancelarMs = double(fim - g.cliqueNs) / 1e6;
    r.faseNoClique = g.faseNoClique;
    janela->close();
    delete janela;
    return r;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

long picoMemoriaMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Lock files, settings and caches in folders of its own, as a test's.
    const testsupport::PastasDoTeste pastas;
    QApplication app(argc, argv);
    // A mode measures one family alone: its name, then its sizes (defaults as below).
    const auto tamanho = [&](int i, int padrao) { return argc > i ? std::atoi(argv[i]) : padrao; };
    const std::pair<const char*, std::function<void()>> modos[] = {
        {"ativo", [&] { benchativo::medir(buscar); }},
        {"prechecks", [&] { medirPreChecks(tamanho(2, 195000)); }},
        {"pai", [&] { benchexecucao::medirPai(tamanho(2, 4000), tamanho(3, 100)); }},
        {"estrutura", [&] { medirEstrutura(tamanho(2, 10000)); }},
        {"exigibilidades", [&] { benchexecucao::medirExigibilidades(tamanho(2, 4000), buscar); }},
        {"execucao", [&] { benchexecucao::medir(tamanho(2, 100000), buscar); }},
    };
    for (const auto& [nome, medirModo] : modos)
        if (argc > 1 && QLatin1String(argv[1]) == QLatin1String(nome)) {
            medirModo();
            return 0;
        }
    const int empenhos = argc > 1 ? std::atoi(argv[1]) : 100000;
    const bool cancelar = argc > 2 && QLatin1String(argv[2]) == QLatin1String("cancelar");
    // "corrida": the fetch and the run only, for profiling.
    const bool soCorrida = argc > 2 && QLatin1String(argv[2]) == QLatin1String("corrida");
#ifdef NDEBUG
    std::printf("build: optimised (NDEBUG)\n");
#else
    std::printf("build: with assertions (not a Release build)\n");
#endif

    testsupport::TempDatabase db;
    QElapsedTimer t;
    t.start();
    preencherBanco(db, empenhos);
    std::printf("database: %d commitments in %lld ms\n", empenhos,
                static_cast<long long>(t.elapsed()));

    testsupport::SuiteTemporaria suite;
    suite.iniPadrao({}, 2021);
    suite.pastaDoAno(2021);
    const QString saida = suite.raiz() + QStringLiteral("saida/");
    QDir().mkpath(saida);

    if (cancelar) {
        // Each phase three times; the delay from the click to the end of the run.
        for (Fase f : {Fase::Carga, Fase::Linhas, Fase::Escrita, Fase::Motor}) {
            std::vector<double> atrasos, intervalos;
            QString fases;
            for (int vez = 0; vez < 3; ++vez) {
                const Resultado e = executar(db.connection(), saida, f, empenhos);
                atrasos.push_back(e.atrasoCancelarMs);
                intervalos.push_back(e.maiorIntervaloMs);
                fases += QString::fromLatin1(nomeFase(e.faseNoClique)) + QLatin1Char(' ');
            }
            std::printf(
                "cancel in %-11s delay to the run's end: median %6.1f ms (%.1f-%.1f); "
                "longest gap %.1f ms; clicks landed in: %s\n",
                nomeFase(f), mediana(atrasos), *std::min_element(atrasos.begin(), atrasos.end()),
                *std::max_element(atrasos.begin(), atrasos.end()),
                *std::max_element(intervalos.begin(), intervalos.end()),
                fases.toLatin1().constData());
        }
        return 0;
    }

    // The run's statements: the pre-checks of the third bimester of 2021 for all entities,
    // then each producer's query.
    struct Consulta {
        QString nome, sql;
        QVariantList parametros;
    };
    std::vector<Consulta> consultas;
    const QVariantList bimestre{QDate(2021, 5, 1), QDate(2021, 6, 30)};
    const std::vector<QString> preChecks = TdmGerador::consultasPreChecks(QStringLiteral("0"));
    for (size_t i = 0; i < preChecks.size(); ++i)
        consultas.push_back({QStringLiteral("PreCheck%1").arg(i + 1), preChecks[i],
                             i == 0 ? QVariantList{6, 2021} : bimestre});
    const std::pair<const char*, QString> producao[] = {
        {"Orgao", estrutura::sqlOrgao(false)},
        {"UndOrcamentaria", estrutura::sqlUndOrcamentaria(false, 2021, 1)},
        {"Funcao", estrutura::sqlFuncao(false)},
        {"SubFuncao", estrutura::sqlSubFuncao(false)},
        {"Programa", estrutura::sqlPrograma(false)},
        {"ProjetoAtividade", estrutura::sqlProjetoAtividade(false)},
        {"InfoRemessa", estrutura::sqlInfoRemessa()},
        {"EmpenhoSintetico", kSqlEmpenhos}};
    for (const auto& [nome, sql] : producao)
        consultas.push_back({QString::fromLatin1(nome), sql, {}});
    // The raw fetch and the run in turns, so that a machine slower for a while weighs on
    // both sides of a ratio.
    std::vector<double> buscas, buscasValores, execucoes, razoes, intervalos;
    qint64 registros = 0;
    for (int vez = 0; vez < 5; ++vez) {
        double soma = 0, somaValores = 0;
        for (const Consulta& c : consultas) {
            qint64 linhas = 0;
            const double s = buscarCru(db.connection(), c.sql, c.parametros, false, &linhas);
            soma += s;
            somaValores += buscarCru(db.connection(), c.sql, c.parametros, true, &linhas);
            if (vez == 0)
                std::printf("fetch %-18s %8lld rows %8.3f s %10.0f rows/s\n",
                            c.nome.toLatin1().constData(), static_cast<long long>(linhas), s,
                            double(linhas) / s);
        }
        if (vez == 0) std::printf("peak memory before the runs: %ld MB\n", picoMemoriaMb());
        const Resultado r = executar(db.connection(), saida, Fase::Nenhum, empenhos);
        buscas.push_back(soma);
        buscasValores.push_back(somaValores);
        execucoes.push_back(r.segundos);
        razoes.push_back(r.segundos / soma);
        intervalos.push_back(r.maiorIntervaloMs);
        registros = r.registros;
        std::printf(
            "run %d: %.3f s (before the commitments %.3f, their rows %.3f, save %.3f, after "
            "%.3f), raw fetch %.3f s, ratio %.2f, longest gap between delivered events %.1f "
            "ms\n",
            vez + 1, r.segundos, g.inicioArquivoNs / 1e9, (g.fimLinhasNs - g.inicioArquivoNs) / 1e9,
            (g.salvoNs - g.fimLinhasNs) / 1e9, r.segundos - g.salvoNs / 1e9, soma,
            r.segundos / soma, r.maiorIntervaloMs);
    }
    auto faixa = [](const std::vector<double>& v) {
        return std::make_pair(*std::min_element(v.begin(), v.end()),
                              *std::max_element(v.begin(), v.end()));
    };
    std::printf(
        "raw fetch of the run's queries: median %.3f s (%.3f-%.3f); with every value read as a "
        "QVariant %.3f s\n",
        mediana(buscas), faixa(buscas).first, faixa(buscas).second, mediana(buscasValores));
    std::printf("run: %lld records, median %.3f s (%.3f-%.3f), %.0f rows/s\n",
                static_cast<long long>(registros), mediana(execucoes), faixa(execucoes).first,
                faixa(execucoes).second, double(registros) / mediana(execucoes));
    std::printf("run / raw fetch: median %.2f (%.2f-%.2f); run / fetch with values %.2f\n",
                mediana(razoes), faixa(razoes).first, faixa(razoes).second,
                mediana(execucoes) / mediana(buscasValores));
    std::printf("longest gap between delivered events: %.1f ms\n",
                *std::max_element(intervalos.begin(), intervalos.end()));
    std::printf("peak memory (max RSS) of the process: %ld MB\n", picoMemoriaMb());
    if (soCorrida) return 0;

    medirPreChecks(195000);
    medirEstrutura(10000);
    medirClassificacao(db);
    medirBalancetes(saida);
    benchexecucao::medir(empenhos, buscar);
    // The suppliers of the classification measurement are there already.
    medirLicitacoes(db, argc > 2 ? std::atoi(argv[2]) : 6000);
    benchativo::medir(buscar);
    return 0;
}
