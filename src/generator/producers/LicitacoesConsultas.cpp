#include "generator/producers/LicitacoesConsultas.h"

namespace licitacoes {

namespace {

// "BETWEEN 'dd.mm.yyyy' AND 'dd.mm.yyyy'" of the period (texts of the run state, not of
// the user).
QString entre(const QString& dtini, const QString& dtfim) {
    return QStringLiteral(" BETWEEN '%1' AND '%2' ").arg(dtini, dtfim);
}

// The first 2000 characters of a long text: cut before the cast, since a cast of a longer
// text stops the statement.
QString corte(const QString& coluna) {
    return QStringLiteral("CAST(SUBSTRING(%1 FROM 1 FOR 2000) AS VARCHAR(2000))").arg(coluna);
}

// A process column as text, "0" without the process.
QString ouZero(const QString& coluna) {
    return QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(20)), '0')").arg(coluna);
}

// A contract's publications of one kind, numbered per contract (and term): earliest date
// first, undated last, then by vehicle.
QString publicacoesDeContrato(const char* tipo, const char* particao, const char* veiculo) {
    return QStringLiteral(
               "(SELECT Z.CONTRATO, Z.TERMO, Z.DTPUB, Z.VEICPUB, Z.NOME_VEICPUB, "
               "ROW_NUMBER() OVER (PARTITION BY %1 ORDER BY Z.DTPUB NULLS LAST, %2) AS N "
               "FROM CONTRATOS_PUBLICACOES Z WHERE Z.TIPO = '%3')")
        .arg(QLatin1String(particao), QLatin1String(veiculo), QLatin1String(tipo));
}

}  // namespace

QString sqlProcedimentoLicitatorio(const QString& dtini, const QString& dtfim) {
    const QString periodo = entre(dtini, dtfim);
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
               "A.MODLIC, A.DISCR7, COALESCE(F.ITENS, 0) AS ITENSFORADELOTE, "
               "A.ARTIGO_INCISO AS REFERENCIALEGAL, COALESCE(L.LOTES, 0) AS QUANTIDADELOTES, "
               "A.DTHOM AS DATAHOMOLOGACAO, A.DTADJ AS DATAADJUDCACAO, ") +
           corte(QStringLiteral("A.DETALHE")) +
           QStringLiteral(
               " AS DESCRICAOLICITACAO "
               "FROM CADLIC A "
               "LEFT JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "
               // The process's first item: the lowest numbered.
               "LEFT JOIN (SELECT X.NUMLIC, X.FICHA, X.CODCCUSTO, ROW_NUMBER() OVER "
               "(PARTITION BY X.NUMLIC ORDER BY X.ITEM, X.LOTELIC) AS N "
               "FROM CADPROLIC X JOIN CADLIC Y ON Y.NUMLIC = X.NUMLIC "
               "WHERE Y.DATAE") +
           periodo +
           QStringLiteral(
               ") I ON I.NUMLIC = A.NUMLIC AND I.N = 1 "
               "LEFT JOIN CENTROCUSTO C ON C.CODCCUSTO = I.CODCCUSTO "
               "LEFT JOIN DESDIS D ON D.FICHA = I.FICHA "
               "LEFT JOIN VINCODIGO V ON V.VINGRUPO = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
               // The notice's first publication.
               "LEFT JOIN (SELECT Z.NUMLIC, Z.DTPUB, Z.TIPOPUBL, ROW_NUMBER() OVER "
               "(PARTITION BY Z.NUMLIC ORDER BY Z.DTPUB NULLS LAST, Z.TIPOPUBL) AS N "
               "FROM PUBLICLIC Z WHERE Z.EDITAL = 'S') P ON P.NUMLIC = A.NUMLIC AND P.N = 1 "
               "LEFT JOIN (SELECT Z.NUMLIC, COUNT(Z.LOTELIC) AS LOTES FROM CADLOTELIC Z "
               "GROUP BY Z.NUMLIC) L ON L.NUMLIC = A.NUMLIC "
               "LEFT JOIN (SELECT Z.NUMLIC, COUNT(*) AS ITENS FROM CADPROLIC Z "
               "WHERE Z.LOTELIC IS NULL GROUP BY Z.NUMLIC) F ON F.NUMLIC = A.NUMLIC "
               "WHERE A.DATAE") +
           periodo + QStringLiteral("ORDER BY A.PROCLIC, A.NUMLIC");
}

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

