#pragma once
// The provider: fills a record set from a statement and re-reads one record. Columns keep
// the order the server returns them in; a second column of a name already taken becomes
// NAME_1 (then NAME_2 ...). A record set with persistent fields receives the columns of
// the same names (a field the statement lacks raises "<record set>: Field 'X' not found");
// otherwise its fields are derived from the columns.
#include <QString>
#include <QVariant>
#include <vector>

namespace plat {

class FbConnection;
class FbTransaction;
class RecordSet;
struct FbColumn;
struct FieldDef;

class Provider {
public:
    explicit Provider(FbConnection& connection, FbTransaction* transaction = nullptr);

    // The transaction the statements run in (nullptr: one of their own).
    void setTransaction(FbTransaction* transaction) { transaction_ = transaction; }

    // A persistent text field narrower than its column takes the column's width instead of
    // cutting the values read (a cut value could neither be shown whole nor find its row).
    bool widenStrings = false;

    // Closes the record set, runs the statement with its parameters and opens the record
    // set on every row it returns, at the first row.
    void open(RecordSet& rs, const QString& sql, const QVariantList& params = {});

    // Reads the current record again from its table, found by its key fields (the fields
    // flagged in key, else the table's primary key), and takes the values read as the
    // record's values as read. Raises "Record/Key deleted" when the row no longer exists.
    // `tableName` empty: the table the fields were read from.
    void refreshRecord(RecordSet& rs, const QString& tableName = {});

    // The field definition that a column of a statement gives.
    static FieldDef fieldDefOf(const FbColumn& column);
    // The fields a record set without persistent fields derives from a statement's columns.
    static std::vector<FieldDef> fieldDefsOf(const std::vector<FbColumn>& columns);

private:
    FbConnection& connection_;
    FbTransaction* transaction_;
};

// The fields of a record set that find its rows in a table: those flagged in key, else the
// fields read from the table's primary-key columns. Empty when there is none.
std::vector<int> keyFieldsOf(const RecordSet& rs, FbConnection& connection,
                             FbTransaction* transaction, const QString& table);
// The table the fields of a record set were read from (the first field with an origin).
QString originTableOf(const RecordSet& rs);
// Whether a field was read from that table (only such fields are written or compared).
bool isFromTable(const FieldDef& def, const QString& table);

}  // namespace plat
