/*
 * Reads and writes a record set as an XML data packet. load decodes the bytes from a byte-order
 * mark, a declared encoding, or UTF-8 falling back to Windows-1252. It then walks DATAPACKET with
 * a stream reader, builds field definitions in readFields and parses each ROW's attributes with
 * parseValue. It replaces the record set's fields and rows only after the whole packet has been
 * read without a refusal. Saving goes through packetBytes, which picks one row attribute per field
 * with attrNames, writes METADATA and ROWDATA through valueText, and hands back an empty array and
 * a reason at the first writer error; save and saveToFile turn that reason into an exception.
 */
#include "platform/DataPacket.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTime>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/MotivoDoSistema.h"
#include "platform/RecordSet.h"
#include "platform/SafeFile.h"
#include "platform/Value.h"
#include "platform/Win1252.h"

namespace plat::datapacket {

namespace {

// Field types as the packet names them, first name written for each type.
struct TypeName {
    const char* name;
    FieldType type;
};
// Order matters for writing: typeName returns the first entry whose type matches, so String is
// written as "string", Integer as "i4", LargeInt as "ui4", Float as "r8", FixedPoint as "fixed"
// and DateTime as "dateTime". Reading accepts every name listed. Memo and Blob have no entry and
// use kBlobType.
const TypeName kTypes[] = {
    {"string", FieldType::String},
    {"string.uni", FieldType::String},
    {"i4", FieldType::Integer},
    {"i2", FieldType::Integer},
    {"i1", FieldType::Integer},
    {"ui1", FieldType::Integer},
    {"ui2", FieldType::Integer},
    {"ui4", FieldType::LargeInt},
    {"i8", FieldType::LargeInt},
    {"r8", FieldType::Float},
    {"r4", FieldType::Float},
    {"fixed", FieldType::FixedPoint},
    {"fixedFMT", FieldType::FixedPoint},
    {"date", FieldType::Date},
    {"dateTime", FieldType::DateTime},
    {"SQLdateTime", FieldType::DateTime},
    {"time", FieldType::Time},
    {"boolean", FieldType::Boolean},
};
// Long text and binary share "bin.hex" and differ by SUBTYPE.
const char* const kBlobType = "bin.hex";

// The first bytes of a binary packet.
const char kBinaryMagic[] = {char(0x96), char(0x19), char(0xE0), char(0xBD)};

// Every read failure goes through here, so the caller gets EDatabaseError with the source named
// and the reason appended; control never returns to the caller.
[[noreturn]] void refuse(const QString& source, const QString& why) {
    throw EDatabaseError(
        QStringLiteral("O arquivo \"%1\" não pôde ser lido como pacote de dados: %2")
            .arg(source, why));
}

// Linear search of kTypes. A type with no entry (Memo, Blob) gets "bin.hex", and fieldTypeOf tells
// the two apart again by the SUBTYPE written beside it.
QString typeName(FieldType t) {
    for (const TypeName& n : kTypes)
        if (n.type == t) return QLatin1String(n.name);
    return QLatin1String(kBlobType);
}

// Returns the encoding pseudo-attribute of an XML declaration at the very start of the bytes. The
// result is empty when there is no declaration, no closing "?>", or no encoding in it. Only the
// bytes before "?>" are searched.
QString declaredEncoding(const QByteArray& bytes) {
    if (!bytes.startsWith("<?xml")) return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0) return {};
    static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    const auto m = re.match(QString::fromLatin1(bytes.left(end)));
    return m.hasMatch() ? m.captured(1) : QString();
}

// A byte-order mark wins over any declaration. With no declaration, text that fails strict UTF-8
// decoding is taken as Windows-1252. With an explicit UTF-8 declaration the same failure is
// refused instead.
QString decodeText(const QByteArray& bytes, const QString& source) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // The UTF-16 decoder reads the mark itself to choose the byte order, so FF FE and FE FF
        // both decode correctly.
        QStringDecoder d(QStringDecoder::Utf16);
        return d(bytes);
    }
    const QString enc = declaredEncoding(bytes).toLower();
    if (enc.isEmpty() || enc == QLatin1String("utf-8") || enc == QLatin1String("utf8")) {
        // The whole array is decoded in one call, so hasError afterwards tells whether any
        // sequence in it was invalid UTF-8.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(bytes);
        if (!utf8.hasError()) return text;
        if (!enc.isEmpty()) refuse(source, QStringLiteral("o texto não é UTF-8 válido"));
        return win1252::decode(bytes);
    }
    // These four names all go through the same Windows-1252 table.
    if (enc == QLatin1String("iso-8859-1") || enc == QLatin1String("windows-1252") ||
        enc == QLatin1String("cp1252") || enc == QLatin1String("latin1"))
        return win1252::decode(bytes);
    // Any other name is looked up by Qt's decoder; a name it does not know is refused rather than
    // guessed.
    QStringDecoder d(enc.toLatin1().constData());
    if (!d.isValid()) refuse(source, QStringLiteral("codificação \"%1\" desconhecida").arg(enc));
    return d(bytes);
}

