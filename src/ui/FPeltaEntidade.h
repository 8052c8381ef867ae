#pragma once
// The entity codes screen: a plain window always editing, where the court's code of each
// entity (TABEMPRESA.CODAUDESP) is typed into the grid; OK saves every change in one
// transaction and stays open, Voltar closes dropping what was not confirmed.
#include <QDialog>
#include <memory>

#include "platform/DataSource.h"
#include "platform/Provider.h"
#include "platform/RecordSet.h"
#include "platform/RecordSetModel.h"
#include "platform/Resolver.h"
#include "ui/DmManutencao.h"

class QLabel;
class QFrame;
class TBitBtn;
class TDBGrid;

class TdmPeltaEntidade : public TdmManutencao {
    Q_OBJECT
public:
    TdmPeltaEntidade(plat::FbConnection& conexao, QObject* owner);
    ~TdmPeltaEntidade() override;

    plat::RecordSet& cdsEntidade() { return *cds_; }
    plat::Resolver& resolver() { return resolver_; }

    void iniciaForm();
    // Posts, applies every pending row and commits; any failure rolls back, keeps every
    // change pending and says so.
    void botaoConfirmar();

private:
    std::unique_ptr<plat::RecordSet> cds_;
    plat::Provider prov_;
    plat::Resolver resolver_;
};

class TFPeltaEntidade : public QDialog {
    Q_OBJECT
public:
    explicit TFPeltaEntidade(plat::FbConnection& conexao, QWidget* parent = nullptr);
    ~TFPeltaEntidade() override;

    QLabel* PnTitulo;
    TDBGrid* DBGrid1;
    QFrame* Panel2;
    TBitBtn* btnOK;
    TBitBtn* btncancelar;
    plat::DataSource* dsEntidade;

    TdmPeltaEntidade* _dmPeltaEntidade() const { return dm_; }

    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    plat::FbConnection& conexao_;
    TdmPeltaEntidade* dm_ = nullptr;
};
