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

// The error box of a failure that ends the program, captioned `titulo`. The same text goes
// to standard error first (line breaks as line feeds): the reason stays where a log or a
// script sees it, also when nobody reads the box.
void MensagemErroFatal(const QString& texto, const QString& titulo);
