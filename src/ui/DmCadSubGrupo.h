#pragma once
// The module of the sub-group register: the sub-groups of NOVRA_SUBGRUPO, the court's
// (protected) and those the entity registers to hold links of its own.
#include "ui/DmFormulario.h"

class QWidget;

// The window's edits that the module focuses (the search edits are filled by no window).
struct TTelaSubGrupo {
    QWidget* dbEdit1 = nullptr;
    QWidget* dbEdit2 = nullptr;
    QWidget* dbEdit4 = nullptr;
    QWidget* edPesq1 = nullptr;
    QWidget* edPesq2 = nullptr;
    QWidget* edPesq3 = nullptr;
};

class TdmCadSubGrupo : public TdmFormulario {
    Q_OBJECT
public:
    TdmCadSubGrupo(plat::FbConnection& conexao, QObject* owner);

    TTelaSubGrupo tela;

    plat::RecordSet& CdsSubGrupo() { return cdsDetalhe(); }

    void iniciaForm() override;

protected:
    bool permiteAlterar() override;
    bool permiteExcluir() override;
    bool verificaCampos() override;
    void valoresPadrao() override;
    void erroDaLinha(const plat::RowError& erro) override;
};
