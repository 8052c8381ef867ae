/*
 * Builds the SQL text of the initial budget's planning statements as plain strings; nothing here
 * opens a connection or keeps state. Each function joins literal fragments with pieces made by two
 * local helpers: a scalar sub-select of one law column for one module, and the eight target
 * columns run through a `%1` template. The PPA statement splices the start-of-year expression in
 * twice, so its base actions and its alterations use the same cutoff. Only the expense statement
 * takes a parameter, the count of zeros added to the expense code.
 */
#include "generator/producers/PlanejamentoConsultas.h"

#include <QStringList>

namespace planejamento {

namespace {

// A SQL expression, not a date: it joins '01.01.' to the year read from CADCLI, so when MEXER
// holds 2024 the comparison is against '01.01.2024'. As a scalar sub-select it needs CADCLI to
// hold a single row.
const QString kInicioDoAno = QStringLiteral("'01.01.'||(SELECT CADCLI.MEXER FROM CADCLI)");

// Builds a column from an uncorrelated sub-select, for example ("LEI", "PPA", "NUMLEIPPA") gives
// "(SELECT Z.LEI FROM PPA_CADASTRO Z WHERE Z.MODULO = 'PPA') AS NUMLEIPPA". The arguments go into
// the text unquoted, and every call in this file passes literals.
QString leiDoModulo(const char* coluna, const char* modulo, const char* alias) {
    // The three-argument arg fills %1, %2 and %3 in one pass, so a `%` inside an argument is not
    // substituted again.
    return QStringLiteral("(SELECT Z.%1 FROM PPA_CADASTRO Z WHERE Z.MODULO = '%2') AS %3")
        .arg(QLatin1String(coluna), QLatin1String(modulo), QLatin1String(alias));
}

// This order fixes the column order of every list built from it, so the PPA statement's outer
// select and its two sub-selects line up column for column.
const char* const kMetas[] = {"META1", "META2", "META3", "META4", "ANO1", "ANO2", "ANO3", "ANO4"};

// "prefix.META1, ..." or "f(prefix.META1) AS META1, ..." for the eight target columns.
QString colunasMetas(const QString& modelo) {
    QStringList out;
    // Every %1 in the template takes the same name, so "B.%1 + COALESCE(X.%1, 0) AS %1" becomes
    // "B.META1 + COALESCE(X.META1, 0) AS META1" for the first entry.
    for (const char* m : kMetas) out << modelo.arg(QLatin1String(m));
    return out.join(QStringLiteral(", "));
}

}  // namespace

// None of the sub-selects refers to T, so every entity's row repeats the same six law values and
// the same four PARAMORC values. The three operation-credit percentages are constant zeros. A
// second PPA_CADASTRO row for one module, or a second PARAMORC row, makes the scalar sub-select
// fail.
QString sqlLeisOrcamentarias() {
    return QStringLiteral("SELECT T.EMPRESA, T.CGC AS CODUNDGESTORA, ") +
           QStringList{leiDoModulo("LEI", "PPA", "NUMLEIPPA"),
                       leiDoModulo("DTLEI", "PPA", "DATALEIPPA"),
                       leiDoModulo("DTPUBL", "PPA", "DATAPUBLEIPPA"),
                       leiDoModulo("LEI", "LDO", "NUMLDO"),
                       leiDoModulo("DTLEI", "LDO", "DATALDO"),
                       leiDoModulo("DTPUBL", "LDO", "DATAPUBLDO")}
               .join(QStringLiteral(", ")) +
           QStringLiteral(
               ", (SELECT P.LEI FROM PARAMORC P) AS NUMLOA, "
               "(SELECT P.DTLEI FROM PARAMORC P) AS DATALOA, "
               "(SELECT P.DTPUBLICACAO FROM PARAMORC P) AS DATAPUBLOA, "
               "(SELECT P.PERCE FROM PARAMORC P) AS PERCCREDITOADICIONAL, "
               "0 AS PERCOPCREDITOANTECIPACAO, 0 AS PERCOPCREDITOINTERNO, "
               "0 AS PERCOPCREDITOEXTERNO "
               "FROM TABEMPRESA T ORDER BY T.EMPRESA");
}

// The alterations are summed apart per group and joined to it: a join of the actions to their
// alterations under one GROUP BY would count an action once per alteration.
QString sqlPpa() {
    // B sums each target per group over new actions ('NV') and over included actions ('IN') whose
    // law began before the year; the parentheses tie the date test to 'IN' only. X sums the
    // alterations of laws begun before the year. The left join keeps groups without alterations,
    // and COALESCE turns their missing sums into 0: a META1 of 100 with alterations of +20 and -5
    // gives 115.
    return QStringLiteral(
               "SELECT B.EMPRESA, B.CODUNDGESTORA, B.PODER AS CODORGAO, "
               "B.ORGAO || B.UNIDADE AS CODUNDORCAMENTARIA, B.PROGRAMA AS CODPROGRAMA, "
               "B.PROJATIV AS CODPROJATIVIDADE, ") +
           colunasMetas(QStringLiteral("B.%1 + COALESCE(X.%1, 0) AS %1")) +
           QStringLiteral(
               " FROM (SELECT A.EMPRESA, T.CGC AS CODUNDGESTORA, A.PODER, A.ORGAO, A.UNIDADE, "
               "G.PROGRAMA, A.PROJATIV, ") +
           colunasMetas(QStringLiteral("SUM(COALESCE(A.%1, 0)) AS %1")) +
           QStringLiteral(
               " FROM PPA_ACOES A JOIN PPA_PROGRAMA G ON G.CODPROG = A.CODPROG "
               "JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA "
               "JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI "
               "WHERE A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND D.DTINIALT < ") +
           kInicioDoAno +
           QStringLiteral(
               ") GROUP BY A.EMPRESA, T.CGC, A.PODER, A.ORGAO, A.UNIDADE, G.PROGRAMA, "
               "A.PROJATIV) B "
               "LEFT JOIN (SELECT A.EMPRESA, A.PODER, A.ORGAO, A.UNIDADE, G.PROGRAMA, "
               "A.PROJATIV, ") +
           colunasMetas(QStringLiteral("SUM(L.%1) AS %1")) +
           QStringLiteral(
               " FROM PPA_ACAOALT L JOIN PPA_ACOES A ON A.CODACAO = L.CODACAO "
               "JOIN PPA_PROGRAMA G ON G.CODPROG = A.CODPROG "
               "JOIN PPA_CADASTRO D ON D.CODLEI = L.CODLEI WHERE D.DTINIALT < ") +
           kInicioDoAno +
           QStringLiteral(
               " GROUP BY A.EMPRESA, A.PODER, A.ORGAO, A.UNIDADE, G.PROGRAMA, A.PROJATIV) X "
               "ON X.EMPRESA = B.EMPRESA AND X.PODER = B.PODER AND X.ORGAO = B.ORGAO "
               "AND X.UNIDADE = B.UNIDADE AND X.PROGRAMA = B.PROGRAMA "
               "AND X.PROJATIV = B.PROJATIV "
               "ORDER BY B.EMPRESA, B.PODER, B.ORGAO, B.UNIDADE, B.PROGRAMA, B.PROJATIV");
}

QString sqlLoaReceita() {
    const QString doze = QStringLiteral("CAST(SUM(A.TOTOR) / 12 AS NUMERIC(14,2))");
    QString metas;
    // Each column ends in ", " so that the sixth bimester's fragment follows directly.
    for (int b = 1; b <= 5; ++b) metas += doze + QStringLiteral(" * 2 AS META%1BIMESTRE, ").arg(b);
    return QStringLiteral(
               "SELECT A.EMPRESA, T.CGC AS CODUNDGESTORA, A.PODERREC AS CODORGAO, "
               "A.ORGAOREC || A.UNIDADEREC AS CODUNDORCAMENTARIA, "
               "COALESCE(V.VINCULO_TCE, '001000000') AS CODRECVINCULADO, "
               "A.CODRE AS CODCONTARECEITA, SUM(A.TOTOR) AS VALORRECEITAORCADA, "
               "R.NOMRE AS DESCRICAO, R.TIPO AS TIPONIVELCONTA, R.NIVEL, ") +
           metas + QStringLiteral("SUM(A.TOTOR) - ") + doze +
           QStringLiteral(
               " * 10 AS META6BIMESTRE "
               "FROM RECORC A JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA "
               "JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
               "JOIN RECTAB R ON R.CODRE = A.CODRE "
               "GROUP BY A.EMPRESA, T.CGC, A.PODERREC, A.ORGAOREC, A.UNIDADEREC, "
               "V.VINCULO_TCE, A.CODRE, R.NOMRE, R.TIPO, R.NIVEL "
               "ORDER BY A.EMPRESA, A.CODRE, A.PODERREC, A.ORGAOREC, A.UNIDADEREC, "
               "V.VINCULO_TCE");
}

// Same split as the revenue, by month. January to November each get the cast twelfth, and December
// gets the total minus eleven of them. For 1000.00 that is 83.33 per month and 1000.00 - 916.63 =
// 83.37 in December. With `zeros` of 2 the code ends in || '00'.
QString sqlLoaDespesa(int zeros) {
    const QString doze = QStringLiteral("CAST(SUM(A.DOTAC) / 12 AS NUMERIC(14,2))");
    // Eleven months only, because December is computed as the remainder.
    static const char* const meses[] = {"JANEIRO",  "FEVEREIRO", "MARCO",   "ABRIL",
                                        "MAIO",     "JUNHO",     "JULHO",   "AGOSTO",
                                        "SETEMBRO", "OUTUBRO",   "NOVEMBRO"};
    QString cronograma;
    for (const char* m : meses)
        cronograma += doze + QStringLiteral(" AS %1, ").arg(QLatin1String(m));
    // Serves as both GROUP BY and ORDER BY, so it must hold every column that is not aggregated,
    // and the rows come out in grouping order.
    const QString grupo = QStringLiteral(
        "A.EMPRESA, T.CGC, A.PODER, A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, "
        "A.PROJATIV, A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, V.VINCULO_TCE");
    return QStringLiteral(
               "SELECT A.EMPRESA, T.CGC AS CODUNDGESTORA, A.PODER AS CODORGAO, "
               "A.ORGAO || A.UNIDADE AS CODUNDORCAMENTARIA, A.FUNCAO AS CODFUNCAO, "
               "A.SUBFUNCAO AS CODSUBFUNCAO, A.PROGRAMA AS CODPROGRAMA, "
               "A.PROJATIV AS CODPROJATIVIDADE, "
               "A.CATEGORIA || A.GRUPO || A.MODALIDADE || A.ELEMENTO || A.DESDOBRO || '") +
           QString(zeros, QLatin1Char('0')) +
           QStringLiteral(
               "' AS CODRUBRICA, COALESCE(V.VINCULO_TCE, '001000000') AS CODRECVINCULADO, "
               "CAST(SUM(A.DOTAC) AS NUMERIC(15,2)) AS DOTACAOINICIAL, ") +
           cronograma + QStringLiteral("SUM(A.DOTAC) - ") + doze +
           QStringLiteral(
               " * 11 AS DEZEMBRO "
               "FROM DESORC A JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA "
               "JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
               "GROUP BY ") +
           grupo + QStringLiteral(" ORDER BY ") + grupo;
}

// One row per entity with the guidelines law's number, taken from the same scalar sub-select as in
// the laws statement.
QString sqlLdoMetasFiscais() {
    return QStringLiteral("SELECT T.EMPRESA, T.CGC AS CODUNDGESTORA, ") +
           leiDoModulo("LEI", "LDO", "NUMLDO") +
           QStringLiteral(" FROM TABEMPRESA T ORDER BY T.EMPRESA");
}

}  // namespace planejamento
