/*
 * Thin wrappers that route messages and questions to the platform dialog service.
 */
#include "core/Mensagens.h"

#include <cstdio>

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

void MensagemErroFatal(const QString& texto, const QString& titulo) {
    // Flushed before the modal box opens, so the text is written out even if the program stops
    // while the box waits.
    std::fprintf(stderr, "%s\n", plat::lineFeedsOf(texto).toUtf8().constData());
    std::fflush(stderr);
    plat::dialogs().messageBox(texto, titulo, plat::MsgIcon::Error, plat::mbOK, 0);
}
