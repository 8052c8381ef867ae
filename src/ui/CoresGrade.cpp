/*
 * Computes grid cell colours. Each cell starts from its row's alternating background with black
 * text, and CoresLista or CoresMapeamento then lays the selection and mapping colours over it.
 */
#include "ui/CoresGrade.h"

#include "platform/Field.h"

CoresLinhas LinhasPadrao() {
    return {QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF)};
}

namespace {

plat::CellColors fundo(const plat::CellState& celula, const CoresLinhas& linhas) {
    // row is zero-based: row 0 is record 1, which is odd, so it takes impar.
    const int registro = celula.row + 1;
    return {registro % 2 ? linhas.impar : linhas.par, Qt::black};
}

}  // namespace

plat::CellColors CoresLista(const plat::RecordSetModel&, const plat::CellState& celula,
                            const CoresLinhas& linhas) {
    plat::CellColors c = fundo(celula, linhas);
    if (celula.selected || celula.focused) c.background = QColor(0xF7, 0xDE, 0x9C);
    return c;
}

plat::CellColors CoresMapeamento(const plat::RecordSetModel& modelo, const plat::CellState& celula,
                                 const QSet<QString>& colunas, const CoresLinhas& linhas,
                                 bool soVazias) {
    plat::CellColors c = fundo(celula, linhas);
    const plat::Field* f = modelo.columnField(celula.column);
    // Field names are upper-cased before the lookup, so colunas must hold upper-case names.
    const bool mapeamento = f && colunas.contains(f->name().toUpper());
    const bool vazia = mapeamento && modelo.cellText(celula.row, celula.column).trimmed().isEmpty();
    if (mapeamento) {
        if (vazia)
            c.background = QColor(0xFF, 0x80, 0x80);
        else if (!soVazias)
            c.background = QColor(0xC0, 0xDC, 0xC0);
    }
    // Selection overrides the mapping colour, but an empty mapping cell stays red.
    if (celula.selected || celula.focused) {
        c.background = vazia ? QColor(0xFF, 0, 0) : QColor(0xFF, 0xB6, 0x6C);
        c.foreground = Qt::black;
    }
    return c;
}
