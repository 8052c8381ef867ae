/*
 * Defines the permanent-asset layouts as global DefinicaoLayout values. The register and the
 * movement layouts each call one field helper, so their fields are the same in order and type. The
 * linked-asset layout lists its own shorter fields after the common ones.
 */
#include "generator/layouts/AtivoPermanente.h"

#include "generator/layouts/Comuns.h"

namespace layouts {

namespace {

using T = CampoLayout::Tipo;

// NumBem is a 64-bit whole number: a group code followed by a nine-digit plate passes 2^31.
std::vector<CampoLayout> camposBem() {
    // Both type arguments to comuns are Texto; the organ and unit codes come before the asset's
    // own fields.
    return comuns(T::Texto, T::Texto,
                  {{"CodOrgao", T::Texto, 2},
                   {"CodUndOrcamentaria", T::Texto, 4},
                   {"NumBem", T::Inteiro64, 0},
                   {"Descricao", T::Texto, 255},
                   {"DataInscricao", T::Texto, 10},
                   {"NumEmpenho", T::Texto, 13},
                   {"NumDocumentoFiscal", T::Texto, 30},
                   {"DataDocumentoFiscal", T::Texto, 10},
                   {"TipoDocumentoFiscal", T::Texto, 1},
                   {"ValorBem", T::Texto, 15},
                   {"Quantidade", T::Texto, 10},
                   {"Setor", T::Texto, 255},
                   {"NumTombamento", T::Texto, 15},
                   {"CodContaContabil", T::Texto, 17},
                   {"EstadoBem", T::Texto, 2},
                   {"AlteracaoBemAtivoPermanente", T::Texto, 2},
                   {"DataAlteracao", T::Texto, 10},
                   {"ValorAlteracao", T::Texto, 15},
                   {"Percentual", T::Texto, 17}});
}

}  // namespace

// The layout name is written as it stands here, and it differs from the header's word for the
// register.
const DefinicaoLayout AtivoPemanente{"AtivoPemanente", camposBem()};
// A second call builds an identical field list, so a change to camposBem alters both files.
const DefinicaoLayout AlteracoesAtivoPermanente{"AlteracoesAtivoPermanente", camposBem()};

// Here NumBem is text of up to 15 characters, not the 64-bit integer of the register, and the
// plate allows 50 characters.
const DefinicaoLayout BemVinculado{"BemVinculado", comuns(T::Texto, T::Texto,
                                                          {{"CodOrgao", T::Texto, 2},
                                                           {"CodUndOrcamentaria", T::Texto, 4},
                                                           {"NumBem", T::Texto, 15},
                                                           {"NumTombamento", T::Texto, 50},
                                                           {"NumEmpenho", T::Texto, 13}})};

}  // namespace layouts
