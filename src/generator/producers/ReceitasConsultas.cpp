/*
 * Builds the SQL text read by the revenue files, with dates formatted by dataConsulta. The level
 * codes, the monthly sums, the balances and the links all pass through the same deduction
 * predicate, so codes and amounts exclude the same rows. The balance is one UNION ALL of three
 * selects with the same eight named columns, each filling its own sources and zero elsewhere. The
 * consolidated statements unite eleven selects, one per level column of receita_nivel. Only the
 * deductions check uses a bound parameter.
 */
#include "generator/producers/ReceitasConsultas.h"

#include "generator/producers/DataConsulta.h"

namespace receitas {

namespace {

// Amounts of deductions and of the "9999" codes stay out of every sum.
QString semDeducoes(const char* t) {
    // semDeducoes("T") gives "(SUBSTRING(T.CODRE FROM 1 FOR 4) <> '9999' AND SUBSTRING(T.CODRE
    // FROM 1 FOR 2) <> '95')". A null CODRE makes the test unknown, so that row is dropped as
    // well.
    const QString c = QLatin1String(t) + QStringLiteral(".CODRE");
    return QStringLiteral("(SUBSTRING(") + c +
           QStringLiteral(" FROM 1 FOR 4) <> '9999' AND SUBSTRING(") + c +
           QStringLiteral(" FROM 1 FOR 2) <> '95')");
}

// When the origin is a synthetic code (Z found), the account's own code is reported, otherwise its
// origin. The same text is used in the select and in the join to T, so the name and level belong
// to the reported code.
const char* const kCodigoRelatado =
    "(CASE WHEN Z.CODRE IS NOT NULL THEN A.CODRE ELSE A.CODRE_ORIGEM END)";

// One sum of the balance's sources: `coluna` gets `expressao`, the others 0.
QString coluna(const QString& expressao, const QString& nome) {
    // Every branch casts to NUMERIC(18,2), so the three united selects return columns of one type.
    // For example, ("0", "ORCADO") gives "CAST(0 AS NUMERIC(18,2)) AS ORCADO".
    return QStringLiteral("CAST(") + expressao + QStringLiteral(" AS NUMERIC(18,2)) AS ") + nome;
}

QString entre(const char* data, const QString& de, const QString& ate) {
    // BETWEEN includes both dates.
    return QLatin1String(data) + QStringLiteral(" BETWEEN ") + dataConsulta(de) +
           QStringLiteral(" AND ") + dataConsulta(ate);
}

QString somaSe(const QString& condicao, const char* valor) {
    // Rows outside the condition add 0, so a group with no match sums to 0.
    return QStringLiteral("SUM(CASE WHEN ") + condicao + QStringLiteral(" THEN ") +
           QLatin1String(valor) + QStringLiteral(" ELSE 0 END)");
}

// Level n joins RECTAB on receita_nivel's column Nn. UNION, not UNION ALL, merges a row that two
// levels produce alike. `agrupamento` follows the WHERE and must group every non-aggregated
// column. ORDER BY 2,5 sorts by entity, then by code.
QString consolidado(const QString& dtini, const QString& dtfim, const QString& colunas,
                    const char* agrupamento) {
    QString sql;
    for (int n = 1; n <= 11; ++n) {
        if (n > 1) sql += QStringLiteral(" UNION ");
        sql += QStringLiteral(
                   "SELECT C.CGC AS CODUNDGESTORA, a.EMPRESA, '99' AS CODORGAO, "
                   "'9999' AS CODUNDORCAMENTARIA, B.CODRE AS CODCONTARECEITA, ") +
               colunas + QStringLiteral(" FROM receita_nivel(") + dataConsulta(dtini) +
               QStringLiteral(", ") + dataConsulta(dtfim) +
               QStringLiteral(
                   ") rn JOIN RECDIS a ON a.FICHA = rn.ficha "
                   "JOIN RECTAB B ON B.\"CODRE\" = rn.N") +
               QString::number(n) +
               QStringLiteral(" JOIN TABEMPRESA C ON C.EMPRESA = a.EMPRESA WHERE B.VALIDO = 'S' ") +
               QLatin1String(agrupamento);
    }
    return sql + QStringLiteral(" ORDER BY 2,5");
}

}  // namespace

// The CROSS JOIN pairs every entity with every code, and DISTINCT removes the repeats. An account
// qualifies when it is imported, or when it is not imported but its origin is an imported
// synthetic code; accounts already sent are left out. A NIVEL that is not all digits gives null
// and matches no level, while ' 3 ' matches 3.
QString sqlCodigosNivel(int nivel) {
    const QString k = QLatin1String(kCodigoRelatado);
    return QStringLiteral("SELECT DISTINCT E.EMPRESA, E.CGC AS CODUNDGESTORA, ") + k +
           QStringLiteral(
               " AS CODRE, CASE WHEN Z.CODRE IS NOT NULL THEN 'S' ELSE 'N' END "
               "AS ORIGEM_SINTETICA, T.NOMRE, T.NIVEL, T.TIPO "
               "FROM TABEMPRESA E CROSS JOIN RECTAB A "
               "LEFT JOIN RECTAB Z ON Z.CODRE = A.CODRE_ORIGEM AND Z.TIPO = 'S' "
               "LEFT JOIN RECTAB T ON T.CODRE = ") +
           k +
           QStringLiteral(
               " AND T.VALIDO = 'S' "
               "WHERE A.VALIDO = 'S' AND (A.IMPORTADO = 'S' OR EXISTS (SELECT 1 FROM RECTAB X "
               "WHERE X.CODRE = A.CODRE AND X.IMPORTADO = 'N' AND X.VALIDO = 'S' AND EXISTS "
               "(SELECT 1 FROM RECTAB Y WHERE Y.CODRE = X.CODRE_ORIGEM AND Y.IMPORTADO = 'S' "
               "AND Y.TIPO = 'S'))) "
               "AND COALESCE(A.ENVIADO_TCE, 'N') <> 'S' "
               "AND (CASE WHEN TRIM(A.NIVEL) SIMILAR TO '[0-9]+' THEN CAST(TRIM(A.NIVEL) AS "
               "INTEGER) END) = ") +
           QString::number(nivel) + QStringLiteral(" ORDER BY 1, 3, 4");
}

// Grouped by entity, code, origin and month, so each row feeds one month slot of the sums.
QString sqlRealizadaPorMes(int ultimoMes) {
    return QStringLiteral(
               "SELECT D.EMPRESA, T.CODRE, T.CODRE_ORIGEM, EXTRACT(MONTH FROM R.DTLAN) AS MES, "
               "SUM(R.VAREC) AS VALOR FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA "
               "JOIN RECTAB T ON T.CODRE = D.CODRE WHERE ") +
           semDeducoes("T") + QStringLiteral(" AND EXTRACT(MONTH FROM R.DTLAN) <= ") +
           QString::number(ultimoMes) + QStringLiteral(" GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4");
}

QString sqlSaldosReceita(const Periodo& p) {
    const QString zero = QStringLiteral("0");
    const QString ateFim = QStringLiteral(" <= ") + dataConsulta(p.dtfim);
    // Missing sums take "0", so the budget branch fills only ORCADO and leaves the other seven at
    // zero.
    const auto select = [&](const QString& origem, const QStringList& somas) {
        static const char* const nomes[] = {"ORCADO", "ALT_ATUAL", "ALT_MES1", "ALT_MES2",
                                            "MES1",   "MES2",      "BIMESTRE", "ACUMULADA"};
        QString sql = QStringLiteral("SELECT D.EMPRESA, T.CODRE, T.CODRE_ORIGEM");
        for (int i = 0; i < 8; ++i)
            sql += QStringLiteral(", ") + coluna(somas.value(i, zero), QLatin1String(nomes[i]));
        return sql + QStringLiteral(" FROM ") + origem +
               QStringLiteral(" JOIN RECTAB T ON T.CODRE = D.CODRE WHERE ") + semDeducoes("T") +
               QStringLiteral(" GROUP BY 1, 2, 3");
    };
    // UNION ALL keeps a budget row and a collection row that happen to be equal, which UNION would
    // merge into one. Sorting by entity, code and origin brings the three sources of a code
    // together.
    return select(QStringLiteral("RECORC D"), {QStringLiteral("SUM(D.TOTOR)")}) +
           QStringLiteral(" UNION ALL ") +
           select(QStringLiteral("RECALP L JOIN RECDIS D ON D.FICHA = L.FICHA"),
                  {zero, somaSe(QStringLiteral("L.DTLAN") + ateFim, "L.VALOR"),
                   somaSe(entre("L.DTLAN", p.dtIniMes1, p.dtFimMes1), "L.VALOR"),
                   somaSe(entre("L.DTLAN", p.dtIniMes2, p.dtFimMes2), "L.VALOR")}) +
           QStringLiteral(" UNION ALL ") +
           select(QStringLiteral("RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA"),
                  {zero, zero, zero, zero,
                   somaSe(entre("R.DTLAN", p.dtIniMes1, p.dtFimMes1), "R.VAREC"),
                   somaSe(entre("R.DTLAN", p.dtIniMes2, p.dtFimMes2), "R.VAREC"),
                   somaSe(entre("R.DTLAN", p.dtini, p.dtfim), "R.VAREC"),
                   somaSe(QStringLiteral("R.DTLAN") + ateFim, "R.VAREC")}) +
           QStringLiteral(" ORDER BY 1, 2, 3");
}

// ORDER BY FICHA fixes the order Vinculos uses to choose an account. The left join keeps accounts
// without a link, with a null VINCULO_TCE.
QString sqlVinculos() {
    return QStringLiteral(
               "SELECT D.EMPRESA, D.FICHA, T.CODRE_ORIGEM, V.VINCULO_TCE FROM RECDIS D "
               "JOIN RECTAB T ON T.CODRE = D.CODRE "
               "LEFT JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
               "WHERE ") +
           semDeducoes("T") + QStringLiteral(" ORDER BY D.FICHA");
}

// Deduction postings ('95' codes) without a deducted FICHA, up to the month bound to the ?.
QString sqlDeducoesSemFicha() {
    return QStringLiteral(
        "SELECT A.* FROM RECEIT A JOIN RECDIS B ON B.FICHA = A.FICHA "
        "WHERE B.CODRE LIKE '95%' AND EXTRACT(MONTH FROM A.DTLAN) <= ? "
        "AND A.FICHADEDUZ IS NULL ORDER BY A.NLANC, A.ID");
}

// Collections with a zero value and extra-budget accounts are left out. The form is '1' when the
// account has no bank or bank '000', else '2'. ORDER BY 6, 7, 15, 1, 16 sorts by revenue code,
// date, NLANC, entity and ID.
QString sqlReceitaArrecadada(const QString& dtini, const QString& dtfim) {
    // The posting's key in the distinct row: two collections alike in code, day, account and
    // value are two records, whether or not they have a posting number.
    return QStringLiteral(
               "SELECT DISTINCT D.EMPRESA, E.CGC AS CODUNDGESTORA, '99' AS CODORGAO, "
               "'9999' AS CODUNDORCAMENTARIA, (SELECT CADCLI.MEXER FROM CADCLI) AS EXERCICIO, "
               "Z.CODRE AS CODCONTARECEITA, R.DTLAN AS DATA, D.BANCO AS CODBANCO, "
               "D.AGENCIA AS CODAGENCIA, D.CONTAC AS NUMCONTA, "
               "COALESCE(V.VINCULO_TCE, '001000000') AS CODRECVINCULADO, "
               "CASE WHEN D.BANCO IS NULL OR D.BANCO = '000' THEN '1' ELSE '2' END "
               "AS FORMA_ARRECADACAO, D.BALCO_TCE AS CODCONTAATIVO, R.VAREC AS VALOR, R.NLANC, "
               "R.ID "
               "FROM RECEIT R JOIN RECDIS Z ON Z.FICHA = R.FICHA "
               "JOIN RECTAB Y ON Y.CODRE = Z.CODRE "
               "JOIN DESCON D ON D.CONTA = R.CONTA "
               "JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
               "LEFT JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
               "WHERE Z.EXTRA = 'N' AND R.VAREC <> 0 AND (R.DTLAN >= ") +
           dataConsulta(dtini) + QStringLiteral(" AND R.DTLAN <= ") + dataConsulta(dtfim) +
           QStringLiteral(") ORDER BY 6, 7, 15, 1, 16");
}

// Groups by the five key columns plus name, type and level.
QString sqlBalanceteReceitaConsolidado(const QString& dtini, const QString& dtfim) {
    return consolidado(dtini, dtfim,
                       QStringLiteral("B.NOMRE, B.TIPO, B.NIVEL, SUM(rn.ORCADA_INICIAL) AS "
                                      "ORCADA_INICIAL, SUM(rn.ORCADA_ATUAL) AS ORCADA_ATUAL, "
                                      "SUM(rn.MES) AS REC_ACUMULADA"),
                       "GROUP BY 1,2,3,4,5,6,7,8 ");
}

// Groups by the five key columns only, with one accumulated sum.
QString sqlReceitaConsolidada(const QString& dtini, const QString& dtfim) {
    return consolidado(dtini, dtfim, QStringLiteral("SUM(rn.MES) AS REC_ACUMULADA"),
                       "GROUP BY 1,2,3,4,5");
}

}  // namespace receitas
