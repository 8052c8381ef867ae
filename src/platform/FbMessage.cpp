/*
 * Converts values between Firebird message buffers and QVariant. describe turns message metadata
 * into FbColumn entries, and read uses their offsets and kinds to decode one column of a row; BLOB
 * columns are fetched through the ReadContext's attachment and transaction. For parameters,
 * describeInput first sets each item's type in a metadata builder from the value's Qt type. write
 * then stores the value at the offsets of the resulting metadata, so it must run after the
 * builder's metadata is final. Text is encoded as UTF-8 when the connection's character set is
 * UTF8, and through win1252 otherwise.
 */
#include "platform/FbMessage.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>

#include "platform/FbStatus.h"
#include "platform/Value.h"
#include "platform/Win1252.h"

namespace plat::fbmsg {

namespace {

// Character set ids as getCharSet reports them. kOctets marks text columns to be handed over as
// raw bytes; the other two set how many bytes one character may take when describe turns a byte
// length into a size in characters.
constexpr int kOctets = 1;
constexpr int kUnicodeFss = 3;
constexpr int kUtf8 = 4;
// Added to an ISC_DATE to get a Julian day: stored 0 becomes Julian day 2400001, stored 1 becomes
// 2400002; iscDate subtracts it again.
constexpr int kJulianDayOfIscEpoch = 2400001;  // 17 November 1858, day 0 of ISC_DATE
// Segment size for blob reads and writes. A 100000-byte value is written as three segments of
// 32768 and one of 1696.
constexpr unsigned kBlobChunk = 32768;

// memcpy reads a T from any offset the metadata gives, without needing p to be aligned for T.
template <typename T>
T load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(unsigned char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

QDate dateOf(ISC_DATE d) {
    return QDate::fromJulianDay(qint64(d) + kJulianDayOfIscEpoch);
}
QTime timeOf(ISC_TIME t) {
    // ISC_TIME counts tenths of a millisecond, so dividing by 10 drops the last digit: 123456789
    // becomes 12345678 ms.
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}
ISC_DATE iscDate(const QDate& d) {
    return ISC_DATE(d.toJulianDay() - kJulianDayOfIscEpoch);
}
ISC_TIME iscTime(const QTime& t) {
    // Inverse of timeOf: 12:00:00.000 is 43200000 ms and is stored as 432000000.
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}

// Removes only trailing spaces: "ab   " becomes "ab", and an all-blank value becomes empty.
QString trimRight(QString s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    s.truncate(n);
    return s;
}

QByteArray encodeText(const QString& text, bool utf8) {
    return utf8 ? text.toUtf8() : win1252::encode(text);
}

// Reads the whole blob into memory, then closes it. Sub-type text blobs (kind Text) are decoded
// with the connection's encoding; all others come back as a QByteArray.
QVariant readBlob(const FbColumn& column, const ISC_QUAD& id, const ReadContext& context) {
    FbStatus st(context.master);
    ISC_QUAD blobId = id;
    Firebird::IBlob* blob =
        context.attachment->openBlob(st.get(), context.transaction, &blobId, 0, nullptr);
    st.check();
    QByteArray bytes;
    char chunk[kBlobChunk];
    for (;;) {
        unsigned got = 0;
        const int result = blob->getSegment(st.get(), sizeof chunk, chunk, &got);
        // RESULT_SEGMENT means the segment was longer than the chunk and the rest comes in the
        // next call, so both results append. End of data and errors both leave the loop, and st
        // tells them apart below.
        if (result == Firebird::IStatus::RESULT_OK || result == Firebird::IStatus::RESULT_SEGMENT) {
            bytes.append(chunk, got);
            continue;
        }
        break;
    }
    // On failure the handle is released without being closed, and check raises the error.
    if (st.failed()) {
        blob->release();
        st.check();
    }
    blob->close(st.get());
    st.check();
    if (column.kind == FbKind::Text)
        return decodeText(bytes.constData(), unsigned(bytes.size()), context.utf8);
    return bytes;
}

// Creates a blob in the context's transaction and writes it in kBlobChunk pieces, stopping at the
// first failure. An empty array writes no segment and still returns the id of an empty blob.
ISC_QUAD writeBlob(const QByteArray& bytes, const ReadContext& context) {
    FbStatus st(context.master);
    ISC_QUAD id{};
    Firebird::IBlob* blob =
        context.attachment->createBlob(st.get(), context.transaction, &id, 0, nullptr);
    st.check();
    for (qsizetype pos = 0; pos < bytes.size() && !st.failed(); pos += kBlobChunk) {
        const unsigned n = unsigned(std::min<qsizetype>(kBlobChunk, bytes.size() - pos));
        blob->putSegment(st.get(), n, bytes.constData() + pos);
    }
    // The error is copied and the status cleared before cancel, so cancel's own outcome cannot
    // replace it; the write's error is what gets thrown.
    if (st.failed()) {
        SqlError error = st.error();
        st.clear();
        blob->cancel(st.get());
        throw error;
    }
    blob->close(st.get());
    st.check();
    return id;
}

bool isTextType(unsigned type) {
    return type == SQL_TEXT || type == SQL_VARYING;
}

// Null, or a date or time that is none (an empty date edit's value): sent as null rather
// than as a day computed from nothing.
bool isNullValue(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return true;
    switch (value.typeId()) {
        case QMetaType::QDate:
            return !value.toDate().isValid();
        case QMetaType::QTime:
            return !value.toTime().isValid();
        case QMetaType::QDateTime:
            return !value.toDateTime().isValid();
        default:
            return false;
    }
}

}  // namespace

// Single-byte text has one character per byte. Bytes below 0x80 keep their value, and higher ones
// go through win1252::decodeByte.
QString decodeText(const char* bytes, unsigned length, bool utf8) {
    if (utf8) return QString::fromUtf8(bytes, length);
    QString s(length, Qt::Uninitialized);
    QChar* out = s.data();
    for (unsigned i = 0; i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        out[i] = b < 0x80 ? QChar(char16_t(b)) : win1252::decodeByte(b);
    }
    return s;
}

// scale is the metadata's own value, negative for exact numerics. NUMERIC stored as SQL_LONG with
// scale -2 gives Decimal, scale 0 gives Integer. OCTETS text counts as Blob, a BLOB of sub-type 1
// as Text, and an unknown type as Null.
FbKind kindOf(unsigned sqlType, int subType, int scale, int charset) {
    switch (sqlType) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            return scale < 0 ? FbKind::Decimal : FbKind::Integer;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return FbKind::Float;
        case SQL_TYPE_DATE:
            return FbKind::Date;
        case SQL_TYPE_TIME:
            return FbKind::Time;
        case SQL_TIMESTAMP:
            return FbKind::Timestamp;
        case SQL_TEXT:
            return charset == kOctets ? FbKind::Blob : FbKind::Char;
        case SQL_VARYING:
            return charset == kOctets ? FbKind::Blob : FbKind::VarChar;
        case SQL_BLOB:
            return subType == 1 ? FbKind::Text : FbKind::Blob;
        case SQL_BOOLEAN:
            return FbKind::Boolean;
        default:
            return FbKind::Null;
    }
}

std::vector<FbColumn> describe(Firebird::IMaster* master, Firebird::IMessageMetadata* meta,
                               bool utf8) {
    std::vector<FbColumn> columns;
    // A statement with no result or parameters has no metadata and gets no columns.
    if (!meta) return columns;
    FbStatus st(master);
    const unsigned count = meta->getCount(st.get());
    st.check();
    columns.reserve(count);
    auto text = [utf8](const char* s) { return decodeText(s, unsigned(std::strlen(s)), utf8); };
    for (unsigned i = 0; i < count; ++i) {
        FbColumn c;
        c.name = text(meta->getField(st.get(), i));
        c.alias = text(meta->getAlias(st.get(), i));
        c.relation = text(meta->getRelation(st.get(), i));
        c.sqlType = meta->getType(st.get(), i);
        c.subType = meta->getSubType(st.get(), i);
        // Stored as a count of decimals: -2 becomes 2. kindOf gets the negated value back, and a
        // result below zero is clamped to 0 further down.
        c.scale = -meta->getScale(st.get(), i);
        c.charset = int(meta->getCharSet(st.get(), i));
        c.nullable = meta->isNullable(st.get(), i);
        c.offset = meta->getOffset(st.get(), i);
        c.nullOffset = meta->getNullOffset(st.get(), i);
        const unsigned length = meta->getLength(st.get(), i);
        st.check();
        c.byteLength = length;
        c.kind = kindOf(c.sqlType, c.subType, -c.scale, c.charset);
        // Turns the byte length of text into characters: a UTF8 VARCHAR with byteLength 40 gets
        // size 10. Other types keep their byte length.
        const int perChar = c.charset == kUtf8 ? 4 : c.charset == kUnicodeFss ? 3 : 1;
        c.size = isTextType(c.sqlType) ? int(length) / perChar : int(length);
        if (c.scale < 0) c.scale = 0;
        columns.push_back(std::move(c));
    }
    return columns;
}

QVariant read(const FbColumn& c, const unsigned char* row, const ReadContext& context) {
    // The null indicator is a short; a nonzero value gives an invalid QVariant without touching
    // the data area.
    if (load<short>(row + c.nullOffset) != 0) return {};
    const unsigned char* p = row + c.offset;
    switch (c.sqlType) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            const qint64 v = c.sqlType == SQL_SHORT  ? load<qint16>(p)
                             : c.sqlType == SQL_LONG ? load<qint32>(p)
                                                     : load<qint64>(p);
            // Decimal keeps the raw integer and the count of decimals: 12345 with scale 2 stands
            // for 123.45.
            if (c.kind == FbKind::Decimal) return QVariant::fromValue(Decimal{v, c.scale});
            return QVariant(qlonglong(v));
        }
        case SQL_FLOAT:
            return QVariant(double(load<float>(p)));
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return QVariant(load<double>(p));
        case SQL_TYPE_DATE:
            return QVariant(dateOf(load<ISC_DATE>(p)));
        case SQL_TYPE_TIME:
            return QVariant(timeOf(load<ISC_TIME>(p)));
        case SQL_TIMESTAMP: {
            const ISC_TIMESTAMP ts = load<ISC_TIMESTAMP>(p);
            return QVariant(QDateTime(dateOf(ts.timestamp_date), timeOf(ts.timestamp_time)));
        }
        case SQL_TEXT: {
            const char* s = reinterpret_cast<const char*>(p);
            // OCTETS CHAR data is returned at its full byteLength, with no trimming.
            if (c.kind == FbKind::Blob) return QByteArray(s, int(c.byteLength));
            QString v = decodeText(s, c.byteLength, context.utf8);
            return context.trimChar ? trimRight(std::move(v)) : v;
        }
        case SQL_VARYING: {
            // VARCHAR data is a 2-byte length followed by the bytes. Only those n bytes are used,
            // and trimChar does not apply.
            const unsigned n = load<unsigned short>(p);
            const char* s = reinterpret_cast<const char*>(p + 2);
            if (c.kind == FbKind::Blob) return QByteArray(s, int(n));
            return decodeText(s, n, context.utf8);
        }
        case SQL_BLOB:
            return readBlob(c, load<ISC_QUAD>(p), context);
        case SQL_BOOLEAN:
            return QVariant(*p != 0);
        default:
            return {};
    }
}

