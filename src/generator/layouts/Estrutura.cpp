/*
 * Defines the six structure layouts, each by calling layouts::comuns directly with its own choice
 * of types for the period and the year. Orgao takes both as numbers, UndOrcamentaria takes the
 * period as a number and the year as text, and the other four take both as text. The shared helper
 * puts its four fields first, so each layout is its listed fields plus four.
 */
#include "generator/layouts/Estrutura.h"

#include "generator/layouts/Comuns.h"

namespace layouts {

namespace {
using T = CampoLayout::Tipo;

}  // namespace

// Six fields; the 2-character organ code is the size used for CodOrgao everywhere else.
const DefinicaoLayout Orgao{
    "Orgao",
    comuns(T::Inteiro, T::Inteiro, {{"CodOrgao", T::Texto, 2}, {"Nome", T::Texto, 100}})};

// Ten fields; the unit is addressed by organ code plus its own 4-character code, and carries its
// own 14-character CNPJ besides the entity's CodUndGestora.
const DefinicaoLayout UndOrcamentaria{"UndOrcamentaria",
                                      comuns(T::Inteiro, T::Texto,
                                                      {{"CodOrgao", T::Texto, 2},
                                                       {"CodUndOrcamentaria", T::Texto, 4},
                                                       {"CNPJ", T::Texto, 14},
                                                       {"Nome", T::Texto, 100},
                                                       {"Identificador", T::Texto, 2},
                                                       {"Descricao", T::Texto, 200}})};

// Function and sub-function codes are 2 and 3 characters, the sizes the commitment and procurement
// layouts repeat.
const DefinicaoLayout Funcao{
    "Funcao",
    comuns(T::Texto, T::Texto, {{"CodFuncao", T::Texto, 2}, {"Nome", T::Texto, 100}})};

const DefinicaoLayout SubFuncao{
    "SubFuncao",
    comuns(T::Texto, T::Texto, {{"CodSubFuncao", T::Texto, 3}, {"Nome", T::Texto, 100}})};

// Eight fields; the objective and target audience get 255 characters each.
const DefinicaoLayout Programa{"Programa", comuns(T::Texto, T::Texto,
                                                           {{"CodPrograma", T::Texto, 4},
                                                            {"Nome", T::Texto, 100},
                                                            {"Objetivo", T::Texto, 255},
                                                            {"PublicoAlvo", T::Texto, 255}})};

// Eight fields; the 4-character code matches CodProjAtividade in the commitment and procurement
// layouts.
const DefinicaoLayout ProjetoAtividade{"ProjetoAtividade",
                                       comuns(T::Texto, T::Texto,
                                                       {{"CodProjAtividade", T::Texto, 4},
                                                        {"Identificador", T::Texto, 2},
                                                        {"Nome", T::Texto, 100},
                                                        {"TipoPrograma", T::Texto, 1}})};

}  // namespace layouts
