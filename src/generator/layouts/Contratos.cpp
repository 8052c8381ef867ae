/*
 * Defines the contract, agreement and amendment layouts. Each passes its own field list to
 * abrePorEntidade, defined in Licitacoes.cpp, which prepends the shared CodUndGestora, CodigoUA,
 * Bimestre and Exercicio with the period as a number and the year as text. All three start their
 * own list with NumeroLicitacao and NumProcessoLicitacao at 20 characters, the same names and
 * sizes ProcedimentoLicitatorio uses. Values, counts and dates are all text fields: amounts and
 * counts are 20 characters, dates 10. The free-text object and description fields go up to 2000
 * characters.
 */
#include "generator/layouts/Contratos.h"

#include "generator/layouts/Licitacoes.h"

namespace layouts {

namespace {
using T = CampoLayout::Tipo;
}  // namespace

// Nineteen fields: 4 shared plus 15 own. It is the only one of the three to carry the lot and item
// numbers and NumObra (15). The publication vehicle gets 200 characters and the creditor code 14.
const DefinicaoLayout Contratos{"Contratos", abrePorEntidade({
                                                 {"NumeroLicitacao", T::Texto, 20},
                                                 {"NumProcessoLicitacao", T::Texto, 20},
                                                 {"NumLoteLicitado", T::Texto, 20},
                                                 {"NumItemLicitado", T::Texto, 20},
                                                 {"NumeroContrato", T::Texto, 20},
                                                 {"ObjetoContrato", T::Texto, 2000},
                                                 {"DataContrato", T::Texto, 10},
                                                 {"PrazoVigenciaContrato", T::Texto, 10},
                                                 {"DataPublicacaoContrato", T::Texto, 10},
                                                 {"VeiculoPublicacaoContrato", T::Texto, 200},
                                                 {"ValorContrato", T::Texto, 20},
                                                 {"CodCredor", T::Texto, 14},
                                                 {"QuantidadeAditivos", T::Texto, 20},
                                                 {"NumObra", T::Texto, 15},
                                                 {"DescricaoContrato", T::Texto, 2000},
                                             })};

// Seventeen fields: 4 shared plus 13 own. It has no lot, item or works fields, but adds
// ValorContrapartida next to ValorConvenio, both 20-character text.
const DefinicaoLayout Convenios{"Convenios", abrePorEntidade({
                                                 {"NumeroLicitacao", T::Texto, 20},
                                                 {"NumProcessoLicitacao", T::Texto, 20},
                                                 {"NumeroConvenio", T::Texto, 20},
                                                 {"ObjetoConvenio", T::Texto, 2000},
                                                 {"DataConvenio", T::Texto, 10},
                                                 {"PrazoVigenciaConvenio", T::Texto, 10},
                                                 {"DataPublicacaoConvenio", T::Texto, 10},
                                                 {"VeiculoPublicacaoConvenio", T::Texto, 200},
                                                 {"ValorConvenio", T::Texto, 20},
                                                 {"ValorContrapartida", T::Texto, 20},
                                                 {"CodCredor", T::Texto, 14},
                                                 {"QuantidadeAditivos", T::Texto, 20},
                                                 {"DescricaoConvenio", T::Texto, 2000},
                                             })};

// Sixteen fields: 4 shared plus 12 own. The amended instrument is named by a one-character
// TipoInstrumento, its number and the creditor code, rather than by NumeroContrato or
// NumeroConvenio.
const DefinicaoLayout Aditivos{"Aditivos", abrePorEntidade({
                                               {"NumeroLicitacao", T::Texto, 20},
                                               {"NumProcessoLicitacao", T::Texto, 20},
                                               {"TipoInstrumento", T::Texto, 1},
                                               {"NumeroInstrumento", T::Texto, 20},
                                               {"CodCredor", T::Texto, 14},
                                               {"NumeroAditivo", T::Texto, 20},
                                               {"ObjetoAditivo", T::Texto, 2000},
                                               {"DataAditivo", T::Texto, 10},
                                               {"DataPublicacaoAditivo", T::Texto, 10},
                                               {"VeiculoPublicacaoConvenio", T::Texto, 200},
                                               {"ValorAditivo", T::Texto, 20},
                                               {"DescricaoAditivo", T::Texto, 2000},
                                           })};

}  // namespace layouts
