// Pre-checks against the daily ledger: payment orders without their allocation to
// commitments stop a run; module totals of budget revenue and committed expense that differ
// from the ledger's are shown and the driver asks whether to go on.
#include <QRegularExpression>
#include <functional>

#include "core/Geral.h"
#include "core/Mensagens.h"
#include "generator/DmGerador.h"
#include "platform/Convert.h"
#include "platform/FbRowStream.h"
#include "platform/FormatSettings.h"
#include "platform/Value.h"

namespace {

// A period date of the run state (DD.MM.YYYY) as a statement parameter.
QDate dataDoEstado(const QString& texto) {
    return QDate::fromString(texto, QStringLiteral("dd.MM.yyyy"));
}

// A total rounded to cents; null counts as 0.
long double centavos(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0;
    long double x = 0;
    if (v.userType() == qMetaTypeId<plat::Decimal>())
        x = v.value<plat::Decimal>().toDouble();
    else
        x = v.toDouble();
    return Arredonda(2, Arredonda(2, x));
}

// "#,##0.00" in the user's separators.
QString milhar(long double valor) {
    QString texto = plat::floatToFixed(valor, 2);
    const QChar dec = plat::formatSettings().decimalSeparator;
    const QChar mil = plat::formatSettings().thousandSeparator;
    int fim = texto.indexOf(dec);
    if (fim < 0) fim = texto.size();
    const int inicio = texto.startsWith(QLatin1Char('-')) ? 1 : 0;
    for (int i = fim - 3; i > inicio; i -= 3) texto.insert(i, mil);
    return texto;
}

// The paid orders that no allocation names. Both sides are read once and grouped by order
// (one sort): the outer join needs an index on RATEIO_PAGAMENTO.ORDPG, which the suite need
// not have, and without it read every allocation for every order.
const QString kSqlPagamentosSemRateio = QStringLiteral(
    "SELECT FIRST 1 X.ORDPG FROM ("
    "SELECT ORDPAG.ORDPG, 1 AS SEM_RATEIO FROM ORDPAG WHERE ORDPAG.COMP='S' AND "
    "EXTRACT(MONTH FROM ORDPAG.DTPAG) <= ? AND EXTRACT(YEAR FROM ORDPAG.DTPAG) = ? "
    "UNION ALL SELECT RP.ORDPG, 0 FROM RATEIO_PAGAMENTO RP WHERE RP.ORDPG IS NOT NULL"
    ") X GROUP BY X.ORDPG HAVING MIN(X.SEM_RATEIO) = 1");

}  // namespace

// Condition on the entities: none with Entidade "0" (all entities), else the code or list.
static QString condicaoEntidade(const QString& coluna, const QString& entidade) {
    static const QRegularExpression outroDigito(QStringLiteral("[1-9]"));
    if (!entidade.contains(outroDigito)) return {};
    return QStringLiteral(" AND ") + coluna + QStringLiteral(" IN (") + entidade +
           QStringLiteral(") ");
}

QVariant TdmGerador::valorComEventos(const QString& sql, const QVariantList& parametros) {
    auto fluxo = std::make_unique<plat::FbRowStream>(conexao_);
    fluxo->open(sql, parametros);
    const QVariant valor = proximaLinha(*fluxo) ? fluxo->value(0) : QVariant();
    fluxo.reset();
    return valor;
}

bool TdmGerador::pagamentosSemRateio() {
    // Run with the window's messages; a cancel meanwhile stops the run quietly.
    const QVariant achado = valorComEventos(kSqlPagamentosSemRateio, {Mes2.toInt(), Ano.toInt()});
    if (Cancelar) return true;
    if (!achado.isValid()) return false;
    Mensagem(QString::fromUtf8(
                 "Foram encontrados alguns pagamentos sem especificação do empenho!\r"
                 "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\""
                 " - \"6-Efetuar Rateio dos cheques p/ empenhos\""),
             plat::MsgDlgType::Error, plat::mbOK);
    return true;
}

