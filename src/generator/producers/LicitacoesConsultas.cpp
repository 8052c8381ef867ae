/*
 * Builds the SQL text of five procurement and contract queries from a period's first and last day;
 * none of the functions runs a query. Each public function glues literal fragments to the unnamed
 * helpers: entre writes the date range through dataConsulta, corte caps a long text at 2000
 * characters, ouZero and processo turn process columns into text with "0" for null, primeiro joins
 * one chosen row by its RDB$DB_KEY, and convenioInformado filters agreement types. Fragments end
 * in a space or ", " so the next one can follow directly, and changing that spacing merges words
 * in the joined statement.
 */
#include "generator/producers/LicitacoesConsultas.h"

#include "generator/producers/DataConsulta.h"

namespace licitacoes {

namespace {

// "BETWEEN 'dd.mm.yyyy' AND 'dd.mm.yyyy'" of the period; only dates get in.
QString entre(const QString& dtini, const QString& dtfim) {
    // The leading and trailing spaces let callers write "WHERE A.DATAE" before it and "ORDER BY"
    // or "AND " after it with no space of their own; BETWEEN includes both days.
    return QStringLiteral(" BETWEEN ") + dataConsulta(dtini) + QStringLiteral(" AND ") +
           dataConsulta(dtfim) + QLatin1Char(' ');
}

// The first 2000 characters of a long text: cut before the cast, since a cast of a longer
// text stops the statement.
QString corte(const QString& coluna) {
    // For example corte("A.DETALHE") gives CAST(SUBSTRING(A.DETALHE FROM 1 FOR 2000) AS
    // VARCHAR(2000)); the caller adds " AS name" after it.
    return QStringLiteral("CAST(SUBSTRING(%1 FROM 1 FOR 2000) AS VARCHAR(2000))").arg(coluna);
}

// A process column as text, "0" without the process.
QString ouZero(const QString& coluna) {
    // The cast makes both COALESCE branches text, so a null left by a LEFT JOIN that found nothing
    // becomes '0'; no trailing space, so callers follow it with " AS ...".
    return QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(20)), '0')").arg(coluna);
}

// The process's number and its process number ("0" each without a process) from the CADLIC
// alias, as the first columns after the entity's.
QString processo(const char* cadlic) {
    // For alias "C" this yields COALESCE(CAST(C.NUMLIC AS VARCHAR(20)), '0') AS NUMEROLICITACAO,
    // then the same for C.NUMERO, ending in ", " so the caller's next column follows directly.
    const QString a = QLatin1String(cadlic);
    return ouZero(a + QStringLiteral(".NUMLIC")) + QStringLiteral(" AS NUMEROLICITACAO, ") +
           ouZero(a + QStringLiteral(".NUMERO")) + QStringLiteral(" AS NUMPROCESSOLICITACAO, ");
}

// Agreements the court takes: all but types 9 and 10, also those without a type (NOT IN
// alone drops them).
QString convenioInformado(const char* cadconv) {
    // QString::arg fills every %1, so the alias lands in both places; the trailing space lets
    // ORDER BY follow.
    return QStringLiteral("(%1.TIPO IS NULL OR %1.TIPO NOT IN ('9', '10')) ")
        .arg(QLatin1String(cadconv));
}

// Joins the first row of a set by its record key, picked by one sub-select per row: a
// derived table of numbered rows would be read whole again for every row.
QString primeiro(const QString& alias, const QString& tabela, const QString& condicao,
                 const QString& ordem) {
    // arg(alias, tabela, condicao, ordem) fills %1 to %4 in that order, so %1 is the alias and %2
    // the table. condicao and ordem name the inner rows as Z and may name outer aliases; when no
    // row matches, the sub-select gives null and every column of the alias is null.
    return QStringLiteral(
               "LEFT JOIN %2 %1 ON %1.RDB$DB_KEY = (SELECT FIRST 1 Z.RDB$DB_KEY "
               "FROM %2 Z WHERE %3 ORDER BY %4) ")
        .arg(alias, tabela, condicao, ordem);
}

// A contract's first publication of a kind: the earliest dated, undated last, then by vehicle.
QString publicacaoDeContrato(const QString& alias, const QString& condicao,
                             const QString& veiculo) {
    // veiculo is the tie-breaker column after the date and must carry the Z. prefix, as in
    // "Z.VEICPUB".
    return primeiro(alias, QStringLiteral("CONTRATOS_PUBLICACOES"), condicao,
                    QStringLiteral("Z.DTPUB NULLS LAST, ") + veiculo);
}

}  // namespace

