#pragma once
// A run-state date ("DD.MM.YYYY") written into a statement as a quoted literal: only a date
// the module wrote gets in; anything else raises the platform's conversion error.
#include <QDate>
#include <QString>

#include "platform/Exceptions.h"

inline QString dataSql(const QString& texto) {
    const QDate d = QDate::fromString(texto, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        throw plat::EConvertError(QStringLiteral("'%1' is not a valid date").arg(texto));
    return QLatin1Char('\'') + d.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}
