/*
 * Implements the two-way binding between links and a data source. A link joins through
 * setDataSource, which calls attach or detach. The source, as a RecordSetObserver of its record
 * set, passes each record-set event to its links and then to its onStateChange and onDataChange
 * callbacks. Each side unbinds the other when it goes: a dying link detaches itself, a dying
 * source unbinds every link, and a destroyed record set makes the source drop it.
 */
#include "platform/DataSource.h"

#include <algorithm>

#include "platform/Exceptions.h"

namespace plat {

// Runs in the base destructor, where a virtual call no longer reaches the derived class, so
// leaveDataSource is used rather than setDataSource.
DataLink::~DataLink() {
    leaveDataSource();
}

void DataLink::leaveDataSource() {
    if (source_) source_->detach(this);
    source_ = nullptr;
}

void DataLink::setDataSource(DataSource* source) {
    // Setting the same source again does nothing, not even activeChanged.
    if (source == source_) return;
    leaveDataSource();
    source_ = source;
    if (source_) source_->attach(this);
    activeChanged();
}

RecordSet* DataLink::dataSet() const {
    return source_ ? source_->dataSet() : nullptr;
}

bool DataLink::active() const {
    const RecordSet* ds = dataSet();
    return ds && ds->active();
}

bool DataLink::dataSetEditing() const {
    const DataSetState s = source_ ? source_->state() : DataSetState::Inactive;
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

DataSource::DataSource(RecordSet* dataSet, QObject* parent) : QObject(parent) {
    setDataSet(dataSet);
}

DataSource::~DataSource() {
    if (dataSet_) dataSet_->removeObserver(this);
    // Iterates over a copy: each setDataSource(nullptr) calls detach, which erases that link from
    // links_.
    const std::vector<DataLink*> links = links_;
    for (DataLink* link : links) link->setDataSource(nullptr);
}

void DataSource::setDataSet(RecordSet* dataSet) {
    // Setting the same non-null record set is a no-op, but setting nullptr again still notifies
    // the links and the callbacks.
    if (dataSet == dataSet_ && dataSet) return;
    if (dataSet_) dataSet_->removeObserver(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->addObserver(this);
    const std::vector<DataLink*> links = links_;
    for (DataLink* link : links) link->activeChanged();
    notify(DataEvent::UpdateState);
    notify(DataEvent::DataSetChange, dcWhole);
}

void DataSource::dataSetDestroyed(RecordSet& rs) {
    if (&rs == dataSet_) setDataSet(nullptr);
}

DataSetState DataSource::state() const {
    return dataSet_ ? dataSet_->state() : DataSetState::Inactive;
}

bool DataSource::edit() {
    if (!dataSet_ || !dataSet_->active()) return false;
    // Only Browse is moved into Edit. A set that is already editing or inserting is left alone and
    // gives true.
    if (autoEdit_ && dataSet_->state() == DataSetState::Browse) {
        try {
            dataSet_->edit();
        } catch (const EAbort&) {
            // A before event refused: silently not editing.
        }
    }
    const DataSetState s = state();
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

void DataSource::updateRecord() {
    notify(DataEvent::UpdateRecord);
}

void DataSource::updateRecord(RecordSet& rs) {
    if (&rs == dataSet_) updateRecord();
}

void DataSource::post() {
    if (dataSet_) dataSet_->post();
}

void DataSource::dataEvent(DataEvent event, int info) {
    notify(event, info);
}

void DataSource::notify(DataEvent event, int info) {
    // A copy plus a membership check: a link that leaves during another link's dataEvent is not
    // called afterwards, and a link that joins meanwhile is not called for this event.
    const std::vector<DataLink*> links = links_;
    for (DataLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end())
            link->dataEvent(event, info);
    switch (event) {
        case DataEvent::UpdateState:
            if (onStateChange) onStateChange(*this);
            break;
        case DataEvent::FieldChange:
            // For FieldChange, info is the field's index in the record set.
            if (onDataChange) onDataChange(*this, &dataSet_->field(info));
            break;
        case DataEvent::RecordChange:
        case DataEvent::DataSetChange:
        case DataEvent::DataSetScroll:
            if (onDataChange) onDataChange(*this, nullptr);
            break;
        case DataEvent::UpdateRecord:
        case DataEvent::RowInserted:
        case DataEvent::RowRemoved:
        case DataEvent::RowChanged:
            break;  // single rows are the grids' concern
    }
}

void DataSource::attach(DataLink* link) {
    links_.push_back(link);
}

void DataSource::detach(DataLink* link) {
    // Removes every occurrence, so a link attached twice is removed completely.
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

}  // namespace plat
