#pragma once
// The court-link look-up of the funding-links screen: every row of NOVRA_VINCULO, of every
// year, with its code, name, purpose and type.
#include "ui/FrmConsulta.h"

class TFrmListaVinculo : public TFrmConsulta {
    Q_OBJECT
public:
    explicit TFrmListaVinculo(plat::FbConnection& conexao, QWidget* parent = nullptr);
};