// False for names not in kTypes, which readFields refuses. For bin.hex, SUBTYPE Text or WideText
// in any case gives Memo; anything else, including no SUBTYPE at all, gives Blob.
bool fieldTypeOf(const QString& name, const QString& subtype, FieldType* out) {
    if (name == QLatin1String(kBlobType)) {
        *out = subtype.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0 ||
                       subtype.compare(QLatin1String("WideText"), Qt::CaseInsensitive) == 0
                   ? FieldType::Memo
                   : FieldType::Blob;
        return true;
    }
    for (const TypeName& n : kTypes)
        if (name == QLatin1String(n.name)) {
            *out = n.type;
            return true;
        }
    return false;
}

// A text as the packet holds it: the characters that XML 1.0 cannot hold (controls other
// than tab, LF and CR; U+FFFE and U+FFFF) are left out. A surrogate without its pair is
// kept, so that the writer fails on it rather than write a broken packet.
QString xmlText(const QString& text) {
    // C0 controls other than tab, LF and CR, plus U+FFFE and U+FFFF, are forbidden; surrogate code
    // units pass this test.
    const auto forbidden = [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE || u == 0xFFFF;
    };
    // A text with nothing to drop is returned as it is, without building a copy.
    if (std::none_of(text.begin(), text.end(), forbidden)) return text;
    QString out;
    for (QChar c : text)
        if (!forbidden(c)) out.append(c);
    return out;
}

// The packet's text of a value and back. Numbers with ".", dates yyyymmdd, times
// hh:mm:ss and milliseconds, booleans TRUE/FALSE, binaries in hexadecimal.
QString valueText(const FieldDef& def, const QVariant& v) {
    // String and Memo break out of the switch to pass through xmlText; every other type has a
    // fixed ASCII form and returns directly. Float uses 17 significant digits so the double reads
    // back unchanged, e.g. 0.1 is written as 0.10000000000000001.
    switch (def.type) {
        case FieldType::Float:
            return QString::number(v.toDouble(), 'g', 17);
        case FieldType::FixedPoint:
            return v.value<Decimal>().toPlainString();
        case FieldType::Date:
            return v.toDate().toString(QStringLiteral("yyyyMMdd"));
        case FieldType::DateTime:
            // zzz puts three-digit milliseconds right after the seconds with no separator, e.g.
            // 14:05:09 and 7 ms gives 14:05:09007; parseValue tries this same format first.
            return v.toDateTime().toString(QStringLiteral("yyyyMMdd'T'HH:mm:sszzz"));
        case FieldType::Time:
            return v.toTime().toString(QStringLiteral("HH:mm:sszzz"));
        case FieldType::Boolean:
            return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case FieldType::Blob:
            // Two hex digits per byte, so every written value has an even length, which parseValue
            // requires.
            return QString::fromLatin1(v.toByteArray().toHex());
        case FieldType::Integer:
        case FieldType::LargeInt:
            return QString::number(v.toLongLong());
        case FieldType::String:
        case FieldType::Memo:
            break;
    }
    return xmlText(v.toString());
}

