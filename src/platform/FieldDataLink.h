#pragma once
// The link between a data-aware control and one field of a data source's record set. The
// control shows the field when told (onDataChange), follows the editing state
// (onEditingChange: read-only unless editing), marks its text modified as the user types,
// and writes its text into the field when asked (onUpdateData: on leaving the control, or
// before the record is written).
#include <QString>
#include <functional>

#include "platform/DataSource.h"

namespace plat {

class FieldDataLink : public DataLink {
public:
    FieldDataLink() = default;

    const QString& fieldName() const { return fieldName_; }
    void setFieldName(const QString& name);
    // The linked field; nullptr while the record set is closed or has no such field. Looked
    // up at each call: a record set reopened may hold new field objects.
    Field* field() const;

    // The control's own read-only choice.
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);

    // Whether the field may be changed through the link: a field linked, neither the link
    // nor the field read-only.
    bool canModify() const;
    // The record set edits or inserts and the field may be changed.
    bool editing() const { return editing_; }

    // Puts the record set into edit state when it browses and its data source edits
    // automatically; true when the link is then editing.
    bool edit();
    // The control's text was changed by the user.
    void modified() { modified_ = true; }
    bool isModified() const { return modified_; }
    // Drops the control's change and shows the field's value again.
    void reset();
    // Writes the control's pending change into the field (onUpdateData) and shows the
    // field's value.
    void updateRecord();

    std::function<void()> onDataChange;     // show the field's value
    std::function<void()> onEditingChange;  // editing() changed
    std::function<void()> onUpdateData;     // write the control's text into field()
    std::function<void()> onActiveChange;   // the record set opened or closed

protected:
    void dataEvent(DataEvent event, int info) override;
    void activeChanged() override;

private:
    void refreshEditing();
    void recordChanged();

    QString fieldName_;
    bool readOnly_ = false;
    bool editing_ = false;
    bool modified_ = false;
    bool updating_ = false;
    bool wasActive_ = false;
};

}  // namespace plat
