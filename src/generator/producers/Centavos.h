#pragma once
// Amounts of a query as exact cents, and cents back as the text of a number in the user's
// format for the normaliser.
#include <QVariant>
#include <cmath>

#include "platform/RecordSet.h"
#include "platform/Value.h"

// A value in cents, exactly; null counts as 0.
inline qint64 centavosDe(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0;
    if (v.userType() == qMetaTypeId<plat::Decimal>()) {
        const plat::Decimal d = v.value<plat::Decimal>();
        qint64 c = d.scaled;
        for (int s = d.scale; s < 2; ++s) c *= 10;
        for (int s = d.scale; s > 2; --s) c = (c + (c < 0 ? -5 : 5)) / 10;
        return c;
    }
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toLongLong() * 100;
    return std::llround(v.toDouble() * 100.0);
}

// An amount column of the query's current row in cents.
inline qint64 centavos(plat::RecordSet& consulta, const char* coluna) {
    return centavosDe(consulta.fieldByName(QLatin1String(coluna)).value());
}

inline QString textoCentavos(qint64 c) {
    return plat::fieldText(QVariant::fromValue(plat::Decimal{c, 2}));
}
