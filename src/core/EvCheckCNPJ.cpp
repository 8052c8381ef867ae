/*
 * Gives the CNPJ validator its rule: 14 digits, with 12 weights for the first check digit and 13
 * for the second.
 */
#include "core/EvCheckCNPJ.h"

namespace {
const TEvCheckDocumento::Regra& regraCNPJ() {
    static const TEvCheckDocumento::Regra r{
        14, {6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9}, {5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9}};
    return r;
}
}  // namespace

TEvCheckCNPJ::TEvCheckCNPJ(QObject* owner) : TEvCheckDocumento(regraCNPJ(), owner) {}
