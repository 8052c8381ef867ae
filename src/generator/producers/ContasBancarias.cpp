// The bank and cash accounts: the register of every account, the transfers between accounts
// of the period and the extra-budget receipts and payments of the period, with the court's
// type and classification of accounts and entries checked.
#include "generator/layouts/ContasBancarias.h"

#include "core/Geral.h"
#include "generator/producers/ArquivoPorLinha.h"
#include "generator/producers/ContasBancariasConsultas.h"
#include "generator/producers/Preenchimento.h"

namespace {

// Correction text for bad bank or agency codes. definirBanco converts it from UTF-8 once, into a
// static.
const char* const kCorrecaoBanco =
    "Entre no Módulo Contas, informe o Banco e a Agência da Conta Bancária e efetue o acerto.";

// "07" writes the file empty for the years before `primeiroAno`.
bool encerramentoVazio(const TdmGerador& dm, int primeiroAno) {
    // For example, with Bim "07" and primeiroAno 2020, Ano "2019" gives true and Ano "2020" gives
    // false. An Ano that is not a number reads as 0, so it gives true in bimester "07".
    return dm.Bim == QLatin1String("07") && dm.Ano.toInt() < primeiroAno;
}

// A code read as a whole number, written with five digits; empty when it is none (nothing,
// not a number, negative or beyond 32 bits).
QString cincoDigitos(const QString& texto) {
    bool ok = false;
    // The number is parsed in base 10 after trimming. "12a" and a value past the int range fail,
    // and "-5" parses but is rejected below. All three give an empty text.
    const int n = texto.trimmed().toInt(&ok, 10);
    if (!ok || n < 0) return {};
    // The number is padded to at least five digits, so " 123 " gives "00123". A longer one is not
    // cut: 123456 stays "123456".
    return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

// Bank and agency of an account into two fields by the bank rule (a cash account comes as
// "00000" from the query); a code that is none gives "00000" and an impeditive row naming
// the account's number.
void definirBanco(TdmGerador& dm, plat::RecordSet& layout, int campoBanco,
                  plat::RecordSet& consulta, const char* colunaBanco, const char* colunaAgencia,
                  const QString& numeroConta) {
    static const QString correcao = QString::fromUtf8(kCorrecaoBanco);
    // For each of the two codes, an empty code records an "E" row naming the account and still
    // writes "00000", so the field is never left unset.
    const auto definir = [&](int campo, const char* tipo, const QString& codigo, const char* nome) {
        if (codigo.isEmpty())
            dm.gravarErro(QStringLiteral("E"),
                          QStringLiteral("Código ") + QString::fromUtf8(nome) +
                              QStringLiteral(" da Conta Bancária inválido (Conta: ") + numeroConta +
                              QLatin1Char(')'),
                          correcao);
        definirCampo(layout, campo, tipo, 5, codigo.isEmpty() ? QStringLiteral("00000") : codigo);
    };
    definir(campoBanco, "I", cincoDigitos(textoColuna(consulta, colunaBanco)), "do Banco");
    // The agency passes through SomenteNumeros before it is parsed. If nothing is left, the text
    // stays empty, which takes the error path instead of reaching cincoDigitos.
    const QString agencia = SomenteNumeros(textoColuna(consulta, colunaAgencia));
    definir(campoBanco + 1, "S", agencia.isEmpty() ? QString() : cincoDigitos(agencia),
            "da Agência");
}

// An account code of the court's chart: zero-padded to 17.
QString codigoConta(plat::RecordSet& consulta, const char* coluna) {
    return ZerosEsquerda(textoColuna(consulta, coluna), 17);
}

// Layout field indices after the common fields. Each enumerator follows the one before it, and
// definirBanco writes the agency at the bank's index plus one, so the bank and agency enumerators
// must stay adjacent and in that order.
enum CampoConta {
    cdCodOrgao = 4,
    cdCodUndOrcamentaria,
    cdCodContaBalancete,
    cdCodRecVinculado,
    cdTipo,
    cdCodBanco,
    cdCodAgenciaBanco,
    cdNumContaCorrente,
    cdClassificacao
};

enum CampoTransferencia {
    ctData = 4,
    ctContaDebitada,
    ctBancoDebitada,
    ctAgenciaDebitada,
    ctNumeroDebitada,
    ctContaCreditada,
    ctTitular,
    ctBancoCreditada,
    ctAgenciaCreditada,
    ctNumeroCreditada,
    ctValor,
    ctDescricao
};

enum CampoExtra {
    ceNumero = 4,
    ceCodContaBalancete,
    ceIdentificadorDC,
    ceValor,
    ceIdentificadorDR,
    ceTipoMovimentacao,
    ceClassificacao,
    ceCodBanco,
    ceCodAgenciaBanco,
    ceNumContaCorrente,
    ceTipoPagamento,
    ceNumDocumento
};

}  // namespace

void TdmGerador::geraContaDisponibilidade() {
    const QString correcao =
        QStringLiteral("Clique no botão \"Tipo Conta Banc.\" no Módulo Gerador e informe!!!");
    // True only in bimester "07" when remessa7Consolidado is set. It is passed negated as the last
    // argument of gerarPorLinha.
    const bool consolidado = Bim == QLatin1String("07") && remessa7Consolidado;
    // For bimester "07" of years before 2020 the statement is empty, and the file is written with
    // no rows.
    gerarPorLinha(
        *this, QStringLiteral("ContaDisponibilidade.xml"), layouts::ContaDisponibilidade,
        encerramentoVazio(*this, 2020) ? QString() : contas::sqlContaDisponibilidade(),
        [&](plat::RecordSet& layout, plat::RecordSet& consulta) {
            const QString conta = textoColuna(consulta, "NUMCONTACORRENTE");
            // Type and classification stay empty elements when not mapped ("I" would write 0).
            const auto mapeado = [&](int campo, const char* coluna, const QString& nome) {
                const QString valor = textoColuna(consulta, coluna);
                if (valor.trimmed().isEmpty()) {
                    gravarErro(QStringLiteral("E"),
                               nome +
                                   QStringLiteral(" (TCE) da Conta Bancária não Informado "
                                                  "(Conta: ") +
                                   conta + QLatin1Char(')'),
                               correcao);
                    return;
                }
                definirCampo(layout, campo, "I", 1, valor);
            };
            layout.append();
            definirCamposComuns(*this, layout, consulta);
            definirCampo(layout, cdCodOrgao, "I", 2, textoColuna(consulta, "CODORGAO"));
            definirCampo(layout, cdCodUndOrcamentaria, "I", 4,
                         textoColuna(consulta, "CODUNDORCAMENTARIA"));
            definirCampo(layout, cdCodContaBalancete, "I", 17,
                         codigoConta(consulta, "CODCONTABALANCETE"));
            definirCampo(layout, cdCodRecVinculado, "I", 9,
                         textoColuna(consulta, "CODRECVINCULADO"));
            mapeado(cdTipo, "TIPO", QStringLiteral("Tipo"));
            // Writes cdCodBanco and cdCodBanco + 1, which is cdCodAgenciaBanco.
            definirBanco(*this, layout, cdCodBanco, consulta, "CODBANCO", "CODAGENCIABANCO", conta);
            definirCampo(layout, cdNumContaCorrente, "S", 20, conta);
            mapeado(cdClassificacao, "CLASSIFICACAO", QStringLiteral("Classificação"));
            layout.post();
        },
        !consolidado);
}

void TdmGerador::geraTransferencias() {
    // With gerarPorRegistro the callback only sets fields. It never calls append or post, unlike
    // the gerarPorLinha callbacks above. Before 2021, bimester "07" gets an empty statement.
    gerarPorRegistro(
        *this, QStringLiteral("Transferencias.xml"), layouts::Transferencias,
        encerramentoVazio(*this, 2021) ? QString() : contas::sqlTransferencias(dtini, dtfim),
        [&](plat::RecordSet& layout, plat::RecordSet& consulta) {
            const QString debitada = textoColuna(consulta, "NUMCONTADEBITADA");
            const QString creditada = textoColuna(consulta, "NUMCONTACREDITADA");
            definirCamposComuns(*this, layout, consulta);
            definirCampo(layout, ctData, "D", 10, textoColuna(consulta, "DATA"));
            definirCampo(layout, ctContaDebitada, "I", 17,
                         codigoConta(consulta, "CODCONTADEBITADA"));
            // ctBancoDebitada and ctAgenciaDebitada are adjacent, and the same holds for the
            // credited pair, as definirBanco requires.
            definirBanco(*this, layout, ctBancoDebitada, consulta, "CODBANCODEBITADA",
                         "CODAGENCIADEBITADA", debitada);
            definirCampo(layout, ctNumeroDebitada, "S", 20, debitada);
            definirCampo(layout, ctContaCreditada, "I", 17,
                         codigoConta(consulta, "CODCONTACREDITADA"));
            definirCampo(layout, ctTitular, "S", 255, textoColuna(consulta, "TITULAR"));
            definirBanco(*this, layout, ctBancoCreditada, consulta, "CODBANCOCREDITADA",
                         "CODAGENCIACREDITADA", creditada);
            definirCampo(layout, ctNumeroCreditada, "S", 20, creditada);
            definirCampo(layout, ctValor, "V", 2, textoColuna(consulta, "VALOR"));
            definirCampo(layout, ctDescricao, "S", 255, textoColuna(consulta, "DESCRICAO"));
        });
}

void TdmGerador::geraRecDespExtraOrcamentarias() {
    const QString correcao =
        QStringLiteral("Clique no botão \"Tipo Extra\" no Módulo Gerador e informe!!!");
    // This follows the same empty-statement rule as Transferencias: bimester "07" before 2021.
    gerarPorRegistro(
        *this, QStringLiteral("RecDespExtraOrcamentarias.xml"), layouts::RecDespExtraOrcamentarias,
        encerramentoVazio(*this, 2021) ? QString()
                                       : contas::sqlRecDespExtraOrcamentarias(dtini, dtfim),
        [&](plat::RecordSet& layout, plat::RecordSet& consulta) {
            const QString numero = textoColuna(consulta, "NUMERODAEXTRAORCAMENTARIA");
            const QString dr = textoColuna(consulta, "IDENTIFICADORDR");
            const QString classificacao = textoColuna(consulta, "CLASSIFICACAO");
            const QString conta = textoColuna(consulta, "NUMCONTACORRENTE");
            definirCamposComuns(*this, layout, consulta);
            definirCampo(layout, ceNumero, "I", 13, numero);
            definirCampo(layout, ceCodContaBalancete, "I", 17,
                         codigoConta(consulta, "CODCONTABALANCETE"));
            definirCampo(layout, ceIdentificadorDC, "S", 1,
                         textoColuna(consulta, "IDENTIFICADORDC"));
            definirCampo(layout, ceValor, "V", 15, textoColuna(consulta, "VALOR"));
            definirCampo(layout, ceIdentificadorDR, "S", 1, dr);
            definirCampo(layout, ceTipoMovimentacao, "I", 2,
                         textoColuna(consulta, "TIPOMOVIMENTACAO"));
            // The classification is written only when present. Otherwise the field stays unset and
            // the error is recorded at the end, after all other fields.
            if (!classificacao.isEmpty())
                definirCampo(layout, ceClassificacao, "I", 2, classificacao);
            definirBanco(*this, layout, ceCodBanco, consulta, "CODBANCO", "CODAGENCIABANCO", conta);
            definirCampo(layout, ceNumContaCorrente, "S", 20, conta);
            definirCampo(layout, ceTipoPagamento, "I", 1, textoColuna(consulta, "TIPOPAGAMENTO"));
            // The cheque number is formatted as a string of width 10. When the result is empty,
            // the document field holds "0".
            const QString documento =
                formatarCampo(QStringLiteral("S"), 10, textoColuna(consulta, "NUMCHEQUE"));
            layout.field(ceNumDocumento)
                .setText(documento.isEmpty() ? QStringLiteral("0") : documento);
            // The message names the commitment when IDENTIFICADORDR is "D" and the revenue for any
            // other value, followed by the extra-budget record's number.
            if (classificacao.isEmpty())
                gravarErro(QStringLiteral("E"),
                           QStringLiteral("Classificação (TCE) da Ficha Extra não Informado (") +
                               (dr == QLatin1String("D") ? QStringLiteral("Empenho: ")
                                                         : QStringLiteral("Receita: ")) +
                               numero + QLatin1Char(')'),
                           correcao);
        });
}