void describeInput(Firebird::IMaster* master, Firebird::IMetadataBuilder* builder,
                   Firebird::IMessageMetadata* server, unsigned index, const QVariant& value,
                   bool utf8) {
    // Must run before write for the same index. A null value leaves the item as the server
    // described it, and write only sets its indicator.
    if (isNullValue(value)) return;  // null: the server's own type
    FbStatus st(master);
    const unsigned serverType = server->getType(st.get(), index);
    st.check();
    // The item stays a BLOB, and write stores the id of a blob created from the value.
    if (serverType == SQL_BLOB) return;  // written as a blob of its own
    auto setVarying = [&](qsizetype length, unsigned charset) {
        // The message carries a text's length in 16 bits: a longer one would arrive cut.
        if (length > 0xFFFF)
            throw SqlError(QStringLiteral("Parameter %1 is too long (%2 bytes)")
                               .arg(index + 1)
                               .arg(length));
        builder->setType(st.get(), index, SQL_VARYING);
        // An empty value still declares a length of 1.
        builder->setLength(st.get(), index, std::max(1u, unsigned(length)));
        builder->setCharSet(st.get(), index, charset);
        builder->setSubType(st.get(), index, 0);
        builder->setScale(st.get(), index, 0);
    };
    auto setFixed = [&](unsigned type, unsigned length, int scale) {
        builder->setType(st.get(), index, type);
        builder->setLength(st.get(), index, length);
        builder->setSubType(st.get(), index, 0);
        builder->setScale(st.get(), index, scale);
    };
    switch (value.typeId()) {
        case QMetaType::QByteArray:
            setVarying(value.toByteArray().size(), kOctets);
            break;
        case QMetaType::Bool:
            setFixed(SQL_BOOLEAN, 1, 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            // Every integer type goes as a 64-bit integer.
            setFixed(SQL_INT64, 8, 0);
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            setFixed(SQL_DOUBLE, 8, 0);
            break;
        case QMetaType::QDate:
            setFixed(SQL_TYPE_DATE, sizeof(ISC_DATE), 0);
            break;
        case QMetaType::QTime:
            setFixed(SQL_TYPE_TIME, sizeof(ISC_TIME), 0);
            break;
        case QMetaType::QDateTime:
            setFixed(SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP), 0);
            break;
        default:
            if (value.metaType() == QMetaType::fromType<Decimal>()) {
                // A negative scale places the decimal point: Decimal with scaled 12345 and scale 2
                // is declared with scale -2, which write pairs with the raw 12345.
                setFixed(SQL_INT64, 8, -value.value<Decimal>().scale);
            } else {
                // Text, and anything else as its text. A text parameter keeps the server's
                // character set; compared with a number it goes as plain bytes.
                const unsigned serverCharset = server->getCharSet(st.get(), index);
                // Charset 0 is used when the server expects a non-text type. write sees that 0 and
                // sends single-byte bytes even on a UTF8 connection.
                const unsigned charset = isTextType(serverType) ? serverCharset : 0;
                setVarying(encodeText(value.toString(), utf8).size(), charset);
            }
            break;
    }
    st.check();
}

