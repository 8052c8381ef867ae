/*
 * Packs one row's field values into a single malloc'd block and reads them back. pack sizes the
 * block from the layout and from the texts and binaries. It then writes a null bitmap, one
 * eight-byte slot per field, and after the slots the text and byte data. A slot holds the value
 * itself (integer, double bits, a decimal's scaled integer, a Julian day, milliseconds, 0 or 1),
 * or for texts and bytes an offset, a length and a width flag into the tail. operator[] rebuilds a
 * QVariant from a slot, while compare orders two rows' cells straight from the slots; RowValues
 * alone owns the block and keeps a raw pointer to a RowLayout that must outlive it.
 */
#include "platform/RecordSetValues.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVarLengthArray>
#include <cstdlib>
#include <cstring>

#include "platform/Value.h"

namespace plat {

namespace {

// A DateTime slot holds julianDay * kMsPerDay plus the milliseconds of the day.
constexpr std::int64_t kMsPerDay = 86400000;

// A text or binary slot: offset (32 bits), length (31 bits), two-byte characters (1 bit).
std::uint64_t spanSlot(std::size_t offset, std::size_t length, bool wide) {
    // Offset in bits 0–31, length in bits 32–62, wide flag in bit 63, so offsets must stay below
    // 2^32 and lengths below 2^31; e.g. offset 40 and length 5, narrow, give 40 | 5 << 32.
    return std::uint64_t(offset) | (std::uint64_t(length) << 32) | (wide ? (1ull << 63) : 0);
}
std::size_t spanOffset(std::uint64_t s) {
    return std::size_t(s & 0xffffffffu);
}
std::size_t spanLength(std::uint64_t s) {
    return std::size_t((s >> 32) & 0x7fffffffu);
}
bool spanWide(std::uint64_t s) {
    return (s >> 63) != 0;
}

// True when every UTF-16 unit is at most 0xFF, so the text can be stored one byte a character.
bool isLatin1(const QString& s) {
    for (QChar c : s)
        if (c.unicode() > 0xff) return false;
    return true;
}

// The text or bytes a value holds, without a copy (pack receives fitting values only).
const QString& textOf(const QVariant& v) {
    return *static_cast<const QString*>(v.constData());
}
const QByteArray& bytesOf(const QVariant& v) {
    return *static_cast<const QByteArray*>(v.constData());
}

bool isWhole(int id) {
    return id == QMetaType::LongLong || id == QMetaType::Int || id == QMetaType::Short ||
           id == QMetaType::UInt;
}

template <typename T>
int order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int sign(int c) {
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// A null or invalid value fits any cell; otherwise the type must match exactly, e.g. a Decimal of
// scale 2 fits a Fixed cell of scale 2 but not of scale 3; pack relies on this when it reads texts
// and bytes through raw pointers.
bool RowLayout::fits(int field, const QVariant& v) const {
    if (!v.isValid() || v.isNull()) return true;
    const int id = v.typeId();
    switch (kinds[field]) {
        case CellKind::Whole:
            return isWhole(id);
        case CellKind::Double:
            return id == QMetaType::Double;
        case CellKind::Fixed:
            return v.metaType() == QMetaType::fromType<Decimal>() &&
                   v.value<Decimal>().scale == scales[field];
        case CellKind::Date:
            return id == QMetaType::QDate;
        case CellKind::DateTime:
            return id == QMetaType::QDateTime;
        case CellKind::Time:
            return id == QMetaType::QTime;
        case CellKind::Bool:
            return id == QMetaType::Bool;
        case CellKind::Text:
            return id == QMetaType::QString;
        case CellKind::Bytes:
            return id == QMetaType::QByteArray;
    }
    return false;
}

RowValues& RowValues::operator=(RowValues&& other) noexcept {
    // A self-move does nothing; otherwise this block is freed before taking other's, and other is
    // left empty.
    if (this != &other) {
        reset();
        data_ = other.data_;
        layout_ = other.layout_;
        other.data_ = nullptr;
    }
    return *this;
}

void RowValues::reset() {
    std::free(data_);
    data_ = nullptr;
}

RowValues RowValues::pack(const RowLayout* layout, const QVariant* values, int count) {
    // Values past count are null and values past the layout's field count are ignored.
    const int n = int(layout->kinds.size());
    // Size: null bits, slots, then the texts and binaries.
    std::size_t size = std::size_t(layout->slotsOffset) + 8 * std::size_t(n);
    // Keeps the encoding chosen per text field in the sizing pass so the writing pass uses the
    // same one; only entries of non-null text fields are set and read.
    QVarLengthArray<bool, 64> wide(n);
    for (int i = 0; i < n && i < count; ++i) {
        const QVariant& v = values[i];
        if (!v.isValid() || v.isNull()) continue;
        if (layout->kinds[i] == CellKind::Text) {
            const QString& s = textOf(v);
            wide[i] = !isLatin1(s);
            // Two bytes a character, and one to align them to two.
            size += wide[i] ? 2 * std::size_t(s.size()) + 1 : std::size_t(s.size());
        } else if (layout->kinds[i] == CellKind::Bytes) {
            size += std::size_t(bytesOf(v).size());
        }
    }
    RowValues r;
    r.layout_ = layout;
    r.data_ = static_cast<unsigned char*>(std::malloc(size));
    if (!r.data_) throw std::bad_alloc();
    // Only the null bits and padding up to slotsOffset are zeroed, as bits are ORed in; every slot
    // is written below.
    std::memset(r.data_, 0, std::size_t(layout->slotsOffset));
    std::size_t tail = std::size_t(layout->slotsOffset) + 8 * std::size_t(n);
    for (int i = 0; i < n; ++i) {
        std::uint64_t slot = 0;
        // A null field keeps slot 0.
        const bool null = i >= count || !values[i].isValid() || values[i].isNull();
        if (null) {
            // Bit i % 8 of byte i / 8: field 10 sets bit 2 of byte 1.
            r.data_[i / 8] |= (1u << (i % 8));
        } else {
            const QVariant& v = values[i];
            switch (layout->kinds[i]) {
                case CellKind::Whole:
                    // Every whole type widens to a signed 64-bit value stored as its bits.
                    slot = std::uint64_t(v.toLongLong());
                    break;
                case CellKind::Double: {
                    const double d = v.toDouble();
                    std::memcpy(&slot, &d, 8);
                    break;
                }
                case CellKind::Fixed:
                    slot = std::uint64_t(v.value<Decimal>().scaled);
                    break;
                case CellKind::Date:
                    // Dates are kept as Julian day numbers and read back with fromJulianDay.
                    slot = std::uint64_t(v.toDate().toJulianDay());
                    break;
                case CellKind::DateTime: {
                    const QDateTime dt = v.toDateTime();
                    // E.g. Julian day 2 at 1000 ms gives 2 * 86400000 + 1000 = 172801000.
                    slot = std::uint64_t(dt.date().toJulianDay() * kMsPerDay +
                                         dt.time().msecsSinceStartOfDay());
                    break;
                }
                case CellKind::Time:
                    slot = std::uint64_t(v.toTime().msecsSinceStartOfDay());
                    break;
                case CellKind::Bool:
                    slot = v.toBool() ? 1 : 0;
                    break;
                case CellKind::Text: {
                    const QString& s = textOf(v);
                    if (wide[i]) {
                        // Rounds the tail up to even so UTF-16 units start on a two-byte boundary;
                        // the sizing pass reserved that byte, e.g. seven bytes for a
                        // three-character wide text.
                        tail += tail & 1;
                        std::memcpy(r.data_ + tail, s.constData(), 2 * std::size_t(s.size()));
                        slot = spanSlot(tail, std::size_t(s.size()), true);
                        tail += 2 * std::size_t(s.size());
                    } else {
                        // Each character's code, at most 0xFF by isLatin1, becomes one byte.
                        for (qsizetype c = 0; c < s.size(); ++c)
                            r.data_[tail + std::size_t(c)] =
                                static_cast<unsigned char>(s[c].unicode());
                        slot = spanSlot(tail, std::size_t(s.size()), false);
                        tail += std::size_t(s.size());
                    }
                    break;
                }
                case CellKind::Bytes: {
                    const QByteArray& b = bytesOf(v);
                    std::memcpy(r.data_ + tail, b.constData(), std::size_t(b.size()));
                    slot = spanSlot(tail, std::size_t(b.size()), false);
                    tail += std::size_t(b.size());
                    break;
                }
            }
        }
        std::memcpy(r.data_ + layout->slotsOffset + 8 * i, &slot, 8);
    }
    return r;
}

bool RowValues::isNull(int field) const {
    // An empty RowValues, with no block, reads every field as null.
    return !data_ || (data_[field / 8] & (1u << (field % 8))) != 0;
}

bool RowValues::textSpan(int field, const unsigned char** data, qsizetype* length,
                         bool* wide) const {
    // Only a non-null Text cell has a span; the pointer points into this block and lasts as long
    // as it does.
    if (isNull(field) || layout_->kinds[field] != CellKind::Text) return false;
    const std::uint64_t s = slot(field);
    *data = data_ + spanOffset(s);
    *length = qsizetype(spanLength(s));
    *wide = spanWide(s);
    return true;
}

std::uint64_t RowValues::slot(int field) const {
    std::uint64_t s;
    // Read with memcpy rather than a pointer cast, so no aliasing or alignment rule is involved.
    std::memcpy(&s, data_ + layout_->slotsOffset + 8 * field, 8);
    return s;
}

QVariant RowValues::operator[](int field) const {
    if (isNull(field)) return {};
    const std::uint64_t s = slot(field);
    switch (layout_->kinds[field]) {
        case CellKind::Whole:
            // Read back as signed, restoring negative values pack stored.
            return QVariant(qlonglong(s));
        case CellKind::Double: {
            double d;
            std::memcpy(&d, &s, 8);
            return QVariant(d);
        }
        case CellKind::Fixed:
            // The scale comes from the layout, since a Fixed slot holds only the scaled integer.
            return QVariant::fromValue(Decimal{std::int64_t(s), layout_->scales[field]});
        case CellKind::Date:
            return QVariant(QDate::fromJulianDay(qint64(s)));
        case CellKind::DateTime: {
            const std::int64_t v = std::int64_t(s);
            // Division truncates toward zero, so before Julian day 0 the remainder is negative;
            // moving it into 0..kMsPerDay-1 undoes pack's sum, e.g. -1 gives day -1 and 86399999
            // ms.
            std::int64_t day = v / kMsPerDay, ms = v % kMsPerDay;
            if (ms < 0) {
                ms += kMsPerDay;
                --day;
            }
            return QVariant(
                QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms))));
        }
        case CellKind::Time:
            return QVariant(QTime::fromMSecsSinceStartOfDay(int(s)));
        case CellKind::Bool:
            return QVariant(s != 0);
        case CellKind::Text: {
            const unsigned char* p = data_ + spanOffset(s);
            const qsizetype len = qsizetype(spanLength(s));
            // Both branches copy the characters out of the block, as UTF-16 units or decoded
            // Latin-1.
            if (spanWide(s)) return QVariant(QString(reinterpret_cast<const QChar*>(p), len));
            return QVariant(QString::fromLatin1(reinterpret_cast<const char*>(p), len));
        }
        case CellKind::Bytes:
            return QVariant(QByteArray(reinterpret_cast<const char*>(data_ + spanOffset(s)),
                                       qsizetype(spanLength(s))));
    }
    return {};
}