// False when the text does not fit the field's type, and load then refuses the packet. Strings and
// memos keep the text as given, even when it is empty. For every other type an empty attribute
// means null, just as an absent one does.
bool parseValue(const FieldDef& def, const QString& text, QVariant* out) {
    if (def.type == FieldType::String || def.type == FieldType::Memo) {
        *out = text;
        return true;
    }
    if (text.isEmpty()) {
        *out = QVariant();
        return true;
    }
    bool ok = false;
    switch (def.type) {
        case FieldType::Integer:
        case FieldType::LargeInt:
            *out = text.toLongLong(&ok);
            return ok;
        case FieldType::Float:
            *out = text.toDouble(&ok);
            return ok;
        case FieldType::FixedPoint: {
            Decimal d;
            // A comma is refused before Decimal::parse sees the text, so only a point can separate
            // the fraction. The field's scale from DECIMALS goes along to parse.
            ok = !text.contains(QLatin1Char(',')) && Decimal::parse(text, def.scale, &d);
            *out = QVariant::fromValue(d);
            return ok;
        }
        case FieldType::Date: {
            QDate d = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
            // The ISO form with dashes is accepted when the compact form does not match.
            if (!d.isValid()) d = QDate::fromString(text, Qt::ISODate);
            *out = d;
            return d.isValid();
        }
        case FieldType::DateTime: {
            // Formats are tried from most to least precise: with milliseconds, without them, date
            // only, then ISO 8601.
            QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyyMMdd'T'HH:mm:sszzz"));
            if (!dt.isValid())
                dt = QDateTime::fromString(text, QStringLiteral("yyyyMMdd'T'HH:mm:ss"));
            if (!dt.isValid()) dt = QDateTime::fromString(text, QStringLiteral("yyyyMMdd"));
            if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODate);
            *out = dt;
            return dt.isValid();
        }
        case FieldType::Time: {
            QTime t = QTime::fromString(text, QStringLiteral("HH:mm:sszzz"));
            // Milliseconds are optional on reading, though valueText always writes them.
            if (!t.isValid()) t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
            *out = t;
            return t.isValid();
        }
        case FieldType::Boolean:
            // Case is ignored on reading, though writing always gives upper case; any other word
            // is refused.
            if (text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
                *out = true;
            else if (text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
                *out = false;
            else
                return false;
            return true;
        case FieldType::Blob: {
            // fromHex skips characters that are not hex digits. An odd number of characters, such
            // as "abc", makes the value refused.
            const QByteArray hex = text.toLatin1();
            *out = QByteArray::fromHex(hex);
            return hex.size() % 2 == 0;
        }
        // String and Memo were handled before the switch.
        default:
            break;
    }
    return false;
}

// Field names that are not XML names travel in an attribute of their own (fieldname).
bool isXmlName(const QString& name) {
    // Letter or underscore first, then only letters, digits, "_", "-" or "."; a colon is not
    // accepted.
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == QLatin1Char('_'))) return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') ||
              c == QLatin1Char('.')))
            return false;
    return true;
}

QString repeatedField(const QString& name) {
    return QStringLiteral("o campo \"%1\" aparece mais de uma vez").arg(name);
}

// The row attribute of each field: its name when that is an XML name, else "F" and its
// position, never an attribute another field already carries. Empty, with the reason, when
// two fields have the same name (as the record set finds fields: without regard to case).
std::vector<QString> attrNames(const std::vector<FieldDef>& defs, QString* why) {
    // names holds upper-cased names to find duplicates whatever their case. taken holds the exact
    // attributes in use, including every field name that is an XML name, so the generated F-names
    // avoid them all.
    QSet<QString> names, taken;
    for (const FieldDef& d : defs) {
        if (names.contains(d.name.toUpper())) {
            *why = repeatedField(d.name);
            return {};
        }
        names.insert(d.name.toUpper());
        if (isXmlName(d.name)) taken.insert(d.name);
    }
    std::vector<QString> attrs;
    for (size_t i = 0; i < defs.size(); ++i) {
        if (isXmlName(defs[i].name)) {
            attrs.push_back(defs[i].name);
            continue;
        }
        // Positions count from 1. Example: "Valor total" at index 0 and "F1" at index 1. "F1" is
        // already taken by the second field's own name, so the first field gets "F1_".
        QString attr = QStringLiteral("F%1").arg(i + 1);
        while (taken.contains(attr)) attr += QLatin1Char('_');
        taken.insert(attr);
        attrs.push_back(attr);
    }
    return attrs;
}

