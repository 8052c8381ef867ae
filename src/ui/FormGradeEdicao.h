#pragma once
// The base of the grid-edit windows: the grid DBGrid1 (tag 66, never restyled) over the
// module's record set, browse options (row selection) and edit options (cell editing);
// Alterar, Confirmar and Cancelar as every such screen handles them; F2 (and F3 where the
// screen says) opens the screen's look-up only in edit mode; the mapping columns coloured
// by whether they are filled.
#include <QSet>
#include <QStringList>
#include <vector>

#include "platform/DataSource.h"
#include "platform/RecordSetModel.h"
#include "ui/FormBase.h"

class TDBGrid;
class TdmGradeEdicao;

class TFormGradeEdicao : public TFormBase {
    Q_OBJECT
public:
    explicit TFormGradeEdicao(QWidget* parent = nullptr);
    ~TFormGradeEdicao() override;

    TDBGrid* DBGrid1;
    plat::DataSource* Ds;

    TdmGradeEdicao* modulo() const { return modulo_; }

    void BtnAlterarClick();
    void BtnCancelClick();
    void BtnOkClick();

    // Writes a code chosen in a look-up into a mapping column of the current row (putting a
    // browsed row into edit state first).
    void gravaEscolha(const QString& campo, const QVariant& valor);

protected:
    void FormShow() override;
    virtual TdmGradeEdicao* criaModulo() = 0;
    // The grid's columns; mapping columns are those not read-only.
    virtual std::vector<plat::GridColumn> colunas() const = 0;
    // Retitles the mapping columns for a mode (by default nothing changes).
    virtual void tituloColunas(bool edicao) { (void)edicao; }
    // The look-up of a key (F2, F3); the base opens none.
    virtual void abreConsulta(int tecla) { (void)tecla; }
    // Whether the grid is painted in the window colour in edit mode.
    virtual bool pintaJanelaNaEdicao() const { return true; }
    // The mapping grid's colours (set by each screen: light rows, mapping cells).
    virtual plat::CellColors coresCelula(const plat::RecordSetModel& modelo,
                                         const plat::CellState& celula) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

    void opcoesNavegacao();
    void opcoesEdicao();

private:
    TdmGradeEdicao* modulo_ = nullptr;
    QSet<QString> mapeamento_;
};
