#pragma once
// The look-up window pattern: a modal window with a title panel, the grid DBGrid1 (tag 66,
// row selection) over its module's record set, and Confirmar (OK result) and Cancelar
// (cancel result). A double-click on the grid clicks Confirmar. When shown it sets its
// caption, creates its module (owned by the window) and calls the module's iniciaForm. The
// caller runs it modally (escolhe), reads the current row of Registros() when it answered
// OK, and frees it.
#include <QDialog>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

#include "core/DmBase.h"
#include "platform/DataSource.h"
#include "platform/Provider.h"
#include "platform/RecordSet.h"
#include "platform/RecordSetModel.h"

class QLabel;
class QFrame;
class TBitBtn;
class TDBGrid;

// A look-up's module: the statement and its parameters, opened by iniciaForm.
class TdmConsulta : public TdmBase {
    Q_OBJECT
public:
    TdmConsulta(plat::FbConnection& conexao, QObject* owner);
    ~TdmConsulta() override;

    plat::RecordSet& Registros() { return *cds_; }
    virtual void iniciaForm();

    QString SQL;
    QVariantList Parametros;

protected:
    std::unique_ptr<plat::RecordSet> cds_;
    plat::Provider prov_;
};

// A look-up's module over a fixed list held in memory: no database behind it. The screen's
// module gives the fields (texts) and the rows, in the list's order.
class TdmListaFixa : public TdmConsulta {
    Q_OBJECT
public:
    TdmListaFixa(plat::FbConnection& conexao, QObject* owner, std::vector<plat::FieldDef> campos);
    ~TdmListaFixa() override;
    // Empties the record set and appends the rows of linhas(), then goes to the first.
    void iniciaForm() override;

protected:
    virtual std::vector<QStringList> linhas() const = 0;
};

class TFrmConsulta : public QDialog {
    Q_OBJECT
public:
    using Fabrica = std::function<TdmConsulta*(QObject* dono)>;

    TFrmConsulta(const QString& titulo, Fabrica fabrica, std::vector<plat::GridColumn> colunas,
                 QWidget* parent = nullptr);
    ~TFrmConsulta() override;

    QLabel* PnTitulo;
    TDBGrid* DBGrid1;
    QFrame* PnConf;
    TBitBtn* BtnOk;
    TBitBtn* BtnCancel;
    plat::DataSource* Ds;

    TdmConsulta* modulo() const { return modulo_; }
    // The current row of the look-up (valid after the window was shown).
    plat::RecordSet& Registros();

    // Runs the window modally (through the dialog seam); true when it closed with OK.
    bool escolhe();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void alargaParaAsColunas();

    Fabrica fabrica_;
    std::vector<plat::GridColumn> colunas_;
    TdmConsulta* modulo_ = nullptr;
};
