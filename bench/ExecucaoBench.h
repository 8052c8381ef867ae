/*
 * Builds Firebird databases of its own for three payment-side workloads and prints their timings.
 * medir fills one with preencher and times a number-format look-up. Then, for each execution file,
 * it fetches the file's statement through the caller's buscar and runs the matching TdmGerador
 * producer on the same data. After that it calls medirPai and medirExigibilidades, which each
 * build a separate database. Every generator is set up by bench::periodo2021 and writes into a
 * temporary folder.
 */
#pragma once
// The execution files up to payment at scale, for bench_geracao: a database of its own with N
// commitments (every tenth a reinforcement of the one before, which is liquidated twice), each
// liquidation paid, every fifth with a withholding; the raw fetch of each producer's statement
// and the producer itself (query, records, file), in rows per second; and what one look-up of
// the installation's number format costs, which the producers do once per file; then the
// payments of a global commitment with thousands of liquidations.
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchGerador.h"
#include "generator/Acp.h"
#include "generator/DmGerador.h"
#include "generator/producers/ExecucaoConsultas.h"
#include "generator/producers/NumeroEmpenho.h"
#include "platform/RecordSet.h"
#include "support/TempDatabase.h"

namespace benchexecucao {

// Worked rows: commitment 9 has Q = 2, so it gets two liquidations of 9 × 1.37 / 2 = 6.165 each,
// with notes and orders 91 and 92. Commitment 10 points at 9 through PKEMPA with REFORCO = 'S' and
// has one liquidation, paid by order 101. Being a multiple of 5, it also has a withholding of 1.5.
inline void preencher(testsupport::TempDatabase& db, int empenhos) {
    bench::entidades(db, 3, 1);
    db.exec(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, INSMF, CODTIP) VALUES (1, '11222333000181', '01')"));
    db.exec(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, INSMF, CODTIP) VALUES (2, '52998224725', '02')"));
    // This is the only bank account, number 1, which every allocation below names in CONTA.
    db.exec(QStringLiteral(
        "INSERT INTO DESCON (CONTA, EMPRESA, BALCO, BALCO_TCE, BANCO, AGENCIA, "
        "CONTA_XML) VALUES (1, 1, '111111901', '1111119010', '041', '0412', '0600')"));
    db.exec(QStringLiteral("INSERT INTO RECTAB (CODRE) VALUES ('1118023100000')"));
    db.exec(QStringLiteral(
        "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE) VALUES (1, 1, '1118023100000')"));
    // Ficha F belongs to entity MOD(F, 3) + 1. The block below gives each order and allocation
    // MOD(MOD(I, 3000) + 1, 3) + 1, which is the entity of commitment I's own appropriation, so
    // the two agree.
    db.exec(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3000) DO BEGIN "
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, "
        "PROGRAMA, PROJATIV, BALCO) VALUES (:I, MOD(:I, 3) + 1, 'N', '02', '01', '01', '04', "
        "'122', '0002', '2003', '622110000'); I = I + 1; END END"));
    // Commitment I; its liquidations I * 10 + 1 (and + 2) paid by the order of that number.
    db.exec(
        QStringLiteral(
            "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 1; DECLARE S INTEGER; "
            "DECLARE D DATE; DECLARE Q INTEGER; BEGIN WHILE (I <= N) DO BEGIN "
            "D = DATEADD(MOD(:I, 170) DAY TO DATE '2021-01-01'); "
            "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, FICHA, CODIF, TPEM, REFORCO, "
            "CATEC, LICIT, PRODU) VALUES (:I, IIF(MOD(:I, 10) = 0, :I - 1, NULL), :I, :D, "
            ":I * 1.37, MOD(:I, 3000) + 1, MOD(:I, 2) + 1, 'OR', IIF(MOD(:I, 10) = 0, 'S', 'N'), "
            "'3.3.90.39.99', 'PREGÃO ELETRÔNICO', 'Serviços de manutenção, empenho ' || :I); "
            "Q = IIF(MOD(:I, 10) = 9, 2, 1); S = 1; WHILE (S <= Q) DO BEGIN "
            "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, PRODU, DOC) VALUES (:I, :S, "
            ":S, DATEADD(3 DAY TO :D), :I * 1.37 / :Q, 'Liquidação ' || :I, 'NOTA FISCAL'); "
            "INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, AUTORIZANF, SERIE, VALOR) VALUES (:I, "
            ":S, :I * 10 + :S, :D, 'A', '1', :I * 1.37 / :Q); "
            "INSERT INTO ORDPAG (ORDPG, EMPRESA, ORDPGSEQ, PRODU, COMP, DTPAG) VALUES (:I * 10 + "
            ":S, MOD(MOD(:I, 3000) + 1, 3) + 1, :I * 10 + :S, 'Pagamento ' || :I, 'S', "
            "DATEADD(5 DAY TO :D)); "
            "INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (:I, :S, :I * 10 + :S); "
            "INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, NEMPG, ORDPG, ORDPGSEQ, "
            "DTLAN, VALOR, CONTA, CHEQN) VALUES (:I * 10 + :S, MOD(MOD(:I, 3000) + 1, 3) + 1, :I, "
            ":S, :I, :I * 10 + :S, :I * 10 + :S, DATEADD(5 DAY TO :D), :I * 1.37 / :Q, 1, "
            "'00' || :I); "
            "IF (MOD(:I, 5) = 0) THEN INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES "
            "(:I, :S, 1, 1.5); S = S + 1; END I = I + 1; END END"),
        {empenhos});
}

