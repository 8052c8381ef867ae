#pragma once
// Amounts of a query as exact cents, and cents back as the text of a number in the user's
// format for the normaliser.
#include <QVariant>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/RecordSet.h"
#include "platform/Value.h"

// A decimal in cents, exactly. More than two decimals are rounded once, half away from zero
// (1.2349 gives 123, 1.235 gives 124, -0.005 gives -1): rounding digit by digit would carry
// 0.0049 up to a cent. A value beyond what cents can hold gives the nearest limit.
inline qint64 centavosDe(const plat::Decimal& d) {
    constexpr qint64 maximo = std::numeric_limits<qint64>::max();
    constexpr qint64 minimo = std::numeric_limits<qint64>::min();
    qint64 c = d.scaled;
    for (int s = d.scale; s < 2; ++s) {
        if (c > maximo / 10) return maximo;
        if (c < minimo / 10) return minimo;
        c *= 10;
    }
    const int cortadas = d.scale - 2;  // the digits beyond the cents
    if (cortadas <= 0) return c;
    // On the magnitude, which holds the lowest value too; 10^19 is the last power the type
    // holds, and past it even the largest magnitude is less than half of one cent.
    if (cortadas > 19) return 0;
    const std::uint64_t m = c < 0 ? 0 - std::uint64_t(c) : std::uint64_t(c);
    std::uint64_t divisor = 1;
    for (int i = 0; i < cortadas; ++i) divisor *= 10;
    std::uint64_t q = m / divisor;
    const std::uint64_t resto = m % divisor;
    if (resto >= divisor - resto) ++q;
    return c < 0 ? -qint64(q) : qint64(q);
}

// A value in cents; null counts as 0, a number that is no number too.
inline qint64 centavosDe(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0;
    if (v.userType() == qMetaTypeId<plat::Decimal>()) return centavosDe(v.value<plat::Decimal>());
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return centavosDe(plat::Decimal{v.toLongLong(), 0});
    const double c = v.toDouble() * 100.0;
    if (std::isnan(c)) return 0;
    // 2^63, the first double past the type's largest value.
    if (c >= 0x1p63) return std::numeric_limits<qint64>::max();
    if (c <= -0x1p63) return std::numeric_limits<qint64>::min();
    return std::llround(c);
}

// An amount column of the query's current row in cents.
inline qint64 centavos(plat::RecordSet& consulta, const char* coluna) {
    return centavosDe(consulta.fieldByName(QLatin1String(coluna)).value());
}

inline QString textoCentavos(qint64 c) {
    return plat::fieldText(QVariant::fromValue(plat::Decimal{c, 2}));
}
