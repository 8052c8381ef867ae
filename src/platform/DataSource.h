#pragma once
// The bridge between a record set and the controls that show it. A data source observes
// its record set and passes what the record set reports on to its links (field links of
// data-aware edits, grid models): the cursor moved, the state changed, a field, the whole
// record or the rows changed, or the record is about to be written (whoever posts).
#include <QObject>
#include <functional>
#include <vector>

#include "platform/RecordSet.h"

namespace plat {

class DataSource;

// Something bound to a data source.
class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    DataSource* dataSource() const { return source_; }
    // Joins or leaves a data source; the link shows the new state at once (activeChanged).
    void setDataSource(DataSource* source);
    // Leaves the data source without a word to the link's owner: an owner that is going away
    // must not be called back into its destroyed part.
    void leaveDataSource();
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

class DataSource : public QObject, private RecordSetObserver {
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
    // Posts the record (the links write their pending text first, as for any post).
    void post();

    // Events for the screen: after the state changed; after the current record or one field
    // (the field, or nullptr for the whole record) changed.
    std::function<void(DataSource&)> onStateChange;
    std::function<void(DataSource&, Field*)> onDataChange;

private:
    friend class DataLink;

    // RecordSetObserver
    void updateRecord(RecordSet& rs) override;
    void dataEvent(DataEvent event, int info) override;
    void dataSetDestroyed(RecordSet& rs) override;

    void notify(DataEvent event, int info = 0);
    void attach(DataLink* link);
    void detach(DataLink* link);

    RecordSet* dataSet_ = nullptr;
    bool autoEdit_ = true;
    std::vector<DataLink*> links_;
};

}  // namespace plat
