#pragma once
// Layouts of the contracts, agreements and amendments files.
#include "generator/Acp.h"

namespace layouts {

extern const DefinicaoLayout Contratos;
extern const DefinicaoLayout Convenios;
extern const DefinicaoLayout Aditivos;

}  // namespace layouts
