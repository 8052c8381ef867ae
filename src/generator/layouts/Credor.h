#pragma once
// Layout of the creditors' register.
#include "generator/Acp.h"

namespace layouts {

extern const DefinicaoLayout Credor;

}  // namespace layouts