// Orders one field of two rows straight from their slots, nulls first as compareFieldValues does;
// only this row's layout is read, so both must share it.
int RowValues::compare(int field, const RowValues& other, bool caseInsensitive) const {
    const bool an = isNull(field), bn = other.isNull(field);
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    const std::uint64_t a = slot(field), b = other.slot(field);
    switch (layout_->kinds[field]) {
        case CellKind::Double: {
            double x, y;
            std::memcpy(&x, &a, 8);
            std::memcpy(&y, &b, 8);
            return order(x, y);
        }
        // Compares views on the two blocks, mixing Latin-1 and UTF-16 as needed, without building
        // a QString.
        case CellKind::Text: {
            const Qt::CaseSensitivity cs =
                caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
            const auto* pa = data_ + spanOffset(a);
            const auto* pb = other.data_ + spanOffset(b);
            const qsizetype la = qsizetype(spanLength(a)), lb = qsizetype(spanLength(b));
            const auto narrow = [](const unsigned char* p, qsizetype l) {
                return QLatin1StringView(reinterpret_cast<const char*>(p), l);
            };
            const auto wide = [](const unsigned char* p, qsizetype l) {
                return QStringView(reinterpret_cast<const QChar*>(p), l);
            };
            if (!spanWide(a) && !spanWide(b))
                return sign(narrow(pa, la).compare(narrow(pb, lb), cs));
            if (spanWide(a) && spanWide(b)) return sign(wide(pa, la).compare(wide(pb, lb), cs));
            if (spanWide(a)) return sign(wide(pa, la).compare(narrow(pb, lb), cs));
            return sign(narrow(pa, la).compare(wide(pb, lb), cs));
        }
        case CellKind::Bytes: {
            const QByteArrayView x(data_ + spanOffset(a), qsizetype(spanLength(a)));
            const QByteArrayView y(other.data_ + spanOffset(b), qsizetype(spanLength(b)));
            return sign(x.compare(y));
        }
        default:
            break;
    }
    // The remaining kinds keep integers whose signed order is the value order: Whole, Fixed (one
    // scale per field), Julian days, milliseconds and 0 or 1.
    return order(std::int64_t(a), std::int64_t(b));
}

}  // namespace plat
