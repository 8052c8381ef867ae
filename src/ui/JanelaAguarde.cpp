#include "ui/JanelaAguarde.h"

#include <QLabel>

#include "core/FrmAguardeVista.h"
#include "platform/WindowPaint.h"

JanelaAguarde::JanelaAguarde(const QString& mensagem) {
    frmAguardeVista = new TfrmAguardeVista();
    janela_ = frmAguardeVista;
    if (!mensagem.isEmpty()) janela_->Lmens1->setText(mensagem);
    // Painted before the caller's work holds the thread, message and picture included.
    plat::showPainted(*janela_);
}

JanelaAguarde::~JanelaAguarde() {
    delete janela_;
}
