// The semester payables report: every commitment of the semester on a contract worth more than
// 650000, with its liquidations and payments of the same semester.
#include <cmath>

#include "generator/layouts/Exigibilidades.h"

#include "generator/DmGerador.h"
#include "generator/producers/DataConsulta.h"
#include "generator/producers/NumeroEmpenho.h"
#include "generator/producers/Preenchimento.h"
#include "platform/RecordSet.h"

namespace {

const char* const kSemCnpj = "O Campo CNPJ não foi encontrado!, Inválido!!!";
const char* const kCorrecaoCnpj =
    "Entre no Módulo Contas, em \"Paramêtros\", \"Sistema\" acesse \"Informações da "
    "Entidade\"> Clique em Alterar e Selecione o Campo \"Minha Entidade é\"!";

// The semester's tests sit in the outer joins: in the WHERE clause they would drop a
// commitment liquidated, or a liquidation paid, only in a later semester, so that the same
// semester's report would lose records when generated again later. A payment joins together
// with its order, so that a later order of a liquidation adds no row of its own.
// A liquidation's payments come from the entries whose NUMLIQ names it. NUMLIQ has no index:
// looked up from each liquidation, the commitment's entries were read once per liquidation
// (the square of their number). So each entry finds its liquidation by the key instead, and
// a liquidation no entry names keeps its one row without payment (L = 1, the only row of its
// liquidation). The commitment's key is in the distinct row: two commitments alike in every
// written column, without number, are two records.
QString sqlExigibilidades(const QString& inicio, const QString& fim) {
    const QString ini = dataConsulta(inicio), fin = dataConsulta(fim);
    const auto ramo = [&](const QString& liquidacoes, const QString& pagamento) {
        return QStringLiteral(
                   "SELECT C.EMPRESA, C.CGC AS CODUNDGESTORA, D.MEXER AS EXERCICIO, "
                   "E.VINCULO_TCE AS CODRECVINCULADO, A.CATEC, G.INSMF AS CODCREDOR, "
                   "A.NEMPG AS NUMEMPRENHO, A.DATAE AS DATAEMP, A.VADEM AS VALOREMP, "
                   "A.PRODU AS HISTORICO, A.PKEMP, B.NUMSUB, B.DATAE AS DATALIQ, "
                   "B.VADEM AS VALORLIQ, %3 "
                   "FROM DESPES A "
                   "INNER JOIN CONTRATOS CON ON CON.CODIGO = A.CONTRATO "
                   "INNER JOIN DESDIS F ON F.FICHA = A.FICHA "
                   "INNER JOIN TABEMPRESA C ON C.EMPRESA = F.EMPRESA "
                   "INNER JOIN CADCLI D ON D.EMPRESA = C.EMPRESA "
                   "INNER JOIN VINCODIGO E ON E.VINGRUPO = A.VINGRUPO AND "
                   "E.VINCODIGO = A.VINCODIGO "
                   "INNER JOIN DESFOR G ON G.CODIF = A.CODIF %4"
                   "WHERE CON.VALCON > 650000 AND A.DATAE BETWEEN %1 AND %2")
            .arg(ini, fin, pagamento, liquidacoes);
    };
    const QString semPagamento = QStringLiteral(
        "CAST(NULL AS INTEGER) AS ORDPG, CAST(NULL AS DATE) AS DATAPAG, "
        "CAST(NULL AS NUMERIC(15,2)) AS VALORPAG, 1 AS L");
    const QString liquidacoes =
        QStringLiteral("LEFT JOIN VIEWLIQ B ON B.PKEMP = A.PKEMP AND B.DATAE BETWEEN %1 AND %2 ")
            .arg(ini, fin);
    // Outer joins keep the order: the commitment's entries, then each one's liquidation by key.
    const QString entradas =
        QStringLiteral(
            "LEFT JOIN DESSUB I ON I.PKEMP = A.PKEMP "
            "LEFT JOIN VIEWLIQ B ON B.PKEMP = I.PKEMP AND B.NUMSUB = I.NUMLIQ "
            "AND B.DATAE BETWEEN %1 AND %2 "
            "LEFT JOIN (SUBORD J INNER JOIN ORDPAG K ON K.ORDPG = J.ORDPG "
            "AND K.DATAE BETWEEN %1 AND %2) ON J.PKEMP = I.PKEMP AND J.NUMSUB = I.NUMSUB ")
            .arg(ini, fin);
    return QStringLiteral(
               "SELECT DISTINCT X.EMPRESA, X.CODUNDGESTORA, X.EXERCICIO, X.CODRECVINCULADO, "
               "X.CATEC, X.CODCREDOR, X.NUMEMPRENHO, X.DATAEMP, X.VALOREMP, "
               "COALESCE(X.NUMSUB, 0) AS NUMLIQ, X.DATALIQ, X.VALORLIQ, "
               "COALESCE(X.ORDPG, 0) AS NUMPAG, X.DATAPAG, X.VALORPAG, "
               "'N' AS JUSTIFICATIVA, '' AS LOCALPUBLICACAO, '' AS DATAPUBLICACAO, X.HISTORICO, "
               "X.PKEMP "
               "FROM (SELECT U.*, MIN(U.L) OVER (PARTITION BY U.PKEMP, U.NUMSUB) AS SO_LIQ "
               "FROM (") +
           ramo(liquidacoes, semPagamento) + QStringLiteral(" UNION ALL ") +
           ramo(entradas, QStringLiteral("K.ORDPG, K.DATAE AS DATAPAG, K.VALOR AS VALORPAG, "
                                         "0 AS L")) +
           QStringLiteral(
               " AND B.NUMSUB IS NOT NULL) U) X WHERE X.L = 0 OR X.SO_LIQ = 1 "
               "ORDER BY 8, 7, 10, 13");
}

// A number of the suite as the court's 13 digits, rounded to the unit (0 when missing).
QString numero13(plat::RecordSet& consulta, const char* coluna) {
    return zerosAEsquerda(std::llround(consulta.fieldByName(QLatin1String(coluna)).value().toDouble()),
                          13);
}

QString semSeparadores(QString texto) {
    return texto.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
}

}  // namespace

