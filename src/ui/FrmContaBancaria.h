#pragma once
// The bank-account types screen: every bank account of DESCON with the court's type
// (TIPO_QV, F2) and classification (CLASS_QV, F3) from the fixed lists, or typed.
#include "ui/DmGradeEdicao.h"
#include "ui/FrmMapeamento.h"

class TdmContaBancaria : public TdmGradeEdicao {
    Q_OBJECT
public:
    TdmContaBancaria(plat::FbConnection& conexao, QObject* owner);
    plat::RecordSet& CdsConta() { return Cds(); }
};

class TFrmContaBancaria : public TFrmMapeamento {
    Q_OBJECT
public:
    explicit TFrmContaBancaria(plat::FbConnection& conexao, QWidget* parent = nullptr);
    TdmContaBancaria* _dmContaBancaria() const;

protected:
    TdmGradeEdicao* criaModulo() override;
    void abreConsulta(int tecla) override;
};
