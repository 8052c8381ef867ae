#include "generator/producers/ClassificacaoConsultas.h"

#include "generator/producers/DataConsulta.h"

namespace classificacao {

namespace {

const QString kExercicio = QStringLiteral("(SELECT CADCLI.MEXER FROM CADCLI)");

}  // namespace

QString sqlRecursoVinculado() {
    // The lines that use a funding code, of the three sources, and the year of each link's
    // row: the union of three SELECT DISTINCT joins gave a link kept for several years once
    // per differing row.
    return QStringLiteral("SELECT DISTINCT U.EMPRESA, E.CGC AS CODUNDGESTORA, ") + kExercicio +
           QStringLiteral(
               " AS EXERCICIO, A.VINCULO_TCE AS CODRECVINCULADO, A.DESCRICAO AS NOME, "
               "A.FINALIDADE, SUBSTRING(A.TIPO FROM 2 FOR 1) AS TIPO "
               "FROM (SELECT EMPRESA, VINGRUPO, VINCODIGO FROM DESORC "
               "UNION SELECT EMPRESA, VINGRUPO, VINCODIGO FROM RECORC "
               "UNION SELECT EMPRESA, VINGRUPO, VINCODIGO FROM DESCON) U "
               "JOIN VINCODIGO V ON V.VINGRUPO = U.VINGRUPO AND V.VINCODIGO = U.VINCODIGO "
               "JOIN (SELECT N.VINCULO_TCE, COALESCE(MAX(CASE WHEN N.ANO <= ") +
           kExercicio +
           QStringLiteral(
               " THEN N.ANO END), MIN(N.ANO)) AS ANO FROM NOVRA_VINCULO N "
               "GROUP BY N.VINCULO_TCE) K ON K.VINCULO_TCE = V.VINCULO_TCE "
               "JOIN NOVRA_VINCULO A ON A.VINCULO_TCE = K.VINCULO_TCE AND A.ANO = K.ANO "
               "JOIN TABEMPRESA E ON E.EMPRESA = U.EMPRESA "
               "ORDER BY 1, 4");
}

QString sqlRubricasRecDesp() {
    return QStringLiteral("SELECT 'R' AS GRUPO, E.EMPRESA, E.CGC AS CODUNDGESTORA, ") + kExercicio +
           QStringLiteral(
               " AS EXERCICIO, A.CODRE AS CODRUBRICA, A.NOMRE AS ESPECIFICACAO, "
               "A.TIPO AS TIPONIVELCONTA, A.NIVEL "
               "FROM RECTAB A CROSS JOIN TABEMPRESA E WHERE A.VALIDO = 'S' "
               "UNION "
               "SELECT 'D', E.EMPRESA, E.CGC, ") +
           kExercicio +
           QStringLiteral(
               ", (B.CATECSUB||'0'), B.NOME, COALESCE(NULLIF(TRIM(B.TIPO_CAT), ''), 'A'), "
               "CAST('X' AS VARCHAR(2)) "
               "FROM TABCATEC_SUB B CROSS JOIN TABEMPRESA E WHERE B.VALIDO = 'S' "
               "ORDER BY 1, 5, 2");
}

QString sqlAtribContContabeis() {
    // The first character of the code compared as text: a code that is empty or begins
    // with a letter is "C", where a numeric comparison failed on it.
    return QStringLiteral("SELECT E.EMPRESA, E.CGC AS CODUNDGESTORA, ") + kExercicio +
           QStringLiteral(
               " AS EXERCICIO, P.BALCO, P.TITCO, P.TIPO, "
               "CASE WHEN COALESCE(NULLIF(P.ESCRITURACAO, ''), 'S') = 'S' THEN 'S' ELSE 'N' END "
               "AS ESCRITURACAO, "
               "CASE WHEN SUBSTRING(P.BALCO FROM 1 FOR 1) IN ('0', '1', '2', '3', '4') THEN 'P' "
               "WHEN SUBSTRING(P.BALCO FROM 1 FOR 1) IN ('6', '7') THEN 'O' ELSE 'C' END "
               "AS NATUREZAINFORMACAO, "
               "CASE WHEN COALESCE(NULLIF(P.IDENTIFICADOR_SUP_FINAN, ''), 'N') IN ('N', 'X') "
               "THEN 'N' ELSE P.IDENTIFICADOR_SUP_FINAN END AS INDICADORSUPERAVITFINANCEIRO "
               "FROM CONPLA_TCE P CROSS JOIN TABEMPRESA E "
               "ORDER BY E.EMPRESA, P.BALCO");
}

QString sqlRelEventosContabeis() {
    // DISTINCT over the ledger's own columns first, then the entity's CNPJ once per row
    // left: a sub-select per ledger row costs far more on a year's postings.
    return QStringLiteral(
        "SELECT L.UG AS EMPRESA, T.CGC AS CODUNDGESTORA, L.EVENTO, L.BALCO, L.D_C "
        "FROM (SELECT DISTINCT C.UG, COALESCE(C.EVENTO, 0) AS EVENTO, C.BALCO, "
        "CASE WHEN C.DEBIT <> 0 THEN 'D' ELSE 'C' END AS D_C FROM CONDIA_TCE C) L "
        "LEFT JOIN TABEMPRESA T ON T.EMPRESA = L.UG "
        "ORDER BY L.UG, L.EVENTO, L.BALCO, L.D_C");
}

QString sqlCredor(const QString& dataFinal) {
    const QString data = dataConsulta(dataFinal);
    // The pairs of supplier and entity first: the commitments are many, their suppliers few.
    return QStringLiteral("SELECT A.CODIF, C.EMPRESA, E.CGC AS CODUNDGESTORA, ") + kExercicio +
           QStringLiteral(
               " AS EXERCICIO, A.CODTIP, A.INSMF AS CODCREDOR, A.NOME, "
               "A.INEST AS INSCRICAOESTADUAL, A.INSCIM AS INSCRICAOMUNICIPAL, "
               "A.ENDER AS ENDERECO, A.CEPCI AS CIDADE, A.UF, A.CEP, A.TELEF AS FONE, A.FAX, "
               "'2' AS TIPO "
               "FROM (SELECT DISTINCT B.CODIF, D.EMPRESA FROM DESPES B "
               "JOIN DESDIS D ON D.FICHA = B.FICHA "
               "WHERE D.EXTRA = 'N' AND B.DATAE <= ") +
           data +
           QStringLiteral(
               ") C "
               "JOIN DESFOR A ON A.CODIF = C.CODIF "
               "JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA "
               "ORDER BY C.EMPRESA, A.CODIF");
}

}  // namespace classificacao