// Only "true" in any case counts; an absent attribute gives an empty view and so false.
bool isTrue(const QStringView v) {
    return v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// One field as read: its definition plus the row attribute that carries its values. The attribute
// differs from the name when the packet gave a separate fieldname.
struct PacketField {
    FieldDef def;
    QString attr;  // the row attribute that carries the field
};

// Reads the children of FIELDS up to its end tag and skips elements other than FIELD. A field is
// refused when it lacks attrname, has a type not in kTypes, repeats a name or attribute, or has
// DECIMALS outside 0..18.
std::vector<PacketField> readFields(QXmlStreamReader& xml, const QString& source) {
    std::vector<PacketField> fields;
    // A name given twice would leave one field unreachable by name, and be written back as
    // two attributes of one name, which no XML reader accepts.
    QSet<QString> names, attrs;
    // Both checks apply: two fields whose names differ only in case are refused, and so are two
    // that share an attrname.
    const auto once = [&](const PacketField& f) {
        const QString name = f.def.name.toUpper();
        if (names.contains(name)) refuse(source, repeatedField(f.def.name));
        if (attrs.contains(f.attr)) refuse(source, repeatedField(f.attr));
        names.insert(name);
        attrs.insert(f.attr);
    };
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("FIELD")) {
            xml.skipCurrentElement();
            continue;
        }
        const auto a = xml.attributes();
        PacketField f;
        f.attr = a.value(QLatin1String("attrname")).toString();
        // Without fieldname, the attribute is the field name, which is how packetBytes writes
        // every field whose name is an XML name.
        f.def.name = a.hasAttribute(QLatin1String("fieldname"))
                         ? a.value(QLatin1String("fieldname")).toString()
                         : f.attr;
        const QString type = a.value(QLatin1String("fieldtype")).toString();
        if (f.attr.isEmpty()) refuse(source, QStringLiteral("campo sem nome"));
        if (!fieldTypeOf(type, a.value(QLatin1String("SUBTYPE")).toString(), &f.def.type))
            refuse(
                source,
                QStringLiteral("o campo %1 tem o tipo \"%2\", que não é lido").arg(f.attr, type));
        const int width = a.value(QLatin1String("WIDTH")).toInt();
        // For string.uni the WIDTH is halved to give the size, e.g. 40 gives 20; plain string
        // keeps WIDTH as the size.
        if (f.def.type == FieldType::String)
            f.def.size = type == QLatin1String("string.uni") ? width / 2 : width;
        if (f.def.type == FieldType::FixedPoint) {
            // WIDTH is the precision and DECIMALS the scale, the same attributes packetBytes
            // writes back for fixed-point fields.
            f.def.precision = width;
            f.def.scale = a.value(QLatin1String("DECIMALS")).toInt();
            if (f.def.scale < 0 || f.def.scale > 18)
                refuse(source, QStringLiteral("o campo %1 tem %2 casas decimais, que não são lidas")
                                   .arg(f.attr, a.value(QLatin1String("DECIMALS")).toString()));
        }
        f.def.required = isTrue(a.value(QLatin1String("required")));
        f.def.readOnly = isTrue(a.value(QLatin1String("readonly")));
        once(f);
        fields.push_back(std::move(f));
        // Moves the reader to this FIELD's end tag, so the next readNextStartElement finds the
        // following sibling.
        xml.skipCurrentElement();
    }
    return fields;
}

}  // namespace