void TdmGerador::geraRelExigibilidades() {
    const QString arquivo = QStringLiteral("RelExigibilidades.xml");
    iniciarArquivo(Tipo_Arq, arquivo);
    plat::RecordSet& layout = abrirLayout(layouts::RelExigibilidades);
    abrirConsulta(sqlExigibilidades(dtinisem, dtfimsem), true);
    // Without the installation's entity the statement finds nothing: an empty report must not
    // pass for a semester without payables.
    if (valorConsulta(QStringLiteral("SELECT COUNT(*) FROM CADCLI D "
                                     "INNER JOIN TABEMPRESA C ON C.EMPRESA = D.EMPRESA"))
            .toInt() == 0)
        gravarErro(QStringLiteral("E"), QString::fromUtf8(kSemCnpj),
                   QString::fromUtf8(kCorrecaoCnpj));

    plat::RecordSet& consulta = CdsGeral();
    while (!consulta.eof()) {
        if (textoColuna(consulta, "CODUNDGESTORA").trimmed().isEmpty())
            gravarErro(QStringLiteral("E"), QString::fromUtf8(kSemCnpj),
                       QString::fromUtf8(kCorrecaoCnpj));
        layout.append();
        definirCamposComuns(*this, layout, consulta);
        definirCampo(layout, 4, "I", 9, textoColuna(consulta, "CODRECVINCULADO"));
        definirCampo(layout, 5, "I", 17, textoColuna(consulta, "CATEC").remove(QLatin1Char('.')));
        definirCampo(layout, 6, "S", 1, QStringLiteral("3"));
        definirCampo(layout, 7, "S", 14, semSeparadores(textoColuna(consulta, "CODCREDOR")));
        const char* const colunas[3][3] = {{"NUMEMPRENHO", "DATAEMP", "VALOREMP"},
                                           {"NUMLIQ", "DATALIQ", "VALORLIQ"},
                                           {"NUMPAG", "DATAPAG", "VALORPAG"}};
        int campo = 8;
        for (const auto& c : colunas) {
            definirCampo(layout, campo++, "S", 13, numero13(consulta, c[0]));
            definirCampo(layout, campo++, "S", 10, textoColuna(consulta, c[1]));
            definirCampo(layout, campo++, "V", 2, textoColuna(consulta, c[2]));
        }
        definirCampo(layout, 17, "S", 1, QStringLiteral("N"));
        definirCampo(layout, 18, "S", 200, QString());
        definirCampo(layout, 19, "S", 10, QString());
        definirCampo(layout, 20, "S", 2000, textoColuna(consulta, "HISTORICO"));
        layout.post();
        proximoRegistro();
        if (Cancelar) return;
    }
    salvarArquivo(Tipo_Arq, arquivo, layout, layout.recordCount());
}
