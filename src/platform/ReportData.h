#pragma once
// What a report draws over: rows of named field values. Any record set feeds a report
// through an adapter that fills a ReportTable; the renderer never moves a record set's
// cursor while it paginates.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace plat {

class ReportData {
public:
    virtual ~ReportData() = default;
    virtual int rowCount() const = 0;
    virtual bool hasField(const QString& field) const = 0;
    // The value of a field in a row (values as platform/Value.h holds them). A field the
    // data does not have raises EDatabaseError "Field 'X' not found".
    virtual QVariant value(int row, const QString& field) const = 0;
};

// Rows held in memory, in the order they were appended.
class ReportTable : public ReportData {
public:
    explicit ReportTable(const QStringList& fields);

    // One value per field, in the order of the fields; missing values are null.
    void append(const QVariantList& values);

    const QStringList& fields() const { return fields_; }
    int rowCount() const override { return int(rows_.size()); }
    bool hasField(const QString& field) const override;
    QVariant value(int row, const QString& field) const override;

private:
    QStringList fields_;
    QHash<QString, int> index_;  // upper-case name -> column
    std::vector<QVariantList> rows_;
};

}  // namespace plat
