#pragma once
// The funding-links screen: the suite's funding codes in use (by an appropriation, a revenue
// or a bank account) and the court link of each, VINCODIGO.VINCULO_TCE, chosen with F2 from
// the court's links or typed. A link still to be broken down ("XXX") is never stored.
#include "ui/DmGradeEdicao.h"
#include "ui/FrmMapeamento.h"

class TdmVinculo : public TdmGradeEdicao {
    Q_OBJECT
public:
    TdmVinculo(plat::FbConnection& conexao, QObject* owner);
    plat::RecordSet& CdsVinculo() { return Cds(); }

    // Whether a court code belongs to a link whose breakdown is "XXX".
    bool vinculoADesdobrar(const QString& codigo);
    // The refusal of such a link.
    static void avisaDesdobro();
};

class TFrmVinculo : public TFrmMapeamento {
    Q_OBJECT
public:
    explicit TFrmVinculo(plat::FbConnection& conexao, QWidget* parent = nullptr);
    TdmVinculo* _dmVinculo() const;

protected:
    TdmGradeEdicao* criaModulo() override;
    void abreConsulta(int tecla) override;
};
