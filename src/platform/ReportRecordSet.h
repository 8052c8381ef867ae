#pragma once
// A record set as report data: its visible rows in their current order, read in place (the
// record set's cursor is not moved, so a record being edited is neither posted nor lost;
// the report shows the posted values).
#include "platform/RecordSet.h"
#include "platform/ReportData.h"

namespace plat {

class RecordSetReportData : public ReportData {
public:
    explicit RecordSetReportData(const RecordSet& dataSet) : dataSet_(dataSet) {}

    int rowCount() const override;
    bool hasField(const QString& field) const override;
    QVariant value(int row, const QString& field) const override;

private:
    const RecordSet& dataSet_;
};

}  // namespace plat
