#pragma once
// The revenue deductions screen: each deduction under a '9510' account of a budgetary,
// valid revenue, and the court's deduction code of it, RECORC_DEDUCOES.COD_TCE, chosen
// with F2 from the eighteen codes or typed. Only the code is written, the row found by its
// key and the code as read.
#include "ui/DmGradeEdicao.h"
#include "ui/FrmMapeamento.h"

class TdmReceitaDed : public TdmGradeEdicao {
    Q_OBJECT
public:
    TdmReceitaDed(plat::FbConnection& conexao, QObject* owner);
    plat::RecordSet& CdsRec() { return Cds(); }
};

class TFrmReceitaDed : public TFrmMapeamento {
    Q_OBJECT
public:
    explicit TFrmReceitaDed(plat::FbConnection& conexao, QWidget* parent = nullptr);
    TdmReceitaDed* _dmReceitaDed() const;

protected:
    TdmGradeEdicao* criaModulo() override;
    void abreConsulta(int tecla) override;
    // The colours of a list: the code is not coloured by its content.
    plat::CellColors coresCelula(const plat::RecordSetModel& modelo,
                                 const plat::CellState& celula) const override;
};
