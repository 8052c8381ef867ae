/*
 * Keeps one control in step with a named field through the data events of its data source.
 * refreshEditing recomputes editing() and calls onEditingChange only when it changes;
 * recordChanged drops the pending change and calls onDataChange. updating_ is set while the
 * control's text is written, so the echo of that write does not reload the control.
 */
#include "platform/FieldDataLink.h"

#include <QScopedValueRollback>

namespace plat {

void FieldDataLink::setFieldName(const QString& name) {
    if (name == fieldName_) return;
    fieldName_ = name;
    // A different field may have a different read-only state, so editing is recomputed before the
    // control shows the new field.
    refreshEditing();
    recordChanged();
}

void FieldDataLink::setReadOnly(bool on) {
    if (on == readOnly_) return;
    readOnly_ = on;
    refreshEditing();
}

Field* FieldDataLink::field() const {
    RecordSet* ds = dataSet();
    return ds && ds->active() && !fieldName_.isEmpty() ? ds->findField(fieldName_) : nullptr;
}

bool FieldDataLink::canModify() const {
    const Field* f = field();
    return !readOnly_ && f && !f->def().readOnly;
}

bool FieldDataLink::edit() {
    // The data source is asked to edit only when the field may be changed. The result is editing()
    // afterwards, false if the record set did not start editing.
    if (canModify() && dataSource()) dataSource()->edit();
    refreshEditing();
    return editing_;
}

void FieldDataLink::reset() {
    recordChanged();
}

void FieldDataLink::updateRecord() {
    if (!modified_) return;
    if (field() && onUpdateData) {
        // The field's change echoes back through the data source; this link is already
        // showing it, the other links of the field are told.
        const QScopedValueRollback<bool> guard(updating_, true);
        onUpdateData();
    }
    // Cleared even when no field is linked or no writer is set, so such a change is dropped.
    modified_ = false;
}

void FieldDataLink::dataEvent(DataEvent event, int info) {
    switch (event) {
        case DataEvent::UpdateState:
            // Catches an open or close reported only as a state change; activeChanged records the
            // new state.
            if (active() != wasActive_) activeChanged();
            refreshEditing();
            break;
        case DataEvent::UpdateRecord:
            updateRecord();
            break;
        case DataEvent::FieldChange:
            if (!updating_) {
                const Field* f = field();
                // info is the changed field's index, and only a change of the linked field reloads
                // the control.
                if (f && f->index() == info) recordChanged();
            }
            break;
        case DataEvent::RecordChange:
            if (!updating_) recordChanged();
            break;
        case DataEvent::DataSetChange:
        case DataEvent::DataSetScroll:
            recordChanged();
            break;
        case DataEvent::RowInserted:
        case DataEvent::RowRemoved:
        case DataEvent::RowChanged:
            break;  // the current record's own change comes as DataSetChange or a scroll
    }
}

void FieldDataLink::activeChanged() {
    wasActive_ = active();
    refreshEditing();
    if (onActiveChange) onActiveChange();
    recordChanged();
}

void FieldDataLink::refreshEditing() {
    const bool editing = dataSetEditing() && canModify();
    if (editing == editing_) return;
    editing_ = editing;
    if (onEditingChange) onEditingChange();
}

void FieldDataLink::recordChanged() {
    modified_ = false;
    if (onDataChange) onDataChange();
}

}  // namespace plat