// Payments against a global commitment: a parent with `liquidacoes` liquidations, each paid
// by an order of its own, and `rateios` reinforcements of it paid by orders without sequence
// number, so that each of their allocations takes the parent's first liquidation's order.
inline void medirPai(int liquidacoes, int rateios = 100) {
    // The order numbers of the liquidations (1 to liquidacoes) and of the reinforcements
    // (1,000,001 onward) stay apart only while liquidacoes is below 1,000,000.
    testsupport::TempDatabase db;
    bench::entidades(db, 1, 1);
    db.exec(QStringLiteral(
        "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, "
        "PROGRAMA, PROJATIV, BALCO) VALUES (1, 1, 'N', '02', '01', '01', '04', '122', '0002', "
        "'2003', '622110000')"));
    db.exec(QStringLiteral(
        "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, TPEM, PRODU) VALUES (1, 1, "
        "'2021-01-04', 1000000, 1, 'GL', 'Folha de pagamento')"));
    // Liquidation dates run MOD(S, 150) days from 5 January, the latest falling on 3 June. The
    // reinforcements' orders are dated 2 March, so every date falls before the 30 June dtfim set
    // below.
    db.exec(QStringLiteral(
                "EXECUTE BLOCK (N INTEGER = ?, R INTEGER = ?) AS DECLARE S INTEGER = 1; BEGIN "
                "WHILE (S <= N) DO BEGIN "
                "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (1, :S, :S, "
                "DATEADD(MOD(:S, 150) DAY TO DATE '2021-01-05'), 10); "
                "INSERT INTO ORDPAG (ORDPG, EMPRESA, ORDPGSEQ, PRODU, COMP, DTPAG) VALUES (:S, 1, "
                ":S, 'Parcela ' || :S, 'S', DATEADD(MOD(:S, 150) DAY TO DATE '2021-01-06')); "
                "INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, :S, :S); S = S + 1; END "
                "S = 1; WHILE (S <= R) DO BEGIN "
                "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, FICHA, TPEM, REFORCO) "
                "VALUES (1000000 + :S, 1, 1000000 + :S, '2021-03-01', 5, 1, 'GL', 'S'); "
                "INSERT INTO ORDPAG (ORDPG, EMPRESA, PRODU, COMP, DTPAG) VALUES (1000000 + :S, 1, "
                "'Complemento ' || :S, 'S', '2021-03-02'); "
                "INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NEMPG, ORDPG, DTLAN, VALOR, "
                "CONTA, CHEQN) VALUES (:S, 1, 1000000 + :S, 1000000 + :S, 1000000 + :S, "
                "'2021-03-02', 5, 1, '00' || :S); S = S + 1; END END"),
            {liquidacoes, rateios});

    QTemporaryDir saida;
    TdmGerador m(db.connection());
    bench::periodo2021(m, QStringLiteral("03"), QStringLiteral("0"), QStringLiteral("03º Bimestre"),
                       saida.path() + QLatin1Char('/'));
    // periodo2021 leaves dtfim alone, so the period's end is set here.
    m.dtfim = QStringLiteral("30.06.2021");
    QElapsedTimer t;
    t.start();
    // Only the payments producer runs. The record count printed afterwards is read from the ACP
    // layout named Pagamento.
    m.geraPagamento();
    std::printf(
        "Pagamento, a parent with %d liquidations and %d allocations without sequence "
        "number: %d records in %.3f s\n",
        liquidacoes, rateios, m.dmACP().layout(QStringLiteral("Pagamento")).recordCount(),
        double(t.nsecsElapsed()) / 1e9);
}

