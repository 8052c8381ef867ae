#pragma once
// Layouts of the revenue files: realised revenue by month, the revenue balance (its field list
// depends on the year), the collections and the consolidated closing's two files.
#include "generator/Acp.h"

namespace layouts {

extern const DefinicaoLayout Receita;
// The revenue balance of a year: without Descricao before 2020, without PrevAtualizadaReceita
// and ReceitaRealizada in 2020, all 22 fields from 2021.
const DefinicaoLayout& balanceteReceita(int ano);
extern const DefinicaoLayout BalanceteReceitaConsolidado;
extern const DefinicaoLayout ReceitaArrecadada;
extern const DefinicaoLayout ReceitaConsolidada;

}  // namespace layouts
