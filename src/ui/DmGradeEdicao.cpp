/*
 * Implements the grid-edit base: iniciaForm points the resolver at the screen's table and reopens
 * the set, and the buttons edit, cancel or save through the protocol that TdmManutencao shares.
 */
#include "ui/DmGradeEdicao.h"

#include "core/Mensagens.h"
#include "platform/Exceptions.h"

TdmGradeEdicao::TdmGradeEdicao(plat::FbConnection& conexao, QObject* owner)
    : TdmManutencao(conexao, owner),
      cds_(std::make_unique<plat::RecordSet>(QStringLiteral("Cds"))),
      prov_(conexao),
      resolver_(conexao) {
    resolver_.updateMode = plat::UpdateMode::WhereAll;
    resolver_.quoteNames = true;
    cds_->events.beforeInsert = [](plat::RecordSet&) { throw plat::EAbort(); };
}

TdmGradeEdicao::~TdmGradeEdicao() = default;

void TdmGradeEdicao::iniciaForm() {
    // This is set here, not in the constructor, because the screen's module assigns Tabela only
    // after this base constructor has run.
    resolver_.tableName = Tabela;
    cds_->close();
    prov_.open(*cds_, SQLTela);
}

void TdmGradeEdicao::botaoAlterar() {
    if (cds_->active() && !cds_->isEmpty()) cds_->edit();
}

void TdmGradeEdicao::botaoCancelar() {
    Cancela(*cds_);
}

int TdmGradeEdicao::botaoConfirmar() {
    // Insert state is never posted here; since appends abort, only an edit is posted.
    const int falhas = Salva(*cds_, resolver_, false);
    if (falhas > 0 && !MsgFalhaSalvar.isEmpty())
        MensagemOK(MsgFalhaSalvar, plat::MsgDlgType::Error);
    return falhas;
}
