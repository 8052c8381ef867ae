/*
 * Converts texts and values into the representation each field type holds, and gives the Field
 * handle its reads and writes. parseFieldText reads a text by the field's type and raises the
 * platform's "is not a valid" errors. coerceToField converts the kinds of value it knows directly;
 * anything else is formatted by fieldText and sent through parseFieldText. A Field holds only its
 * record set and a column index, and hands each read and write to the record set.
 */
#include "platform/Field.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <limits>

#include "platform/Convert.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/RecordSet.h"
#include "platform/Value.h"
#include "platform/Win1252.h"

namespace plat {

namespace {

[[noreturn]] void invalid(const char* what, const QString& text) {
    throw EDatabaseError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

// EConvertError is raised for dates, times and a text that Field::asInteger cannot read; the
// field's other rules raise EDatabaseError through invalid above.
[[noreturn]] void invalidConvert(const char* what, const QString& text) {
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

// Only digits and signs may appear after trimming, so "1.5" or "1e3" fail here rather than being
// read in part. toLongLong then refuses misplaced signs such as "1-2" and values beyond 64 bits.
bool parseInteger(const QString& text, qlonglong* out) {
    bool ok = false;
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!(c.unicode() >= '0' && c.unicode() <= '9') && c != QLatin1Char('-') &&
            c != QLatin1Char('+'))
            return false;
    *out = t.toLongLong(&ok, 10);
    return ok;
}

// Reads "h:m" or "h:m:s", and missing seconds are 0: "8:30" gives 08:30:00. An empty part, a
// fourth part or an impossible time such as "25:00" gives false and leaves out untouched.
bool parseTimePart(const QString& text, QTime* out) {
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) return false;
    int v[3] = {0, 0, 0};
    for (int i = 0; i < int(parts.size()); ++i) {
        bool ok = false;
        v[i] = parts[i].toInt(&ok);
        if (!ok || parts[i].isEmpty()) return false;
    }
    const QTime t(v[0], v[1], v[2]);
    if (!t.isValid()) return false;
    *out = t;
    return true;
}

// Only Integer fields are held to the 32-bit range, though they are stored as qlonglong; LargeInt
// takes any 64-bit value. shown is the text quoted in the error.
qlonglong checkedInteger(const FieldDef& def, qlonglong v, const QString& shown) {
    if (def.type == FieldType::Integer &&
        (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()))
        invalid("integer value", shown);
    return v;
}

Decimal rescale(Decimal d, int scale) {
    // The value as given is kept so the error quotes it, not a partly scaled one.
    const Decimal given = d;
    while (d.scale < scale) {
        // A value too large for the field's scale is refused, not wrapped around.
        if (__builtin_mul_overflow(d.scaled, 10, &d.scaled))
            invalid("floating point value", fieldText(QVariant::fromValue(given)));
        ++d.scale;
    }
    while (d.scale > scale) {
        const std::int64_t q = d.scaled / 10, r = d.scaled % 10;
        d.scaled = q + (r >= 5 ? 1 : r <= -5 ? -1 : 0);
        --d.scale;
    }
    return d;
}

// Whether a whole double fits a 64-bit integer (false for NaN and infinities).
bool fitsInt64(double whole) {
    return whole >= -9223372036854775808.0 && whole < 9223372036854775808.0;
}

// Scaling comes before rounding, so the value is rounded at the field's decimals, halfway away
// from zero: 0.125 at scale 2 is 12.5, which becomes 13.
Decimal decimalOfDouble(double v, int scale) {
    const double scaled = std::round(v * std::pow(10.0, scale));
    if (!fitsInt64(scaled)) invalid("floating point value", fieldText(QVariant(v)));
    return Decimal{std::int64_t(scaled), scale};
}

bool isDecimal(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Decimal>();
}

}  // namespace

// String, memo and blob take the text as it is; only after them does an empty text become null for
// the other types.
QVariant parseFieldText(const FieldDef& def, const QString& text) {
    switch (def.type) {
        case FieldType::String:
            // With a size of 3, "abcd" is stored as "abc"; a size of 0 sets no limit.
            return def.size > 0 && text.size() > def.size ? QVariant(text.left(def.size))
                                                          : QVariant(text);
        case FieldType::Memo:
            return QVariant(text);
        case FieldType::Blob:
            return text.isEmpty() ? QVariant() : QVariant(win1252::encode(text));
        default:
            break;
    }
    if (text.isEmpty()) return {};
    switch (def.type) {
        case FieldType::Integer:
        case FieldType::LargeInt: {
            qlonglong v = 0;
            if (!parseInteger(text, &v)) invalid("integer value", text);
            return QVariant(checkedInteger(def, v, text));
        }
        case FieldType::Float: {
            NumberText n;
            if (!parseNumberText(text, &n)) invalid("floating point value", text);
            const QString plain = (n.negative ? QStringLiteral("-") : QString()) + n.digits +
                                  QLatin1Char('e') + QString::number(n.exponent);
            return QVariant(plain.toDouble());
        }
        case FieldType::FixedPoint: {
            NumberText n;
            Decimal d;
            // The number is rounded to the field's decimals, written with '.', and read back as a
            // Decimal of that scale; a failure at either step raises the same error.
            if (!parseNumberText(text, &n) ||
                !Decimal::parse(n.rounded(def.scale, NumberText::Rounding::HalfAwayFromZero)
                                    .toFixed(def.scale, QLatin1Char('.')),
                                def.scale, &d))
                invalid("floating point value", text);
            return QVariant::fromValue(d);
        }
        case FieldType::Date: {
            QDate d;
            if (!tryStrToDate(text, &d)) invalidConvert("date", text);
            return QVariant(d);
        }
        case FieldType::DateTime: {
            const QString t = text.trimmed();
            // The date is the text before the first blank. Without a blank the value is that day
            // at midnight; with one, the rest must be a time.
            const int blank = int(t.indexOf(QLatin1Char(' ')));
            QDate d;
            QTime tm(0, 0);
            if (!tryStrToDate(blank < 0 ? t : t.left(blank), &d) ||
                (blank >= 0 && !parseTimePart(t.mid(blank + 1), &tm)))
                invalidConvert("date and time", text);
            return QVariant(QDateTime(d, tm));
        }
        case FieldType::Time: {
            QTime tm;
            if (!parseTimePart(text, &tm)) invalidConvert("time", text);
            return QVariant(tm);
        }
        case FieldType::Boolean: {
            const QString t = text.trimmed();
            if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return QVariant(true);
            if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return QVariant(false);
            invalid("boolean value", text);
        }
        default:
            break;
    }
    return {};
}

// Each case below converts the kinds of value it knows directly. Anything else is formatted by
// fieldText when it is not text and then parsed, so the size cut and the error texts of
// parseFieldText apply.
QVariant coerceToField(const FieldDef& def, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    const int id = value.typeId();
    const bool isText = id == QMetaType::QString;
    switch (def.type) {
        case FieldType::String:
        case FieldType::Memo:
            return parseFieldText(def, isText ? value.toString() : fieldText(value));
        case FieldType::Blob:
            // Bytes are kept; any other value becomes text and then Windows-1252 bytes.
            if (id == QMetaType::QByteArray) return value;
            return parseFieldText(def, fieldText(value));
        case FieldType::Integer:
        case FieldType::LargeInt:
            switch (id) {
                case QMetaType::LongLong:
                case QMetaType::Int:
                case QMetaType::Short:
                case QMetaType::UInt:
                    return QVariant(checkedInteger(def, value.toLongLong(), fieldText(value)));
                case QMetaType::Bool:
                    return QVariant(qlonglong(value.toBool() ? 1 : 0));
                case QMetaType::Double:
                case QMetaType::Float: {
                    // Rounds halfway away from zero (2.5 gives 3) and refuses a result outside 64
                    // bits before the Integer range check.
                    const double whole = std::round(value.toDouble());
                    if (!fitsInt64(whole)) invalid("integer value", fieldText(value));
                    return QVariant(checkedInteger(def, qlonglong(whole), fieldText(value)));
                }
                default:
                    break;
            }
            if (isDecimal(value))
                return QVariant(checkedInteger(def, rescale(value.value<Decimal>(), 0).scaled,
                                               fieldText(value)));
            return parseFieldText(def, isText ? value.toString() : fieldText(value));
        case FieldType::Float:
            if (isDecimal(value)) return QVariant(value.value<Decimal>().toDouble());
            // Dates and date-times are kept out of the direct double conversion and are judged by
            // their text instead.
            if (!isText && value.canConvert<double>() && id != QMetaType::QDate &&
                id != QMetaType::QDateTime)
                return QVariant(value.toDouble());
            return parseFieldText(def, isText ? value.toString() : fieldText(value));
        case FieldType::FixedPoint:
            if (isDecimal(value))
                return QVariant::fromValue(rescale(value.value<Decimal>(), def.scale));
            if (id == QMetaType::LongLong || id == QMetaType::Int)
                return QVariant::fromValue(rescale(Decimal{value.toLongLong(), 0}, def.scale));
            if (id == QMetaType::Double || id == QMetaType::Float)
                return QVariant::fromValue(decimalOfDouble(value.toDouble(), def.scale));
            return parseFieldText(def, isText ? value.toString() : fieldText(value));
        case FieldType::Date:
            if (id == QMetaType::QDate) return value;
            if (id == QMetaType::QDateTime) return QVariant(value.toDateTime().date());
            return parseFieldText(def, isText ? value.toString() : fieldText(value));
        case FieldType::DateTime:
            if (id == QMetaType::QDateTime) return value;
            if (id == QMetaType::QDate) return QVariant(QDateTime(value.toDate(), QTime(0, 0)));
            return parseFieldText(def, isText ? value.toString() : fieldText(value));
        case FieldType::Time:
            if (id == QMetaType::QTime) return value;
            if (id == QMetaType::QDateTime) return QVariant(value.toDateTime().time());
            return parseFieldText(def, isText ? value.toString() : fieldText(value));
        case FieldType::Boolean:
            if (id == QMetaType::Bool) return value;
            if (id == QMetaType::LongLong || id == QMetaType::Int)
                return QVariant(value.toLongLong() != 0);
            return parseFieldText(def, isText ? value.toString() : fieldText(value));
    }
    return {};
}

// --- Field

const FieldDef& Field::def() const {
    // Holds no value of its own: every read and write goes to the record set by index, so the
    // handle follows its current record.
    return owner_->defs_[index_];
}
QVariant Field::value() const {
    return owner_->value(index_);
}
bool Field::isNull() const {
    return owner_->isNull(index_);
}
QString Field::text() const {
    return fieldText(value());
}
QVariant Field::oldValue() const {
    return owner_->oldValue(index_);
}
void Field::setValue(const QVariant& value) {
    owner_->setValue(index_, value);
}
void Field::setText(const QString& text) {
    owner_->setText(index_, text);
}

// Null gives 0. A Decimal is rounded half away from zero, a double by llround, and a text must be
// a whole number or EConvertError is raised; other types use QVariant's conversion.
qlonglong Field::asInteger() const {
    const QVariant v = value();
    if (v.isNull()) return 0;
    if (isDecimal(v)) return rescale(v.value<Decimal>(), 0).scaled;
    if (v.typeId() == QMetaType::Double) return qlonglong(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::QString) {
        qlonglong n = 0;
        if (!parseInteger(v.toString(), &n)) invalidConvert("integer value", v.toString());
        return n;
    }
    return v.toLongLong();
}

double Field::asFloat() const {
    const QVariant v = value();
    if (v.isNull()) return 0;
    if (isDecimal(v)) return v.value<Decimal>().toDouble();
    if (v.typeId() == QMetaType::QString) return double(strToFloat(v.toString()));
    return v.toDouble();
}

bool Field::asBoolean() const {
    const QVariant v = value();
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::QString)
        return parseFieldText(FieldDef::ofType(name(), FieldType::Boolean), v.toString()).toBool();
    return v.toBool();
}

}  // namespace plat
