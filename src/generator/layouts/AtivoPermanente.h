#pragma once
// Layouts of the permanent-asset files: the register with every movement (initial budget),
// the movements of a period and the assets linked to commitments. The first two share their
// fields.
#include "generator/Acp.h"

namespace layouts {

extern const DefinicaoLayout AtivoPemanente;
extern const DefinicaoLayout AlteracoesAtivoPermanente;
extern const DefinicaoLayout BemVinculado;

}  // namespace layouts
