#pragma once
// The sub-group look-up of the link register: every sub-group of NOVRA_SUBGRUPO, and
// "&Novo", which opens the sub-group register and then lists what it registered.
#include "ui/FrmConsulta.h"

class TdmLocSubGrupo : public TdmConsulta {
    Q_OBJECT
public:
    TdmLocSubGrupo(plat::FbConnection& conexao, QObject* owner);

    plat::RecordSet& CdsLoc() { return Registros(); }
    // Reopens the list after a sub-group was registered.
    void botaoNovo() { iniciaForm(); }
};

class TFrmLocSubGrupo : public TFrmConsulta {
    Q_OBJECT
public:
    TFrmLocSubGrupo(plat::FbConnection& conexao, QWidget* parent = nullptr);

    QFrame* Panel2;
    TBitBtn* RzBitBtn1;  // "&Novo"

    void RzBitBtn1Click();

private:
    plat::FbConnection& conexao_;
};