// The semester payables report over a commitment of a large contract with `liquidacoes`
// liquidations in the semester, each paid by an order of its own: the statement fetched raw
// beside its former form (each liquidation's entries looked up by NUMLIQ, which has no index),
// and the producer whole. `buscar` as for `medir`.
template <class Buscar>
void medirExigibilidades(int liquidacoes, Buscar buscar) {
    // A single commitment of contract C1 carries every liquidation. Its contract value of
    // 9,000,000 passes the statement's VALCON > 650000 test.
    testsupport::TempDatabase db;
    bench::entidades(db, 1, 1);
    db.exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')"));
    db.exec(
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCULO_TCE) VALUES "
                       "('01', '110000', '001000000')"));
    db.exec(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, INSMF, CODTIP) VALUES (1, '11222333000181', '01')"));
    db.exec(QStringLiteral(
        "INSERT INTO CONTRATOS (CODIGO, EMPRESA, VALCON) VALUES ('C1', 1, 9000000)"));
    db.exec(QStringLiteral(
        "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, VINGRUPO, VINCODIGO, CODIF, "
        "CATEC, CONTRATO, PRODU) VALUES (1, 1, '2021-01-04', 9000000, 1, '01', '110000', 1, "
        "'3.3.90.39.00', 'C1', 'Energia elétrica')"));
    // Liquidation S and order S are dated MOD(S, 150) days from 5 and 6 January, the latest on 3
    // and 4 June. Every one therefore falls inside the semester that both the former statement and
    // dtinisem/dtfimsem use.
    db.exec(QStringLiteral(
                "EXECUTE BLOCK (N INTEGER = ?) AS DECLARE S INTEGER = 1; BEGIN "
                "WHILE (S <= N) DO BEGIN "
                "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (1, :S, :S, "
                "DATEADD(MOD(:S, 150) DAY TO DATE '2021-01-05'), 10); "
                "INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DATAE, VALOR) VALUES (:S, 1, 'S', "
                "DATEADD(MOD(:S, 150) DAY TO DATE '2021-01-06'), 10); "
                "INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (1, :S, :S); S = S + 1; "
                "END END"),
            {liquidacoes});
    const QString anterior = QStringLiteral(
        "SELECT DISTINCT C.EMPRESA, C.CGC AS CODUNDGESTORA, D.MEXER AS EXERCICIO, "
        "E.VINCULO_TCE AS CODRECVINCULADO, A.CATEC, G.INSMF AS CODCREDOR, A.NEMPG AS "
        "NUMEMPRENHO, A.DATAE AS DATAEMP, A.VADEM AS VALOREMP, COALESCE(B.NUMSUB, 0) AS NUMLIQ, "
        "B.DATAE AS DATALIQ, B.VADEM AS VALORLIQ, COALESCE(K.ORDPG, 0) AS NUMPAG, K.DATAE AS "
        "DATAPAG, K.VALOR AS VALORPAG, 'N' AS JUSTIFICATIVA, '' AS LOCALPUBLICACAO, '' AS "
        "DATAPUBLICACAO, A.PRODU AS HISTORICO FROM DESPES A "
        "INNER JOIN CONTRATOS CON ON CON.CODIGO = A.CONTRATO "
        "INNER JOIN DESDIS F ON F.FICHA = A.FICHA "
        "INNER JOIN TABEMPRESA C ON C.EMPRESA = F.EMPRESA "
        "INNER JOIN CADCLI D ON D.EMPRESA = C.EMPRESA "
        "INNER JOIN VINCODIGO E ON E.VINGRUPO = A.VINGRUPO AND E.VINCODIGO = A.VINCODIGO "
        "INNER JOIN DESFOR G ON G.CODIF = A.CODIF "
        "LEFT JOIN VIEWLIQ B ON B.PKEMP = A.PKEMP AND B.DATAE BETWEEN '01.01.2021' AND "
        "'30.06.2021' LEFT JOIN DESSUB I ON I.PKEMP = B.PKEMP AND I.NUMLIQ = B.NUMSUB "
        "LEFT JOIN (SUBORD J INNER JOIN ORDPAG K ON K.ORDPG = J.ORDPG AND K.DATAE BETWEEN "
        "'01.01.2021' AND '30.06.2021') ON J.PKEMP = I.PKEMP AND J.NUMSUB = I.NUMSUB "
        "WHERE CON.VALCON > 650000 AND A.DATAE BETWEEN '01.01.2021' AND '30.06.2021' "
        "ORDER BY 8, 7, 10, 13");
    // This fetch runs before the producer, on the same data, so both figures print together at the
    // end.
    const auto antes = buscar(db.connection(), anterior);

    QTemporaryDir saida;
    TdmGerador m(db.connection());
    bench::periodo2021(m, QStringLiteral("03"), QStringLiteral("1"),
                       QStringLiteral("Exigibilidade"), saida.path() + QLatin1Char('/'));
    // These are the semester bounds for the producer, the same dates written into the former
    // statement.
    m.dtinisem = QStringLiteral("01.01.2021");
    m.dtfimsem = QStringLiteral("30.06.2021");
    QElapsedTimer t;
    t.start();
    m.geraRelExigibilidades();
    std::printf(
        "RelExigibilidades, a commitment with %d liquidations: %d records in %.3f s "
        "(former statement's fetch: %lld rows in %.3f s)\n",
        liquidacoes, m.dmACP().layout(QStringLiteral("RelExigibilidades")).recordCount(),
        double(t.nsecsElapsed()) / 1e9, static_cast<long long>(antes.linhas), antes.segundos);
}

