#pragma once
// The statements of the planning files of the initial budget. Each returns the entity in
// EMPRESA and is ordered by entity, then by the file's code columns, so that two runs write
// the same bytes.
#include <QString>

namespace planejamento {

// One row per entity: the plan's, the guidelines' and the budget's laws (scalar sub-selects,
// the same in every row) and the authorised percentages.
QString sqlLeisOrcamentarias();
// The plan's actions of the year grouped by entity, unit, programme and project or activity,
// each target with the alterations made by laws in force before 1 January.
QString sqlPpa();
// Budgeted revenue per entity, unit, funding link and revenue code, with its bimonthly
// collection targets.
QString sqlLoaReceita();
// Budgeted expense per appropriation and link, with its monthly schedule; the expense code is
// the classification followed by `zeros` zeros.
QString sqlLoaDespesa(int zeros);
// Each entity with the guidelines law's number.
QString sqlLdoMetasFiscais();

}  // namespace planejamento
