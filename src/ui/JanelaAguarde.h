#pragma once
// The wait window for the length of a scope: created into `frmAguardeVista`, shown and
// painted (message and picture) before the constructor returns, and freed on every way out
// of the scope.
#include <QString>

class TfrmAguardeVista;

class JanelaAguarde {
public:
    // An empty message keeps the window's own.
    explicit JanelaAguarde(const QString& mensagem = {});
    ~JanelaAguarde();
    JanelaAguarde(const JanelaAguarde&) = delete;
    JanelaAguarde& operator=(const JanelaAguarde&) = delete;

private:
    TfrmAguardeVista* janela_;
};
