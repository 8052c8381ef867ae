#pragma once
// The module of the publication declarations: where and when each bimester's fiscal
// reports (RGF, RREO) were published, kept in NOVRA_PUBL and found by type, bimester and
// fiscal year.
#include "ui/DmFormulario.h"

class QWidget;

// The window's edits that the module focuses (the search edits are filled by no window).
struct TTelaPublicacao {
    QWidget* dbcombobox1 = nullptr;
    QWidget* dbedit1 = nullptr;
    QWidget* dbedit2 = nullptr;
    QWidget* EvDBDateEdit1 = nullptr;
    QWidget* dbedit3 = nullptr;
    QWidget* edPesq1 = nullptr;
    QWidget* edPesq2 = nullptr;
    QWidget* edPesq3 = nullptr;
    QWidget* edPesq4 = nullptr;
};

class TdmPublicacao : public TdmFormulario {
    Q_OBJECT
public:
    TdmPublicacao(plat::FbConnection& conexao, QObject* owner);

    TTelaPublicacao tela;

    plat::RecordSet& CdsPubl() { return cdsDetalhe(); }

protected:
    bool verificaCampos() override;
};
