#pragma once
// The court link register: a record-form window over NOVRA_VINCULO on which the user
// completes the type and purpose of the court's links and keeps the entity's own, whose
// group and sub-group come from the sub-group look-up.
#include "ui/FormFormulario.h"

namespace plat {
class FbConnection;
}
class QToolButton;
class TDBComboBox;
class TDBEdit;
class TdmCadVinculo;

class TFrmCadVinculo : public TFormFormulario {
    Q_OBJECT
public:
    explicit TFrmCadVinculo(plat::FbConnection& conexao, QWidget* parent = nullptr);
    ~TFrmCadVinculo() override;

    TDBEdit* DBEdit1;
    TDBEdit* DBEdit2;
    TDBEdit* DBEdit3;
    TDBEdit* DBEdit4;
    TDBComboBox* DBComboBox1;
    TDBEdit* DBEdit5;
    QToolButton* SpeedButton1;

    TdmCadVinculo* _dmCadVinculo() const;

    void SpeedButton1Click();

protected:
    TdmFormulario* criaModulo() override;
    void preencheTela() override;
    QStringList camposChave() const override;
    void aposAlterar() override;
    void aposInserir() override;

private:
    plat::FbConnection& conexao_;
};
