#pragma once
// The base of the grid-edit modules (budget-unit identifiers, bank-account types, funding
// links, extra-budgetary types, revenue deductions): every row of one suite table in a
// grid whose mapping columns the user changes. Rows are never added (the record set's
// before-insert aborts silently) nor deleted; a save finds each row by every column as it
// was read, so a row another user changed meanwhile fails and the save stores nothing.
#include <QString>
#include <memory>

#include "platform/Provider.h"
#include "platform/RecordSet.h"
#include "platform/Resolver.h"
#include "ui/DmManutencao.h"

class TdmGradeEdicao : public TdmManutencao {
    Q_OBJECT
public:
    TdmGradeEdicao(plat::FbConnection& conexao, QObject* owner);
    ~TdmGradeEdicao() override;

    plat::RecordSet& Cds() { return *cds_; }
    plat::Resolver& resolver() { return resolver_; }

    // (Re)opens the record set with the screen's statement.
    virtual void iniciaForm();
    // Puts the current row into edit state.
    virtual void botaoAlterar();
    virtual void botaoCancelar();
    // The save: 0, or the number of rows that failed (after the module's failure message).
    virtual int botaoConfirmar();

protected:
    // Set by the screen's module: the statement, the table written and the message of a
    // failed save (none: no message).
    QString SQLTela;
    QString Tabela;
    QString MsgFalhaSalvar;

    std::unique_ptr<plat::RecordSet> cds_;
    plat::Provider prov_;
    plat::Resolver resolver_;
};
