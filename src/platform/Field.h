#pragma once
// Field definitions of the in-memory record set and the field handle through which callers
// read and write the current record. A handle is resolved once by name and then costs an
// index into the record's values.
#include <QString>
#include <QVariant>
#include <cstdint>

namespace plat {

class RecordSet;

enum class FieldType {
    String,      // text of at most `size` characters
    Integer,     // 32-bit whole number (held as qlonglong)
    LargeInt,    // 64-bit whole number
    Float,       // double
    FixedPoint,  // exact number with `scale` decimals (plat::Decimal)
    Date,
    DateTime,
    Time,
    Memo,  // long text
    Blob,  // binary
    Boolean,
};

// How the resolver uses a field: written by updates and inserts, compared in the condition
// that finds a row, part of the row's key.
enum ProviderFlag : unsigned {
    pfInUpdate = 1u << 0,
    pfInWhere = 1u << 1,
    pfInKey = 1u << 2,
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;       // characters of a string field
    int precision = 0;  // digits of a fixed-point field (informative)
    int scale = 0;      // decimals of a fixed-point field
    bool required = false;
    bool readOnly = false;
    QString displayLabel;  // empty: the field name (the element name of a court-file field)
    unsigned providerFlags = pfInUpdate | pfInWhere;
    // Where the provider read the field: table and column (empty for an expression).
    QString originTable;
    QString originColumn;

    static FieldDef string(const QString& name, int size) {
        FieldDef d;
        d.name = name;
        d.size = size;
        return d;
    }
    static FieldDef ofType(const QString& name, FieldType type) {
        FieldDef d;
        d.name = name;
        d.type = type;
        return d;
    }
    static FieldDef fixed(const QString& name, int precision, int scale) {
        FieldDef d = ofType(name, FieldType::FixedPoint);
        d.precision = precision;
        d.scale = scale;
        return d;
    }
    // The label, or the name when the label is empty.
    QString displayName() const { return displayLabel.isEmpty() ? name : displayLabel; }
};

// Converts a value to the representation of a field type (platform/Value.h), cutting text
// at the field's size. Raises EDatabaseError or EConvertError for a value that does not fit.
QVariant coerceToField(const FieldDef& def, const QVariant& value);
// The value of a field's text: the empty text is null for every type but string and memo
// (which keep it); numbers read with the user's decimal separator, dates in the short date
// format. Raises the platform's texts ("'x' is not a valid integer value", ...).
QVariant parseFieldText(const FieldDef& def, const QString& text);

// A handle on one field of a record set; valid while the record set keeps its fields.
class Field {
public:
    Field(RecordSet* owner, int index) : owner_(owner), index_(index) {}

    int index() const { return index_; }
    const FieldDef& def() const;
    const QString& name() const { return def().name; }
    QString displayName() const { return def().displayName(); }
    FieldType type() const { return def().type; }
    int size() const { return def().size; }
    RecordSet& dataSet() const { return *owner_; }

    // The current record's value (the edit buffer while editing).
    QVariant value() const;
    bool isNull() const;
    // The field's text by the field-text rule.
    QString text() const;
    QString asString() const { return text(); }
    // Numbers of any field; a text that is not one raises EConvertError. Null gives 0.
    qlonglong asInteger() const;
    double asFloat() const;
    bool asBoolean() const;
    // The value the current record had when it was read (or the value when not changed).
    QVariant oldValue() const;

    void setValue(const QVariant& value);
    void setText(const QString& text);
    void clear() { setValue(QVariant()); }

private:
    RecordSet* owner_;
    int index_;
};

}  // namespace plat
