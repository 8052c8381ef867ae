/*
 * Builds the three permanent-asset statements by joining shared fragments: the asset columns, the
 * commitment's month and year, the joins from movement to asset, department and entity, the
 * first-link commitment join with its movement-kind filter, and the ordering. The register and
 * movements statements share `movimentos`, which only renames the commitment-number column. The
 * movements and linked-asset statements add the date range after that filter, so `noPeriodo` must
 * come after `kEmpenho` and before `kOrdem`.
 */
#include "generator/producers/AtivoPermanenteConsultas.h"

#include "generator/producers/DataConsulta.h"

namespace ativo {

namespace {

// The asset's commitment is its first link's. Ordered by "CODIGO_PTE + 0", the look-up goes
// through the index on the asset (CODIGO_PAT_PTE) and sorts its few links: ordered by the key
// itself, the server walks the key's index over every link for each movement.
const QString kJuncoes = QStringLiteral(
    " FROM PT_MOVBEM M JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV "
    "JOIN PT_CADPATS S ON S.CODIGO_SET = M.CODIGO_SET_MOV "
    "JOIN PT_CADPATD D ON D.CODIGO_DES = S.CODIGO_DES_SET "
    "JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA_DES ");
// A left join, so a movement keeps its row when its department has no TABUNIDADE row; the
// linked-asset statement does not use it.
const QString kUnidade = QStringLiteral(
    "LEFT JOIN TABUNIDADE U ON U.PODER = D.PODER_DES AND U.ORGAO = D.ORGAO_DES "
    "AND U.UNIDADE = D.UNIDADE_DES ");
// Ends the FROM with the WHERE, so every later condition must begin with AND. An asset without a
// link gets NULL for every commitment column.
const QString kEmpenho = QStringLiteral(
    "LEFT JOIN DESPES R ON R.PKEMP = (SELECT FIRST 1 E.PKEMP_PTE FROM PT_CADPAT_EMPEN E "
    "WHERE E.CODIGO_PAT_PTE = P.CODIGO_PAT ORDER BY E.CODIGO_PTE + 0) "
    "WHERE M.TIPO_MOV IN ('A', 'B', 'R')");
const QString kOrdem = QStringLiteral(" ORDER BY D.EMPRESA_DES, M.CODIGO_MOV");

const QString kBem = QStringLiteral(
    "D.EMPRESA_DES AS EMPRESA, T.CGC AS CODUNDGESTORA, D.PODER_DES AS CODORGAO, "
    "D.ORGAO_DES || D.UNIDADE_DES AS CODUNDORCAMENTARIA, "
    "P.CODIGO_GRU_PAT || P.CHAPA_PAT AS NUMERO, ");
const QString kDataEmpenho = QStringLiteral(
    "EXTRACT(MONTH FROM R.DATAE) AS MESEMPENHO, EXTRACT(YEAR FROM R.DATAE) AS ANOEMPENHO, ");

// `colunaEmpenho` is the name each producer reads the commitment number by. The kind maps to
// TIPOMOV as follows: A gives 01, R with depreciation gives 02, any other R gives 06, and B gives
// 11.
QString movimentos(const char* colunaEmpenho) {
    return QStringLiteral("SELECT ") + kBem + QStringLiteral("P.DISCR_PAT, ") + kDataEmpenho +
           QStringLiteral("R.NEMPG AS %1, ").arg(QLatin1String(colunaEmpenho)) +
           QStringLiteral(
               "M.DATA_MOV, S.NOSET_SET, M.CODIGO_CPL_MOV, CAST(2 AS INTEIRO) AS ESTADOBEM, "
               "M.VALOR_MOV, M.PERCENTUAL_MOV, "
               "CASE WHEN M.TIPO_MOV = 'A' THEN '01' "
               "WHEN M.TIPO_MOV = 'R' AND M.DEPRECIACAO_MOV = 'S' THEN '02' "
               "WHEN M.TIPO_MOV = 'R' THEN '06' ELSE '11' END AS TIPOMOV") +
           kJuncoes + kUnidade + kEmpenho;
}

// Begins with AND, extending the WHERE opened by kEmpenho; both ends are included by BETWEEN.
QString noPeriodo(const QString& dtini, const QString& dtfim) {
    return QStringLiteral(" AND M.DATA_MOV BETWEEN ") + dataConsulta(dtini) + QStringLiteral(" AND ") +
           dataConsulta(dtfim);
}

}  // namespace

QString sqlAtivoPermanente() {
    return movimentos("NUMEROEMPENHO") + kOrdem;
}

QString sqlAlteracoesAtivoPermanente(const QString& dtini, const QString& dtfim) {
    return movimentos("NUMEMPENHO") + noPeriodo(dtini, dtfim) + kOrdem;
}

// Has no unit join, and carries no description, date, value or kind columns.
QString sqlBemVinculado(const QString& dtini, const QString& dtfim) {
    return QStringLiteral("SELECT ") + kBem + kDataEmpenho +
           QStringLiteral("R.NEMPG AS NUMEMPENHO") + kJuncoes + kEmpenho + noPeriodo(dtini, dtfim) +
           kOrdem;
}

}  // namespace ativo
