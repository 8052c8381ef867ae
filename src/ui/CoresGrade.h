#pragma once
// The colours the maintenance windows paint their grid cells with: black text on
// alternating rows, the draw state's colour over them, and for mapping grids the mapping
// columns coloured by whether their own field is filled.
#include <QSet>
#include <QString>

#include "platform/RecordSetModel.h"

struct CoresLinhas {
    QColor impar;  // odd record numbers
    QColor par;    // even record numbers
};
// #EFEFE6 / #F7F7EF; the entity-code window uses #DADAC5 / #F9F9F7.
CoresLinhas LinhasPadrao();

// Lists and look-ups: the selected or focused cell #F7DE9C.
plat::CellColors CoresLista(const plat::RecordSetModel& modelo, const plat::CellState& celula,
                            const CoresLinhas& linhas = LinhasPadrao());

// Mapping grids: a mapping column's cell money green #C0DCC0 when its field (trimmed) is
// filled and #FF8080 when empty (with `soVazias`, only the empty case); the selected or
// focused cell #FFB66C, or pure red #FF0000 for an empty mapping cell.
plat::CellColors CoresMapeamento(const plat::RecordSetModel& modelo, const plat::CellState& celula,
                                 const QSet<QString>& colunas,
                                 const CoresLinhas& linhas = LinhasPadrao(), bool soVazias = false);
