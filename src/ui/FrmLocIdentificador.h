#pragma once
// The fixed-code look-up of the mapping screens: by its tag, the executing unit's
// identifiers (0), the bank-account types (1) and classifications (2) or the
// extra-budgetary types (3), each code with its description, ordered by code.
#include "ui/FrmConsulta.h"

class TdmLocIdentificador : public TdmListaFixa {
    Q_OBJECT
public:
    TdmLocIdentificador(plat::FbConnection& conexao, QObject* owner, int tag);
    plat::RecordSet& CdsIdent() { return Registros(); }

protected:
    std::vector<QStringList> linhas() const override;

private:
    int tag_;
};

class TFrmLocIdentificador : public TFrmConsulta {
    Q_OBJECT
public:
    TFrmLocIdentificador(plat::FbConnection& conexao, int tag, QWidget* parent = nullptr);

    // The identifier of the current row (after an OK).
    QString Identificador();
};
