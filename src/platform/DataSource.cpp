#include "platform/DataSource.h"

#include <QAbstractEventDispatcher>
#include <QScopedValueRollback>
#include <QtGlobal>
#include <algorithm>

#include "platform/Exceptions.h"

namespace plat {

DataLink::~DataLink() {
    setDataSource(nullptr);
}

void DataLink::setDataSource(DataSource* source) {
    if (source == source_) return;
    if (source_) source_->detach(this);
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
    // Changes made straight on the record set reach the links before the user acts again.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            try {
                sync();
            } catch (const std::exception& e) {
                // Showing a value never fails by design; a fault here must not escape the
                // event loop.
                qWarning("DataSource: %s", e.what());
            }
        });
    }
    setDataSet(dataSet);
}

DataSource::~DataSource() {
    const std::vector<DataLink*> links = links_;
    for (DataLink* link : links) link->setDataSource(nullptr);
}

void DataSource::setDataSet(RecordSet* dataSet) {
    if (dataSet == dataSet_ && dataSet) return;
    dataSet_ = dataSet;
    seen_ = Seen();
    const std::vector<DataLink*> links = links_;
    for (DataLink* link : links) link->activeChanged();
    seen_ = look();
    notify(DataEvent::UpdateState);
    notify(DataEvent::DataSetChange);
}

DataSetState DataSource::state() const {
    return dataSet_ ? dataSet_->state() : DataSetState::Inactive;
}

bool DataSource::edit() {
    if (!dataSet_ || !dataSet_->active()) return false;
    if (autoEdit_ && dataSet_->state() == DataSetState::Browse) {
        try {
            dataSet_->edit();
        } catch (const EAbort&) {
            // A before event refused: silently not editing.
        }
        sync();
    }
    const DataSetState s = state();
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

void DataSource::updateRecord() {
    notify(DataEvent::UpdateRecord);
    sync();
}

void DataSource::post() {
    if (!dataSet_) return;
    const DataSetState s = dataSet_->state();
    if (s != DataSetState::Edit && s != DataSetState::Insert) return;
    updateRecord();
    dataSet_->post();
    sync();
}

DataSource::Seen DataSource::look() const {
    Seen s;
    if (!dataSet_ || !dataSet_->active()) return s;
    s.active = true;
    s.state = dataSet_->state();
    s.row = dataSet_->currentRow();
    s.recNo = dataSet_->recNo();
    s.fields = dataSet_->fieldCount();
    s.count = dataSet_->recordCount();
    if (s.count > 0) {
        s.firstRow = dataSet_->rowAt(0);
        s.lastRow = dataSet_->rowAt(s.count - 1);
    }
    // The record shown: the edit buffer while editing, else the current row.
    if (s.row || s.state == DataSetState::Edit || s.state == DataSetState::Insert) {
        s.values.reserve(size_t(dataSet_->fieldCount()));
        for (int i = 0; i < dataSet_->fieldCount(); ++i) s.values.push_back(dataSet_->value(i));
    }
    return s;
}

namespace {

// Values compared strictly: a null and an empty text are different, and so are 1 and "1".
bool same(const QVariant& a, const QVariant& b) {
    if (a.isValid() != b.isValid()) return false;
    if (a.metaType() != b.metaType()) return false;
    return a == b;
}

}  // namespace

void DataSource::sync() {
    if (syncing_) return;
    const QScopedValueRollback<bool> guard(syncing_, true);
    // A link or screen handler may change the record set again; look again, a few times.
    for (int round = 0; round < 4; ++round) {
        Seen now = look();
        const Seen before = std::move(seen_);
        seen_ = now;
        if (before.active != now.active) {
            notify(DataEvent::UpdateState);
            notify(DataEvent::DataSetChange);
            continue;
        }
        if (!now.active) return;
        bool changed = false;
        if (before.state != now.state) {
            notify(DataEvent::UpdateState);
            changed = true;
        }
        // The same row at another place means the rows were reordered or reloaded.
        const bool rowsChanged = before.fields != now.fields || before.count != now.count ||
                                 before.firstRow != now.firstRow || before.lastRow != now.lastRow ||
                                 (before.row == now.row && before.recNo != now.recNo);
        if (rowsChanged) {
            notify(DataEvent::DataSetChange);
            changed = true;
        } else if (before.row != now.row || before.recNo != now.recNo) {
            notify(DataEvent::DataSetScroll);
            changed = true;
        } else if (before.state != now.state || before.values.size() != now.values.size()) {
            notify(DataEvent::RecordChange);
        } else {
            for (size_t i = 0; i < now.values.size(); ++i)
                if (!same(before.values[i], now.values[i])) {
                    notify(DataEvent::FieldChange, int(i));
                    changed = true;
                }
        }
        if (!changed) return;
    }
}

void DataSource::notify(DataEvent event, int info) {
    const std::vector<DataLink*> links = links_;
    for (DataLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end())
            link->dataEvent(event, info);
    switch (event) {
        case DataEvent::UpdateState:
            if (onStateChange) onStateChange(*this);
            break;
        case DataEvent::FieldChange:
            if (onDataChange) onDataChange(*this, &dataSet_->field(info));
            break;
        case DataEvent::RecordChange:
        case DataEvent::DataSetChange:
        case DataEvent::DataSetScroll:
            if (onDataChange) onDataChange(*this, nullptr);
            break;
        case DataEvent::UpdateRecord:
            break;
    }
}

void DataSource::attach(DataLink* link) {
    links_.push_back(link);
}

void DataSource::detach(DataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

}  // namespace plat
