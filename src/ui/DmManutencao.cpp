/*
 * Implements the shared save and cancel protocol around one transaction TD, created on demand,
 * along with OK messages looked up by kind and a focus command. Salva begins TD when it is not
 * active and ends it with a commit or a rollback once apply returns; Cancela discards the record
 * set's pending changes and rolls TD back.
 */
#include "ui/DmManutencao.h"

#include <QWidget>

#include "core/Mensagens.h"
#include "platform/FbTransaction.h"
#include "platform/RecordSet.h"
#include "platform/Resolver.h"

TdmManutencao::TdmManutencao(plat::FbConnection& conexao, QObject* owner)
    : TdmBase(owner), conexao_(conexao) {}

TdmManutencao::~TdmManutencao() {
    // Whatever was not confirmed is dropped: the transaction rolls back as it goes, quietly
    // on a lost connection (the server drops it itself), so Sair always closes.
    TD.reset();
}

void TdmManutencao::IniciaTransacao() {
    // The transaction is created on the first save and reused by every later save and cancel.
    if (!TD) TD = std::make_unique<plat::FbTransaction>(conexao_);
    if (!TD->inTransaction()) TD->start();
}

int TdmManutencao::Salva(plat::RecordSet& cds, plat::Resolver& resolver, bool postaInsercao) {
    IniciaTransacao();
    const plat::DataSetState s = cds.state();
    // Insert state is posted only when the caller asks for it; the grid modules pass false.
    if (s == plat::DataSetState::Edit || (postaInsercao && s == plat::DataSetState::Insert))
        cds.post();
    int falhas = 0;
    // With nothing pending, apply is skipped and the empty transaction just commits, so a save
    // without changes returns 0.
    if (cds.changeCount() > 0) falhas = resolver.apply(cds, *TD);
    if (falhas == 0) {
        TD->commit();
        // Merging after the commit clears the pending changes; after a rollback they stay, so the
        // next OK tries them again.
        resolver.merge(cds);
    } else {
        TD->rollback();
    }
    return falhas;
}

void TdmManutencao::Cancela(plat::RecordSet& cds) {
    if (cds.active()) {
        if (cds.state() == plat::DataSetState::Edit || cds.state() == plat::DataSetState::Insert)
            cds.cancel();
        // cancelUpdates drops rows that were posted but never applied, as well as the current
        // edit.
        cds.cancelUpdates();
    }
    if (TD && TD->inTransaction()) TD->rollback();
}

void TdmManutencao::exibeMensagem(const QString& texto, const QString& tipo) {
    struct Tipo {
        const char* nome;
        plat::MsgDlgType dialogo;
        const char* texto;  // nullptr: the text given
    };
    static const Tipo tipos[] = {
        {"Alerta", plat::MsgDlgType::Warning, nullptr},
        {"Informacao", plat::MsgDlgType::Information, nullptr},
        {"Erro", plat::MsgDlgType::Error, nullptr},
        {"Salvar", plat::MsgDlgType::Information, "Registro salvo com sucesso."},
        {"Erro Salvar", plat::MsgDlgType::Error, "Erro ao tentar salvar o registro."},
        {"Excluir", plat::MsgDlgType::Information, "Registro excluido com sucesso."},
        {"Erro Excluir", plat::MsgDlgType::Error, "Erro ao tentar excluir o registro."},
    };
    // A kind not in the table shows no message at all.
    for (const Tipo& t : tipos)
        if (tipo == QLatin1String(t.nome)) {
            // For the save and delete kinds the given text is ignored, which is why callers pass
            // an empty string.
            MensagemOK(t.texto ? QString::fromUtf8(t.texto) : texto, t.dialogo);
            return;
        }
}

void TdmManutencao::comandoFoco(const QString& comando, QWidget* controle) {
    // A null control, or any command other than "FOCO", does nothing.
    if (comando == QLatin1String("FOCO") && controle) controle->setFocus(Qt::OtherFocusReason);
}
