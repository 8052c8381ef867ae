#pragma once
// Layouts of the procurement files: the processes of the period and the items of the lots
// registered in it.
#include "generator/Acp.h"

namespace layouts {

extern const DefinicaoLayout ProcedimentoLicitatorio;
extern const DefinicaoLayout LotesLicitacao;

// The four fields every procurement and contract file opens with, then its own.
std::vector<CampoLayout> abrePorEntidade(std::vector<CampoLayout> proprios);

}  // namespace layouts
