#pragma once
// Layout of the submission header: one record per entity with the covered period, the day
// of generation and the three responsible persons.
#include "generator/Acp.h"

namespace layouts {

extern const DefinicaoLayout InfoRemessa;

}  // namespace layouts
