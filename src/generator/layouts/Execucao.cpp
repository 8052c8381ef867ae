/*
 * Defines the execution layouts from commitment to payment. Commitments and withheld amounts are
 * each built twice by a helper that takes a flag for the accounting-account field. The two
 * versions are kept in the unnamed namespace, and Empenhos and DepositoPagamento pick one of them
 * by year. Liquidation, voucher and the two payment layouts have no such split and are defined
 * once, each going through comuns with its own number-or-text choice for the period and the year.
 */
#include "generator/layouts/Execucao.h"

#include "generator/layouts/Comuns.h"

namespace layouts {

namespace {

using T = CampoLayout::Tipo;

// Builds the commitment field list in three steps, so that the optional accounting account lands
// between CodContaDespesa and CodRecVinculado instead of at the end.
std::vector<CampoLayout> camposEmpenho(bool contaContabil) {
    std::vector<CampoLayout> c{{"NumEmpenho", T::Texto, 13},
                               {"DataEmpenho", T::Texto, 10},
                               {"Valor", T::Texto, 20},
                               {"Sinal", T::Texto, 1},
                               {"Tipo", T::Texto, 1},
                               {"CodOrgao", T::Texto, 2},
                               {"CodUndOrcamentaria", T::Texto, 4},
                               {"CodFuncao", T::Texto, 2},
                               {"CodSubFuncao", T::Texto, 3},
                               {"CodPrograma", T::Texto, 4},
                               {"CodProjAtividade", T::Texto, 4},
                               {"CodContaDespesa", T::Texto, 17}};
    // With the flag set, this becomes the 17th field of the full record (4 shared plus 12 above),
    // for 31 fields in all; without it the record has 30.
    if (contaContabil) c.push_back({"CodContaContabil", T::Texto, 17});
    const std::vector<CampoLayout> resto{
        {"CodRecVinculado", T::Texto, 9}, {"ContraPartida", T::Texto, 9},
        {"CodCredor", T::Texto, 14},      {"ModalLicita", T::Texto, 2},
        {"RegistroDePreco", T::Texto, 1}, {"ReferenciaLegal", T::Texto, 50},
        {"NumProcesso", T::Texto, 15},    {"DataProcesso", T::Texto, 10},
        {"NumContrato", T::Texto, 15},    {"DataContrato", T::Texto, 10},
        {"NumConvenio", T::Texto, 15},    {"DataConvenio", T::Texto, 10},
        {"NumObra", T::Texto, 15},        {"Historico", T::Texto, 2000}};
    // The fourteen trailing fields go after whichever of the two heads was built.
    c.insert(c.end(), resto.begin(), resto.end());
    // The shared four are prepended last, with both the period and the year as text.
    return comuns(T::Texto, T::Texto, c);
}

// The withheld-amount list has no middle position to keep, so the optional account is appended at
// its end. The result is 12 fields with the flag set and 11 without.
std::vector<CampoLayout> camposDeposito(bool contaContabil) {
    std::vector<CampoLayout> c{{"NumEmpenho", T::Texto, 13},
                               {"NumLiquidacao", T::Texto, 13},
                               {"NumPagamento", T::Texto, 13},
                               {"Valor", T::Texto, 17},
                               {"Sinal", T::Texto, 1},
                               {"Tipo", T::Texto, 1},
                               {"CodContaBalancete", T::Texto, 17}};
    if (contaContabil) c.push_back({"CodContaContabil", T::Texto, 17});
    // Unlike the commitments, the period here is a number and the year text.
    return comuns(T::Inteiro, T::Texto, c);
}

// Before 2020 the court also asked for the accounting account.
const DefinicaoLayout EmpenhosAte2019{"EmpenhosAte2019", camposEmpenho(true)};
// Each year's layout carries its own name, so "EmpenhosAte2019" and "Empenhos" identify different
// layouts.
const DefinicaoLayout EmpenhosDesde2020{"Empenhos", camposEmpenho(false)};
const DefinicaoLayout DepositoAte2019{"DepositoPagamentoAte2019", camposDeposito(true)};
const DefinicaoLayout DepositoDesde2020{"DepositoPagamento", camposDeposito(false)};

}  // namespace

// Returns one of two static layouts: for example 2019 gets the 31-field EmpenhosAte2019, while
// 2020 and any later year get the 30-field Empenhos.
const DefinicaoLayout& Empenhos(int ano) {
    return ano < 2020 ? EmpenhosAte2019 : EmpenhosDesde2020;
}

// Same cut-off: 2019 or earlier returns the 12-field DepositoPagamentoAte2019, and anything later
// returns the 11-field DepositoPagamento.
const DefinicaoLayout& DepositoPagamento(int ano) {
    return ano < 2020 ? DepositoAte2019 : DepositoDesde2020;
}

// Fourteen fields, with both the period and the year as numbers; CodOperacao is 3 characters here.
const DefinicaoLayout Liquidacao{"Liquidacao", comuns(T::Inteiro, T::Inteiro,
                                                      {{"NumEmpenho", T::Texto, 13},
                                                       {"NumLiquidacao", T::Texto, 13},
                                                       {"DataLiquidacao", T::Texto, 10},
                                                       {"Valor", T::Texto, 20},
                                                       {"Sinal", T::Texto, 1},
                                                       {"CodOperacao", T::Texto, 3},
                                                       {"NumProcesso", T::Texto, 15},
                                                       {"CodCredor", T::Texto, 14},
                                                       {"Referencia", T::Texto, 7},
                                                       {"Historico", T::Texto, 2000}})};

// The invoice key has 44 characters; a field of 32 would cut it.
const DefinicaoLayout ComprovanteLiquidacao{"ComprovanteLiquidacao",
                                            comuns(T::Inteiro, T::Texto,
                                                   {{"NumEmpenho", T::Texto, 13},
                                                    {"NumLiquidacao", T::Texto, 13},
                                                    {"TipoDocumento", T::Texto, 1},
                                                    {"NumDocumento", T::Texto, 15},
                                                    {"DataDocumento", T::Texto, 10},
                                                    {"Descricao", T::Texto, 255},
                                                    {"AutorizacaoNotaFiscal", T::Texto, 15},
                                                    {"ModeloNotaFiscal", T::Texto, 15},
                                                    {"Valor", T::Texto, 17},
                                                    {"NumXmlNfe", T::Texto, 44, "NumXmlNFe"}})};

// Thirteen fields; CodOperacao and NumProcesso are 30 characters here, and the amount is 17
// characters as in the other payment-side layouts.
const DefinicaoLayout Pagamento{"Pagamento", comuns(T::Inteiro, T::Texto,
                                                    {{"NumEmpenho", T::Texto, 13},
                                                     {"NumLiquidacao", T::Texto, 13},
                                                     {"NumPagamento", T::Texto, 13},
                                                     {"DataPagamento", T::Texto, 10},
                                                     {"Valor", T::Texto, 17},
                                                     {"Sinal", T::Texto, 1},
                                                     {"Historico", T::Texto, 2000},
                                                     {"CodOperacao", T::Texto, 30},
                                                     {"NumProcesso", T::Texto, 30}})};

// Seventeen fields. It holds the same three document numbers as Pagamento, then the payment type
// and document, the balance-sheet account and the bank, branch and account, ending with a
// one-character TipoConta.
const DefinicaoLayout PagamentoFinanceiro{"PagamentoFinanceiro",
                                          comuns(T::Inteiro, T::Texto,
                                                 {{"NumEmpenho", T::Texto, 13},
                                                  {"NumLiquidacao", T::Texto, 13},
                                                  {"NumPagamento", T::Texto, 13},
                                                  {"Valor", T::Texto, 17},
                                                  {"Sinal", T::Texto, 1},
                                                  {"TipoPagamento", T::Texto, 1},
                                                  {"NumDocumento", T::Texto, 10},
                                                  {"CodContaBalancete", T::Texto, 17},
                                                  {"CodBanco", T::Texto, 5},
                                                  {"CodAgenciaBanco", T::Texto, 5},
                                                  {"NumContaBancaria", T::Texto, 20},
                                                  {"TipoConta", T::Texto, 1}})};

}  // namespace layouts
