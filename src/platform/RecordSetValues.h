#pragma once
// The values of one row of a record set, packed into one block: a null bit per field, an
// eight-byte slot per field, then the texts (one byte a character when every character
// fits, else two) and binaries. A row of ten short texts takes about a quarter of what ten
// QVariants with their own texts take; reading a value builds its QVariant.
#include <QVariant>
#include <vector>

namespace plat {

// How a row stores a field.
enum class CellKind : unsigned char {
    Whole,
    Double,
    Fixed,
    Date,
    DateTime,
    Time,
    Bool,
    Text,
    Bytes
};

struct RowLayout {
    std::vector<CellKind> kinds;
    std::vector<int> scales;  // of Fixed cells
    int slotsOffset = 0;      // after the null bits, aligned to eight bytes

    // Whether a value already has the representation a cell of that field stores.
    bool fits(int field, const QVariant& value) const;
};

class RowValues {
public:
    RowValues() = default;
    ~RowValues() { reset(); }
    RowValues(RowValues&& other) noexcept : data_(other.data_), layout_(other.layout_) {
        other.data_ = nullptr;
    }
    RowValues& operator=(RowValues&& other) noexcept;
    RowValues(const RowValues&) = delete;
    RowValues& operator=(const RowValues&) = delete;

    // Packs values that fit the layout (RowLayout::fits); missing values are null.
    static RowValues pack(const RowLayout* layout, const QVariant* values, int count);

    explicit operator bool() const { return data_ != nullptr; }
    void reset();

    QVariant operator[](int field) const;
    bool isNull(int field) const;
    // A text cell's characters where they lie: one byte each (Latin-1) or two (UTF-16, when
    // `wide`). False for a null or any other cell.
    bool textSpan(int field, const unsigned char** data, qsizetype* length, bool* wide) const;
    // Order of a field of two rows of one layout, as compareFieldValues orders the values.
    int compare(int field, const RowValues& other, bool caseInsensitive) const;

private:
    std::uint64_t slot(int field) const;

    unsigned char* data_ = nullptr;
    const RowLayout* layout_ = nullptr;
};

}  // namespace plat
