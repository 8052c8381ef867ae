#pragma once
// The statements of the structure files and of the submission header. Every structure query
// returns the entity's code in EMPRESA (the frame filters on it) and its CNPJ in
// CODUNDGESTORA; the fiscal year is read inside the statement from CADCLI. Rows come by
// entity (EMPRESA), then by the file's code columns.
#include <QString>

namespace estrutura {

// At the initial budget a file lists the codes of the budget lines (DESORC) and of the
// year's plan actions; at the other periods the codes of the appropriations (DESDIS).
QString sqlOrgao(bool orcamentoInicial);
// The initial budget adds an extra-budget unit per entity: from 2021 for every entity,
// before 2021 only for `entidade` (a run for all entities, 0, gets none).
QString sqlUndOrcamentaria(bool orcamentoInicial, int ano, int entidade);
QString sqlFuncao(bool orcamentoInicial);
QString sqlSubFuncao(bool orcamentoInicial);
QString sqlPrograma(bool orcamentoInicial);
QString sqlProjetoAtividade(bool orcamentoInicial);

// Every entity with its manager and accountant, by entity code.
QString sqlInfoRemessa();

}  // namespace estrutura
