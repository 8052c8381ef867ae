#pragma once
// The publication declarations screen: a record-form window over NOVRA_PUBL with the type,
// bimester, year, date and place of each declaration, its text in a panel laid over the
// window (opened by "&Texto" while editing), and the list of every declaration.
#include "ui/FormFormulario.h"

namespace plat {
class FbConnection;
}
class QFrame;
class QLabel;
class TDBComboBox;
class TDBEdit;
class TDBMemo;
class TEvDBDateEdit;
class TdmPublicacao;

class TFrmPublicacao : public TFormFormulario {
    Q_OBJECT
public:
    explicit TFrmPublicacao(plat::FbConnection& conexao, QWidget* parent = nullptr);
    ~TFrmPublicacao() override;

    TDBComboBox* DBComboBox1;
    TDBEdit* DBEdit1;
    TDBEdit* DBEdit2;
    TEvDBDateEdit* EvDBDateEdit1;
    TDBEdit* DBEdit3;
    TBitBtn* btntexto;
    QFrame* pntexto;
    QLabel* RzPanel1;
    TDBMemo* DBMemo1;
    TBitBtn* btnpntexto;

    TdmPublicacao* _dmPublicacao() const;

    void btntextoClick();
    void btnpntextoClick();

protected:
    TdmFormulario* criaModulo() override;
    void preencheTela() override;
    QStringList camposChave() const override;
    void aposTroca(bool edicao) override;
    void aposAlterar() override;
    void aposInserir() override;
    bool recarregaAposRecusa() const override { return true; }
    void resizeEvent(QResizeEvent* event) override;

private:
    plat::FbConnection& conexao_;
};
