/*
 * Builds the trial-balance and expense-balance statements as text. Each statement is a UNION ALL
 * of branches made by `ramo`, and every branch lists the same measures in the same order, with
 * zero where it carries none. The outer query groups the branches on a key and sums them. One
 * marker column, CONTA or GRUPO_LISTADO, is 1 only in the branch of listed keys. HAVING on its sum
 * drops any key that only ledger or execution rows gave, so those rows never create a line of
 * their own. Dates enter the text through dataConsulta.
 */
#include "generator/producers/BalancetesConsultas.h"

#include <QStringList>
#include <utility>
#include <vector>

#include "generator/producers/DataConsulta.h"

namespace balancetes {

namespace {

// A typed zero, so each branch's filler column has the same numeric type with two decimals.
const QString kZero = QStringLiteral("CAST(0 AS NUMERIC(15,2))");

// One branch of a UNION ALL: its leading columns, then one expression per measure (zero for
// the measures the branch does not carry), then its FROM and WHERE.
QString ramo(const QString& chave, const QStringList& medidas,
             const std::vector<std::pair<QString, QString>>& proprias, const QString& resto) {
    // For each measure the last matching pair in `proprias` wins, and pairs naming no measure are
    // ignored. Example: measures {A, B} with {{B, x}} give "SELECT key, CAST(0 AS NUMERIC(15,2))
    // AS A, x AS B rest".
    QStringList colunas;
    for (const QString& m : medidas) {
        QString expr = kZero;
        for (const auto& [nome, e] : proprias)
            if (nome == m) expr = e;
        colunas << expr + QStringLiteral(" AS ") + m;
    }
    return QStringLiteral("SELECT ") + chave + QStringLiteral(", ") +
           colunas.join(QStringLiteral(", ")) + QLatin1Char(' ') + resto;
}

// Sums each measure over the union alias U under its own name, in the order the branches list
// them.
QString somas(const QStringList& medidas) {
    QStringList s;
    for (const QString& m : medidas) s << QStringLiteral("SUM(U.%1) AS %1").arg(m);
    return s.join(QStringLiteral(", "));
}

}  // namespace

QString sqlBalanceteVerificacao(int nivel, int entidade, const Periodo& p) {
    const QString n = QStringLiteral("N%1").arg(nivel);
    // An account is of level n when its code equals its Nn code and differs from its N(n-1) code.
    // At level 1 only the first condition applies, since there is no level above.
    const QString nivelDaConta =
        nivel == 1 ? QStringLiteral("A.BALCO = A.N1")
                   : QStringLiteral("A.BALCO = A.%1 AND A.%1 <> A.N%2").arg(n).arg(nivel - 1);
    // The prior balance in the first bimester takes only entries of kind 1 or lower. Later it
    // takes every entry of kind up to 30 dated before the period.
    const QString anterior =
        p.primeiroBimestre
            ? QStringLiteral("(Z.IE <= 1)")
            : QStringLiteral("(Z.IE <= 30) AND (Z.DATAE < %1)").arg(dataConsulta(p.dtini));
    // A movement is an entry of kind 2 to 30 up to `ate`. An empty `de` leaves the start open,
    // which ATEMES2 uses to take everything up to the period's end.
    const auto movimento = [](const QString& de, const QString& ate) {
        QString c = QStringLiteral("(Z.IE > 1) AND (Z.IE <= 30)");
        if (!de.isEmpty()) c += QStringLiteral(" AND (Z.DATAE >= %1)").arg(dataConsulta(de));
        return c + QStringLiteral(" AND (Z.DATAE <= %1)").arg(dataConsulta(ate));
    };
    const std::pair<QString, QString> condicoes[] = {
        {QStringLiteral("SALDOANT"), anterior},
        {QStringLiteral("MES1"), movimento(p.dtIniMes1, p.dtFimMes1)},
        {QStringLiteral("MES2"), movimento(p.dtIniMes2, p.dtFimMes2)},
        {QStringLiteral("BIMESTRE"), movimento(p.dtini, p.dtfim)},
        {QStringLiteral("ATEMES2"), movimento(QString(), p.dtfim)}};

    QStringList medidas;
    std::vector<std::pair<QString, QString>> doRazao;
    QStringList porConta;
    // This loop gives ten measures, five per side, such as SALDOANTCONTADEVEDORA or
    // MOVCONTACREDORA_MES2. These names are the columns the producer reads, and their order sets
    // the column order of both branches.
    for (const char* lado : {"DEVEDORA", "CREDORA"}) {
        const QString valor = QLatin1String(lado) == QLatin1String("DEVEDORA")
                                  ? QStringLiteral("Z.DEBIT")
                                  : QStringLiteral("Z.CREDI");
        for (const auto& [nome, condicao] : condicoes) {
            const QString medida = nome == QLatin1String("SALDOANT")
                                       ? QStringLiteral("SALDOANTCONTA") + QLatin1String(lado)
                                       : QStringLiteral("MOVCONTA%1_%2").arg(lado, nome);
            medidas << medida;
            // porConta sums each measure per ledger account inside the subquery, and doRazao
            // carries those sums out to the branch as S.<measure>.
            porConta << QStringLiteral("SUM(CASE WHEN %1 THEN %2 ELSE 0 END) AS %3")
                            .arg(condicao, valor, medida);
            doRazao.emplace_back(medida, QStringLiteral("S.") + medida);
        }
    }

    // The accounts of the level, and the ledger rows of the entity under each level code;
    // a level without accounts (deeper than the chart) does not read the ledger.
    const QString contas =
        ramo(QStringLiteral("A.BALCO AS CODIGO, A.TITCO, A.TIPO, A.D_C, 1 AS CONTA"), medidas, {},
             QStringLiteral("FROM CONPLA_TCE A WHERE ") + nivelDaConta);
    // The ledger branch rolls each account's sums up to its level code Y.Nn, and accounts with no
    // Nn are dropped. The first arg fills %1 with the entity; the three-argument call then fills
    // the lowest remaining markers, %2 to %4, in order.
    const QString razao =
        ramo(QStringLiteral("Y.%1, NULL, NULL, NULL, 0").arg(n), medidas, doRazao,
             QStringLiteral("FROM (SELECT Z.BALCO, %4 FROM CONDIA_TCE Z WHERE (Z.UG = '%1') AND "
                            "EXISTS (SELECT 1 FROM CONPLA_TCE A WHERE %3) GROUP BY Z.BALCO) S "
                            "INNER JOIN CONPLA_TCE Y ON Y.BALCO = S.BALCO WHERE Y.%2 IS NOT NULL")
                 .arg(entidade)
                 .arg(n, nivelDaConta, porConta.join(QStringLiteral(", "))));
    // Only the accounts branch carries description, type and nature, and MAX picks them over the
    // ledger branch's NULLs. HAVING SUM(CONTA) > 0 keeps codes that are accounts of the level. An
    // account without entries still gives a row, with zeros.
    return QStringLiteral(
               "SELECT U.CODIGO AS CODCONTABALANCETE, MAX(U.TITCO) AS DESCRICAO, "
               "MAX(U.TIPO) AS TIPONIVELCONTA, MAX(U.D_C) AS D_C, ") +
           somas(medidas) + QStringLiteral(" FROM (") + contas + QStringLiteral(" UNION ALL ") +
           razao +
           QStringLiteral(") U GROUP BY U.CODIGO HAVING SUM(U.CONTA) > 0 ORDER BY U.CODIGO");
}

// Reads the monthly balances of every entity whose UG is not 0, giving one row per entity and
// account, ordered by entity and then account. Months above 12 are left out of the sums and of the
// last month.
QString sqlBalanceteVerificacaoConsolidado() {
    // The sign follows the account's first digit; the closing balance is the last month's.
    const auto comSinal = [](const QString& soma) {
        // Balances of accounts whose first digit is 2, 4, 6 or 8 are negated, and a missing
        // balance becomes 0; for example, 100.00 on such an account gives -100.00. Debits and
        // credits keep their sign.
        return QStringLiteral(
                   "CASE WHEN SUBSTRING(B.BALCO FROM 1 FOR 1) IN (2,4,6,8) THEN COALESCE(%1, 0) "
                   "* -1 ELSE COALESCE(%1, 0) END")
            .arg(soma);
    };
    return QStringLiteral(
               "SELECT C.CGC, C.EMPRESA, B.BALCO AS CODCONTABALANCETE, "
               "A.TITCO AS DESCRICAO, A.TIPO AS TIPONIVELCONTA, ") +
           comSinal(QStringLiteral("SUM(CASE WHEN B.MES = 1 THEN B.SALDO_INICIAL END)")) +
           QStringLiteral(
               " AS SALDOINI, COALESCE(SUM(CASE WHEN B.MES BETWEEN 1 AND 12 THEN B.DEBIT END), "
               "0) AS DEBITO, COALESCE(SUM(CASE WHEN B.MES BETWEEN 1 AND 12 THEN B.CREDI END), "
               "0) AS CREDITO, ") +
           comSinal(QStringLiteral("SUM(CASE WHEN B.MES = M.ULTIMO THEN B.SALDO_FINAL END)")) +
           QStringLiteral(
               " AS SALDOATU FROM CONPLA_TCE A "
               "INNER JOIN CONPLA_TCE_MES B ON B.BALCO = A.BALCO "
               "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.UG "
               "INNER JOIN (SELECT BALCO, UG, MAX(CASE WHEN MES <= 12 THEN MES END) AS ULTIMO "
               "FROM CONPLA_TCE_MES GROUP BY BALCO, UG) M ON M.BALCO = B.BALCO AND M.UG = B.UG "
               "WHERE B.UG <> 0 "
               "GROUP BY B.UG, B.BALCO, C.CGC, C.EMPRESA, A.TITCO, A.TIPO "
               "ORDER BY B.UG, B.BALCO");
}

// Unions five branches: the listed appropriations, their alterations, commitments, liquidations
// and payments. Each is keyed by the 13 classification columns and the link. Only the listed
// branch carries the CNPJ and GRUPO_LISTADO 1, and MAX(CGC) takes that CNPJ over the others'
// NULLs.
QString sqlBalanceteDespesa(const QString& dtfim, bool cronograma) {
    const QString fim = dataConsulta(dtfim);
    static const QStringList classificacao{
        "EMPRESA",  "PODER",     "ORGAO", "UNIDADE",    "FUNCAO",   "SUBFUNCAO", "PROGRAMA",
        "PROJATIV", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO"};
    // The key of a source row: the classification of appropriation `y` and the court code
    // of link `v`; rows of a null column match no group, as an equality would not.
    const auto chave = [](const char* y, const char* v) {
        QStringList c;
        for (const QString& col : classificacao) c << QStringLiteral("%1.%2").arg(y, col);
        return c.join(QStringLiteral(", ")) +
               QStringLiteral(", coalesce(%1.vinculo_tce, '001000000')").arg(v);
    };
    // Filters the alteration and execution branches, so a source row with any null classification
    // column is left out.
    const auto semNulos = [](const char* y) {
        QStringList c;
        for (const QString& col : classificacao)
            c << QStringLiteral("%1.%2 IS NOT NULL").arg(y, col);
        return c.join(QStringLiteral(" AND "));
    };

    static const QStringList medidas{"DOTAC",
                                     "CSUPLSUPEFINANCEIRO",
                                     "CSUPLEXCARRECADACAO",
                                     "CSUPLOPECREDITO",
                                     "CSUPLREDDOTACAO",
                                     "CESPSUPEFINANCEIRO",
                                     "CESPEXCARRECADACAO",
                                     "CESPOPECREDITO",
                                     "CESPREDDOTACAO",
                                     "CEXTRAORDINARIO",
                                     "REDUCOES",
                                     "SUPLRECVINCULADO",
                                     "REDRECVINCULADO",
                                     "VALOREMPENHADO",
                                     "VALORLIQUIDADO",
                                     "VALORPAGO"};
    // The CNPJ and marker pair of every branch but the listed one.
    const QString zeroCgc = QStringLiteral("CAST(NULL AS VARCHAR(18)), 0");
    // The suite's year, read from cadcli by a subquery inside each execution branch's condition.
    const QString ano = QStringLiteral("(select cadcli.mexer from cadcli)");

    // The appropriations listed: budget ones with an amount, or with an alteration so far.
    const QString grupos =
        ramo(chave("a", "c") + QStringLiteral(", b.CGC, 1"), medidas,
             {{"DOTAC", "COALESCE(a.DOTAC, 0)"}},
             QStringLiteral("FROM DESDIS a INNER JOIN TABEMPRESA b ON b.EMPRESA = a.EMPRESA "
                            "INNER JOIN VINCODIGO c ON c.VINGRUPO = a.VINGRUPO AND "
                            "c.VINCODIGO = a.VINCODIGO WHERE (a.extra = 'N') AND "
                            "(COALESCE(a.DOTAC, 0) > 0 OR (COALESCE(a.DOTAC, 0) = 0 AND EXISTS "
                            "(SELECT 1 FROM DESALD x WHERE x.FICHA = a.FICHA AND x.DTLAN <= %1)))")
                 .arg(fim));

    // The alteration's value when the condition holds, else 0. An alteration can therefore feed
    // several measures, or none.
    const auto alteracao = [](const QString& condicao) {
        return QStringLiteral("CASE WHEN %1 THEN z.VALOR ELSE 0 END").arg(condicao);
    };
    // With an initial amount, kinds 3 or 5, 2 and 4 feed the supplementary credits, and kind 1
    // with a positive value feeds the credit by reduction. Without one, the same kinds feed the
    // special credits unless the credit is EX, which counts as extraordinary.
    const QString naoEx = QStringLiteral("(y.credito is null or y.credito <> 'EX')");
    const QString comDotacao = QStringLiteral("(COALESCE(y.DOTAC, 0) <> 0)");
    const QString semDotacao = QStringLiteral("(COALESCE(y.DOTAC, 0) = 0)");
    // A link is treated as tied to a resource when its first four digits are not 0010. The default
    // '001000000' gives '0010', so it is not.
    const QString vinculado =
        QStringLiteral("(substring(coalesce(v.vinculo_tce, '001000000') from 1 for 4) <> '0010')");
    // REDUCOES takes every negative kind-1 alteration, whether or not the appropriation has an
    // initial amount. The vinculado measures split by sign alone.
    const QString alteracoes = ramo(
        chave("y", "v") + QLatin1String(", ") + zeroCgc, medidas,
        {{"CSUPLSUPEFINANCEIRO",
          alteracao(comDotacao + QStringLiteral(" AND (z.IE IN (3, 5)) AND (z.VALOR <> 0)"))},
         {"CSUPLEXCARRECADACAO",
          alteracao(comDotacao + QStringLiteral(" AND (z.IE = 2) AND (z.VALOR <> 0)"))},
         {"CSUPLOPECREDITO",
          alteracao(comDotacao + QStringLiteral(" AND (z.IE = 4) AND (z.VALOR <> 0)"))},
         {"CSUPLREDDOTACAO",
          alteracao(naoEx + QStringLiteral(" AND (z.VALOR > 0) AND (z.IE = 1) AND ") + comDotacao)},
         {"CESPSUPEFINANCEIRO",
          alteracao(naoEx + QStringLiteral(" AND (z.VALOR <> 0) AND (z.IE IN (3, 5)) AND ") +
                    semDotacao)},
         {"CESPEXCARRECADACAO",
          alteracao(naoEx + QStringLiteral(" AND (z.VALOR <> 0) AND (z.IE = 2) AND ") +
                    semDotacao)},
         {"CESPOPECREDITO",
          alteracao(naoEx + QStringLiteral(" AND (z.VALOR <> 0) AND (z.IE = 4) AND ") +
                    semDotacao)},
         {"CESPREDDOTACAO",
          alteracao(naoEx + QStringLiteral(" AND (z.VALOR > 0) AND (z.IE = 1) AND ") + semDotacao)},
         {"CEXTRAORDINARIO", alteracao(QStringLiteral("(z.VALOR <> 0) AND ") + semDotacao +
                                       QStringLiteral(" AND (y.CREDITO = 'EX')"))},
         {"REDUCOES", alteracao(QStringLiteral("(z.VALOR < 0) AND (z.IE = 1)"))},
         {"SUPLRECVINCULADO", alteracao(QStringLiteral("(z.VALOR > 0) AND ") + vinculado)},
         {"REDRECVINCULADO", alteracao(QStringLiteral("(z.VALOR < 0) AND ") + vinculado)}},
        QStringLiteral("FROM DESALD z INNER JOIN DESDIS y ON y.FICHA = z.FICHA "
                       "INNER JOIN VINCODIGO v ON v.VINGRUPO = y.VINGRUPO AND "
                       "v.VINCODIGO = y.VINCODIGO WHERE (z.DTLAN <= %1) AND %2")
            .arg(fim, semNulos("y")));

    // Execution: the link is the commitment's, the classification its appropriation's; each
    // source up to `dtfim` and within the suite's year.
    const auto execucao = [&](const char* medida, const char* valor, const QString& origem,
                              const char* data, const QString& exclusoes) {
        // `exclusoes`, when not empty, must end with a space, because it is placed straight before
        // AND. Only the source's own measure is non-zero in each execution branch.
        return ramo(chave("y", "v") + QLatin1String(", ") + zeroCgc, medidas, {{medida, valor}},
                    origem + QStringLiteral(" INNER JOIN DESDIS y ON y.FICHA = z.FICHA INNER JOIN "
                                            "VINCODIGO v ON v.VINGRUPO = z.VINGRUPO AND "
                                            "v.VINCODIGO = z.VINCODIGO WHERE (%1 <= %2) AND "
                                            "(extract(year from %1) = %3) %4AND %5")
                                 .arg(QLatin1String(data), fim, ano, exclusoes, semNulos("y")));
    };
    // Leaves out commitments of kind RD, and those whose PKEMPA points at an RD commitment.
    const QString empenhos = execucao(
        "VALOREMPENHADO", "z.VADEM", QStringLiteral("FROM DESPES z"), "z.datae",
        QStringLiteral("AND Z.TPEM NOT IN ('RD') AND NOT EXISTS (SELECT Y.PKEMP FROM DESPES Y "
                       "WHERE Y.PKEMP = Z.PKEMPA AND Y.TPEM = 'RD') "));
    // Liquidations are dated by the view's own date and reach their appropriation through the
    // commitment.
    const QString liquidacoes =
        execucao("VALORLIQUIDADO", "l.VADEM",
                 QStringLiteral("FROM VIEWLIQ l INNER JOIN DESPES z ON z.PKEMP = l.PKEMP"),
                 "l.datae", QString());
    // Payments are dated by the apportionment's posting date, again through the commitment.
    const QString pagamentos =
        execucao("VALORPAGO", "r.VALOR",
                 QStringLiteral("FROM RATEIO_PAGAMENTO r INNER JOIN DESPES z ON z.PKEMP = r.PKEMP"),
                 "r.dtlan", QString());

    QStringList grupo;
    for (const QString& col : classificacao) grupo << QStringLiteral("U.") + col;
    grupo << QStringLiteral("U.VINCULO");
    // The derived table's column list renames branch columns by position, so chave, the CNPJ and
    // marker pair, and medidas must keep this order.
    const QString colunasU = classificacao.join(QStringLiteral(", ")) +
                             QStringLiteral(", VINCULO, CGC, GRUPO_LISTADO, ") +
                             medidas.join(QStringLiteral(", "));

    // REDDOTORCAMENTARIA and REDRECVINCULADO are negated so they come out positive.
    // ATUALIZACAODOTACAO adds only the signed reductions to the initial amount. CODRUBRICA appends
    // nine zeros to the item parts.
    QString sql = QStringLiteral(
        "SELECT U.EMPRESA, MAX(U.CGC) AS CODUNDGESTORA, U.PODER AS CODORGAO, "
        "U.ORGAO || U.UNIDADE AS CODUNDORCAMENTARIA, U.FUNCAO AS CODFUNCAO, "
        "U.SUBFUNCAO AS CODSUBFUNCAO, U.PROGRAMA AS CODPROGRAMA, "
        "U.PROJATIV AS CODPROJATIVIDADE, U.CATEGORIA || U.GRUPO || U.MODALIDADE || "
        "U.ELEMENTO || U.DESDOBRO || '000000000' AS CODRUBRICA, "
        "U.VINCULO AS CODRECVINCULADO, SUM(U.DOTAC) AS DOTACAOINICIAL, "
        "cast(0 as numeric(14,2)) AS ATUALIZACAOMONETARIA, "
        "SUM(U.CSUPLSUPEFINANCEIRO) AS CSUPLSUPEFINANCEIRO, "
        "SUM(U.CSUPLEXCARRECADACAO) AS CSUPLEXCARRECADACAO, "
        "SUM(U.CSUPLOPECREDITO) AS CSUPLOPECREDITO, SUM(U.CSUPLREDDOTACAO) AS CSUPLREDDOTACAO, "
        "SUM(U.CESPSUPEFINANCEIRO) AS CESPSUPEFINANCEIRO, "
        "SUM(U.CESPEXCARRECADACAO) AS CESPEXCARRECADACAO, "
        "SUM(U.CESPOPECREDITO) AS CESPOPECREDITO, SUM(U.CESPREDDOTACAO) AS CESPREDDOTACAO, "
        "SUM(U.CEXTRAORDINARIO) AS CEXTRAORDINARIO, SUM(U.REDUCOES) * -1 AS REDDOTORCAMENTARIA, "
        "SUM(U.DOTAC) + SUM(U.REDUCOES) AS ATUALIZACAODOTACAO, "
        "SUM(U.SUPLRECVINCULADO) AS SUPLRECVINCULADO, "
        "SUM(U.REDRECVINCULADO) * -1 AS REDRECVINCULADO, "
        "SUM(U.VALOREMPENHADO) AS VALOREMPENHADO, SUM(U.VALORLIQUIDADO) AS VALORLIQUIDADO, "
        "SUM(U.VALORPAGO) AS VALORPAGO, cast(0 as numeric(14,2)) AS VALORLIMITADOLRF, "
        "cast(0 as numeric(14,2)) AS VALORRECLRF, cast(0 as numeric(14,2)) AS VALORPREVLRF");
    // Each schedule column is a twelfth of the initial amount; for example, 1200.00 gives 100.00.
    if (cronograma)
        sql += QStringLiteral(
            ", cast(sum(U.dotac) as numeric(14,2)) / 12 AS CRONODESENMENSAL1, "
            "cast(sum(U.dotac) as numeric(14,2)) / 12 AS CRONODESENMENSAL2");
    // Grouped and ordered on the same key of classification and link, and HAVING keeps only keys
    // that came from a listed appropriation.
    sql += QStringLiteral(" FROM (") + grupos + QStringLiteral(" UNION ALL ") + alteracoes +
           QStringLiteral(" UNION ALL ") + empenhos + QStringLiteral(" UNION ALL ") + liquidacoes +
           QStringLiteral(" UNION ALL ") + pagamentos + QStringLiteral(") U (") + colunasU +
           QStringLiteral(") GROUP BY ") + grupo.join(QStringLiteral(", ")) +
           QStringLiteral(" HAVING SUM(U.GRUPO_LISTADO) > 0 ORDER BY ") +
           grupo.join(QStringLiteral(", "));
    return sql;
}

}  // namespace balancetes
