#pragma once
// Check digits of the 11-digit CPF of a person.
#include "core/EvCheckDocumento.h"

class TEvCheckCPF : public TEvCheckDocumento {
public:
    explicit TEvCheckCPF(QObject* owner = nullptr);

    // The number held; setting a different text recomputes Valid.
    const QString& CPF() const { return numero(); }
    void setCPF(const QString& cpf) { setNumero(cpf); }
};
