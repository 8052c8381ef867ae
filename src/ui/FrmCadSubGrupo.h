#pragma once
// The sub-group register: a record-form window over NOVRA_SUBGRUPO, opened from the
// sub-group look-up of the link register. The group comes from the group look-up.
#include "ui/FormFormulario.h"

namespace plat {
class FbConnection;
}
class QToolButton;
class TDBEdit;
class TdmCadSubGrupo;

class TFrmCadSubGrupo : public TFormFormulario {
    Q_OBJECT
public:
    explicit TFrmCadSubGrupo(plat::FbConnection& conexao, QWidget* parent = nullptr);
    ~TFrmCadSubGrupo() override;

    TDBEdit* DBEdit1;
    TDBEdit* DBEdit2;
    TDBEdit* DBEdit4;
    QToolButton* SpeedButton1;

    TdmCadSubGrupo* _dmCadSubGrupo() const;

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
