#pragma once
// The look-up of the court's eighteen deduction codes, in the list's order; its bottom bar
// names the revenue being mapped.
#include "ui/FrmConsulta.h"

class TdmListaReceitaDeducao : public TdmListaFixa {
    Q_OBJECT
public:
    TdmListaReceitaDeducao(plat::FbConnection& conexao, QObject* owner);
    plat::RecordSet& CdsLista() { return Registros(); }

protected:
    std::vector<QStringList> linhas() const override;
};

class TFrmListaReceitaDeducao : public TFrmConsulta {
    Q_OBJECT
public:
    explicit TFrmListaReceitaDeducao(plat::FbConnection& conexao, QWidget* parent = nullptr);

    QLabel* lblReceita;
};
