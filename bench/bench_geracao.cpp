// Generation run speed: a synthetic suite database of a chosen scale (commitments), the raw
// fetch of each producer query through the client's object API, and the whole run through
// the window offscreen, in one process; the longest time the window went without its
// messages, and the process's peak memory. With "cancelar", the delay from a click on the
// cancel button to the end of the run, the click landing in the query's load, the row loop,
// the write of the file, and the engine's sort before a streamed query's first row.
// Usage: bench_geracao [commitments] [cancelar]
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "generator/Acp.h"
#include "generator/DmGerador.h"
#include "generator/FrmGerador.h"
#include "generator/TabelaProdutores.h"
#include "generator/producers/EstruturaConsultas.h"
#include "generator/producers/Preenchimento.h"
#include "platform/Application.h"
#include "platform/FbStatement.h"
#include "platform/RecordSet.h"
#include "support/GeracaoHeadless.h"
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
    g.faseAtual = Fase::Escrita;
    if (g.cancelarEm == Fase::Escrita) QTimer::singleShot(30, [] { clicarCancelar(); });
    m.salvarArquivo(m.Tipo_Arq, QStringLiteral("EmpenhoSintetico.xml"), layout,
                    layout.recordCount());
}

void preencherBanco(testsupport::TempDatabase& db, int empenhos) {
    db.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, EMPRESA) VALUES ('2021', 1)"));
    for (int e = 1; e <= 3; ++e)
        db.exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, CODAUDESP) VALUES "
                               "(?, ?, '12.345.678/0001-90', ?)"),
                {e, QStringLiteral("Entidade %1").arg(e), e});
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
    for (EntradaProdutor& p : janela->dmGerador()->Produtores)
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

// The raw fetch: the cursor's rows through the client's object API into the message buffer,
// nothing converted; and the same with every value read.
double buscar(plat::FbConnection& c, const QString& sql, const QVariantList& parametros,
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
    QApplication app(argc, argv);
    const int empenhos = argc > 1 ? std::atoi(argv[1]) : 100000;
    const bool cancelar = argc > 2 && QLatin1String(argv[2]) == QLatin1String("cancelar");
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
    std::vector<double> buscas, buscasValores;
    for (int vez = 0; vez < 3; ++vez) {
        double soma = 0, somaValores = 0;
        for (const Consulta& c : consultas) {
            qint64 linhas = 0;
            const double s = buscar(db.connection(), c.sql, c.parametros, false, &linhas);
            soma += s;
            somaValores += buscar(db.connection(), c.sql, c.parametros, true, &linhas);
            if (vez == 0)
                std::printf("fetch %-18s %8lld rows %8.3f s %10.0f rows/s\n",
                            c.nome.toLatin1().constData(), static_cast<long long>(linhas), s,
                            double(linhas) / s);
        }
        buscas.push_back(soma);
        buscasValores.push_back(somaValores);
    }
    const double busca = mediana(buscas), buscaValores = mediana(buscasValores);
    std::printf(
        "raw fetch of the run's queries: median %.3f s (%.3f-%.3f); with every value "
        "read as a QVariant %.3f s\n",
        busca, *std::min_element(buscas.begin(), buscas.end()),
        *std::max_element(buscas.begin(), buscas.end()), buscaValores);
    std::printf("peak memory before the runs: %ld MB\n", picoMemoriaMb());

    std::vector<double> execucoes, intervalos;
    qint64 registros = 0;
    for (int vez = 0; vez < 3; ++vez) {
        const Resultado r = executar(db.connection(), saida, Fase::Nenhum, empenhos);
        execucoes.push_back(r.segundos);
        intervalos.push_back(r.maiorIntervaloMs);
        registros = r.registros;
        std::printf("run %d: %.3f s, longest gap between delivered events %.1f ms\n", vez + 1,
                    r.segundos, r.maiorIntervaloMs);
    }
    const double execucao = mediana(execucoes);
    std::printf("run: %lld records, median %.3f s (%.3f-%.3f), %.0f rows/s\n",
                static_cast<long long>(registros), execucao,
                *std::min_element(execucoes.begin(), execucoes.end()),
                *std::max_element(execucoes.begin(), execucoes.end()),
                double(registros) / execucao);
    std::printf("run / raw fetch: median %.2f (%.2f-%.2f); run / fetch with values %.2f\n",
                execucao / busca, *std::min_element(execucoes.begin(), execucoes.end()) / busca,
                *std::max_element(execucoes.begin(), execucoes.end()) / busca,
                execucao / buscaValores);
    std::printf("longest gap between delivered events: %.1f ms\n",
                *std::max_element(intervalos.begin(), intervalos.end()));
    std::printf("peak memory (max RSS) of the process: %ld MB\n", picoMemoriaMb());
    return 0;
}
