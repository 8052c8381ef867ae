#include "ui/DmFormulario.h"

#include "core/Mensagens.h"
#include "platform/FbTransaction.h"

TdmFormulario::TdmFormulario(plat::FbConnection& conexao, QObject* owner)
    : TdmManutencao(conexao, owner),
      cdsDetalhe_(std::make_unique<plat::RecordSet>()),
      cdsVis_(std::make_unique<plat::RecordSet>(QStringLiteral("cdsVis"))),
      provDetalhe_(conexao),
      provVis_(conexao),
      resolver_(conexao) {
    resolver_.updateMode = plat::UpdateMode::WhereKeyOnly;
    resolver_.onUpdateError = [this](plat::RecordSet&, const plat::RowError& e) { erroDaLinha(e); };
}

TdmFormulario::~TdmFormulario() {
    // The record sets go before the resolver's statements and the connection's users.
    cdsDetalhe_.reset();
    cdsVis_.reset();
}

void TdmFormulario::iniciaForm() {
    cdsVis_->close();
    provVis_.open(*cdsVis_, SQL + Ordem);
}

void TdmFormulario::SetCds(const QStringList& chave) {
    cdsDetalhe_->close();
    QVariantList params;
    for (const QString& v : chave) params << v;
    provDetalhe_.open(*cdsDetalhe_, SQLDetalhe, params);
}

int TdmFormulario::botaoAlterar() {
    if (!cdsDetalhe_->active() || cdsDetalhe_->isEmpty()) {
        exibeMensagem(QString::fromUtf8("Não há registros para Alterar"),
                      QStringLiteral("Informacao"));
        return -1;
    }
    cdsDetalhe_->edit();
    return 0;
}

void TdmFormulario::botaoCancelar() {
    Cancela(*cdsDetalhe_);
}

int TdmFormulario::botaoConfirmar() {
    if (!verificaCampos()) return -1;
    const int falhas = Salva(*cdsDetalhe_, resolver_);
    exibeMensagem(QString(),
                  falhas == 0 ? QStringLiteral("Salvar") : QStringLiteral("Erro Salvar"));
    return falhas;
}

void TdmFormulario::botaoInserir() {
    SetCds(ChaveVazia);
    cdsDetalhe_->append();
    valoresPadrao();
}

int TdmFormulario::botaoExcluir() {
    if (!cdsDetalhe_->active() || cdsDetalhe_->isEmpty()) {
        exibeMensagem(QString::fromUtf8("Não há registros para Excluir"),
                      QStringLiteral("Informacao"));
        return -1;
    }
    if (Pergunta(QStringLiteral("Deseja realmente excluir o Registro?"),
                 plat::MsgDlgType::Confirmation, plat::mbYesNo, plat::mbYes) != plat::mrYes)
        return -1;
    IniciaTransacao();
    cdsDetalhe_->deleteRecord();
    const int falhas = resolver_.apply(*cdsDetalhe_, *TD);
    if (falhas == 0) {
        TD->commit();
        resolver_.merge(*cdsDetalhe_);
        exibeMensagem(QString(), QStringLiteral("Excluir"));
    } else {
        TD->rollback();
        exibeMensagem(QString(), QStringLiteral("Erro Excluir"));
    }
    return falhas;
}
