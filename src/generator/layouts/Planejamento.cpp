/*
 * Defines the five planning layouts as constant definitions. Each one passes its own field list
 * through planejamento, which hands it to the shared comuns with the period typed as a whole
 * number and the year as text. Every own field is text with a maximum length, including amounts,
 * dates and percentages, so values reach the file already formatted as text. The definitions are
 * namespace-scope constants built from a function call, so they are initialised dynamically before
 * first use rather than at compile time.
 */
#include "generator/layouts/Planejamento.h"

#include "generator/layouts/Comuns.h"

namespace layouts {

namespace {

using T = CampoLayout::Tipo;

// The planning files take the period as a number and the year as text.
std::vector<CampoLayout> planejamento(const std::vector<CampoLayout>& proprios) {
    // The first two arguments are the types of the shared period and year fields. The file's own
    // list is passed on as given, so its order here is the order of the record's fields after the
    // shared ones.
    return comuns(T::Inteiro, T::Texto, proprios);
}

}  // namespace

// The percentages hold four characters: 25 is written 25.0.
const DefinicaoLayout LeisOrcamentarias{"LeisOrcamentarias",
                                        planejamento({{"Complementacao", T::Texto, 255},
                                                      {"NumLeiPPA", T::Texto, 20},
                                                      {"DataLeiPPA", T::Texto, 10},
                                                      {"DataPubLeiPPA", T::Texto, 10},
                                                      {"NumLDO", T::Texto, 20},
                                                      {"DataLDO", T::Texto, 10},
                                                      {"DataPubLDO", T::Texto, 10},
                                                      {"NumLOA", T::Texto, 20},
                                                      {"DataLOA", T::Texto, 10},
                                                      {"DataPubLOA", T::Texto, 10},
                                                      {"PercCreditoAdicional", T::Texto, 4},
                                                      {"PercOpCreditoAntecipacao", T::Texto, 4},
                                                      {"PercOpCreditoInterno", T::Texto, 4},
                                                      {"PercOpCreditoExterno", T::Texto, 4}})};

// The record set is named "PPA", not after the variable. It has four yearly physical and financial
// targets plus a total of each, all 15 characters. The totals are fields in their own right:
// nothing here derives them from the four years. Organ, unit, program and project take 2, 4, 4 and
// 4 characters, the same widths LoaDespesa uses.
const DefinicaoLayout Ppa{"PPA", planejamento({{"CodOrgao", T::Texto, 2},
                                               {"CodUndOrcamentaria", T::Texto, 4},
                                               {"CodPrograma", T::Texto, 4},
                                               {"CodProjAtividade", T::Texto, 4},
                                               {"MetaFisica1Ano", T::Texto, 15},
                                               {"MetaFisica2Ano", T::Texto, 15},
                                               {"MetaFisica3Ano", T::Texto, 15},
                                               {"MetaFisica4Ano", T::Texto, 15},
                                               {"MetaFisicaTotal", T::Texto, 15},
                                               {"MetaFinanceira1Ano", T::Texto, 15},
                                               {"MetaFinanceira2Ano", T::Texto, 15},
                                               {"MetaFinanceira3Ano", T::Texto, 15},
                                               {"MetaFinanceira4Ano", T::Texto, 15},
                                               {"MetaFinanceiraTotal", T::Texto, 15}})};

// The revenue account takes 17 characters and the link code 9. The budgeted value gets 17
// characters while the six bimester collection targets get 15. TipoNivelConta holds one character
// and NumNivelConta two.
const DefinicaoLayout LoaReceita{"LoaReceita",
                                 planejamento({{"CodOrgao", T::Texto, 2},
                                               {"CodUndOrcamentaria", T::Texto, 4},
                                               {"CodRecVinculado", T::Texto, 9},
                                               {"CodContaReceita", T::Texto, 17},
                                               {"ValorReceitaOrcada", T::Texto, 17},
                                               {"Descricao", T::Texto, 255},
                                               {"TipoNivelConta", T::Texto, 1},
                                               {"NumNivelConta", T::Texto, 2},
                                               {"MetaArrecadacao1Bimestre", T::Texto, 15},
                                               {"MetaArrecadacao2Bimestre", T::Texto, 15},
                                               {"MetaArrecadacao3Bimestre", T::Texto, 15},
                                               {"MetaArrecadacao4Bimestre", T::Texto, 15},
                                               {"MetaArrecadacao5Bimestre", T::Texto, 15},
                                               {"MetaArrecadacao6Bimestre", T::Texto, 15}})};

// The appropriation is identified by organ, unit, function (2), subfunction (3), program, project,
// a 17-character expense account and a 9-character link. Then come the initial appropriation and
// twelve monthly fields in calendar order, each 15 characters.
const DefinicaoLayout LoaDespesa{
    "LoaDespesa",
    planejamento({{"CodOrgao", T::Texto, 2},         {"CodUndOrcamentaria", T::Texto, 4},
                  {"CodFuncao", T::Texto, 2},        {"CodSubFuncao", T::Texto, 3},
                  {"CodPrograma", T::Texto, 4},      {"CodProjAtividade", T::Texto, 4},
                  {"CodContaDespesa", T::Texto, 17}, {"CodRecVinculado", T::Texto, 9},
                  {"DotacaoInicial", T::Texto, 15},  {"Janeiro", T::Texto, 15},
                  {"Fevereiro", T::Texto, 15},       {"Marco", T::Texto, 15},
                  {"Abril", T::Texto, 15},           {"Maio", T::Texto, 15},
                  {"Junho", T::Texto, 15},           {"Julho", T::Texto, 15},
                  {"Agosto", T::Texto, 15},          {"Setembro", T::Texto, 15},
                  {"Outubro", T::Texto, 15},         {"Novembro", T::Texto, 15},
                  {"Dezembro", T::Texto, 15}})};

// Of these layouts, only this one repeats the guidelines law's number, 20 characters as in
// LeisOrcamentarias. The eight fiscal amounts follow, 15 characters each.
const DefinicaoLayout LdoMetasFiscaisAnexoI{
    "LdoMetasFiscaisAnexoI", planejamento({{"NumLDO", T::Texto, 20},
                                           {"MetasReceitasAnuais", T::Texto, 15},
                                           {"ReceitasPrimarias", T::Texto, 15},
                                           {"MetasDespesasAnuais", T::Texto, 15},
                                           {"DespesasPrimarias", T::Texto, 15},
                                           {"ResultadoPrimario", T::Texto, 15},
                                           {"ResultadoNominal", T::Texto, 15},
                                           {"DividaPublicaConsolidada", T::Texto, 15},
                                           {"DividaConsolidadaLiquida", T::Texto, 15}})};

}  // namespace layouts