// Nothing touches rs until the whole packet has been parsed. Fields and rows are collected first,
// so any refusal leaves the record set as it was.
void load(RecordSet& rs, const QByteArray& bytes, const QString& source) {
    // The binary form is recognised by its four leading bytes and refused by name before any text
    // decoding.
    if (bytes.startsWith(QByteArray(kBinaryMagic, 4)))
        refuse(source, QStringLiteral("é um pacote binário; somente o formato XML é lido"));
    const QString text = decodeText(bytes, source);
    QXmlStreamReader xml(text);
    // Any root other than DATAPACKET is refused. An XML error met on the way to the root is
    // reported with the reader's line instead.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("DATAPACKET")) {
        if (xml.hasError())
            refuse(source, QStringLiteral("XML inválido (%1, linha %2)")
                               .arg(xml.errorString())
                               .arg(xml.lineNumber()));
        refuse(source, QStringLiteral("o elemento raiz não é DATAPACKET"));
    }
    std::vector<PacketField> fields;
    // ROWDATA can only be parsed once the fields are known, so METADATA must come before it.
    bool haveMetadata = false;
    std::vector<std::vector<QVariant>> rows;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("METADATA")) {
            haveMetadata = true;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("FIELDS")) {
                    fields = readFields(xml, source);
                } else {
                    // A PARAMS with a non-blank CHANGE_LOG is refused; an empty or absent one, as
                    // packetBytes writes, is accepted.
                    if (xml.name() == QLatin1String("PARAMS") &&
                        !xml.attributes().value(QLatin1String("CHANGE_LOG")).trimmed().isEmpty())
                        refuse(source, QStringLiteral("o pacote traz alterações pendentes"));
                    xml.skipCurrentElement();
                }
            }
        } else if (xml.name() == QLatin1String("ROWDATA")) {
            if (!haveMetadata) refuse(source, QStringLiteral("ROWDATA antes de METADATA"));
            while (xml.readNextStartElement()) {
                if (xml.name() != QLatin1String("ROW")) {
                    xml.skipCurrentElement();
                    continue;
                }
                const auto a = xml.attributes();
                // A RowState attribute on any row is refused in the same way as a change log.
                if (a.hasAttribute(QLatin1String("RowState")))
                    refuse(source, QStringLiteral("o pacote traz alterações pendentes"));
                // Values start as null. Attributes the row lacks stay null, and attributes that no
                // field names are ignored.
                std::vector<QVariant> values(fields.size());
                for (size_t i = 0; i < fields.size(); ++i) {
                    if (!a.hasAttribute(fields[i].attr)) continue;  // null
                    const QString v = a.value(fields[i].attr).toString();
                    if (!parseValue(fields[i].def, v, &values[i]))
                        refuse(source,
                               QStringLiteral("valor \"%1\" inválido no campo %2 (linha %3)")
                                   .arg(v, fields[i].attr)
                                   .arg(xml.lineNumber()));
                }
                rows.push_back(std::move(values));
                xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    // readNextStartElement stops on an error as it does on an end tag, so the error state is
    // checked once, after the loop.
    if (xml.hasError())
        refuse(source, QStringLiteral("XML inválido (%1, linha %2)")
                           .arg(xml.errorString())
                           .arg(xml.lineNumber()));
    // A packet with no METADATA is refused even when it has no ROWDATA either.
    if (!haveMetadata) refuse(source, QStringLiteral("falta METADATA"));

    // Order matters: close, then the new field definitions, createDataSet, and only then the rows.
    rs.close();
    std::vector<FieldDef> defs;
    for (auto& f : fields) defs.push_back(std::move(f.def));
    rs.setFieldDefs(std::move(defs), false);
    rs.createDataSet();
    // quiet lives to the end of the function, so both the row loads and the move to the first row
    // happen while it is in place.
    ControlsDisabled quiet(rs);
    for (auto& r : rows) rs.loadRow(std::move(r));
    rs.first();
}

// A failure to open gets its own message with motivoDoArquivo's reason. Failures while reading the
// packet come from load, with the path as the source.
void loadFromFile(RecordSet& rs, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("O arquivo \"%1\" não pôde ser aberto: %2")
                                 .arg(path, motivoDoArquivo(file)));
    load(rs, file.readAll(), path);
}

