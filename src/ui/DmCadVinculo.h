#pragma once
// The module of the court link register: the funding links of NOVRA_VINCULO of every year,
// the court's (whose type and purpose the entity completes) and the entity's own. A link
// is found by group, sub-group, breakdown and year: the court delivers the same codes
// again each year, and a row found without its year would touch last year's twin too.
#include "ui/DmFormulario.h"

class QWidget;

// The window's edits that the module focuses (the search edits are filled by no window).
struct TTelaVinculo {
    QWidget* dbEdit1 = nullptr;
    QWidget* dbEdit2 = nullptr;
    QWidget* dbEdit3 = nullptr;
    QWidget* dbEdit4 = nullptr;
    QWidget* dbComboBox1 = nullptr;
    QWidget* edPesq1 = nullptr;
    QWidget* edPesq2 = nullptr;
    QWidget* edPesq3 = nullptr;
    QWidget* edPesq4 = nullptr;
};

class TdmCadVinculo : public TdmFormulario {
    Q_OBJECT
public:
    TdmCadVinculo(plat::FbConnection& conexao, QObject* owner);

    TTelaVinculo tela;
    // The record opened for change is the court's: only its type and purpose are open.
    bool tce = false;

    plat::RecordSet& CdsVinculo() { return cdsDetalhe(); }
    // The suite's fiscal year, written into every link created here.
    const QString& ano() const { return Ano; }

    void iniciaForm() override;

protected:
    bool permiteAlterar() override;
    bool permiteExcluir() override;
    bool verificaCampos() override;
    void valoresPadrao() override;
    void erroDaLinha(const plat::RowError& erro) override;
    void aposSalvar() override;

private:
    QString Ano;
};
