// The payment files: the payments of commitments, their bank side and the amounts withheld
// from them. Cumulative from 1 January to the period's end, always for the chosen entity;
// up to 2020 the closing period has none.
#include "core/Geral.h"
#include "generator/DmGerador.h"
#include "generator/layouts/Execucao.h"
#include "generator/producers/ArquivoExecucao.h"
#include "generator/producers/ExecucaoConsultas.h"
#include "generator/producers/NumeroEmpenho.h"
#include "generator/producers/Preenchimento.h"
#include "platform/RecordSet.h"

namespace {

// Closing period "07" of 2020 or earlier gets an empty query text; the query builders take only
// the period's last day.
QString consultaDoPeriodo(const TdmGerador& dm, QString (*sql)(const QString&)) {
    if (dm.Ano.toInt() <= 2020 && dm.Bim == QLatin1String("07")) return {};
    return sql(dm.dtfim);
}

// The commitment, liquidation and payment numbers, the sum and its sign.
void numerosEValor(CamposEmOrdem& c, plat::RecordSet& q, const QString& formato) {
    // The five fields in this order are shared by the financial and deposit files; a liquidation
    // 42 is written "0000000000042".
    c("I", 13, numeroEmpenhoColunas(q, "ANOEMPENHO", "MESEMPENHO", "NUMEMPENHO", formato));
    c("I", 13, zerosAEsquerda(inteiroColuna(q, "NUMLIQUIDACAO"), 13));
    c("I", 13, zerosAEsquerda(inteiroColuna(q, "NUMPAGAMENTO"), 13));
    c("V", 2, textoColuna(q, "VALOR"));
    c("S", 1, textoColuna(q, "SINAL"));
}

}  // namespace

void TdmGerador::geraPagamento() {
    // Read before the file is generated, once, and captured by reference in the row lambda.
    const QString formato = lerFormatoEmp(conexao());
    gerarArquivoExecucao(
        *this, QStringLiteral("Pagamento.xml"), layouts::Pagamento,
        consultaDoPeriodo(*this, execucao::sqlPagamentos), true,
        [&](CamposEmOrdem& c, plat::RecordSet& q) {
            c("I", 14, textoColuna(q, "CODUNDGESTORA"));
            // The entity's raw value goes to getCodigoUA.
            c("I", 4, getCodigoUA(q.fieldByName(QStringLiteral("EMPRESA")).value()));
            // The period's number: 7 for the closing.
            c.texto(Bim);
            c("I", 4, textoColuna(q, "EXERC"));
            // The court took this number as it stands.
            c.texto(numeroEmpenhoColunas(q, "ANOEMPENHO", "MESEMPENHO", "NUMEMPENHO", formato));
            c("I", 13, zerosAEsquerda(inteiroColuna(q, "NUMLIQUIDACAO"), 13));
            c("I", 13, zerosAEsquerda(inteiroColuna(q, "NUMPAGAMENTO"), 13));
            c("D", 10, textoColuna(q, "DATA"));
            c("V", 2, textoColuna(q, "VALOR"));
            c("S", 1, textoColuna(q, "SINAL"));
            c("S", 255, textoColuna(q, "HISTORICO"));
            c("S", 3, QStringLiteral("000"));
            // The process number is padded to 30 digits.
            c("I", 30, zerosAEsquerda(inteiroColuna(q, "NUMPROCESSO"), 30));
        });
}

void TdmGerador::geraPagamentoFinanceiro() {
    const QString formato = lerFormatoEmp(conexao());
    gerarArquivoExecucao(*this, QStringLiteral("PagamentoFinanceiro.xml"),
                         layouts::PagamentoFinanceiro,
                         consultaDoPeriodo(*this, execucao::sqlPagamentosFinanceiros), true,
                         [&](CamposEmOrdem& c, plat::RecordSet& q) {
                             camposComuns(*this, c, q);
                             numerosEValor(c, q, formato);
                             c("I", 1, textoColuna(q, "TIPOPAGAMENTO"));
                             c("S", 10, textoColuna(q, "NUMCHEQUE"));
                             // The balance-sheet account is passed through ZerosEsquerda with
                             // width 17 before being written.
                             c("I", 17, ZerosEsquerda(textoColuna(q, "CODCONTABALANCETE"), 17));
                             c("I", 5, textoColuna(q, "CODBANCO"));
                             c("S", 5, textoColuna(q, "CODAGENCIABANCO"));
                             c("S", 20, textoColuna(q, "NUMCONTACORRENTE"));
                             c("S", 1, QStringLiteral("1"));
                         });
}

void TdmGerador::geraDepositoPagamento() {
    const int ano = Ano.toInt();
    // The width and the layout both depend on the year; 2020 takes width 16 and, as the test below
    // is "< 2020", no extra constant field.
    const int largura = ano < 2021 ? 16 : 17;
    const QString formato = lerFormatoEmp(conexao());
    gerarArquivoExecucao(
        *this, QStringLiteral("DepositoPagamento.xml"), layouts::DepositoPagamento(ano),
        consultaDoPeriodo(*this, execucao::sqlDepositosPagamento), true,
        [&](CamposEmOrdem& c, plat::RecordSet& q) {
            camposComuns(*this, c, q);
            numerosEValor(c, q, formato);
            c("S", 1, textoColuna(q, "TIPO"));
            c("I", largura, ZerosEsquerda(textoColuna(q, "CODCONTABALANCETE"), largura));
            // Only years before 2020 write this fixed field.
            if (ano < 2020) c("I", 17, QStringLiteral("62292020400000000"));
        });
}