// `buscar(conexao, sql)` fetches a statement's rows raw, giving `linhas` and `segundos`.
template <class Buscar>
void medir(int empenhos, Buscar buscar) {
    testsupport::TempDatabase db;
    QElapsedTimer t;
    t.start();
    preencher(db, empenhos);
    std::printf("execution files: %d commitments in %lld ms\n", empenhos,
                static_cast<long long>(t.elapsed()));

    t.restart();
    // A thousand look-ups are timed together and the average is printed in milliseconds.
    const int vezes = 1000;
    for (int i = 0; i < vezes; ++i) (void)lerFormatoEmp(db.connection());
    std::printf("number-format look-up: %.3f ms each (once per file, not per row)\n",
                double(t.nsecsElapsed()) / 1e6 / vezes);

    QTemporaryDir saida;
    TdmGerador m(db.connection());
    bench::periodo2021(m, QStringLiteral("03"), QStringLiteral("0"), QStringLiteral("03º Bimestre"),
                       saida.path() + QLatin1Char('/'));
    m.dtfim = QStringLiteral("30.06.2021");

    // dtfim is copied before the table is built, so each statement uses the period end set just
    // above.
    const QString dtfim = m.dtfim;
    // Each entry pairs a file's name, its statement as the producer module builds it, and a
    // pointer to the producer. One loop can then fetch and run all six, in this order.
    const struct {
        const char* arquivo;
        QString sql;
        void (TdmGerador::*gera)();
    } arquivos[] = {
        {"Empenho", execucao::sqlEmpenhos(dtfim), &TdmGerador::geraEmpenho},
        {"Liquidacao", execucao::sqlLiquidacoes(dtfim), &TdmGerador::geraLiquidacao},
        {"ComprovanteLiquidacao", execucao::sqlComprovantes(dtfim),
         &TdmGerador::geraComprovanteLiquidacao},
        {"Pagamento", execucao::sqlPagamentos(dtfim), &TdmGerador::geraPagamento},
        {"PagamentoFinanceiro", execucao::sqlPagamentosFinanceiros(dtfim),
         &TdmGerador::geraPagamentoFinanceiro},
        {"DepositoPagamento", execucao::sqlDepositosPagamento(dtfim),
         &TdmGerador::geraDepositoPagamento},
    };
    for (const auto& a : arquivos) {
        // The raw fetch runs first, then the producer runs on the same connection and data.
        const auto busca = buscar(db.connection(), a.sql);
        t.restart();
        (m.*a.gera)();
        const double produtor = double(t.nsecsElapsed()) / 1e9;
        // The fetched row count is the numerator of both rates, so the producer's rate counts its
        // statement's rows, not the records it wrote.
        const double linhas = double(busca.linhas);
        std::printf("%-22s %8.0f rows  fetch %7.3f s %9.0f rows/s  producer %7.3f s %9.0f rows/s\n",
                    a.arquivo, linhas, busca.segundos, linhas / busca.segundos, produtor,
                    linhas / produtor);
    }
    // Both run on databases of their own with 4,000 liquidations each; medirPai also uses its
    // default of 100 allocations.
    medirPai(4000);
    medirExigibilidades(4000, buscar);
}

}  // namespace benchexecucao
