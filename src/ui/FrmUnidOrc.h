#pragma once
// The budget-unit identifiers screen: the units in use (a non-extra appropriation or a
// multi-year-plan action) and the court's identifier of each, TABUNIDADE.CODAUDESP, chosen
// with F2 from the fixed list or typed; only the list's identifiers are accepted.
#include "ui/DmGradeEdicao.h"
#include "ui/FrmMapeamento.h"

class TdmUnidOrc : public TdmGradeEdicao {
    Q_OBJECT
public:
    TdmUnidOrc(plat::FbConnection& conexao, QObject* owner);
    plat::RecordSet& CdsUnidOrc() { return Cds(); }
    // Rolls back and reloads the rows.
    void botaoCancelar() override;
};

class TFrmUnidOrc : public TFrmMapeamento {
    Q_OBJECT
public:
    explicit TFrmUnidOrc(plat::FbConnection& conexao, QWidget* parent = nullptr);
    TdmUnidOrc* _dmUnidOrc() const;

protected:
    TdmGradeEdicao* criaModulo() override;
    void abreConsulta(int tecla) override;
    bool pintaJanelaNaEdicao() const override { return false; }
};
