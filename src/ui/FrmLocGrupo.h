#pragma once
// The group look-up of the sub-group register: the court's groups of NOVRA_GRUPO.
#include "ui/FrmConsulta.h"

class TdmLocGrupo : public TdmConsulta {
    Q_OBJECT
public:
    TdmLocGrupo(plat::FbConnection& conexao, QObject* owner);

    plat::RecordSet& CdsGrupo() { return Registros(); }
};

class TFrmLocGrupo : public TFrmConsulta {
    Q_OBJECT
public:
    TFrmLocGrupo(plat::FbConnection& conexao, QWidget* parent = nullptr);
};
