/*
 * Implements the record-form buttons over two record sets: the list set, reopened whole by
 * iniciaForm, and the detail set, reopened by key in SetCds and then edited, appended to or
 * deleted from. Confirmar and Excluir pass the detail set and this module's resolver to
 * TdmManutencao's save, and the resolver's row errors reach the screen's erroDaLinha. The
 * protected helpers give the screens' checks a required-field test, a court-row test and a
 * new-or-changed-key test.
 */
#include "ui/DmFormulario.h"

#include "core/Mensagens.h"
#include "core/TabelasModulo.h"
#include "platform/FbTransaction.h"
#include "platform/Field.h"

TdmFormulario::TdmFormulario(plat::FbConnection& conexao, QObject* owner)
    : TdmManutencao(conexao, owner),
      cdsDetalhe_(std::make_unique<plat::RecordSet>()),
      cdsVis_(std::make_unique<plat::RecordSet>(QStringLiteral("cdsVis"))),
      provDetalhe_(conexao),
      provVis_(conexao),
      resolver_(conexao) {
    // The resolver locates each row by its key fields (those flagged pfInKey), not by every column
    // as the grid modules do.
    resolver_.updateMode = plat::UpdateMode::WhereKeyOnly;
    // The lambda calls the virtual erroDaLinha when an error occurs, long after construction, so
    // the screen module's override runs rather than the base's empty one.
    resolver_.onUpdateError = [this](plat::RecordSet&, const plat::RowError& e) { erroDaLinha(e); };
}

TdmFormulario::~TdmFormulario() {
    // The record sets go before the resolver's statements and the connection's users.
    cdsDetalhe_.reset();
    cdsVis_.reset();
}

void TdmFormulario::iniciaForm() {
    cdsVis_->close();
    // The two strings are simply joined, so Ordem must begin with a space, as " ORDER BY ..." does
    // in the publication module.
    provVis_.open(*cdsVis_, SQL + Ordem);
}

void TdmFormulario::SetCds(const QStringList& chave) {
    cdsDetalhe_->close();
    QVariantList params;
    // Each key value is bound as a string to the ? marks of SQLDetalhe, one value per mark, in the
    // list's order.
    for (const QString& v : chave) params << v;
    provDetalhe_.open(*cdsDetalhe_, SQLDetalhe, params);
}

int TdmFormulario::botaoAlterar() {
    if (!cdsDetalhe_->active() || cdsDetalhe_->isEmpty()) {
        exibeMensagem(QString::fromUtf8("Não há registros para Alterar"), TipoSemRegistro);
        return -1;
    }
    if (!permiteAlterar()) return -1;
    cdsDetalhe_->edit();
    return 0;
}

void TdmFormulario::botaoCancelar() {
    Cancela(*cdsDetalhe_);
}

int TdmFormulario::botaoConfirmar() {
    if (!verificaCampos()) return -1;
    const int falhas = Salva(*cdsDetalhe_, resolver_);
    // aposSalvar runs only after a commit; the message comes afterwards either way, and whether
    // any row failed picks its kind.
    if (falhas == 0) aposSalvar();
    exibeMensagem(QString(),
                  falhas == 0 ? QStringLiteral("Salvar") : QStringLiteral("Erro Salvar"));
    return falhas;
}

void TdmFormulario::botaoInserir() {
    // A key that matches no row leaves the detail set open but empty, so the appended record is
    // the only one there and the save inserts just that record.
    SetCds(ChaveVazia);
    cdsDetalhe_->append();
    valoresPadrao();
}

int TdmFormulario::botaoExcluir() {
    if (!cdsDetalhe_->active() || cdsDetalhe_->isEmpty()) {
        exibeMensagem(QString::fromUtf8("Não há registros para Excluir"), TipoSemRegistro);
        return -1;
    }
    if (!permiteExcluir()) return -1;
    if (Pergunta(QStringLiteral("Deseja realmente excluir o Registro?"),
                 plat::MsgDlgType::Confirmation, plat::mbYesNo, plat::mbYes) != plat::mrYes)
        return -1;
    cdsDetalhe_->deleteRecord();
    const int falhas = Salva(*cdsDetalhe_, resolver_);
    if (falhas == 0) {
        exibeMensagem(QString(), QStringLiteral("Excluir"));
    } else {
        // The window stays in browse mode, where a pending deletion could be neither
        // confirmed nor cancelled: the record comes back.
        cdsDetalhe_->cancelUpdates();
        exibeMensagem(QString(), QStringLiteral("Erro Excluir"));
    }
    return falhas;
}

bool TdmFormulario::camposPreenchidos(std::initializer_list<CampoObrigatorio> campos) {
    for (const CampoObrigatorio& c : campos) {
        // A field counts as empty when its trimmed text is blank, so a value made only of spaces
        // is refused too.
        if (!cdsDetalhe_->fieldByName(QLatin1String(c.campo)).text().trimmed().isEmpty()) continue;
        exibeMensagem(QString::fromUtf8(c.mensagem), QStringLiteral("Alerta"));
        comandoFoco(QStringLiteral("FOCO"), c.foco);
        return false;
    }
    return true;
}

bool TdmFormulario::linhaDoTribunal(const char* aviso) {
    // TabelasModulo decides from the TCE field whether the row is the court's; true tells the
    // caller to refuse, after the warning is shown.
    if (!TabelasModulo::linhaDoTribunal(cdsDetalhe_->fieldByName(QStringLiteral("TCE")).value()))
        return false;
    exibeMensagem(QString::fromUtf8(aviso), QStringLiteral("Alerta"));
    return true;
}

bool TdmFormulario::novoOuMudou(std::initializer_list<const char*> campos) {
    plat::RecordSet& cds = *cdsDetalhe_;
    // A record still being appended, or appended but not yet applied, counts as new without any
    // field being compared.
    if (cds.state() == plat::DataSetState::Insert ||
        cds.updateStatus() == plat::UpdateStatus::Inserted)
        return true;
    for (const char* nome : campos) {
        plat::Field& f = cds.fieldByName(QLatin1String(nome));
        // Trimmed text is compared with the value as read, so a change of spaces alone, such as "A
        // " to "A", does not count as a change.
        if (f.text().trimmed() != cds.oldValue(f.index()).toString().trimmed()) return true;
    }
    return false;
}

plat::FieldDef TdmFormulario::campoChave(const char* nome, int tamanho, bool obrigatorio) {
    plat::FieldDef d = plat::FieldDef::string(QLatin1String(nome), tamanho);
    d.required = obrigatorio;
    // Marks the field as part of the key that the resolver uses to locate the row.
    d.providerFlags |= plat::pfInKey;
    return d;
}
