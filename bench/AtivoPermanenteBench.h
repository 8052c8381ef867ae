/*
 * Times one asset-register workload in a database of its own. preencher fills the database, then
 * medir times the fill, fetches two forms of the register's statement through the caller's buscar,
 * and runs the producer on a generator set up by bench::periodo2021. The form without the index
 * hint is made from ativo::sqlAtivoPermanente by a plain text replace, so both forms come out
 * identical if that text lacks "E.CODIGO_PTE + 0". One QElapsedTimer is restarted before each
 * timed step, and every result goes to stdout.
 */
#pragma once
// The asset register at scale, for bench_geracao: a database of its own with 20,000 assets,
// 30,000 links to commitments (half the assets have two) and 100,000 movements; the raw fetch
// of the register's statement as written (the first link by "ORDER BY E.CODIGO_PTE", which
// walks the key's index over every link for each movement) and as the producer writes it
// ("E.CODIGO_PTE + 0", through the index on the asset), and the producer itself.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchGerador.h"
#include "generator/DmGerador.h"
#include "generator/producers/AtivoPermanenteConsultas.h"
#include "support/TempDatabase.h"

namespace benchativo {

// Each EXECUTE BLOCK inserts its N rows in one statement, looping on the server. One department
// and one sector are made per entity, and each movement's sector alternates between the two.
inline void preencher(testsupport::TempDatabase& db, int bens, int vinculos, int movimentos) {
    bench::entidades(db, 2, 1);
    for (int e = 1; e <= 2; ++e) {
        db.exec(QStringLiteral("INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES, PODER_DES, "
                               "ORGAO_DES, UNIDADE_DES) VALUES (?, ?, '02', '01', '01')"),
                {e, e});
        db.exec(QStringLiteral("INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET, NOSET_SET) "
                               "VALUES (?, ?, 'Setor')"),
                {e, e});
    }
    // This makes vinculos / 3 commitments, which is 10,000 at the default sizes, so each
    // commitment is the target of three links.
    db.exec(QStringLiteral(
                "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= N) DO "
                "BEGIN INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM) VALUES (:I, :I, "
                "DATEADD(MOD(:I, 700) DAY TO DATE '2020-01-01'), 100); I = I + 1; END END"),
            {vinculos / 3});
    db.exec(QStringLiteral(
                "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= N) DO "
                "BEGIN INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT) "
                "VALUES (:I, MOD(:I, 90) + 1, LPAD(:I, 9, '0'), 'Bem ' || :I); I = I + 1; END END"),
            {bens});
    db.exec(QStringLiteral(
                "EXECUTE BLOCK (N INTEGER = ?, B INTEGER = ?, E INTEGER = ?) AS DECLARE I INTEGER "
                "= 1; BEGIN WHILE (I <= N) DO BEGIN INSERT INTO PT_CADPAT_EMPEN (CODIGO_PTE, "
                "CODIGO_PAT_PTE, PKEMP_PTE) VALUES (:I, MOD(:I, :B) + 1, MOD(:I, :E) + 1); "
                "I = I + 1; END END"),
            {vinculos, bens, vinculos / 3});
    db.exec(QStringLiteral(
                "EXECUTE BLOCK (N INTEGER = ?, B INTEGER = ?) AS DECLARE I INTEGER = 1; BEGIN "
                "WHILE (I <= N) DO BEGIN INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, "
                "CODIGO_SET_MOV, DATA_MOV, TIPO_MOV, DEPRECIACAO_MOV, VALOR_MOV, PERCENTUAL_MOV, "
                "CODIGO_CPL_MOV) VALUES (:I, MOD(:I, :B) + 1, MOD(:I, 2) + 1, "
                "DATEADD(MOD(:I, 2000) DAY TO DATE '2016-01-01'), "
                "CASE MOD(:I, 4) WHEN 0 THEN 'A' WHEN 1 THEN 'R' WHEN 2 THEN 'B' ELSE 'R' END, "
                "IIF(MOD(:I, 4) = 1, 'S', NULL), 1000 + MOD(:I, 97), MOD(:I, 10), '123110101'); "
                "I = I + 1; END END"),
            {movimentos, bens});
}

// `buscar(conexao, sql)` fetches a statement's rows raw, giving `linhas` and `segundos`.
template <class Buscar>
void medir(Buscar buscar) {
    const int bens = 20000, vinculos = 30000, movimentos = 100000;
    testsupport::TempDatabase db;
    QElapsedTimer t;
    t.start();
    preencher(db, bens, vinculos, movimentos);
    std::printf("asset register: %d assets, %d links, %d movements in %lld ms\n", bens, vinculos,
                movimentos, static_cast<long long>(t.elapsed()));

    const QString sql = ativo::sqlAtivoPermanente();
    // This is the statement as written: the producer's text with the "+ 0" removed, which lets the
    // engine order by the link key's index.
    const QString literal =
        QString(sql).replace(QStringLiteral("E.CODIGO_PTE + 0"), QStringLiteral("E.CODIGO_PTE"));
    for (const auto& [nome, s] : {std::pair{"as written", literal}, {"index on the asset", sql}}) {
        const auto m = buscar(db.connection(), s);
        std::printf("AtivoPermanente fetch, %-18s %8lld rows %8.3f s\n", nome,
                    static_cast<long long>(m.linhas), m.segundos);
    }

    // The producer writes into a folder that is removed when saida goes out of scope.
    QTemporaryDir saida;
    TdmGerador m(db.connection());
    bench::periodo2021(m, QStringLiteral("00"), QStringLiteral("1"), QStringLiteral("Orçamento"),
                       saida.path() + QLatin1Char('/'));
    t.restart();
    // The whole query is loaded and timed alone, as the comparison figure printed after the
    // producer's time.
    m.abrirConsulta(sql, false);
    const double consulta = double(t.nsecsElapsed()) / 1e9;
    t.restart();
    m.geraAtivoPermanente();
    std::printf(
        "AtivoPermanente.xml producer (streamed): %.3f s (its query loaded whole into a record "
        "set, for comparison, %.3f s)\n",
        double(t.nsecsElapsed()) / 1e9, consulta);
}

}  // namespace benchativo
