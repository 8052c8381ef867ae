/*
 * Assembles the SQL text of the budget alterations and of the publication declarations by
 * concatenation. Dates pass through dataConsulta, and entity and bimester enter through
 * QString::number, so only numbers and converted dates are spliced in. kExercicio reads the fiscal
 * year inside the statement, and kTipoAlteracao is the CASE both movement layouts share.
 * sqlMovimentos serves both alteration files, swapping a group of columns on `comLei`.
 */
#include "generator/producers/AlteracoesConsultas.h"

#include "generator/producers/DataConsulta.h"

namespace alteracoes {

namespace {

// The year is read by a subquery in the statement itself instead of being passed in as a value.
const QString kExercicio = QStringLiteral("(SELECT CADCLI.MEXER FROM CADCLI)");

// The kind of alteration of a movement A on its appropriation F: the first rule that holds.
const char* const kTipoAlteracao =
    "CASE WHEN F.CREDITO = 'EX' THEN '11' "
    "WHEN F.DOTAC > 0 AND A.IE IN (3, 5) THEN '01' "
    "WHEN F.DOTAC > 0 AND A.IE = 2 THEN '02' "
    "WHEN F.DOTAC > 0 AND A.VALOR > 0 AND A.IE = 1 THEN '03' "
    "WHEN F.DOTAC > 0 AND A.IE = 4 THEN '04' "
    "WHEN F.DOTAC = 0 AND A.IE IN (3, 5) THEN '05' "
    "WHEN F.DOTAC = 0 AND A.IE = 2 THEN '06' "
    "WHEN F.DOTAC = 0 AND A.VALOR > 0 AND A.IE = 1 THEN '07' "
    "WHEN F.DOTAC = 0 AND A.IE = 4 THEN '08' "
    "WHEN A.VALOR < 0 THEN '09' "
    "WHEN A.IE IN (8, 9) THEN '13' END";

}  // namespace

QString sqlAlteracoesLeis(const QString& dataInicial, const QString& dataFinal, int entidade) {
    // Each converted date is used in both halves of the union, the decrees and the plan laws.
    const QString inicio = dataConsulta(dataInicial);
    const QString fim = dataConsulta(dataFinal);
    // The pairs of decree and entity first, over the period's decrees only; the history, a
    // text blob, is joined to them afterwards.
    return QStringLiteral(
               "SELECT B.EMPRESA, B.CGC AS CODUNDGESTORA, A.DECRETO AS DOCUMENTO, "
               "A.DTLAN AS DATADOCUMENTO, COALESCE(A.DATAPUB, A.DTLEI) AS DATAPUBLEIALTERACAO, "
               "'3' AS LEIALTERADA, A.LEI AS NUMLEIALTERACAO, A.HISTORICO "
               "FROM (SELECT DISTINCT C.DECRETO, F.EMPRESA FROM CADDECRETO C "
               "JOIN DESALD D ON D.DECRETO = C.DECRETO "
               "JOIN DESDIS F ON F.FICHA = D.FICHA "
               "WHERE C.DTLAN >= ") +
           inicio + QStringLiteral(" AND C.DTLAN <= ") + fim +
           QStringLiteral(
               ") M "
               "JOIN CADDECRETO A ON A.DECRETO = M.DECRETO "
               "JOIN TABEMPRESA B ON B.EMPRESA = M.EMPRESA "
               "WHERE NOT EXISTS(SELECT Z.LEI FROM PARAMORC Z WHERE Z.LEI = A.LEI AND "
               "EXTRACT(YEAR FROM A.DTLEI) = EXTRACT(YEAR FROM Z.DTLEI)) "
               "UNION ALL "
               "SELECT B.EMPRESA, B.CGC, CAST(P.CODLEI AS VARCHAR(20)), P.DTINIALT, P.DTPUBL, '1', "
               "P.LEI, "
               "SUBSTRING(P.JUSTIFICA FROM 1 FOR 250) "
               "FROM PPA_CADASTRO P INNER JOIN TABEMPRESA B ON B.EMPRESA = ") +
           QString::number(entidade) +
           QStringLiteral(" WHERE (P.MODULO = 'ALT') AND P.DTINIALT >= ") + inicio +
           QStringLiteral(" AND P.DTINIALT <= ") + fim + QStringLiteral(" ORDER BY 6 DESC, 1, 3");
}

// The inner join with CADDECRETO keeps only movements tied to a decree. There is no lower date
// bound, so the rows run from the year's start to `dataFinal`. Example kind: a negative IE 1
// movement on an appropriation with DOTAC > 0 fails '03', which needs a positive value, and ends
// as '09'.
QString sqlMovimentos(const QString& dataFinal, bool comLei) {
    // Five classification columns and nine zeros: the court's 17-digit expense account.
    return QStringLiteral(
               "SELECT F.EMPRESA, B.CGC AS CODUNDGESTORA, F.PODER AS CODORGAO, "
               "F.ORGAO || F.UNIDADE AS CODUNDORCAMENTARIA, F.FUNCAO AS CODFUNCAO, "
               "F.SUBFUNCAO AS CODSUBFUNCAO, F.PROGRAMA AS CODPROGRAMA, "
               "F.PROJATIV AS CODPROJATIVIDADE, "
               "F.CATEGORIA || F.GRUPO || F.MODALIDADE || F.ELEMENTO || F.DESDOBRO || "
               "'000000000' AS CODRUBRICA, "
               "COALESCE(V.VINCULO_TCE, '001000000') AS CODRECVINCULADO, "
               "F.VINGRUPO, F.VINCODIGO, '2' AS TIPO, A.DECRETO AS NUMDOCUMENTO, "
               "A.DTLAN AS DATADOCUMENTO, ") +
           (comLei ? QStringLiteral("C.DATAPUB AS DATAPUBLICACAO, C.LEI AS NUMEROLEIAUTORIZA, "
                                    "C.DTLEI AS DATALEIAUTORIZA, C.DATAPUB AS DATALEIPUBLICACAO, ")
                   : QStringLiteral("A.DTLAN AS DATAALTERACAO, ")) +
           QStringLiteral("A.NLANC AS NUMALTERACAO, ") + QLatin1String(kTipoAlteracao) +
           QStringLiteral(
               " AS TIPOALTERACAO, ABS(A.VALOR) AS VALORALTERACAO "
               "FROM DESALD A "
               "JOIN DESDIS F ON F.FICHA = A.FICHA "
               "JOIN TABEMPRESA B ON B.EMPRESA = F.EMPRESA "
               "LEFT JOIN VINCODIGO V ON V.VINGRUPO = F.VINGRUPO AND V.VINCODIGO = F.VINCODIGO "
               "JOIN CADDECRETO C ON C.DECRETO = A.DECRETO "
               "WHERE (A.DTLAN <= ") +
           dataConsulta(dataFinal) + QStringLiteral(") AND (EXTRACT(YEAR FROM A.DTLAN) = ") +
           kExercicio + QStringLiteral(") ORDER BY A.NLANC");
}

// Any `tipo` other than "RGF" becomes "RREO", so only those two texts reach the statement. The
// bimester is compared as unpadded text, so 3 gives '3'.
QString sqlDeclaracaoPublicacao(const QString& tipo, int bimestre, int entidade) {
    const QString t = tipo == QLatin1String("RGF") ? QStringLiteral("RGF") : QStringLiteral("RREO");
    return QStringLiteral(
               "select a.*, (select tabempresa.cgc from tabempresa where tabempresa.empresa  = ") +
           QString::number(entidade) +
           QStringLiteral(
               ") as cgc, (select cadcli.empresa from cadcli) as empresa from novra_publ a "
               "where a.bimestre = '") +
           QString::number(bimestre) +
           QStringLiteral("' and a.exercicio = (select cadcli.mexer from cadcli) and a.tipo = '") +
           t + QStringLiteral("' order by a.tipo, a.bimestre, a.exercicio");
}

}  // namespace alteracoes
