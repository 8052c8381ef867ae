/*
 * Builds the SQL statements of the execution files: commitments, liquidations and their vouchers,
 * payments, financial payments and deposits. Each takes the period's end date, turns it into a
 * literal through dataConsulta and, through noExercicio, keeps only dates up to it within the
 * fiscal year read from CADCLI. The helpers return SQL fragments that use table aliases chosen by
 * the caller, so the caller must pass the alias its own FROM gives each table. Every statement
 * keeps only appropriations with EXTRA = 'N' and ends with its own ORDER BY.
 */
#include "generator/producers/ExecucaoConsultas.h"

#include "generator/producers/DataConsulta.h"

namespace execucao {

namespace {

// Date column up to the end date, within the fiscal year.
QString noExercicio(const char* coluna, const QString& dtfim) {
    // The year comes from CADCLI.MEXER inside the SQL, because the end date alone does not bound
    // the start. With an end date in April, rows from 1 January of that year up to it pass, and
    // rows of earlier years fail the EXTRACT test even though they fall before the end date.
    const QString c = QLatin1String(coluna);
    return c + QStringLiteral(" <= ") + dataConsulta(dtfim) + QStringLiteral(" AND EXTRACT(YEAR FROM ") + c +
           QStringLiteral(") = (SELECT CADCLI.MEXER FROM CADCLI)");
}

// The parent's date for reinforcements and annulments, else the commitment's own.
QString dataDoNumero(const char* empenho, const char* pai) {
    // %1 is the commitment's alias and %2 its left-joined parent. With no parent, COALESCE falls
    // back to the commitment's own date. Callers pass the aliases their FROM uses: sqlEmpenhos
    // passes ("A", "D") and sqlLiquidacoes passes ("B", "F").
    const QString e = QLatin1String(empenho), p = QLatin1String(pai);
    return QStringLiteral(
               "CASE WHEN %1.REFORCO = 'S' OR %1.VADEM < 0 THEN COALESCE(%2.DATAE, "
               "%1.DATAE) ELSE %1.DATAE END")
        .arg(e, p);
}

// The FROM onwards of a liquidations statement: the year's liquidations up to the end date
// with their commitment, budget (not extra) appropriation and entity, further joins and a
// value filter, in commitment order.
QString liquidacoesDoExercicio(const char* juncoes, const char* filtroValor,
                               const QString& dtfim) {
    // This fragment takes aliases A to D, so `juncoes` must use other letters and must end with a
    // space, since WHERE follows it directly. `filtroValor` is inserted as raw SQL.
    return QStringLiteral(
               "FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
               "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
               "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA ") +
           QLatin1String(juncoes) +
           QStringLiteral("WHERE C.EXTRA = 'N' AND ") + QLatin1String(filtroValor) +
           QStringLiteral(" AND ") + noExercicio("A.DATAE", dtfim) +
           QStringLiteral(" ORDER BY B.NEMPG, B.PKEMP, A.NUMSUB");
}

// The parent commitment's first liquidation, standing in for an allocation without its own:
// one value, so that the parent's liquidations do not multiply the allocation.
QString liquidacaoDoPai(const char* empenho) {
    // Null when the commitment has no parent or the parent has no liquidation. MIN keeps the
    // result to a single value.
    return QStringLiteral("(SELECT MIN(H.NUMSUB) FROM VIEWLIQ H WHERE H.PKEMP = %1.PKEMPA)")
        .arg(QLatin1String(empenho));
}

// The lowest sequence among one liquidation's orders: its entries (NUMLIQ, which has no index)
// found in one pass over the commitment's entries, then only their orders. Joining every
// liquidation of a parent before picking grew with the square of their number.
QString ordemDaLiquidacao(const char* liquidacao) {
    // The inner MIN gives each entry its lowest order sequence, and the outer MIN the lowest over
    // all of the liquidation's entries. The result is null when none of them has an order.
    return QStringLiteral(
               "(SELECT MIN((SELECT MIN(K.ORDPGSEQ) FROM SUBORD J "
               "INNER JOIN ORDPAG K ON K.ORDPG = J.ORDPG "
               "WHERE J.PKEMP = I.PKEMP AND J.NUMSUB = I.NUMSUB)) FROM DESSUB I "
               "WHERE I.PKEMP = %1.PKEMP AND I.NUMLIQ = %1.NUMSUB)")
        .arg(QLatin1String(liquidacao));
}

}  // namespace

QString sqlEmpenhos(const QString& dtfim) {
    // D is the parent DESPES, left-joined below on PKEMPA.
    const QString data = dataDoNumero("A", "D");
    // Yields the previous code column when it holds non-blank text, else the appropriation's
    // current column. For example, CODLO_ANT "010203" gives CODORGAO "01" and CODUNDORCAMENTARIA
    // "0203". A null or blank CODLO_ANT gives B.PODER and B.ORGAO || B.UNIDADE.
    const auto anterior = [](const char* coluna, int de, int tamanho, const char* senao) {
        const QString c = QLatin1String(coluna);
        return QStringLiteral(
                   "CASE WHEN COALESCE(TRIM(A.%1), '') <> '' THEN SUBSTRING(A.%1 "
                   "FROM %2 FOR %3) ELSE %4 END")
            .arg(c)
            .arg(de)
            .arg(tamanho)
            .arg(QLatin1String(senao));
    };
    // VADEM, TPEM, TPEM_RESTO, TPEM_PAI and BALCO are returned raw for tipoEmpenho. Reinforcements
    // and annulments take the parent's NEMPG as their number. IS DISTINCT FROM keeps commitments
    // with no parent: their D.TPEM is null, and a plain <> 'RD' would drop them. Rows come by the
    // year of the date, then by number and key.
    return QStringLiteral(
               "SELECT B.EMPRESA, C.CGC AS CODUNDGESTORA, "
               "CASE WHEN A.REFORCO = 'S' OR A.VADEM < 0 THEN COALESCE(D.NEMPG, A.NEMPG) "
               "ELSE A.NEMPG END AS NUMEROEMPENHO, "
               "EXTRACT(YEAR FROM ") +
           data + QStringLiteral(") AS ANOEMPENHO, EXTRACT(MONTH FROM ") + data +
           QStringLiteral(
               ") AS MESEMPENHO, "
               "A.DATAE AS DATA, ABS(A.VADEM) AS VALOR, "
               "CASE WHEN A.VADEM < 0 THEN '-' ELSE '+' END AS SINAL, "
               "A.VADEM, A.TPEM, A.TPEM_RESTO, D.TPEM AS TPEM_PAI, B.BALCO, ") +
           anterior("CODLO_ANT", 1, 2, "B.PODER") + QStringLiteral(" AS CODORGAO, ") +
           anterior("CODLO_ANT", 3, 4, "B.ORGAO || B.UNIDADE") +
           QStringLiteral(" AS CODUNDORCAMENTARIA, ") + anterior("CFPRO_ANT", 1, 2, "B.FUNCAO") +
           QStringLiteral(" AS CODFUNCAO, ") + anterior("CFPRO_ANT", 4, 3, "B.SUBFUNCAO") +
           QStringLiteral(" AS CODSUBFUNCAO, ") + anterior("CFPRO_ANT", 8, 4, "B.PROGRAMA") +
           QStringLiteral(" AS CODPROGRAMA, ") + anterior("CFPRO_ANT", 13, 4, "B.PROJATIV") +
           QStringLiteral(
               " AS CODPROJATIVIDADE, "
               "REPLACE(A.CATEC, '.', '') || '000000000' AS CODRUBRICA, "
               "COALESCE(E.VINCULO_TCE, '001000000') AS CODRECVINCULADO, "
               "A.BALCO_CREDITO AS CONTRAPARTIDA, F.INSMF AS CODCREDOR, F.CODTIP, A.LICIT, "
               "CASE WHEN G.REGISTROPRECO = 'S' THEN '1' ELSE '2' END AS REGISTROPRECO, "
               "A.NEMPG AS NUMPROCESSO, A.DATAE AS DATAPROCESSO, "
               "SUBSTRING(A.CONTRATO FROM 1 FOR 4) || H.ANO AS NUMCONTRATO, "
               "H.DTASSI AS DATACONTRATO, I.NUMCONV AS NUMCONVENIO, I.DATA AS DATACONVENIO, "
               "J.NUMERO AS NUMOBRA, SUBSTRING(A.PRODU FROM 1 FOR 255) AS HISTORICO "
               "FROM DESPES A "
               "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
               "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
               "LEFT JOIN DESPES D ON D.PKEMP = A.PKEMPA "
               "LEFT JOIN VINCODIGO E ON E.VINGRUPO = A.VINGRUPO AND E.VINCODIGO = A.VINCODIGO "
               "INNER JOIN DESFOR F ON F.CODIF = A.CODIF "
               "LEFT JOIN CADLIC G ON G.NUMLIC = A.NUMLIC "
               "LEFT JOIN CONTRATOS H ON H.CODIGO = A.CONTRATO "
               "LEFT JOIN CADCONV I ON I.CONVENIO = A.CONVENIO "
               "LEFT JOIN CADOBRA J ON J.SEQUENCIAL = A.CODOBRA "
               // The parent is the joined D (one row by its key): no sub-select per row.
               "WHERE B.EXTRA = 'N' AND A.TPEM NOT IN ('RD') AND A.VADEM <> 0 "
               "AND D.TPEM IS DISTINCT FROM 'RD' AND ") +
           noExercicio("A.DATAE", dtfim) +
           QStringLiteral(" ORDER BY EXTRACT(YEAR FROM A.DATAE), A.NEMPG, A.PKEMP");
}

// The parent is joined as F, the alias passed to dataDoNumero, so the year and month of the number
// follow the same parent rule as the commitments. Negative liquidations stay, signed '-', and only
// zero values are dropped.
QString sqlLiquidacoes(const QString& dtfim) {
    const QString data = dataDoNumero("B", "F");
    return QStringLiteral(
               "SELECT C.EMPRESA, D.CGC AS CODUNDGESTORA, B.NEMPG AS NUMEROEMPENHO, "
               "EXTRACT(YEAR FROM ") +
           data + QStringLiteral(") AS ANOEMPENHO, EXTRACT(MONTH FROM ") + data +
           QStringLiteral(
               ") AS MESEMPENHO, A.NUMSUB AS NUMLIQUIDACAO, A.DATAE AS DATA, "
               "ABS(A.VADEM) AS VALOR, CASE WHEN A.VADEM < 0 THEN '-' ELSE '+' END AS SINAL, "
               "'000' AS CODOPERACAO, B.NEMPG AS NUMPROCESSO, E.INSMF AS CODCREDOR, E.CODTIP, "
               "B.DATAE AS REFERENCIA, SUBSTRING(A.PRODU FROM 1 FOR 255) AS HISTORICO ") +
           liquidacoesDoExercicio(
               "INNER JOIN DESFOR E ON E.CODIF = B.CODIF "
               "LEFT JOIN DESPES F ON F.PKEMP = B.PKEMPA ",
               "A.VADEM <> 0", dtfim);
}

// Only positive liquidations are read. The ticket (E) and the note (F) are left joins, so their
// columns are null when absent and the writer falls back to the liquidation's own values. Year and
// month come from the commitment's own date, not from dataDoNumero.
QString sqlComprovantes(const QString& dtfim) {
    return QStringLiteral(
               "SELECT C.EMPRESA, D.CGC AS CODUNDGESTORA, B.NEMPG AS NUMEMPENHO, "
               "EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO, EXTRACT(MONTH FROM B.DATAE) AS "
               "MESEMPENHO, A.NUMSUB AS NUMLIQUIDACAO, A.PKEMP, A.DOC, A.DATAE, A.VADEM, "
               "SUBSTRING(A.PRODU FROM 1 FOR 255) AS DESCRICAO, "
               "E.NUMBILH, E.DATABILH, E.VALORBILH, F.NOTA, F.DTLAN, "
               "F.AUTORIZANF AS AUTORIZACAONOTAFISCAL, F.SERIE AS MODELONOTAFISCAL, F.VALOR, "
               "F.NFE_CHAVE_ACESSO AS CHAVEACESSO ") +
           liquidacoesDoExercicio(
               "LEFT JOIN DESPESAD E ON E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUB "
               "LEFT JOIN NOTA F ON F.PKEMP = A.PKEMP AND F.NUMSUB = A.NUMSUB ",
               "A.VADEM > 0", dtfim);
}

QString sqlPagamentos(const QString& dtfim) {
    // One allocation's row: its own liquidation or, lacking one, its parent's first; its
    // order's sequence (or null), its parent. The server refuses sub-selects in GROUP BY, so
    // the rows are grouped a level up.
    const auto rateios = [&](const char* condicao) {
        // The condition is appended after AND. The two calls below use complementary conditions (a
        // sequence or no parent; no sequence and a parent), so each allocation row lands in
        // exactly one branch. This includes rows whose order is missing, because their ORDPGSEQ is
        // then null.
        return QStringLiteral(
                   "SELECT c.EMPRESA, e.CGC AS CODUNDGESTORA, (SELECT CADCLI.MEXER FROM CADCLI) "
                   "AS EXERC, a.NEMPG AS NUMEMPENHO, EXTRACT(MONTH FROM d.DATAE) AS MESEMPENHO, "
                   "EXTRACT(YEAR FROM d.DATAE) AS ANOEMPENHO, COALESCE(b.NUMLIQ, ") +
               liquidacaoDoPai("d") +
               QStringLiteral(
                   ") AS NUMLIQUIDACAO, c.ORDPGSEQ AS NUMPAGAMENTO, a.DTLAN AS DATA, c.ORDPG, "
                   "SUBSTRING(c.PRODU FROM 1 FOR 255) AS HISTORICO, a.VALOR, d.PKEMPA AS PAI "
                   "FROM RATEIO_PAGAMENTO a "
                   "LEFT JOIN DESSUB b ON b.PKEMP = a.PKEMP AND b.NUMSUB = a.NUMSUB "
                   "LEFT JOIN ORDPAG c ON c.ORDPG = a.ORDPG "
                   "INNER JOIN DESPES d ON d.PKEMP = a.PKEMP "
                   "INNER JOIN TABEMPRESA e ON e.EMPRESA = a.EMPRESA "
                   "INNER JOIN DESDIS F ON F.FICHA = d.FICHA "
                   "WHERE F.EXTRA = 'N' AND ") +
               noExercicio("a.DTLAN", dtfim) + QStringLiteral(" AND ") + QLatin1String(condicao);
    };
    // An order without sequence takes the order of the parent's first liquidation, looked up
    // once per parent (P, joined by hashing) rather than once per allocation: each look-up
    // reads the parent's entries.
    const QString ordemDoPai =
        QStringLiteral("(SELECT Q.PAI, (SELECT FIRST 1 ") + ordemDaLiquidacao("H") +
        QStringLiteral(
            " FROM VIEWLIQ H WHERE H.PKEMP = Q.PAI ORDER BY H.NUMSUB) AS ORDEM "
            "FROM (SELECT DISTINCT R.PKEMPA AS PAI FROM DESPES R WHERE R.PKEMPA IS NOT NULL) Q) P");
    // The second branch lists the same columns in the same order as rateios, with P.ORDEM in the
    // NUMPAGAMENTO place, because UNION ALL pairs columns by position. Values are summed per key:
    // rows of 100 and -30 give '+' 70, and a lone -50 gives '-' 50. UNION ALL keeps equal rows, so
    // both add. NUMPROCESSO repeats the commitment number, and HISTORICO takes the lowest text
    // because it is not grouped.
    return QStringLiteral(
               "SELECT X.EMPRESA, X.CODUNDGESTORA, X.EXERC, X.NUMEMPENHO, "
               "X.NUMEMPENHO AS NUMPROCESSO, X.MESEMPENHO, X.ANOEMPENHO, X.NUMLIQUIDACAO, "
               "X.NUMPAGAMENTO, X.DATA, "
               "CASE WHEN SUM(X.VALOR) < 0 THEN '-' ELSE '+' END AS SINAL, "
               "ABS(SUM(X.VALOR)) AS VALOR, MIN(X.HISTORICO) AS HISTORICO FROM (") +
           rateios("(c.ORDPGSEQ IS NOT NULL OR d.PKEMPA IS NULL)") +
           QStringLiteral(
               " UNION ALL SELECT Y.EMPRESA, Y.CODUNDGESTORA, Y.EXERC, Y.NUMEMPENHO, "
               "Y.MESEMPENHO, Y.ANOEMPENHO, Y.NUMLIQUIDACAO, P.ORDEM, Y.DATA, Y.ORDPG, "
               "Y.HISTORICO, Y.VALOR, Y.PAI FROM (") +
           rateios("c.ORDPGSEQ IS NULL AND d.PKEMPA IS NOT NULL") + QStringLiteral(") Y JOIN ") +
           ordemDoPai +
           QStringLiteral(
               " ON P.PAI = Y.PAI) X GROUP BY X.EMPRESA, X.NUMEMPENHO, X.NUMLIQUIDACAO, "
               "X.NUMPAGAMENTO, X.DATA, X.CODUNDGESTORA, X.MESEMPENHO, X.ANOEMPENHO, X.ORDPG, "
               "X.EXERC "
               "ORDER BY X.NUMEMPENHO, X.NUMLIQUIDACAO, X.NUMPAGAMENTO, X.DATA, X.EMPRESA, "
               "X.ORDPG, X.ANOEMPENHO, X.MESEMPENHO, X.CODUNDGESTORA");
}

// Builds the financial side of each allocation (account, bank and cheque), grouped and summed as
// in sqlPagamentos. The inner join to DESSUB drops allocations without an entry, and a null NUMLIQ
// falls back to the parent's first liquidation. One particular BALCO value gives 'CAIXA' as the
// cheque, and an empty or null cheque gives ten zeros. TIPOPAGAMENTO is '2' only for TIPODOCFINAN
// '2', else '1', null included. The account is CONTA_XML or, when that is null, CONTA as text.
QString sqlPagamentosFinanceiros(const QString& dtfim) {
    return QStringLiteral(
               "SELECT X.CODUNDGESTORA, X.EMPRESA, X.NUMEMPENHO, X.MESEMPENHO, X.ANOEMPENHO, "
               "X.NUMLIQUIDACAO, X.NUMPAGAMENTO, X.CODCONTABALANCETE, X.CODBANCO, "
               "X.CODAGENCIABANCO, X.NUMCONTACORRENTE, X.NUMCHEQUE, X.TIPOPAGAMENTO, "
               "CASE WHEN SUM(X.VALOR) < 0 THEN '-' ELSE '+' END AS SINAL, "
               "ABS(SUM(X.VALOR)) AS VALOR FROM ("
               "SELECT B.CGC AS CODUNDGESTORA, A.EMPRESA, A.NEMPG AS NUMEMPENHO, "
               "EXTRACT(MONTH FROM C.DATAE) AS MESEMPENHO, EXTRACT(YEAR FROM C.DATAE) AS "
               "ANOEMPENHO, COALESCE(F.NUMLIQ, ") +
           liquidacaoDoPai("C") +
           QStringLiteral(
               ") AS NUMLIQUIDACAO, A.ORDPGSEQ AS NUMPAGAMENTO, "
               "D.BALCO_TCE AS CODCONTABALANCETE, D.BANCO AS CODBANCO, "
               "D.AGENCIA AS CODAGENCIABANCO, "
               "COALESCE(D.CONTA_XML, CAST(D.CONTA AS VARCHAR(20))) AS NUMCONTACORRENTE, "
               "CASE WHEN D.BALCO = '3111' THEN 'CAIXA' "
               "WHEN COALESCE(A.CHEQN, '') = '' THEN '0000000000' ELSE A.CHEQN END AS "
               "NUMCHEQUE, "
               "CASE WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END AS TIPOPAGAMENTO, A.VALOR "
               "FROM RATEIO_PAGAMENTO A "
               "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
               "INNER JOIN DESPES C ON C.PKEMP = A.PKEMP "
               "INNER JOIN DESCON D ON D.CONTA = A.CONTA "
               "INNER JOIN DESDIS E ON E.FICHA = C.FICHA "
               "INNER JOIN DESSUB F ON F.PKEMP = A.PKEMP AND F.NUMSUB = A.NUMSUB "
               // A null cheque number is an empty one; only numbers beginning DESCON stay out.
               "WHERE E.EXTRA = 'N' AND COALESCE(A.CHEQN, '') NOT LIKE 'DESCON%' AND ") +
           noExercicio("A.DTLAN", dtfim) +
           QStringLiteral(
               ") X GROUP BY X.CODUNDGESTORA, X.EMPRESA, X.NUMEMPENHO, X.MESEMPENHO, "
               "X.ANOEMPENHO, X.NUMLIQUIDACAO, X.NUMPAGAMENTO, X.CODCONTABALANCETE, X.CODBANCO, "
               "X.CODAGENCIABANCO, X.NUMCONTACORRENTE, X.NUMCHEQUE, X.TIPOPAGAMENTO "
               "ORDER BY X.NUMEMPENHO, X.NUMLIQUIDACAO, X.NUMPAGAMENTO, X.EMPRESA, "
               "X.ANOEMPENHO, X.MESEMPENHO, X.CODUNDGESTORA, X.CODCONTABALANCETE, X.CODBANCO, "
               "X.CODAGENCIABANCO, X.NUMCONTACORRENTE, X.NUMCHEQUE, X.TIPOPAGAMENTO");
}

// Reads the DESCSUB rows tied to payment orders with COMP = 'S', dated by the payment date DTPAG
// and grouped in place. ORDER BY uses column positions (3 number, 7 liquidation, 6 payment, then
// 1, 2, 5, 4, 8), so reordering the select list changes the row order. TIPO is always '2'.
QString sqlDepositosPagamento(const QString& dtfim) {
    return QStringLiteral(
               "SELECT C.EMPRESA, G.CGC AS CODUNDGESTORA, E.NEMPG AS NUMEMPENHO, "
               "EXTRACT(MONTH FROM E.DATAE) AS MESEMPENHO, EXTRACT(YEAR FROM E.DATAE) AS "
               "ANOEMPENHO, C.ORDPGSEQ AS NUMPAGAMENTO, H.NUMLIQ AS NUMLIQUIDACAO, "
               "REPLACE(E.CATEC, '.', '') || '000000000' AS CODCONTABALANCETE, "
               "CASE WHEN SUM(A.VALOR) < 0 THEN '-' ELSE '+' END AS SINAL, "
               "ABS(SUM(A.VALOR)) AS VALOR, '2' AS TIPO "
               "FROM DESCSUB A "
               "INNER JOIN SUBORD B ON B.PKEMP = A.PKEMP AND B.NUMSUB = A.NUMSUB "
               "INNER JOIN ORDPAG C ON C.ORDPG = B.ORDPG "
               "INNER JOIN RECDIS D ON D.FICHA = A.FICHA "
               "INNER JOIN DESPES E ON E.PKEMP = A.PKEMP "
               "INNER JOIN DESDIS F ON F.FICHA = E.FICHA "
               "INNER JOIN TABEMPRESA G ON G.EMPRESA = F.EMPRESA "
               "INNER JOIN DESSUB H ON H.PKEMP = B.PKEMP AND H.NUMSUB = B.NUMSUB "
               "WHERE C.COMP = 'S' AND F.EXTRA = 'N' AND ") +
           noExercicio("C.DTPAG", dtfim) +
           QStringLiteral(
               " GROUP BY C.EMPRESA, G.CGC, E.NEMPG, EXTRACT(MONTH FROM E.DATAE), "
               "EXTRACT(YEAR FROM E.DATAE), C.ORDPGSEQ, E.CATEC, H.NUMLIQ "
               "ORDER BY 3, 7, 6, 1, 2, 5, 4, 8");
}

}  // namespace execucao
