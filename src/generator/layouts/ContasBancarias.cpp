/*
 * Defines the three bank-account layouts. Each goes through a local one-argument comuns that
 * passes the period as a number and the year as text to layouts::comuns. That shared helper
 * prepends CodUndGestora, CodigoUA, Bimestre and Exercicio to the listed fields, so each record is
 * four fields longer than its own list. Amounts and dates are kept as text fields throughout, with
 * fixed sizes.
 */
#include "generator/layouts/ContasBancarias.h"

#include "generator/layouts/Comuns.h"

namespace layouts {

namespace {

using T = CampoLayout::Tipo;

// Bimestre a number, Exercicio a text.
std::vector<CampoLayout> comuns(std::vector<CampoLayout> proprios) {
    // Qualified so the call reaches the three-argument layouts::comuns rather than this
    // one-argument wrapper, whose name hides the outer one inside the unnamed namespace.
    return layouts::comuns(T::Inteiro, T::Texto, proprios);
}

}  // namespace

// Thirteen fields: the shared four, then the organ and budget-unit codes, the balance-sheet
// account (17), the funding link (9) and the bank, branch and account numbers. The sizes match
// those used by RecursoVinculado and AtribContContabeis.
const DefinicaoLayout ContaDisponibilidade{"ContaDisponibilidade",
                                           comuns({{"CodOrgao", T::Texto, 2},
                                                   {"CodUndOrcamentaria", T::Texto, 4},
                                                   {"CodContaBalancete", T::Texto, 17},
                                                   {"CodRecVinculado", T::Texto, 9},
                                                   {"Tipo", T::Texto, 1},
                                                   {"CodBanco", T::Texto, 5},
                                                   {"CodAgenciaBanco", T::Texto, 5},
                                                   {"NumContaCorrente", T::Texto, 20},
                                                   {"Classificacao", T::Texto, 1}})};

// Sixteen fields, with the debited side listed before the credited side. Only the credited account
// carries a holder name (255). The amount is a 15-character text and the date a 10-character text.
const DefinicaoLayout Transferencias{"Transferencias",
                                     comuns({{"Data", T::Texto, 10},
                                             {"CodContaBalanceteDebitada", T::Texto, 17},
                                             {"CodBancoContaDebitada", T::Texto, 5},
                                             {"CodAgenciaBancoContaDebitada", T::Texto, 5},
                                             {"NumContaBancariaDebitada", T::Texto, 20},
                                             {"CodContaBalanceteCreditada", T::Texto, 17},
                                             {"TitularContaBancariaCreditada", T::Texto, 255},
                                             {"CodBancoContaCreditada", T::Texto, 5},
                                             {"CodAgenciaBancoContaCreditada", T::Texto, 5},
                                             {"NumContaBancariaCreditada", T::Texto, 20},
                                             {"Valor", T::Texto, 15},
                                             {"Descricao", T::Texto, 255}})};

// Sixteen fields. IdentificadorDC and IdentificadorDR are one character each, while
// TipoMovimentacao and Classificacao take two. The bank triple has the same 5/5/20 sizes as in
// ContaDisponibilidade.
const DefinicaoLayout RecDespExtraOrcamentarias{"RecDespExtraOrcamentarias",
                                                comuns({{"NumerodaExtraOrcamentario", T::Texto, 13},
                                                        {"CodContaBalancete", T::Texto, 17},
                                                        {"IdentificadorDC", T::Texto, 1},
                                                        {"Valor", T::Texto, 15},
                                                        {"IdentificadorDR", T::Texto, 1},
                                                        {"TipoMovimentacao", T::Texto, 2},
                                                        {"Classificacao", T::Texto, 2},
                                                        {"CodBanco", T::Texto, 5},
                                                        {"CodAgenciaBanco", T::Texto, 5},
                                                        {"NumContaCorrente", T::Texto, 20},
                                                        {"TipoPagamento", T::Texto, 1},
                                                        {"NumDocumento", T::Texto, 10}})};

}  // namespace layouts
