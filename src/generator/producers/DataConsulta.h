#pragma once
// A run-state date as the producer statements take it.
#include <QDate>
#include <QString>

#include "platform/Exceptions.h"

// The date 'DD.MM.YYYY' quoted, written back from the date read so that nothing but a date
// reaches the statement; anything else raises the conversion error.
inline QString dataConsulta(const QString& texto) {
    const QDate d = QDate::fromString(texto, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        throw plat::EConvertError(QStringLiteral("'%1' is not a valid date").arg(texto));
    return QLatin1Char('\'') + d.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
}
