#include "ui/JanelaAguarde.h"

#include <QLabel>

#include "core/FrmAguardeVista.h"

JanelaAguarde::JanelaAguarde(const QString& mensagem) {
    frmAguardeVista = new TfrmAguardeVista();
    janela_ = frmAguardeVista;
    if (!mensagem.isEmpty()) janela_->Lmens1->setText(mensagem);
    janela_->show();
    janela_->Lmens1->repaint();
    janela_->Image1->repaint();
}

JanelaAguarde::~JanelaAguarde() {
    delete janela_;
}
