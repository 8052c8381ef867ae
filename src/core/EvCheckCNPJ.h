#pragma once
// Check digits of the 14-digit CNPJ of a company.
#include "core/EvCheckDocumento.h"

class TEvCheckCNPJ : public TEvCheckDocumento {
public:
    explicit TEvCheckCNPJ(QObject* owner = nullptr);

    // The number held; setting a different text recomputes Valid.
    const QString& CNPJ() const { return numero(); }
    void setCNPJ(const QString& cnpj) { setNumero(cnpj); }
};
