/*
 * Builds the four classification layouts as constants. Three of them go through a one-argument
 * local comuns, which passes both the period and the year as text to the shared layouts::comuns.
 * That shared helper puts CodUndGestora, CodigoUA, Bimestre and Exercicio first and then appends
 * the file's own fields. RelEventosContabeis lists all its fields by hand instead.
 */
#include "generator/layouts/Classificacao.h"

#include "generator/layouts/Comuns.h"

namespace layouts {

namespace {

using T = CampoLayout::Tipo;

// Local shorthand for files whose period and year are both text; the one-argument calls below
// resolve to it by argument count.
std::vector<CampoLayout> comuns(std::vector<CampoLayout> proprios) {
    // Qualified because this function's own name hides layouts::comuns to unqualified lookup
    // inside the unnamed namespace, and the three-argument call would not match it.
    return layouts::comuns(T::Texto, T::Texto, proprios);
}

}  // namespace

// Eight fields in all: the four shared ones, then the link code (9 characters), name, purpose and
// a one-character type.
const DefinicaoLayout RecursoVinculado{"RecursoVinculado", comuns({{"CodRecVinculado", T::Texto, 9},
                                                                   {"Nome", T::Texto, 100},
                                                                   {"Finalidade", T::Texto, 255},
                                                                   {"Tipo", T::Texto, 1}})};

// Nine fields; the rubric code takes 18 characters, one more than the 17 of the balance-sheet
// account codes used elsewhere.
const DefinicaoLayout RubricasRecDesp{"RubricasRecDesp", comuns({{"GrupoConta", T::Texto, 1},
                                                                 {"CodRubrica", T::Texto, 18},
                                                                 {"Especificacao", T::Texto, 255},
                                                                 {"TipoNivelConta", T::Texto, 1},
                                                                 {"NumNivelConta", T::Texto, 2}})};

// Eleven fields; CodContaBalancete keeps the 17-character size that ContaDisponibilidade and the
// payment layouts also give it.
const DefinicaoLayout AtribContContabeis{"AtribContContabeis",
                                         comuns({{"CodContaBalancete", T::Texto, 17},
                                                 {"Descricao", T::Texto, 255},
                                                 {"TipoConta", T::Texto, 1},
                                                 {"NivelConta", T::Texto, 2},
                                                 {"Escrituracao", T::Texto, 1},
                                                 {"NaturezaInformacao", T::Texto, 1},
                                                 {"IndicadorSuperavitFinanceiro", T::Texto, 1}})};

// Spelled out because layouts::comuns always emits Bimestre before Exercicio; here the year is
// third and the period fourth, both text, so edits to Comuns.h never reach this layout.
const DefinicaoLayout RelEventosContabeis{"RelEventosContabeis",
                                          {{"CodUndGestora", T::Texto, 14},
                                           {"CodigoUA", T::Texto, 4},
                                           {"Exercicio", T::Texto, 4},
                                           {"Bimestre", T::Texto, 1},
                                           {"CodEvento", T::Texto, 6},
                                           {"TituloEvento", T::Texto, 255},
                                           {"IdentificadorDebCred", T::Texto, 1},
                                           {"CodContaContabil", T::Texto, 17}}};

}  // namespace layouts
