/*
 * Defines the procurement layouts and abrePorEntidade, the helper that Contratos.cpp also uses.
 * That helper hands its list to layouts::comuns with the period as a number and the year as text,
 * so every layout built with it opens with CodUndGestora, CodigoUA, Bimestre and Exercicio.
 * Procurement and lot records share the NumeroLicitacao, NumProcessoLicitacao and NumeroEdital
 * fields at 20 characters each.
 */
#include "generator/layouts/Licitacoes.h"

#include "generator/layouts/Comuns.h"

namespace layouts {

namespace {
using T = CampoLayout::Tipo;
}  // namespace

// Declared outside the unnamed namespace so it has external linkage and Contratos.cpp can reach
// it. It takes the list by value and returns the four shared fields followed by that list.
std::vector<CampoLayout> abrePorEntidade(std::vector<CampoLayout> proprios) {
    return comuns(T::Inteiro, T::Texto, proprios);
}

// Twenty-nine fields: 4 shared plus 25 own. It opens with eight budget codes sized as in the
// structure and commitment layouts (organ 2, unit 4, function 2, sub-function 3, programme 4,
// project 4, expense account 17, funding link 9), followed by the procurement data.
const DefinicaoLayout ProcedimentoLicitatorio{"ProcedimentoLicitatorio",
                                              abrePorEntidade({
                                                  {"CodOrgao", T::Texto, 2},
                                                  {"CodUndOrcamentaria", T::Texto, 4},
                                                  {"CodFuncao", T::Texto, 2},
                                                  {"CodSubFuncao", T::Texto, 3},
                                                  {"CodPrograma", T::Texto, 4},
                                                  {"CodProjAtividade", T::Texto, 4},
                                                  {"CodContaDespesa", T::Texto, 17},
                                                  {"CodRecVinculado", T::Texto, 9},
                                                  {"NumeroLicitacao", T::Texto, 20},
                                                  {"NumProcessoLicitacao", T::Texto, 20},
                                                  {"ObjetoLicitacao", T::Texto, 2000},
                                                  {"NumeroEdital", T::Texto, 20},
                                                  {"DataPublicacaoEdital", T::Texto, 10},
                                                  {"VeiculoPublicacaoEdital", T::Texto, 200},
                                                  {"DataLicitacao", T::Texto, 10},
                                                  {"ValorLicitacao", T::Texto, 20},
                                                  {"RegistroDePreco", T::Texto, 1},
                                                  {"ModalidadeLicitacao", T::Texto, 2},
                                                  {"TipoLicitacao", T::Texto, 1},
                                                  {"CriterioJulgamento", T::Texto, 1},
                                                  {"ReferenciaLegal", T::Texto, 50},
                                                  {"QuantidadeLotes", T::Texto, 20},
                                                  {"DataHomologacao", T::Texto, 10},
                                                  {"DataAdjudcacao", T::Texto, 10},
                                                  {"DescricaoLicitacao", T::Texto, 2000},
                                              })};

// Eleven fields; each record holds a lot number and an item number together with the item's
// 2000-character description.
const DefinicaoLayout LotesLicitacao{"LotesLicitacao", abrePorEntidade({
                                                           {"NumeroLicitacao", T::Texto, 20},
                                                           {"NumProcessoLicitacao", T::Texto, 20},
                                                           {"NumeroEdital", T::Texto, 20},
                                                           {"NumeroLote", T::Texto, 20},
                                                           {"QuantidadeItens", T::Texto, 20},
                                                           {"NumeroItem", T::Texto, 20},
                                                           {"DescricaoItem", T::Texto, 2000},
                                                       })};

}  // namespace layouts
