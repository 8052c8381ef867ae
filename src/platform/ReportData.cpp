/*
 * Keeps report rows in memory as lists of values in column order, and looks field names up without
 * regard to case through an upper-cased index built in the constructor.
 */
#include "platform/ReportData.h"

#include "platform/Exceptions.h"

namespace plat {

ReportTable::ReportTable(const QStringList& fields) : fields_(fields) {
    // A name that repeats (case aside) maps to its last column, because insert replaces the
    // earlier entry.
    for (int i = 0; i < fields_.size(); ++i) index_.insert(fields_[i].toUpper(), i);
}

void ReportTable::append(const QVariantList& values) {
    // Values beyond the field count are dropped and missing ones are padded with null, so every
    // row holds exactly one value per field.
    QVariantList row = values.mid(0, fields_.size());
    while (row.size() < fields_.size()) row.append(QVariant());
    rows_.push_back(std::move(row));
}

bool ReportTable::hasField(const QString& field) const {
    return index_.contains(field.toUpper());
}

QVariant ReportTable::value(int row, const QString& field) const {
    const auto it = index_.constFind(field.toUpper());
    if (it == index_.cend())
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(field));
    // The field is checked before the row, so an unknown field throws even for a row out of range,
    // while a known field on a row out of range yields null.
    if (row < 0 || row >= int(rows_.size())) return {};
    return rows_[size_t(row)][*it];
}

}  // namespace plat
