#include "generator/producers/EstruturaConsultas.h"

namespace estrutura {

namespace {

const QString kExercicio = QStringLiteral("(SELECT CADCLI.MEXER FROM CADCLI)");

// One file's columns (over the code table T and the entity B) and how the code table joins
// a budget line or appropriation A, and a plan action A.
struct Codigo {
    QString colunas;
    QString juncao;
    QString juncaoPlano;
};

// SELECT DISTINCT of one source joined to its entity and code table.
QString parte(const Codigo& c, const QString& origem, const QString& juncao,
              const QString& condicao = {}) {
    QString sql = QStringLiteral("SELECT DISTINCT B.CGC AS CODUNDGESTORA, A.EMPRESA, ") +
                  kExercicio + QStringLiteral(" AS EXERCICIO, ") + c.colunas +
                  QStringLiteral(" FROM ") + origem +
                  QStringLiteral(" JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA ") + juncao;
    if (!condicao.isEmpty()) sql += QStringLiteral(" WHERE ") + condicao;
    return sql;
}

// Plan actions of the budget year: new ones, and included ones whose law took effect on or
// before 1 January.
QString partePlano(const Codigo& c) {
    return parte(c, QStringLiteral("PPA_ACOES A JOIN PPA_CADASTRO L ON L.CODLEI = A.CODLEI"),
                 c.juncaoPlano,
                 QStringLiteral("(A.TIPO_LANC = 'NV' OR (A.TIPO_LANC = 'IN' AND "
                                "L.DTINIALT <= '01.01.'||") +
                     kExercicio + QStringLiteral("))"));
}

// Budget and plan at the initial budget; the appropriations otherwise.
QString consulta(const Codigo& c, bool orcamentoInicial) {
    if (orcamentoInicial)
        return parte(c, QStringLiteral("DESORC A"), c.juncao) + QStringLiteral(" UNION ") +
               partePlano(c);
    return parte(c, QStringLiteral("DESDIS A"), c.juncao);
}

// The budget (not extra) appropriations whose `coluna` no line of the initial budget has
// (or is null). DESORC has no index on it, so a NOT EXISTS per appropriation read the whole
// budget each time: the codes of both are grouped once instead, keeping those only the
// appropriations have.
QString foraDoOrcamento(const Codigo& c, const char* coluna) {
    const QString novos =
        QStringLiteral(
            "DESDIS A JOIN (SELECT X.C FROM (SELECT D.%1 AS C, 1 AS N FROM DESDIS D "
            "WHERE D.EXTRA = 'N' UNION ALL SELECT O.%1, 0 FROM DESORC O) X "
            "GROUP BY X.C HAVING MIN(X.N) = 1) S ON S.C = A.%1")
            .arg(QLatin1String(coluna));
    return parte(c, novos, c.juncao, QStringLiteral("A.EXTRA = 'N'")) + QStringLiteral(" UNION ") +
           parte(c, QStringLiteral("DESDIS A"), c.juncao,
                 QStringLiteral("A.EXTRA = 'N' AND A.%1 IS NULL").arg(QLatin1String(coluna)));
}

// A code table joined on the same columns from every source.
Codigo simples(const QString& colunas, const QString& juncao) {
    return {colunas, juncao, juncao};
}

// Rows by entity, then by the file's code columns (the first `codigos` after the common
// three), so that two runs over the same data write the same file.
QString ordenada(const QString& sql, int codigos = 1) {
    QString ordem = QStringLiteral(" ORDER BY 2");
    for (int i = 0; i < codigos; ++i) ordem += QStringLiteral(", ") + QString::number(4 + i);
    return sql + ordem;
}

const QString kJuncaoUnidade = QStringLiteral(
    "JOIN TABUNIDADE T ON T.PODER = A.PODER AND T.ORGAO = A.ORGAO AND T.UNIDADE = A.UNIDADE");

}  // namespace

QString sqlOrgao(bool orcamentoInicial) {
    const Codigo c = simples(QStringLiteral("T.PODER AS ORGAO, T.NOME"),
                             QStringLiteral("JOIN TABPODER T ON T.PODER = A.PODER"));
    if (!orcamentoInicial) return ordenada(foraDoOrcamento(c, "PODER"));
    return ordenada(consulta(c, true) +
                    QStringLiteral(" UNION SELECT B.CGC AS CODUNDGESTORA, B.EMPRESA, ") +
                    kExercicio +
                    QStringLiteral(" AS EXERCICIO, '99' AS ORGAO, 'EXTRA ORÇAMENTÁRIA' AS NOME "
                                   "FROM TABEMPRESA B"));
}

QString sqlUndOrcamentaria(bool orcamentoInicial, int ano, int entidade) {
    const Codigo c =
        simples(QStringLiteral("T.PODER AS CODORGAO, T.ORGAO || T.UNIDADE AS CODUNDORCAMENTARIA, "
                               "B.CGC AS CNPJ, T.NOME, T.CODAUDESP AS IDENTIFICADOR, "
                               "CAST(NULL AS VARCHAR(10)) AS CODLO"),
                kJuncaoUnidade);
    if (!orcamentoInicial) return ordenada(foraDoOrcamento(c, "CODLO"), 2);
    // The extra-budget unit takes its code and identifier from the entity's first
    // appropriation.
    const QString empresa = ano >= 2021 ? QStringLiteral("B.EMPRESA") : QString::number(entidade);
    const auto primeira = [&](const QString& coluna) {
        return QStringLiteral("(SELECT FIRST 1 ") + coluna +
               QStringLiteral(
                   " FROM DESDIS UA JOIN TABEMPRESA E ON E.EMPRESA = UA.EMPRESA "
                   "JOIN TABUNIDADE U ON U.PODER = UA.PODER AND U.ORGAO = UA.ORGAO "
                   "AND U.UNIDADE = UA.UNIDADE WHERE UA.EXTRA = 'N' AND UA.EMPRESA = ") +
               empresa + QStringLiteral(" ORDER BY UA.FICHA)");
    };
    QString sql = consulta(c, true) +
                  QStringLiteral(" UNION SELECT B.CGC AS CODUNDGESTORA, B.EMPRESA, ") + kExercicio +
                  QStringLiteral(
                      " AS EXERCICIO, '99' AS CODORGAO, '9999' AS CODUNDORCAMENTARIA, "
                      "B.CGC AS CNPJ, B.NOME, ") +
                  primeira(QStringLiteral("U.CODAUDESP")) + QStringLiteral(" AS IDENTIFICADOR, ") +
                  primeira(QStringLiteral("UA.CODLO")) +
                  QStringLiteral(" AS CODLO FROM TABEMPRESA B");
    if (ano < 2021) sql += QStringLiteral(" WHERE B.EMPRESA = ") + empresa;
    return ordenada(sql, 2);
}

QString sqlFuncao(bool orcamentoInicial) {
    return ordenada(consulta(simples(QStringLiteral("T.FUNCAO AS CODFUNCAO, T.NOME"),
                                     QStringLiteral("JOIN TABFUNCAO T ON T.FUNCAO = A.FUNCAO")),
                             orcamentoInicial));
}

QString sqlSubFuncao(bool orcamentoInicial) {
    return ordenada(
        consulta(simples(QStringLiteral("T.SUBFUNCAO AS CODSUBFUNCAO, T.NOME"),
                         QStringLiteral("JOIN TABSUBFUNCAO T ON T.SUBFUNCAO = A.SUBFUNCAO")),
                 orcamentoInicial));
}

QString sqlPrograma(bool orcamentoInicial) {
    // A plan action names its programme through the plan's own programme register.
    const Codigo c{QStringLiteral("T.PROGRAMA AS CODPROGRAMA, T.NOME, T.OBJETIVO, "
                                  "T.PUBLICO AS PUBLICOALVO"),
                   QStringLiteral("JOIN TABPROGRAMA T ON T.PROGRAMA = A.PROGRAMA"),
                   QStringLiteral("JOIN PPA_PROGRAMA G ON G.CODPROG = A.CODPROG "
                                  "JOIN TABPROGRAMA T ON T.PROGRAMA = G.PROGRAMA")};
    return ordenada(consulta(c, orcamentoInicial));
}

QString sqlProjetoAtividade(bool orcamentoInicial) {
    return ordenada(consulta(
        simples(QStringLiteral("T.PROJATIV AS CODPROJATIVIDADE, "
                               "CASE B.TIPO WHEN 8 THEN '01' ELSE '02' END AS IDENTIFICADOR, "
                               "T.NOME, "
                               "CASE T.TIPO WHEN 1 THEN '1' WHEN 2 THEN '2' WHEN 3 THEN '0' END "
                               "AS TIPOPROGRAMA"),
                QStringLiteral("JOIN TABPROJATIV T ON T.PROJATIV = A.PROJATIV")),
        orcamentoInicial));
}

QString sqlInfoRemessa() {
    return QStringLiteral(
        "SELECT B.EMPRESA, B.CGC, B.NOME_AUTORID AS NOMEGESTOR, B.CPF_AUTORID AS CPFGESTOR, "
        "B.NOME_CONT AS NOMECONTADOR, B.CPF_CONT AS CPFCONTADOR FROM TABEMPRESA B "
        "ORDER BY B.EMPRESA");
}

}  // namespace estrutura
