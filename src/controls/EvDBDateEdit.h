#pragma once
// The data-aware twin of the date edit: it shows and edits one date field of a data
// source's record set through a field link instead of holding a date of its own. The mask
// stays while a field is linked; the edit is read-only until the record edits; leaving it
// writes the completed date into the record (a refusal keeps the focus); Esc brings the
// field's date back and also reaches the form. Its calendar is a second shared window, not
// modal, a child of the edit's window, opening only while the record can be edited.
#include "controls/DBControles.h"
#include "controls/EvDateEditBase.h"
#include "controls/FrmDateEdCal.h"
#include "platform/FieldDataLink.h"

class TEvDBDateEdit : public TControleDB<TEvDateEditBase> {
    Q_OBJECT
public:
    explicit TEvDBDateEdit(QWidget* parent = nullptr);

    // The link's read-only flag.
    bool ReadOnly() const { return FDataLink.readOnly(); }
    void setReadOnly(bool value) { FDataLink.setReadOnly(value); }

    // The date the text holds; the empty date when it holds none or no valid one.
    double DateValue() const;
    bool DateEmpty() const { return DateValue() == EmptyDateValue; }

    // Century and BaseChar: the field's value is shown again, also when unchanged.
    void setCentury(bool value);
    void setBaseChar(QChar value);

    void ShowCalendar() override;
    double CalendarDate() const override { return DateValue(); }
    void CalendarPick(double date) override;

protected:
    void DateFormatChanged() override { FieldDataChanged(); }
    QString PaintedText() const override;
    bool UsualPainting() const override { return FFocused; }

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FieldDataChanged();
    void FieldEditingChanged();
    void WriteFieldDate();
    void ChangeFocused(bool value);
    void Change();

    bool FRefocusing = false;
};

// The twin's calendar: one window, re-parented to the window of the edit that opens it (a
// window apart from it could not be used under a modal window), shown without being modal.
// It closes when it loses activation (with AutoHideCalendar) or when its edit goes.
class TFrmDBDateEdCal : public TFrmDateEdCal {
    Q_OBJECT
public:
    explicit TFrmDBDateEdCal(QWidget* parent = nullptr);

    // The window, created or moved under the edit's window.
    static TFrmDBDateEdCal& Shared(QWidget* window);
    static TFrmDBDateEdCal* Existing();

    void Open(TEvDateEditBase* edit);

private:
    QMetaObject::Connection FEditGone;
};
