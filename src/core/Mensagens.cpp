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
    QString linhas = texto;
    linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    linhas.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stderr, "%s\n", linhas.toUtf8().constData());
    std::fflush(stderr);
    plat::dialogs().messageBox(texto, titulo, plat::MsgIcon::Error, plat::mbOK, 0);
}
