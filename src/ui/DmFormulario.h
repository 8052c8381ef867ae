#pragma once
// The base of the record-form modules (publication declarations, link register, sub-group
// register): a detail set holding at most the record worked on, opened by key from the
// list set, which lists every row of the table and is never edited. The window calls the
// button operations; a screen's module gives its statements, fields, checks and defaults.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "platform/Provider.h"
#include "platform/RecordSet.h"
#include "platform/Resolver.h"
#include "ui/DmManutencao.h"

class TdmFormulario : public TdmManutencao {
    Q_OBJECT
public:
    TdmFormulario(plat::FbConnection& conexao, QObject* owner);
    ~TdmFormulario() override;

    // The detail set (the record worked on) and the list set.
    plat::RecordSet& cdsDetalhe() { return *cdsDetalhe_; }
    plat::RecordSet& cdsVis() { return *cdsVis_; }

    // Reopens the list with SQL followed by Ordem.
    virtual void iniciaForm();
    // Reopens the detail set for the key values (in the order of the table's key).
    virtual void SetCds(const QStringList& chave);
    // 0, or -1 when refused ("Não há registros para Alterar", or a protected row).
    virtual int botaoAlterar();
    virtual void botaoCancelar();
    // The screen's checks (-1 at the first refusal), then the save: 0 when saved, else the
    // number of rows that failed.
    virtual int botaoConfirmar();
    // Opens the detail set empty and appends a record with the screen's defaults.
    virtual void botaoInserir();
    // 0 when deleted, -1 when refused or declined, else the number of failures.
    virtual int botaoExcluir();

protected:
    // Set by the screen's module when it is created.
    QString Tabela;          // the table
    QString SQL;             // the list statement without ordering
    QString Ordem;           // the list's ordering clause
    QString SQLDetalhe;      // the detail statement, its parameters the key in SetCds's order
    QStringList ChaveVazia;  // a key that matches no row (botaoInserir)

    // The screen's checks before a save (show the message and focus the edit); false
    // refuses.
    virtual bool verificaCampos() { return true; }
    // Defaults of a new record; the base writes none.
    virtual void valoresPadrao() {}
    // The error of a row that failed (the registers hand it to the error translator).
    virtual void erroDaLinha(const plat::RowError&) {}

    std::unique_ptr<plat::RecordSet> cdsDetalhe_;
    std::unique_ptr<plat::RecordSet> cdsVis_;
    plat::Provider provDetalhe_;
    plat::Provider provVis_;
    plat::Resolver resolver_;
};
