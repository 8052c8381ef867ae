#pragma once
// Layouts of the classification files: funding links in use, revenue and expense codes,
// chart-of-accounts attributes and, before 2018, the accounting events per account.
#include "generator/Acp.h"

namespace layouts {

extern const DefinicaoLayout RecursoVinculado;
extern const DefinicaoLayout RubricasRecDesp;
extern const DefinicaoLayout AtribContContabeis;
// Exercicio stands before Bimestre in this one.
extern const DefinicaoLayout RelEventosContabeis;

}  // namespace layouts