namespace {

// The packet's bytes, or the empty array and the reason when the XML writer failed: it
// reports a character it cannot write only by its error state, and goes on writing a broken
// packet after it.
QByteArray packetBytes(const RecordSet& rs, QString* why) {
    const auto& defs = rs.fieldDefs();
    const std::vector<QString> attrs = attrNames(defs, why);
    // why must be empty on entry: it is tested here to learn whether attrNames failed, and both
    // callers pass an empty string.
    if (!why->isEmpty()) return {};
    QByteArray out;
    QXmlStreamWriter xml(&out);
    // Called after each write that can fail. The first reason is kept and the partial bytes are
    // discarded.
    const auto failed = [&](const QString& reason) {
        if (!xml.hasError()) return false;
        *why = reason;
        return true;
    };
    const auto badName = [](const FieldDef& d) {
        return QStringLiteral("o nome do campo \"%1\" tem um caractere que o XML não representa")
            .arg(d.name);
    };
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (size_t i = 0; i < defs.size(); ++i) {
        const FieldDef& d = defs[i];
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), attrs[i]);
        // fieldname is written only when the attribute differs from the name, which is the case
        // readFields needs to restore the name.
        if (attrs[i] != d.name) xml.writeAttribute(QStringLiteral("fieldname"), d.name);
        // A field name the writer cannot encode is reported here, naming the field, before any
        // other attribute is written.
        if (failed(badName(d))) return {};
        xml.writeAttribute(QStringLiteral("fieldtype"), typeName(d.type));
        if (d.type == FieldType::Memo)
            xml.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Text"));
        if (d.type == FieldType::Blob)
            xml.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Binary"));
        // String writes its size unhalved as WIDTH, and typeName gives "string", so it reads back
        // with the same size.
        if (d.type == FieldType::String)
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(d.size));
        if (d.type == FieldType::FixedPoint) {
            xml.writeAttribute(QStringLiteral("DECIMALS"), QString::number(d.scale));
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(d.precision));
        }
        if (d.required) xml.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
        if (d.readOnly) xml.writeAttribute(QStringLiteral("readonly"), QStringLiteral("true"));
    }
    xml.writeEndElement();  // FIELDS
    // An empty PARAMS carries no CHANGE_LOG, so load accepts the packet.
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement();  // METADATA
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    // Counts written rows only, from 1, so the error text points at the row's place in the packet,
    // not in allRows.
    int line = 0;
    for (const RecordSet::Row* row : rs.allRows()) {
        if (row->status == UpdateStatus::Deleted) continue;
        ++line;
        xml.writeEmptyElement(QStringLiteral("ROW"));
        for (size_t i = 0; i < defs.size(); ++i) {
            // A null value gets no attribute, and load reads an absent attribute back as null; an
            // empty string is written as "" and stays a string.
            if (row->cur.isNull(int(i))) continue;
            xml.writeAttribute(attrs[i], valueText(defs[i], row->cur[int(i)]));
            if (failed(QStringLiteral("o valor do campo %1 na linha %2 tem um caractere que o "
                                      "XML não representa")
                           .arg(defs[i].name)
                           .arg(line)))
                return {};
        }
    }
    xml.writeEndElement();  // ROWDATA
    xml.writeEndElement();  // DATAPACKET
    xml.writeEndDocument();
    // A writer error that shows only at the end is still caught before the bytes are returned.
    if (failed(QStringLiteral("o XML não pôde ser escrito"))) return {};
    return out;
}

}  // namespace

// Builds the same packet as saveToFile, in memory; the exception names the record set rather than
// a file.
QByteArray save(const RecordSet& rs) {
    QString why;
    QByteArray bytes = packetBytes(rs, &why);
    if (!why.isEmpty())
        throw Exception(QString::fromUtf8("O pacote de dados \"%1\" não pôde ser gravado: %2")
                            .arg(rs.name(), why));
    return bytes;
}

void saveToFile(const RecordSet& rs, const QString& path) {
    QString why;
    const QByteArray bytes = packetBytes(rs, &why);
    // Nothing is written: the file as it was stays.
    if (!why.isEmpty()) throw Exception(saveErrorText(path, why));
    SafeFile::save(path, bytes);
}

}  // namespace plat::datapacket
