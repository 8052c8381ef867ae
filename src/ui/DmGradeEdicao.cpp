#include "ui/DmGradeEdicao.h"

#include "core/Mensagens.h"
#include "platform/Exceptions.h"

TdmGradeEdicao::TdmGradeEdicao(plat::FbConnection& conexao, QObject* owner)
    : TdmManutencao(conexao, owner),
      cds_(std::make_unique<plat::RecordSet>(QStringLiteral("Cds"))),
      prov_(conexao),
      resolver_(conexao) {
    // A value read whole finds its row again.
    prov_.widenStrings = true;
    resolver_.updateMode = plat::UpdateMode::WhereAll;
    resolver_.quoteNames = true;
    cds_->events.beforeInsert = [](plat::RecordSet&) { throw plat::EAbort(); };
}

TdmGradeEdicao::~TdmGradeEdicao() = default;

plat::FieldDef TdmGradeEdicao::texto(const char* nome, int tamanho, bool obrigatorio) {
    plat::FieldDef d = plat::FieldDef::string(QLatin1String(nome), tamanho);
    d.required = obrigatorio;
    return d;
}

plat::FieldDef TdmGradeEdicao::campo(const char* nome, plat::FieldType tipo, bool obrigatorio) {
    plat::FieldDef d = plat::FieldDef::ofType(QLatin1String(nome), tipo);
    d.required = obrigatorio;
    return d;
}

void TdmGradeEdicao::iniciaForm() {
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
    const int falhas = Salva(*cds_, resolver_, false);
    if (falhas > 0 && !MsgFalhaSalvar.isEmpty())
        MensagemOK(MsgFalhaSalvar, plat::MsgDlgType::Error);
    return falhas;
}
