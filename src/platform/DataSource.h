#pragma once
// The bridge between a record set and the controls that show it. A data source tells its
// links (field links of data-aware edits, grid models) what happened to the record set:
// the cursor moved, the state changed, a field or the whole record changed, the rows
// changed, or the record is about to be written.
//
// The record set reports nothing by itself, so the data source compares what it last saw
// (open or closed, state, current row, row count, the current record's values) with the
// record set and raises the events that the differences mean. It does so after every
// operation that goes through it or its links, and whenever the event loop is about to
// wait, so changes that program code makes directly on the record set reach the controls
// before the user can act on them.
#include <QObject>
#include <QVariant>
#include <functional>
#include <vector>

#include "platform/RecordSet.h"

namespace plat {

enum class DataEvent {
    FieldChange,    // one field of the current record changed (info: the field's index)
    RecordChange,   // the current record's values changed as a whole
    DataSetChange,  // rows came, went or were reloaded; the record set opened or closed
    DataSetScroll,  // the cursor moved to another row
    UpdateState,    // the state changed (inactive, browse, edit, insert)
    UpdateRecord,   // the record is about to be written: controls hand over their text
};

class DataSource;

// Something bound to a data source.
class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    DataSource* dataSource() const { return source_; }
    void setDataSource(DataSource* source);
    // The record set of the data source, or nullptr.
    RecordSet* dataSet() const;
    // The record set is open.
    bool active() const;
    // The record set is in edit or insert state.
    bool dataSetEditing() const;

protected:
    friend class DataSource;
    virtual void dataEvent(DataEvent event, int info) = 0;
    // The link joined or left a data source, or the data source changed its record set.
    virtual void activeChanged() {}

private:
    DataSource* source_ = nullptr;
};

class DataSource : public QObject {
public:
    explicit DataSource(RecordSet* dataSet = nullptr, QObject* parent = nullptr);
    ~DataSource() override;

    RecordSet* dataSet() const { return dataSet_; }
    void setDataSet(RecordSet* dataSet);

    // Whether a link may put a browsing record set into edit state by itself (typing into a
    // data-aware edit). On by default.
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool on) { autoEdit_ = on; }

    DataSetState state() const;

    // Puts a browsing record set into edit state (autoEdit permitting); true when the record
    // set then edits or inserts. A before event that aborts gives false.
    bool edit();
    // Asks every link to write its control's pending text into its field.
    void updateRecord();
    // Writes the links' pending text and posts the record.
    void post();
    // Compares the record set with what the data source last saw and tells the links.
    void sync();

    // Events for the screen: after the state changed; after the current record or one field
    // (the field, or nullptr for the whole record) changed.
    std::function<void(DataSource&)> onStateChange;
    std::function<void(DataSource&, Field*)> onDataChange;

private:
    friend class DataLink;
    struct Seen {
        bool active = false;
        DataSetState state = DataSetState::Inactive;
        const RecordSet::Row* row = nullptr;
        int recNo = 0;
        int fields = 0;
        int count = 0;
        // The first and last visible rows: a reload, filter or new order of as many rows
        // seldom keeps both.
        const RecordSet::Row* firstRow = nullptr;
        const RecordSet::Row* lastRow = nullptr;
        std::vector<QVariant> values;
    };

    void notify(DataEvent event, int info = 0);
    Seen look() const;
    void attach(DataLink* link);
    void detach(DataLink* link);

    RecordSet* dataSet_ = nullptr;
    bool autoEdit_ = true;
    std::vector<DataLink*> links_;
    Seen seen_;
    bool syncing_ = false;
};

}  // namespace plat
