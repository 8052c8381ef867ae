/*
 * Creditor register layout, with all 17 fields written inline; the first four copy what
 * comuns(Texto, Texto) would produce, so edits to Comuns.h do not reach it.
 */
#include "generator/layouts/Credor.h"

namespace layouts {

using T = CampoLayout::Tipo;

// Every field is text: the creditor code is 14 characters, the postal code 8, and the phone and
// fax 10 each.
const DefinicaoLayout Credor{"Credor",
                             {{"CodUndGestora", T::Texto, 14},
                              {"CodigoUA", T::Texto, 4},
                              {"Bimestre", T::Texto, 1},
                              {"Exercicio", T::Texto, 4},
                              {"CodCredor", T::Texto, 14},
                              {"Nome", T::Texto, 100},
                              {"InscricaoEstadual", T::Texto, 15},
                              {"InscricaoMunicipal", T::Texto, 15},
                              {"Endereco", T::Texto, 100},
                              {"Cidade", T::Texto, 50},
                              {"UF", T::Texto, 2},
                              {"Cep", T::Texto, 8},
                              {"Fone", T::Texto, 10},
                              {"Fax", T::Texto, 10},
                              {"Tipo", T::Texto, 1},
                              {"NumeroDoRegistro", T::Texto, 20},
                              {"TipoRegistro", T::Texto, 255}}};

}  // namespace layouts
