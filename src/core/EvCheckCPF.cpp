#include "core/EvCheckCPF.h"

namespace {
// Ascending weights; the second check digit weighs digits 2 to 9 by 1 to 8 and the first check
// digit by 9.
const TEvCheckDocumento::Regra& regraCPF() {
    static const TEvCheckDocumento::Regra r{
        11, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
    return r;
}
}  // namespace

TEvCheckCPF::TEvCheckCPF(QObject* owner) : TEvCheckDocumento(regraCPF(), owner) {}
