#include "core/Mensagens.h"

void Mensagem(const QString& texto, plat::MsgDlgType tipo, plat::MsgDlgButtons botoes) {
    plat::dialogs().messageDlg(texto, tipo, botoes, 0);
}

void MensagemOK(const QString& texto, plat::MsgDlgType tipo) {
    Mensagem(texto, tipo, plat::mbOK);
}

int Pergunta(const QString& texto, plat::MsgDlgType tipo, plat::MsgDlgButtons botoes,
             plat::MsgDlgBtn padrao) {
    return plat::dialogs().messageDlg(texto, tipo, botoes, padrao);
}
