#pragma once
// What every maintenance module shares: the main connection, the save protocol (its own
// transaction TD begun when not active, post, apply every pending row, commit and merge or
// roll back keeping every change pending), the cancel protocol, and the messages of the
// record-form modules by kind.
#include <QString>

#include "core/DmBase.h"

namespace plat {
class FbConnection;
class RecordSet;
class Resolver;
}  // namespace plat
class QWidget;

class TdmManutencao : public TdmBase {
    Q_OBJECT
public:
    TdmManutencao(plat::FbConnection& conexao, QObject* owner);
    ~TdmManutencao() override;

    plat::FbConnection& conexao() const { return conexao_; }

protected:
    // Steps 1 to 4 of a save: returns the number of rows that failed (0: committed). The
    // record is posted when it edits (and, with `postaInsercao`, when it inserts); a post
    // that the record set refuses raises and leaves the transaction for the next attempt.
    int Salva(plat::RecordSet& cds, plat::Resolver& resolver, bool postaInsercao = true);
    // Discards every pending change and rolls back the module's transaction.
    void Cancela(plat::RecordSet& cds);
    // Begins the module's transaction when it is not active.
    void IniciaTransacao();

    // A message with the OK button by kind: "Alerta", "Informacao", "Erro" (the text given),
    // "Salvar", "Erro Salvar", "Excluir", "Erro Excluir" (their own texts).
    void exibeMensagem(const QString& texto, const QString& tipo);
    // Focuses the control when the command is "FOCO".
    static void comandoFoco(const QString& comando, QWidget* controle);

private:
    plat::FbConnection& conexao_;
};