QString sqlProcedimentoLicitatorio(const QString& dtini, const QString& dtfim) {
    return QStringLiteral(
               "SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.PROCLIC AS \"nroProcesso_ZORP\", "
               "COALESCE(D.PODER, C.PODER) AS CODORGAO, "
               "COALESCE(D.ORGAO, C.ORGAO) || COALESCE(D.UNIDADE, C.UNIDADE, '00') "
               "AS CODUNDORCAMENTARIA, "
               "D.FUNCAO AS CODFUNCAO, D.SUBFUNCAO AS CODSUBFUNCAO, D.PROGRAMA AS CODPROGRAMA, "
               "D.PROJATIV AS CODPROJATIVIDADE, "
               "REPLACE(D.CATEC, '.', '') || '000000000' AS CODCONTADESPESA, "
               "CASE WHEN I.NUMLIC IS NOT NULL THEN COALESCE(V.VINCULO_TCE, '001000000') END "
               "AS CODRECVINCULADO, "
               "A.NUMLIC AS NUMEROLICITACAO, A.NUMERO AS NUMPROCESSOLICITACAO, "
               "A.DISCR AS OBJETOLICITACAO, P.DTPUB AS DATAPUBLICACAOEDITAL, "
               "P.TIPOPUBL AS VEICULOPUBLICACAOEDITAL, A.DATAE AS DATALICITACAO, "
               "A.VALOR AS VALORLICITACAO, COALESCE(A.REGISTROPRECO, 'N') AS REGISTRODEPRECO, "
               "A.MODLIC, A.DISCR7, (SELECT COUNT(*) FROM CADPROLIC Z WHERE Z.NUMLIC = A.NUMLIC "
               "AND Z.LOTELIC IS NULL) AS ITENSFORADELOTE, "
               "A.ARTIGO_INCISO AS REFERENCIALEGAL, (SELECT COUNT(Z.LOTELIC) FROM CADLOTELIC Z "
               "WHERE Z.NUMLIC = A.NUMLIC) AS QUANTIDADELOTES, "
               "A.DTHOM AS DATAHOMOLOGACAO, A.DTADJ AS DATAADJUDCACAO, ") +
           corte(QStringLiteral("A.DETALHE")) +
           QStringLiteral(
               " AS DESCRICAOLICITACAO "
               "FROM CADLIC A "
               "LEFT JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA ") +
           // The process's first item: the lowest numbered.
           primeiro(QStringLiteral("I"), QStringLiteral("CADPROLIC"),
                    QStringLiteral("Z.NUMLIC = A.NUMLIC"), QStringLiteral("Z.ITEM, Z.LOTELIC")) +
           QStringLiteral(
               "LEFT JOIN CENTROCUSTO C ON C.CODCCUSTO = I.CODCCUSTO "
               "LEFT JOIN DESDIS D ON D.FICHA = I.FICHA "
               "LEFT JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO ") +
           // The notice's first publication.
           primeiro(QStringLiteral("P"), QStringLiteral("PUBLICLIC"),
                    QStringLiteral("Z.NUMLIC = A.NUMLIC AND Z.EDITAL = 'S'"),
                    QStringLiteral("Z.DTPUB NULLS LAST, Z.TIPOPUBL")) +
           QStringLiteral("WHERE A.DATAE") + entre(dtini, dtfim) +
           QStringLiteral("ORDER BY A.PROCLIC, A.NUMLIC");
}

