/*
 * Builds, as QString SQL text, the three queries behind the bank and cash accounts' files; nothing
 * here runs a query. Each query reads the year through the kExercicio subselect and turns an
 * account alias into bank, agency and number expressions with conta(). Dates pass through
 * dataConsulta, which throws on anything that is not a valid DD.MM.YYYY date before it is joined
 * into the text. The extra-budget query is two parteExtra selects, payments and receipts, that
 * differ only in the columns a Parte names. They are joined with UNION ALL and ordered once at the
 * end.
 */
#include "generator/producers/ContasBancariasConsultas.h"

#include "generator/producers/DataConsulta.h"

namespace contas {

namespace {

// The year comes from a scalar subselect on CADCLI, so that table must yield a single row for any
// of these statements to run.
const QString kExercicio = QStringLiteral("(SELECT CADCLI.MEXER FROM CADCLI)");

// Bank, agency and number of the account under alias `c`.
struct Conta {
    QString banco, agencia, numero;
};
// For alias c, an account whose BALCO starts with 3111 gets '00000' as bank and agency, and any
// other account keeps its BANCO and AGENCIA. The number prefers CONTA_XML and falls back to CONTA
// cast to text, with no cash test. Example: "A" gives the bank "CASE WHEN A.BALCO LIKE '3111%'
// THEN '00000' ELSE A.BANCO END".
Conta conta(const QString& c) {
    // caixa is left open, ending in "ELSE c", so each use appends ".FIELD END" to close its own
    // CASE.
    const QString caixa = QStringLiteral("CASE WHEN ") + c +
                          QStringLiteral(".BALCO LIKE '3111%' THEN '00000' ELSE ") + c;
    return {caixa + QStringLiteral(".BANCO END"), caixa + QStringLiteral(".AGENCIA END"),
            QStringLiteral("COALESCE(") + c + QStringLiteral(".CONTA_XML, CAST(") + c +
                QStringLiteral(".CONTA AS VARCHAR(20)))")};
}

// One side of the extra-budget statement: its rows, entity, number, summed value, 'D' or
// 'R', the movement code when the sum is positive and the document number and column.
struct Parte {
    // The FROM text. It must bind aliases A and C, because the joins parteExtra appends use
    // C.EMPRESA, C.FICHA_EXTRA and A.CONTA.
    const char* origem;
    const char* empresa;
    const char* numero;
    const char* valor;
    const char* dr;
    const char* positivo;
    // The column selected as NUMCHEQUE; cheque below is the column put in the GROUP BY.
    const char* documento;
    const char* cheque;
};

// Sums p.valor per entity, unit CNPJ, document number, balance account, class, D/C nature, bank,
// agency, cheque column, account number and payment type. A positive sum keeps F.D_C, a negative
// one swaps it, and a zero sum matches neither branch and gives NULL. VALOR is the absolute sum,
// and TIPOMOVIMENTACAO is p.positivo only above zero, else '03'. Example: payments summing -150 on
// a 'D' account give 'C', 150, '03'.
QString parteExtra(const Parte& p, const QString& periodo) {
    const Conta g = conta(QStringLiteral("G"));
    // The aggregate is pasted as text into four places of the select; all four must stay the same
    // expression.
    const QString soma = QStringLiteral("SUM(A.") + QLatin1String(p.valor) + QLatin1Char(')');
    // TIPODOCFINAN '2' maps to '2', and anything else, NULL included, maps to '1'. The same CASE
    // text is repeated in the GROUP BY, so the two copies must stay identical.
    const QString pagamento =
        QStringLiteral("CASE WHEN A.TIPODOCFINAN = '2' THEN '2' ELSE '1' END");
    // periodo is pasted into the WHERE as is, so it must already be built from dataConsulta
    // output. Only sheets marked C.EXTRA = 'S' count, and G is the DESCON row of A.CONTA that
    // conta("G") reads.
    return QStringLiteral("SELECT ") + QLatin1String(p.empresa) +
           QStringLiteral(" AS EMPRESA, D.CGC AS CODUNDGESTORA, ") + kExercicio +
           QStringLiteral(" AS EXERCICIO, A.") + QLatin1String(p.numero) +
           QStringLiteral(
               " AS NUMERODAEXTRAORCAMENTARIA, E.BALCO_TCE AS CODCONTABALANCETE, "
               "CASE WHEN ") +
           soma +
           QStringLiteral(
               " > 0 THEN CASE F.D_C WHEN 'D' THEN 'D' WHEN 'C' THEN 'C' END "
               "WHEN ") +
           soma +
           QStringLiteral(
               " < 0 THEN CASE F.D_C WHEN 'D' THEN 'C' WHEN 'C' THEN 'D' END "
               "END AS IDENTIFICADORDC, ABS(") +
           soma + QStringLiteral(") AS VALOR, '") + QLatin1String(p.dr) +
           QStringLiteral("' AS IDENTIFICADORDR, CASE WHEN ") + soma +
           QStringLiteral(" > 0 THEN '") + QLatin1String(p.positivo) +
           QStringLiteral(
               "' ELSE '03' END AS TIPOMOVIMENTACAO, "
               "'0' || E.TIPO_TCE AS CLASSIFICACAO, ") +
           g.banco + QStringLiteral(" AS CODBANCO, ") + g.agencia +
           QStringLiteral(" AS CODAGENCIABANCO, ") + g.numero +
           QStringLiteral(" AS NUMCONTACORRENTE, ") + pagamento +
           QStringLiteral(" AS TIPOPAGAMENTO, CAST(A.") + QLatin1String(p.documento) +
           QStringLiteral(" AS VARCHAR(20)) AS NUMCHEQUE FROM ") + QLatin1String(p.origem) +
           QStringLiteral(
               " JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
               "JOIN EXTRA E ON E.EXTRA = C.FICHA_EXTRA "
               "JOIN CONPLA_TCE F ON F.BALCO = E.BALCO_TCE "
               "JOIN DESCON G ON G.CONTA = A.CONTA "
               "WHERE ") +
           periodo + QStringLiteral(" AND C.EXTRA = 'S' GROUP BY ") + QLatin1String(p.empresa) +
           QStringLiteral(", D.CGC, A.") + QLatin1String(p.numero) +
           QStringLiteral(", E.BALCO_TCE, E.TIPO_TCE, F.D_C, ") + g.banco + QStringLiteral(", ") +
           g.agencia + QStringLiteral(", A.") + QLatin1String(p.cheque) + QStringLiteral(", ") +
           g.numero + QStringLiteral(", ") + pagamento;
}

}  // namespace

// Returns one row per DESCON account with its entity's CNPJ, with no date filter. The LEFT JOIN
// keeps accounts with no VINCODIGO match, and the COALESCE then gives them '001000000'. Organ and
// budget unit are the fixed '99' and '9999'.
QString sqlContaDisponibilidade() {
    const Conta a = conta(QStringLiteral("A"));
    return QStringLiteral("SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA, ") + kExercicio +
           QStringLiteral(
               " AS EXERCICIO, '99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, "
               "A.BALCO_TCE AS CODCONTABALANCETE, "
               "COALESCE(C.VINCULO_TCE, '001000000') AS CODRECVINCULADO, ") +
           a.banco + QStringLiteral(" AS CODBANCO, ") + a.agencia +
           QStringLiteral(" AS CODAGENCIABANCO, ") + a.numero +
           QStringLiteral(
               " AS NUMCONTACORRENTE, A.TIPO_QV AS TIPO, A.CLASS_QV AS CLASSIFICACAO "
               "FROM DESCON A JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
               "LEFT JOIN VINCODIGO C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO "
               "ORDER BY A.EMPRESA, A.CONTA");
}

// B is the origin account and C the destination, and the entity and holder come from the origin.
// The GROUP BY lists every column but the fifteenth, VALOR, so transfers of one day between the
// same two accounts add into one row.
QString sqlTransferencias(const QString& dataInicial, const QString& dataFinal) {
    const Conta b = conta(QStringLiteral("B"));
    const Conta c = conta(QStringLiteral("C"));
    return QStringLiteral("SELECT D.CGC AS CODUNDGESTORA, B.EMPRESA, ") + kExercicio +
           QStringLiteral(" AS EXERCICIO, A.DTLAN AS DATA, B.BALCO_TCE AS CODCONTADEBITADA, ") +
           b.banco + QStringLiteral(" AS CODBANCODEBITADA, ") + b.agencia +
           QStringLiteral(" AS CODAGENCIADEBITADA, ") + b.numero +
           QStringLiteral(" AS NUMCONTADEBITADA, C.BALCO_TCE AS CODCONTACREDITADA, ") + c.banco +
           QStringLiteral(" AS CODBANCOCREDITADA, ") + c.agencia +
           QStringLiteral(" AS CODAGENCIACREDITADA, ") + c.numero +
           QStringLiteral(
               " AS NUMCONTACREDITADA, "
               "CAST('TRANSFERENCIA ENTRE CONTAS' AS VARCHAR(255)) AS DESCRICAO, "
               "D.NOME AS TITULAR, SUM(A.VALOR) AS VALOR "
               "FROM TRANSFERENCIA A "
               "JOIN DESCON B ON B.CONTA = A.CONTAORIGEM "
               "JOIN DESCON C ON C.CONTA = A.CONTADESTINO "
               "JOIN TABEMPRESA D ON D.EMPRESA = B.EMPRESA "
               "WHERE (A.DTLAN >= ") +
           dataConsulta(dataInicial) + QStringLiteral(" AND A.DTLAN <= ") +
           dataConsulta(dataFinal) +
           QStringLiteral(
               ") GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14 "
               "ORDER BY 2, 4, 5, 8, 9, 12, 14, 6, 7, 10, 11");
}

// Both sides filter A.DTLAN, so each origin must alias a table with that column as A.
QString sqlRecDespExtraOrcamentarias(const QString& dataInicial, const QString& dataFinal) {
    const QString periodo = QStringLiteral("A.DTLAN >= ") + dataConsulta(dataInicial) +
                            QStringLiteral(" AND A.DTLAN <= ") + dataConsulta(dataFinal);
    // Payments take the entity from A, number the rows by ORDPGSEQ, sum VALOR, mark 'D' and use
    // movement '01' when positive.
    static const Parte pagamentos{
        "RATEIO_PAGAMENTO A JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON C.FICHA = B.FICHA",
        "A.EMPRESA",
        "ORDPGSEQ",
        "VALOR",
        "D",
        "01",
        "CHEQN",
        "CHEQN"};
    // Receipts take the entity from RECDIS (C), number by NLANC, sum VAREC, mark 'R' and use '02'
    // when positive.
    static const Parte recebimentos{"RECEIT A JOIN RECDIS C ON C.FICHA = A.FICHA",
                                    "C.EMPRESA",
                                    "NLANC",
                                    "VAREC",
                                    "R",
                                    "02",
                                    "NLANC",
                                    "CHEQUE"};
    // UNION ALL keeps rows that repeat across the two sides. Column 8 is IDENTIFICADORDR, so every
    // 'D' row sorts before any 'R' row, then by number (4), account code (5) and entity (1).
    return parteExtra(pagamentos, periodo) + QStringLiteral(" UNION ALL ") +
           parteExtra(recebimentos, periodo) +
           QStringLiteral(" ORDER BY 8, 4, 5, 1, 11, 12, 13, 14, 15, 6, 9, 10");
}

}  // namespace contas
