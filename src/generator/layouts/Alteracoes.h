#pragma once
// Layouts of the budget alterations: the period's decrees and plan-alteration laws, the
// appropriation movements they authorise and, before 2021, the same movements in the court's
// older layout; and the two declarations that the fiscal reports were published.
#include "generator/Acp.h"

namespace layouts {

// Bimestre is an integer field in this one.
extern const DefinicaoLayout AlteracoesLeis;
extern const DefinicaoLayout AlteracaoOrcamentaria;
// Written as "DecretoAltOrcamentaria.xml".
extern const DefinicaoLayout AlteracaoDotacao;
extern const DefinicaoLayout DeclaracaoPublicacaoRGF;
extern const DefinicaoLayout DeclaracaoPublicacaoRREO;

}  // namespace layouts