// The inner JOIN to CADLIC drops lots whose process row is missing, while the LEFT JOIN to
// CADPROLIC keeps lots with no items, their item columns null.
QString sqlLotesLicitacao(const QString& dtini, const QString& dtfim) {
    // The lots registered in the period, whatever their process's date; a lot without items
    // gives one row.
    return QStringLiteral(
               "SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.NUMLIC AS NUMEROLICITACAO, "
               "A.NUMERO AS NUMPROCESSOLICITACAO, C.LOTELIC AS NUMEROLOTE, "
               "D.QUAN1 AS QUANTIDADEITENS, D.ITEM AS NUMEROITEM, ") +
           corte(QStringLiteral("E.DISCR1")) +
           QStringLiteral(
               " AS DESCRICAOITEM, E.CADPRO "
               "FROM CADLOTELIC C "
               "JOIN CADLIC A ON A.NUMLIC = C.NUMLIC "
               "LEFT JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
               "LEFT JOIN CADPROLIC D ON D.NUMLIC = C.NUMLIC AND D.LOTELIC = C.LOTELIC "
               "LEFT JOIN CADEST E ON E.CADPRO = D.CADPRO "
               "WHERE C.DTAINSERE") +
           entre(dtini, dtfim) + QStringLiteral("ORDER BY C.LOTELIC, D.ITEM, A.NUMLIC");
}

// Contracts signed (DTASSI) in the period; the lot and item joins multiply the contract's row, and
// ouZero writes "0" for lot and item when the process has none. NUMEROCONTRATO is the first four
// characters of CODIGO, and the publication is the first one of type 'C'.
QString sqlContratos(const QString& dtini, const QString& dtfim) {
    // One row per item of every lot of the contract's process.
    return QStringLiteral(
               "SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.CODIGO AS \"contrato_ZORP\", ") +
           processo("C") + ouZero(QStringLiteral("D.LOTELIC")) +
           QStringLiteral(" AS NUMLOTELICITADO, ") + ouZero(QStringLiteral("E.ITEM")) +
           QStringLiteral(
               " AS NUMITEMLICITADO, SUBSTRING(A.CODIGO FROM 1 FOR 4) AS NUMEROCONTRATO, "
               "A.OBJETO AS OBJETOCONTRATO, A.DTASSI AS DATACONTRATO, "
               "A.VIGENF AS PRAZOVIGENCIACONTRATO, P.DTPUB AS DATAPUBLICACAOCONTRATO, "
               "P.VEICPUB, A.VALCON AS VALORCONTRATO, F.CODTIP, F.INSMF, "
               "(SELECT COUNT(Z.TERMO) FROM CONTRATOSADITAMENTO Z WHERE Z.CONTRATO = A.CODIGO) "
               "AS QUANTIDADEADITIVOS, ") +
           ouZero(QStringLiteral("A.NUMOBRA")) + QStringLiteral(" AS NUMOBRA, ") +
           corte(QStringLiteral("A.OBJETO_COMPLETO")) +
           QStringLiteral(
               " AS DESCRICAOCONTRATO "
               "FROM CONTRATOS A "
               "LEFT JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
               "LEFT JOIN CADLIC C ON C.NUMLIC = A.NUMLIC "
               "LEFT JOIN CADLOTELIC D ON D.NUMLIC = C.NUMLIC "
               "LEFT JOIN CADPROLIC E ON E.NUMLIC = D.NUMLIC AND E.LOTELIC = D.LOTELIC "
               "LEFT JOIN DESFOR F ON F.CODIF = A.CODIF "
               "LEFT JOIN CADOBRA G ON G.SEQUENCIAL = A.NUMOBRA ") +
           publicacaoDeContrato(QStringLiteral("P"),
                                QStringLiteral("Z.CONTRATO = A.CODIGO AND Z.TIPO = 'C'"),
                                QStringLiteral("Z.VEICPUB")) +
           QStringLiteral("WHERE A.DTASSI") + entre(dtini, dtfim) +
           QStringLiteral("ORDER BY A.CODIGO, A.DTASSI, D.LOTELIC, E.ITEM");
}

