/*
 * Answers a report's questions straight from the record set's rows by position, using the record
 * set's own field lookup.
 */
#include "platform/ReportRecordSet.h"

#include "platform/Exceptions.h"

namespace plat {

int RecordSetReportData::rowCount() const {
    // An inactive record set reports no rows, so value() is then null for every row.
    return dataSet_.active() ? dataSet_.recordCount() : 0;
}

bool RecordSetReportData::hasField(const QString& field) const {
    return dataSet_.fieldIndex(field) >= 0;
}

QVariant RecordSetReportData::value(int row, const QString& field) const {
    const int i = dataSet_.fieldIndex(field);
    if (i < 0)
        throw EDatabaseError(
            QStringLiteral("%1: Field '%2' not found").arg(dataSet_.name(), field));
    if (row < 0 || row >= rowCount()) return {};
    // Reads the row's current values directly instead of moving the cursor to the row.
    return dataSet_.rowAt(row)->cur[i];
}

}  // namespace plat
