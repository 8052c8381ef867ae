/*
 * Shared base of the grid mapping screens. The column table drives both the grid's columns and
 * their titles, and the fixed-code look-up writes the chosen code into a field. editou_ records
 * that edit mode has been entered once, and from then on the after-edit titles apply.
 */
#include "ui/FrmMapeamento.h"

#include <QHeaderView>

#include "controls/DBControles.h"
#include "controls/LarguraColunas.h"
#include "ui/FrmLocIdentificador.h"

TFrmMapeamento::TFrmMapeamento(plat::FbConnection& conexao, const QString& titulo,
                               std::vector<ColunaMapeamento> colunas, QWidget* parent)
    : TFormGradeEdicao(parent), conexao_(conexao), colunas_(std::move(colunas)) {
    setTitulo(titulo);
}

// A column's third value is the negation of its mapping flag, so mapping columns and plain columns
// differ there.
std::vector<plat::GridColumn> TFrmMapeamento::colunas() const {
    std::vector<plat::GridColumn> cols;
    for (const ColunaMapeamento& c : colunas_) cols.push_back({c.campo, c.titulo, !c.mapeamento});
    return cols;
}

// Example for CLASS_QV: the title is "Class. SICAP" before any edit, "Classif. SICAP(F3)" in edit
// mode and "Classif. SICAP" afterwards. An empty choice falls back to titulo.
void TFrmMapeamento::tituloColunas(bool edicao) {
    if (edicao) editou_ = true;
    for (size_t i = 0; i < colunas_.size(); ++i) {
        const ColunaMapeamento& c = colunas_[i];
        QString titulo = edicao ? c.tituloEdicao : (editou_ ? c.tituloDepois : QString());
        if (titulo.isEmpty()) titulo = c.titulo;
        DBGrid1->Modelo()->setColumnTitle(int(i), titulo);
        // The longer title of edit mode is read whole.
        const int largura =
            DBGrid1->horizontalHeader()->fontMetrics().horizontalAdvance(titulo) + 24;
        // Widths only grow, to the title's text width plus 24 pixels, so leaving edit mode does
        // not shrink a column.
        if (DBGrid1->columnWidth(int(i)) < largura) DBGrid1->setColumnWidth(int(i), largura);
    }
    EncaixaColunas(DBGrid1);
}

// The look-up lives on the stack and is freed on return. Nothing is written unless it closed with
// OK over a row.
void TFrmMapeamento::escolheCodigoFixo(int tag, const QString& campo) {
    TFrmLocIdentificador consulta(conexao_, tag, this);
    if (consulta.escolhe()) gravaEscolha(campo, consulta.Identificador());
}
