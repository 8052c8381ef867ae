/*
 * Defines the balance layouts as global DefinicaoLayout values built from a shared opening. A
 * small append helper joins the opening to each balance's fields. The expense balance and its
 * consolidated form come from one builder, and a flag decides whether the two monthly schedule
 * fields are added at the end. The verification balances differ in their movement fields: two
 * months and the bimester for the period, whole-year totals for the consolidated file.
 */
#include "generator/layouts/Balancetes.h"

#include "generator/layouts/Comuns.h"

namespace layouts {

namespace {

using T = CampoLayout::Tipo;

// The entity, period and year every balance opens with, then the organ and unit.
std::vector<CampoLayout> abertura() {
    // Passes Inteiro as the first type to comuns, as AlteracoesLeis does, then adds the organ and
    // unit codes that every balance here shares.
    return comuns(T::Inteiro, T::Texto,
                  {{"CodOrgao", T::Texto, 2}, {"CodUndOrcamentaria", T::Texto, 4}});
}

// Takes the first list by value, so it can append and return it without touching the caller's
// vector.
std::vector<CampoLayout> mais(std::vector<CampoLayout> campos,
                              const std::vector<CampoLayout>& outros) {
    // Appending keeps the order: the first list's fields, then the second's.
    campos.insert(campos.end(), outros.begin(), outros.end());
    return campos;
}

// The expense balance's fields; the consolidated file leaves out the two schedule fields.
std::vector<CampoLayout> despesa(bool cronograma) {
    // The appropriation's place and resource, then the appropriation through every credit and
    // reduction, to the committed, settled and paid values and the balance.
    std::vector<CampoLayout> campos =
        mais(abertura(), {{"CodFuncao", T::Texto, 2},
                          {"CodSubFuncao", T::Texto, 3},
                          {"CodPrograma", T::Texto, 4},
                          {"CodProjAtividade", T::Texto, 4},
                          {"CodContaDespesa", T::Texto, 17},
                          {"CodRecVinculado", T::Texto, 9},
                          {"DotacaoInicial", T::Texto, 15},
                          {"AtualizacaoMonetaria", T::Texto, 15},
                          {"CreditoSupSuperavit", T::Texto, 17},
                          {"CreditoSupExcessoArrecadacao", T::Texto, 15},
                          {"CreditoSupOpCredito", T::Texto, 17},
                          {"CreditoSupReducao", T::Texto, 17},
                          {"CredEspSuperavit", T::Texto, 15},
                          {"CredEspExcessoArrecadacao", T::Texto, 15},
                          {"CredEspOpCredito", T::Texto, 15},
                          {"CredEspReducao", T::Texto, 15},
                          {"CreditoExtraordinario", T::Texto, 17},
                          {"ReducaoDotacoes", T::Texto, 15},
                          {"DotacaoAtualizada", T::Texto, 17},
                          {"SupRecVinculado", T::Texto, 15},
                          {"RedRecVinculado", T::Texto, 15},
                          {"ValorEmpenhado", T::Texto, 15},
                          {"ValorLiquidado", T::Texto, 15},
                          {"ValorPago", T::Texto, 15},
                          {"ValorLimitadoLRF", T::Texto, 15},
                          {"ValorRecLRF", T::Texto, 15},
                          {"ValorPrevLRF", T::Texto, 15},
                          {"SaldoDotacao", T::Texto, 17}});
    // The schedule fields come after SaldoDotacao, so they are the last two fields of the plain
    // expense balance.
    if (cronograma)
        campos = mais(campos,
                      {{"CronDesenvMensal1", T::Texto, 15}, {"CronDesenvMensal2", T::Texto, 15}});
    // Returns the opening and expense fields, plus the two schedule fields only when the flag was
    // set.
    return campos;
}

}  // namespace

// Debits and credits are given for each of the bimester's two months, for the bimester and up to
// its second month, between the previous and current balances.
const DefinicaoLayout BalanceteVerificacao{"BalanceteVerificacao",
                                           mais(abertura(), {{"CodContaBalancete", T::Texto, 17},
                                                             {"Descricao", T::Texto, 255},
                                                             {"SaldoAnterior", T::Texto, 17},
                                                             {"MovDebitoNoMes1", T::Texto, 17},
                                                             {"MovDebitoNoMes2", T::Texto, 17},
                                                             {"MovDebitoNoBimestre", T::Texto, 17},
                                                             {"MovDebitoAteMes2", T::Texto, 17},
                                                             {"MovCreditoNoMes1", T::Texto, 17},
                                                             {"MovCreditoNoMes2", T::Texto, 17},
                                                             {"MovCreditoNoBimestre", T::Texto, 17},
                                                             {"MovCreditoAteMes2", T::Texto, 17},
                                                             {"SaldoAtual", T::Texto, 17},
                                                             {"TipoNivelConta", T::Texto, 1}})};

// In place of the monthly movements, one debit and one credit for the year, between the initial
// and current balances.
const DefinicaoLayout BalanceteVerificacaoConsolidado{
    "BalanceteVerificacaoConsolidado", mais(abertura(), {{"CodContaBalancete", T::Texto, 17},
                                                         {"Descricao", T::Texto, 255},
                                                         {"SaldoInicial", T::Texto, 17},
                                                         {"MovDebitoNoExercicio", T::Texto, 17},
                                                         {"MovCreditoNoExercicio", T::Texto, 17},
                                                         {"SaldoAtual", T::Texto, 17},
                                                         {"TipoNivelConta", T::Texto, 1}})};

// With the two schedule fields.
const DefinicaoLayout BalanceteDespesa{"BalanceteDespesa", despesa(true)};

// The same fields as BalanceteDespesa without the two schedule fields.
const DefinicaoLayout BalanceteDespesaConsolidado{"BalanceteDespesaConsolidado", despesa(false)};

}  // namespace layouts
