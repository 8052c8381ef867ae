#pragma once
// Layout of the semester payables report: one record per commitment of a large contract with
// its liquidation and payment of the semester.
#include "generator/Acp.h"

namespace layouts {

extern const DefinicaoLayout RelExigibilidades;

}  // namespace layouts