QString sqlContratos(const QString& dtini, const QString& dtfim) {
    // One row per item of every lot of the contract's process.
    return QStringLiteral(
               "SELECT A.EMPRESA, B.CGC AS CODUNDGESTORA, A.CODIGO AS \"contrato_ZORP\", ") +
           ouZero(QStringLiteral("C.NUMLIC")) + QStringLiteral(" AS NUMEROLICITACAO, ") +
           ouZero(QStringLiteral("C.NUMERO")) + QStringLiteral(" AS NUMPROCESSOLICITACAO, ") +
           ouZero(QStringLiteral("D.LOTELIC")) + QStringLiteral(" AS NUMLOTELICITADO, ") +
           ouZero(QStringLiteral("E.ITEM")) +
           QStringLiteral(
               " AS NUMITEMLICITADO, SUBSTRING(A.CODIGO FROM 1 FOR 4) AS NUMEROCONTRATO, "
               "A.OBJETO AS OBJETOCONTRATO, A.DTASSI AS DATACONTRATO, "
               "A.VIGENF AS PRAZOVIGENCIACONTRATO, P.DTPUB AS DATAPUBLICACAOCONTRATO, "
               "P.VEICPUB, A.VALCON AS VALORCONTRATO, F.CODTIP, F.INSMF, "
               "COALESCE(T.ADITIVOS, 0) AS QUANTIDADEADITIVOS, ") +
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
               "LEFT JOIN CADOBRA G ON G.SEQUENCIAL = A.NUMOBRA "
               "LEFT JOIN ") +
           publicacoesDeContrato("C", "Z.CONTRATO", "Z.VEICPUB") +
           QStringLiteral(
               " P ON P.CONTRATO = A.CODIGO AND P.N = 1 "
               "LEFT JOIN (SELECT Z.CONTRATO, COUNT(Z.TERMO) AS ADITIVOS "
               "FROM CONTRATOSADITAMENTO Z GROUP BY Z.CONTRATO) T ON T.CONTRATO = A.CODIGO "
               "WHERE A.DTASSI") +
           entre(dtini, dtfim) + QStringLiteral("ORDER BY A.CODIGO, A.DTASSI, D.LOTELIC, E.ITEM");
}

QString sqlConvenios(const QString& dtini, const QString& dtfim) {
    // One row per linked process. Types 9 and 10 are not reported; an agreement without a
    // type is.
    return QStringLiteral("SELECT A.EMPRESA, C.CGC AS CODUNDGESTORA, ") +
           ouZero(QStringLiteral("D.NUMLIC")) + QStringLiteral(" AS NUMEROLICITACAO, ") +
           ouZero(QStringLiteral("D.NUMERO")) +
           QStringLiteral(
               " AS NUMPROCESSOLICITACAO, A.NUMCONV AS NUMEROCONVENIO, "
               "A.ESPECIF AS OBJETOCONVENIO, A.DTASSI AS DATACONVENIO, "
               "A.DTVENC AS PRAZOVIGENCIACONVENIO, A.DTPUB AS DATAPUBLICACAOCONVENIO, "
               "A.NOMEVEICPUB AS VEICULOPUBLICACAOCONVENIO, A.VALOR AS VALORCONVENIO, "
               "A.VALORCONTRAPARTIDA, E.CODTIP, E.INSMF, "
               "COALESCE(T.ADITIVOS, 0) AS QUANTIDADEADITIVOS "
               "FROM CADCONV A "
               "LEFT JOIN RECURSOCONVLIC B ON B.CONVENIO = A.CONVENIO "
               "LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA "
               "LEFT JOIN CADLIC D ON D.NUMLIC = B.NUMLIC "
               "LEFT JOIN DESFOR E ON E.CODIF = A.CODIF "
               "LEFT JOIN (SELECT Z.CONVENIO, COUNT(Z.TERMO) AS ADITIVOS "
               "FROM CADCONVADITAMENTO Z GROUP BY Z.CONVENIO) T ON T.CONVENIO = A.CONVENIO "
               "WHERE A.DTASSI") +
           entre(dtini, dtfim) +
           QStringLiteral(
               "AND (A.TIPO IS NULL OR A.TIPO NOT IN ('9', '10')) "
               "ORDER BY A.NUMCONV, A.DTASSI, B.NUMLIC");
}

QString sqlAditivos(const QString& dtini, const QString& dtfim) {
    const QString periodo = entre(dtini, dtfim);
    // Columns 5, 6 and 9 are the instrument's type and number and the amendment's number.
    return QStringLiteral("SELECT B.EMPRESA, C.CGC AS CODUNDGESTORA, ") +
           ouZero(QStringLiteral("D.NUMLIC")) + QStringLiteral(" AS NUMEROLICITACAO, ") +
           ouZero(QStringLiteral("D.NUMERO")) +
           QStringLiteral(
               " AS NUMPROCESSOLICITACAO, CAST('1' AS CHAR(1)) AS TIPOINSTRUMENTO, "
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
               "LEFT JOIN DESFOR E ON E.CODIF = B.CODIF "
               "LEFT JOIN ") +
           publicacoesDeContrato("A", "Z.CONTRATO, Z.TERMO", "Z.NOME_VEICPUB") +
           QStringLiteral(" P ON P.CONTRATO = A.CONTRATO AND P.TERMO = A.TERMO AND P.N = 1 "
                          "WHERE A.DTLAN") +
           periodo + QStringLiteral(" UNION SELECT B.EMPRESA, D.CGC AS CODUNDGESTORA, ") +
           ouZero(QStringLiteral("E.NUMLIC")) + QStringLiteral(", ") +
           ouZero(QStringLiteral("E.NUMERO")) +
           QStringLiteral(
               ", CAST('2' AS CHAR(1)), CAST(B.NUMCONV AS VARCHAR(20)), F.CODTIP, F.INSMF, "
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
           periodo +
           QStringLiteral("AND (B.TIPO IS NULL OR B.TIPO NOT IN ('9', '10')) "
                          "ORDER BY 5, 6, 9, 3, 11");
}

}  // namespace licitacoes
