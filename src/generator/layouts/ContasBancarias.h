#pragma once
// Layouts of the bank and cash accounts' register, the transfers between them and the
// extra-budget receipts and payments.
#include "generator/Acp.h"

namespace layouts {

extern const DefinicaoLayout ContaDisponibilidade;
extern const DefinicaoLayout Transferencias;
extern const DefinicaoLayout RecDespExtraOrcamentarias;

}  // namespace layouts
