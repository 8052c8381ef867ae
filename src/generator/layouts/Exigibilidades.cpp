#include "generator/layouts/Exigibilidades.h"

#include "generator/layouts/Comuns.h"

namespace layouts {

namespace {
using T = CampoLayout::Tipo;
}  // namespace

// Every field a string; the values keep the default size of a string field (20).
const DefinicaoLayout RelExigibilidades{"RelExigibilidades",
                                        comuns(T::Texto, T::Texto,
                                               {
                                                   {"CodRecVinculado", T::Texto, 9},
                                                   {"CategoriaEconomica", T::Texto, 17},
                                                   {"TipoExigibilidade", T::Texto, 1},
                                                   {"CodCredor", T::Texto, 14},
                                                   {"NumEmpenho", T::Texto, 13},
                                                   {"DataEmpenho", T::Texto, 10},
                                                   {"ValorEmpenho", T::Texto, 20},
                                                   {"NumLiquidacao", T::Texto, 13},
                                                   {"DataLiquidacao", T::Texto, 10},
                                                   {"ValorLiquidacao", T::Texto, 20},
                                                   {"NumPagamento", T::Texto, 13},
                                                   {"DataPagamento", T::Texto, 10},
                                                   {"ValorPagamento", T::Texto, 20},
                                                   {"JustificativaAlteracao", T::Texto, 1},
                                                   {"LocalPublicacao", T::Texto, 200},
                                                   {"DataPublicacao", T::Texto, 10},
                                                   {"Historico", T::Texto, 2000},
                                               })};

}  // namespace layouts
