#pragma once
// What the mapping screens on a grid share beyond the grid-edit base: their columns as a
// table (field, title when shown, in edit mode and after the first edit, whether it is a
// mapping column), the connection their modules and look-ups use, and the choice of a code
// from the fixed-code look-up. Each screen gives its module, its table of columns and its
// look-up keys.
#include <vector>

#include "ui/FormGradeEdicao.h"

namespace plat {
class FbConnection;
}

struct ColunaMapeamento {
    QString campo;
    QString titulo;
    QString tituloEdicao = {};  // empty: as when shown
    QString tituloDepois = {};  // after the first edit; empty: as when shown
    bool mapeamento = false;
};

class TFrmMapeamento : public TFormGradeEdicao {
    Q_OBJECT
public:
    plat::FbConnection& conexao() const { return conexao_; }

protected:
    TFrmMapeamento(plat::FbConnection& conexao, const QString& titulo,
                   std::vector<ColunaMapeamento> colunas, QWidget* parent);

    std::vector<plat::GridColumn> colunas() const override;
    void tituloColunas(bool edicao) override;

    // Opens the fixed-code look-up of that tag; its OK writes the chosen code into the field
    // (as a number into a number field).
    void escolheCodigoFixo(int tag, const QString& campo);

private:
    plat::FbConnection& conexao_;
    std::vector<ColunaMapeamento> colunas_;
    bool editou_ = false;
};