// Reads the item's final type, offsets and character set from meta, which must be the metadata
// built after describeInput. buffer must be laid out by that same metadata.
void write(Firebird::IMessageMetadata* meta, unsigned index, const QVariant& value,
           unsigned char* buffer, const ReadContext& context) {
    FbStatus st(context.master);
    const unsigned type = meta->getType(st.get(), index);
    const unsigned offset = meta->getOffset(st.get(), index);
    const unsigned nullOffset = meta->getNullOffset(st.get(), index);
    const unsigned charset = meta->getCharSet(st.get(), index);
    st.check();
    const bool isNull = isNullValue(value);
    // -1 marks null; the data area is left as it was.
    store<short>(buffer + nullOffset, isNull ? -1 : 0);
    if (isNull) return;
    unsigned char* p = buffer + offset;
    switch (type) {
        case SQL_VARYING: {
            const QByteArray bytes =
                value.typeId() == QMetaType::QByteArray
                    ? value.toByteArray()
                    : encodeText(value.toString(), context.utf8 && charset != 0);
            // The 2-byte length cannot wrap, because describeInput refused anything longer than
            // 0xFFFF bytes.
            store<unsigned short>(p, static_cast<unsigned short>(bytes.size()));
            std::memcpy(p + 2, bytes.constData(), size_t(bytes.size()));
            break;
        }
        case SQL_BOOLEAN:
            *p = value.toBool() ? 1 : 0;
            break;
        case SQL_INT64:
            if (value.metaType() == QMetaType::fromType<Decimal>())
                store<qint64>(p, value.value<Decimal>().scaled);
            else
                store<qint64>(p, value.toLongLong());
            break;
        case SQL_DOUBLE:
            store<double>(p, value.toDouble());
            break;
        case SQL_TYPE_DATE:
            store<ISC_DATE>(p, iscDate(value.toDate()));
            break;
        case SQL_TYPE_TIME:
            store<ISC_TIME>(p, iscTime(value.toTime()));
            break;
        case SQL_TIMESTAMP: {
            const QDateTime dt = value.toDateTime();
            store<ISC_TIMESTAMP>(p, ISC_TIMESTAMP{iscDate(dt.date()), iscTime(dt.time())});
            break;
        }
        case SQL_BLOB: {
            const QByteArray bytes = value.typeId() == QMetaType::QByteArray
                                         ? value.toByteArray()
                                         : encodeText(value.toString(), context.utf8);
            // Only the new blob's id goes into the message; the blob lives in context.transaction.
            store<ISC_QUAD>(p, writeBlob(bytes, context));
            break;
        }
        default:
            // A type without a case here raises, with its numeric code in the text.
            throw SqlError(QStringLiteral("Unsupported parameter type %1").arg(type));
    }
}

}  // namespace plat::fbmsg
