#pragma once
// The values that the access layer reads and the record set holds, and "the text of a
// field": one rule for every conversion of a stored value to its text.
//
// Representation (a QVariant):
//   null                       invalid QVariant
//   SMALLINT, INTEGER, BIGINT  qlonglong
//   NUMERIC/DECIMAL, scale > 0 plat::Decimal (exact: scaled integer and scale)
//   FLOAT, DOUBLE PRECISION    double
//   DATE                       QDate
//   TIMESTAMP                  QDateTime (no time zone)
//   TIME                       QTime
//   CHAR, VARCHAR, text BLOB   QString
//   binary BLOB                QByteArray
//   BOOLEAN                    bool
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace plat {

struct Decimal {
    std::int64_t scaled = 0;  // value * 10^scale
    int scale = 0;

    bool operator==(const Decimal& o) const;
    double toDouble() const;
    // Plain text with "." and exactly `scale` decimals ("-12.50").
    QString toPlainString() const;
    // Parses text with "." or "," as decimal point into the given scale (half away from zero
    // for extra digits). Returns false for text that is not a number, or a scale beyond 0..18.
    static bool parse(const QString& text, int scale, Decimal* out);
};

// The text of a value wherever a field is shown or compared as text: integers in plain digits,
// fixed and floating numbers with the decimal separator, no thousands separator and no trailing
// zeros, dates "dd/mm/yyyy", date-times with the time only when it is not midnight, booleans
// "True"/"False", null as the empty text. Strings are returned as they are (CHAR trimming is
// the connection's).
QString fieldText(const QVariant& value);

// A double as general text: 15 significant digits, the user's decimal separator.
QString floatToText(double value);

}  // namespace plat

Q_DECLARE_METATYPE(plat::Decimal)