namespace {

struct Conferencia {
    const char* modulo;        // module total, with the entity condition appended
    const char* colunaModulo;  // entity column of the module query
    const char* razao;         // ledger total
    const char* cabecalho;     // the message up to the totals
    int hifens;
};

const Conferencia kReceitas{
    "SELECT CAST(SUM(VAREC) AS NUMERIC(14,2)) TOTAL FROM RECEIT INNER JOIN RECDIS ON "
    "RECDIS.FICHA=RECEIT.FICHA WHERE RECEIT.DTLAN>=? AND RECEIT.DTLAN<=? AND EXTRA='N'",
    "RECDIS.EMPRESA",
    "SELECT CAST(SUM(CREDI)-SUM(DEBIT) AS NUMERIC(14,2)) TOTAL FROM CONDIA_TCE WHERE "
    "DATAE>=? AND DATAE<=? AND ((BALCO LIKE '6212%') OR (BALCO LIKE '6213%')) AND "
    "IE NOT IN ('32','33','34')",
    "Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão.\r"
    "Efetue novamente no diário razão os lançamentos de rotina do periodo! \r\r"
    "----------------TOTAL ORÇAMENTÁRIO DE RECEITAS---------------\r",
    61};

const Conferencia kDespesas{
    "SELECT SUM(DESPES.VADEM) TOTAL FROM DESPES INNER JOIN DESDIS ON "
    "DESDIS.FICHA=DESPES.FICHA WHERE DESPES.DATAE>=? AND DESPES.DATAE<=? AND EXTRA='N' "
    "AND TPEM IN ('OR','GL','ES','AD','AN')",
    "DESDIS.EMPRESA",
    "SELECT SUM(DEBIT)-SUM(CREDI) TOTAL FROM CONDIA_TCE WHERE DATAE>=? AND DATAE<=? AND "
    "BALCO LIKE '52292%' AND IE NOT IN ('32','33','34')",
    "Despesas orçamentárias (OR,GL,ES,AD) lançadas no periodo não estão atualizadas no "
    "diário Razão. \rEfetue novamente no diário razão os lançamentos de rotina do periodo!"
    "\r\r-------------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-----------\r",
    65};

}  // namespace

// The module's and the ledger's total of a comparison, on the chosen entities.
static QString sqlModulo(const Conferencia& c, const QString& entidade) {
    return QString::fromUtf8(c.modulo) +
           condicaoEntidade(QString::fromUtf8(c.colunaModulo), entidade);
}
static QString sqlRazao(const Conferencia& c, const QString& entidade) {
    return QString::fromUtf8(c.razao) + condicaoEntidade(QStringLiteral("UG"), entidade);
}

std::vector<QString> TdmGerador::consultasPreChecks(const QString& entidade) {
    std::vector<QString> sql{kSqlPagamentosSemRateio};
    for (const Conferencia* c : {&kReceitas, &kDespesas}) {
        sql.push_back(sqlModulo(*c, entidade));
        sql.push_back(sqlRazao(*c, entidade));
    }
    return sql;
}

// `valor` runs a statement with the two dates; `cancelado` tells when the user cancelled
// meanwhile (no message then: the run stops).
static bool conferir(const std::function<QVariant(const QString&, const QVariantList&)>& valor,
                     const std::function<bool()>& cancelado, const Conferencia& c,
                     const QString& entidade, const QString& dataInicial,
                     const QString& dataFinal) {
    const QVariantList datas{dataDoEstado(dataInicial), dataDoEstado(dataFinal)};
    auto total = [&](const QString& sql) { return centavos(valor(sql, datas)); };
    const long double modulo = total(sqlModulo(c, entidade));
    const long double razao = total(sqlRazao(c, entidade));
    if (cancelado() || plat::floatToFixed(modulo, 2) == plat::floatToFixed(razao, 2)) return true;
    Mensagem(QString::fromUtf8(c.cabecalho) + QString::fromUtf8("MÓDULO CONTAS           = ") +
                 milhar(modulo) + QStringLiteral("\r") +
                 QString::fromUtf8("MÓDULO DIÁRIO-SICAP = ") + milhar(razao) +
                 QStringLiteral("\r") + QString(c.hifens, QLatin1Char('-')),
             plat::MsgDlgType::Warning, plat::mbOK);
    return false;
}

bool TdmGerador::confereReceitas(const QString& dataInicial, const QString& dataFinal) {
    return conferir(
        [this](const QString& sql, const QVariantList& p) { return valorComEventos(sql, p); },
        [this] { return Cancelar; }, kReceitas, Entidade, dataInicial, dataFinal);
}

bool TdmGerador::confereDespesas(const QString& dataInicial, const QString& dataFinal) {
    return conferir(
        [this](const QString& sql, const QVariantList& p) { return valorComEventos(sql, p); },
        [this] { return Cancelar; }, kDespesas, Entidade, dataInicial, dataFinal);
}
