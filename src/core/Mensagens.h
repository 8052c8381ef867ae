#pragma once
// The message dialogs through which the generator and the maintenance modules report and
// ask: the dialog type chooses icon and caption; no help context, centred.
#include <QString>

#include "platform/Dialogs.h"

// Shows the dialog; the button pressed is ignored.
void Mensagem(const QString& texto, plat::MsgDlgType tipo, plat::MsgDlgButtons botoes);

// The dialog with the single OK button.
void MensagemOK(const QString& texto, plat::MsgDlgType tipo);

// Asks, with the given default button; returns the modal result of the button pressed
// (plat::mrYes, plat::mrNo, ...).
int Pergunta(const QString& texto, plat::MsgDlgType tipo, plat::MsgDlgButtons botoes,
             plat::MsgDlgBtn padrao);