// The LEFT JOIN to RECURSOCONVLIC multiplies rows per linked process; an agreement with none still
// gives one row, its process numbers "0". entre ends with a space so "AND " can follow it.
QString sqlConvenios(const QString& dtini, const QString& dtfim) {
    // One row per linked process. Types 9 and 10 are not reported; an agreement without a
    // type is.
    return QStringLiteral("SELECT A.EMPRESA, C.CGC AS CODUNDGESTORA, ") + processo("D") +
           QStringLiteral(
               "A.NUMCONV AS NUMEROCONVENIO, "
               "A.ESPECIF AS OBJETOCONVENIO, A.DTASSI AS DATACONVENIO, "
               "A.DTVENC AS PRAZOVIGENCIACONVENIO, A.DTPUB AS DATAPUBLICACAOCONVENIO, "
               "A.NOMEVEICPUB AS VEICULOPUBLICACAOCONVENIO, A.VALOR AS VALORCONVENIO, "
               "A.VALORCONTRAPARTIDA, E.CODTIP, E.INSMF, "
               "(SELECT COUNT(Z.TERMO) FROM CADCONVADITAMENTO Z WHERE Z.CONVENIO = A.CONVENIO) "
               "AS QUANTIDADEADITIVOS "
               "FROM CADCONV A "
               "LEFT JOIN RECURSOCONVLIC B ON B.CONVENIO = A.CONVENIO "
               "LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA "
               "LEFT JOIN CADLIC D ON D.NUMLIC = B.NUMLIC "
               "LEFT JOIN DESFOR E ON E.CODIF = A.CODIF "
               "WHERE A.DTASSI") +
           entre(dtini, dtfim) + QStringLiteral("AND ") + convenioInformado("A") +
           QStringLiteral("ORDER BY A.NUMCONV, A.DTASSI, B.NUMLIC");
}

QString sqlAditivos(const QString& dtini, const QString& dtfim) {
    // The range is built once and used in both branches of the UNION.
    const QString periodo = entre(dtini, dtfim);
    // Columns 5, 6 and 9 are the instrument's type and number and the amendment's number.
    return QStringLiteral("SELECT B.EMPRESA, C.CGC AS CODUNDGESTORA, ") + processo("D") +
           QStringLiteral(
               "CAST('1' AS CHAR(1)) AS TIPOINSTRUMENTO, "
               "CAST(SUBSTRING(B.CODIGO FROM 1 FOR 4) AS VARCHAR(20)) AS NUMEROINSTRUMENTO, "
               "E.CODTIP, E.INSMF, "
               "CAST(SUBSTRING(A.TERMO FROM 1 FOR 5) AS VARCHAR(5)) AS NUMEROADITIVO, ") +
           corte(QStringLiteral("A.DESCRICAO")) +
           QStringLiteral(
               " AS OBJETOADITIVO, A.DTLAN AS DATAADITIVO, P.DTPUB AS DATAPUBLICACAOADITIVO, "
               "CAST(P.NOME_VEICPUB AS VARCHAR(200)) AS VEICULOPUBLICACAOCONVENIO, "
               "A.VALOR AS VALORADITIVO "
               "FROM CONTRATOSADITAMENTO A "
               "LEFT JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO "
               "LEFT JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
               "LEFT JOIN CADLIC D ON D.NUMLIC = B.NUMLIC "
               "LEFT JOIN DESFOR E ON E.CODIF = B.CODIF ") +
           publicacaoDeContrato(
               QStringLiteral("P"),
               QStringLiteral("Z.CONTRATO = A.CONTRATO AND Z.TERMO = A.TERMO AND Z.TIPO = 'A'"),
               QStringLiteral("Z.NOME_VEICPUB")) +
           QStringLiteral("WHERE A.DTLAN") + periodo +
           QStringLiteral(" UNION SELECT B.EMPRESA, D.CGC AS CODUNDGESTORA, ") + processo("E") +
           QStringLiteral(
               "CAST('2' AS CHAR(1)), CAST(B.NUMCONV AS VARCHAR(20)), F.CODTIP, F.INSMF, "
               "CAST(SUBSTRING(A.TERMO FROM 1 FOR 5) AS VARCHAR(5)), ") +
           corte(QStringLiteral("A.DESCRICAO")) +
           QStringLiteral(
               ", A.DTLAN, A.DTPUBL, CAST(B.NOMEVEICPUB AS VARCHAR(200)), A.VALOR "
               "FROM CADCONVADITAMENTO A "
               "JOIN CADCONV B ON B.CONVENIO = A.CONVENIO "
               "LEFT JOIN RECURSOCONVLIC C ON C.CONVENIO = B.CONVENIO "
               "LEFT JOIN TABEMPRESA D ON D.EMPRESA = B.EMPRESA "
               "LEFT JOIN CADLIC E ON E.NUMLIC = C.NUMLIC "
               "LEFT JOIN DESFOR F ON F.CODIF = B.CODIF "
               "WHERE A.DTLAN") +
           periodo + QStringLiteral("AND ") + convenioInformado("B") +
           QStringLiteral("ORDER BY 5, 6, 9, 3, 11");
}

}  // namespace licitacoes
