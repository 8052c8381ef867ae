#pragma once
// The extra-budgetary entry types screen: every extra-budgetary entry of every entity and
// the court's type of each, EXTRA.TIPO_TCE, chosen with F2 from the fixed list or typed.
#include "ui/DmGradeEdicao.h"
#include "ui/FrmMapeamento.h"

class TdmExtra : public TdmGradeEdicao {
    Q_OBJECT
public:
    TdmExtra(plat::FbConnection& conexao, QObject* owner);
    plat::RecordSet& CdsExtra() { return Cds(); }
};

class TFrmExtra : public TFrmMapeamento {
    Q_OBJECT
public:
    explicit TFrmExtra(plat::FbConnection& conexao, QWidget* parent = nullptr);
    TdmExtra* _dmExtra() const;

protected:
    TdmGradeEdicao* criaModulo() override;
    void abreConsulta(int tecla) override;
};
