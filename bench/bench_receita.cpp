// The revenue files at scale: a suite database with a revenue classification of some 1,250
// codes (levels 1 to 6, the analytic ones at level 6), four entities, an account per analytic
// code, its budget, some alterations and N postings (default 60,000) over the year, every third
// without posting number; then the time of each revenue producer (statements, records and file)
// for the sixth bimester and the closing. Usage: bench_receita [postings]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "BenchGerador.h"
#include "support/PastasDoTeste.h"

namespace {

// The classification: 2 codes at level 1, 3 children at levels 2 and 3, 2 at level 4, 3 at
// level 5 and 10 analytic codes at level 6.
void classificacao(testsupport::TempDatabase& db) {
    // The loops build 2 codes at level 1, 6 at level 2, 18 at level 3, 36 at level 4, 108 at level
    // 5 and 1080 at level 6, which makes 1250 codes. With A=1, B=2, C=3, D=1, E=2 and F=15, the
    // level-6 code is 1231.52.15.00.00.00.00.00. Each analytic code N (1 to 1080) gets a ficha
    // numbered N in entity MOD(N,4)+1 and a budget of N * 100. Every tenth ficha, 108 in all, gets
    // an alteration dated MOD(N,300) days after the block's start date.
    db.exec(QStringLiteral(
        "EXECUTE BLOCK AS "
        "DECLARE A INTEGER; DECLARE B INTEGER; DECLARE C INTEGER; DECLARE D INTEGER; "
        "DECLARE E INTEGER; DECLARE F INTEGER; DECLARE K VARCHAR(25); DECLARE N INTEGER = 0; "
        "BEGIN A = 1; WHILE (A <= 2) DO BEGIN "
        " K = A || '000.00.00.00.00.00.00.00'; "
        " INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, NIVEL, TIPO, VALIDO, IMPORTADO, "
        "ENVIADO_TCE) VALUES (:K, :K, 'NIVEL 1 ' || :K, '1', 'S', 'S', 'S', 'N'); "
        " B = 1; WHILE (B <= 3) DO BEGIN "
        "  K = A || B || '00.00.00.00.00.00.00.00'; "
        "  INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, NIVEL, TIPO, VALIDO, IMPORTADO, "
        "ENVIADO_TCE) VALUES (:K, :K, 'NIVEL 2 ' || :K, '2', 'S', 'S', 'S', 'N'); "
        "  C = 1; WHILE (C <= 3) DO BEGIN "
        "   K = A || B || C || '0.00.00.00.00.00.00.00'; "
        "   INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, NIVEL, TIPO, VALIDO, IMPORTADO, "
        "ENVIADO_TCE) VALUES (:K, :K, 'NIVEL 3 ' || :K, '3', 'S', 'S', 'S', 'N'); "
        "   D = 1; WHILE (D <= 2) DO BEGIN "
        "    K = A || B || C || D || '.00.00.00.00.00.00.00'; "
        "    INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, NIVEL, TIPO, VALIDO, IMPORTADO, "
        "ENVIADO_TCE) VALUES (:K, :K, 'NIVEL 4 ' || :K, '4', 'S', 'S', 'S', 'N'); "
        "    E = 1; WHILE (E <= 3) DO BEGIN "
        "     K = A || B || C || D || '.5' || E || '.00.00.00.00.00.00'; "
        "     INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, NIVEL, TIPO, VALIDO, IMPORTADO, "
        "ENVIADO_TCE) VALUES (:K, :K, 'NIVEL 5 ' || :K, '5', 'S', 'S', 'S', 'N'); "
        "     F = 10; WHILE (F <= 19) DO BEGIN "
        "      K = A || B || C || D || '.5' || E || '.' || F || '.00.00.00.00.00'; "
        "      INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE, NIVEL, TIPO, VALIDO, IMPORTADO, "
        "ENVIADO_TCE) VALUES (:K, :K, 'NIVEL 6 ' || :K, '6', 'A', 'S', 'S', 'N'); "
        "      N = N + 1; "
        "      INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, VINGRUPO, VINCODIGO) "
        "VALUES (:N, MOD(:N, 4) + 1, :K, 'N', '01', '110000'); "
        "      INSERT INTO RECORC (ID, EMPRESA, CODRE, TOTOR) VALUES (:N, MOD(:N, 4) + 1, :K, "
        ":N * 100); "
        "      IF (MOD(:N, 10) = 0) THEN INSERT INTO RECALP (ID, FICHA, DTLAN, VALOR) VALUES "
        "(:N, :N, DATEADD(MOD(:N, 300) DAY TO DATE '2021-01-01'), :N); "
        "      F = F + 1; END E = E + 1; END D = D + 1; END C = C + 1; END B = B + 1; END "
        "A = A + 1; END END"));
}

void preencher(testsupport::TempDatabase& db, int lancamentos) {
    // The rows below refer to entities 1 to 4 through EMPRESA and CONTA.
    bench::entidades(db, 4, 4101);
    for (int e = 1; e <= 4; ++e)
        db.exec(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, BALCO_TCE, "
                               "BANCO, AGENCIA, CONTAC, VINGRUPO, VINCODIGO) VALUES (?, ?, "
                               "'BANCO', '111111901', '111111901', '041', '0412', '1-1', '01', "
                               "'110000')"),
                {e, e});
    // This is the one destination group and code that every RECDIS and DESCON row here points to.
    db.exec(
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, NOME, VINCULO_TCE) "
                       "VALUES ('01', '110000', 'ORDINARIO', '110000000')"));
    classificacao(db);
    db.exec(QStringLiteral("EXECUTE BLOCK (Q INTEGER = ?) AS DECLARE I INTEGER = 1; "
                           "DECLARE F INTEGER; "
                           "BEGIN WHILE (I <= Q) DO BEGIN F = MOD(I * 7, 1080) + 1; "
                           "INSERT INTO RECEIT (ID, NLANC, FICHA, CONTA, DTLAN, VAREC) VALUES "
                           "(:I, CASE WHEN MOD(:I, 3) = 0 THEN NULL ELSE :I END, :F, "
                           "MOD(:F, 4) + 1, DATEADD(MOD(:I, 365) DAY TO DATE '2021-01-01'), "
                           "10 + MOD(:I, 997) / 100.0); I = I + 1; END END"),
            {lancamentos});
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets QApplication start without a display unless the caller chose a
    // platform.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Lock files, settings and caches in folders of its own, as a test's.
    const testsupport::PastasDoTeste pastas;
    QApplication app(argc, argv);
    // Non-numeric or negative input gives zero or fewer postings, and the posting loop then
    // inserts nothing.
    const int lancamentos = argc > 1 ? std::atoi(argv[1]) : 60000;

    testsupport::TempDatabase db;
    QElapsedTimer t;
    // The time reported covers the whole fill, the classification included.
    t.start();
    preencher(db, lancamentos);
    std::printf("database: %s codes, 4 entities, %d postings in %lld ms\n",
                qPrintable(db.scalar(QStringLiteral("SELECT COUNT(*) FROM RECTAB")).toString()),
                lancamentos, static_cast<long long>(t.elapsed()));

    QTemporaryDir saida;
    bench::GeradorComLista g(db.connection());
    TdmGerador& dm = g.dm;
    dm.Tipo_Arq = QStringLiteral("Relacional");
    // The trailing slash lets the producers append file names straight onto the path.
    dm.Caminho = saida.path() + QLatin1Char('/');
    dm.Ano = QStringLiteral("2021");
    dm.PODER_RECEITA = QStringLiteral("99");
    dm.UNIDADE_RECEITA = QStringLiteral("9999");
    // This is called once, after the year and the codes are set and before any producer runs.
    dm.abrirListaReceitas();

    const auto periodo = [&](const char* bim, const char* entidade) {
        dm.Bim = QLatin1String(bim);
        dm.Entidade = QLatin1String(entidade);
        dm.Mes1 = QStringLiteral("11");
        dm.Mes2 = QStringLiteral("12");
        // Bimester 07, the closing, covers the whole year. Any other bimester starts at the first
        // of month 11. Every period ends at the year's last day.
        dm.dtini = dm.Bim == QLatin1String("07") ? QStringLiteral("01.01.2021")
                                                 : QStringLiteral("01.11.2021");
        dm.dtfim = QStringLiteral("31.12.2021");
        dm.dtIniMes1 = QStringLiteral("01.11.2021");
        dm.dtFimMes1 = QStringLiteral("30.11.2021");
        dm.dtIniMes2 = QStringLiteral("01.12.2021");
        dm.dtFimMes2 = QStringLiteral("31.12.2021");
    };
    const auto medir = [&](const char* nome, const std::function<void()>& produtor) {
        // Clearing first means the row read at index 0 comes from this producer. Column 3 of that
        // row is printed as the record count, or "-" if the producer added no row.
        g.lista.clear();
        QElapsedTimer m;
        m.start();
        produtor();
        const QTreeWidgetItem* linha = g.lista.topLevelItem(0);
        std::printf("%-34s %8.2f s  %s records\n", nome, m.elapsed() / 1000.0,
                    linha ? qPrintable(linha->text(3)) : "-");
    };
    // Each entity gets three timings for bimester 06 and four for 07. The consolidated producers
    // run only under 07.
    for (const char* entidade : {"1", "0"}) {
        std::printf("-- entity %s\n", entidade);
        periodo("06", entidade);
        medir("Receita.xml (06)", [&] { dm.geraReceita(); });
        medir("BalanceteReceita.xml (06)", [&] { dm.geraBalanceteReceita(); });
        medir("ReceitaArrecadada.xml (06)", [&] { dm.geraReceitaArrecadada(); });
        periodo("07", entidade);
        medir("Receita.xml (07)", [&] { dm.geraReceita(); });
        medir("BalanceteReceita.xml (07)", [&] { dm.geraBalanceteReceita(); });
        medir("BalanceteReceitaConsolidado.xml (07)",
              [&] { dm.geraBalanceteReceitaConsolidado(); });
        medir("ReceitaConsolidada.xml (07)", [&] { dm.geraReceitaConsolidada(); });
    }
    return 0;
}
