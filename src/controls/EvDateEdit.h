#pragma once
// The single-line edit for one calendar date, day first. With the focus it shows a mask with
// fixed separators; on leaving it completes a partial or impossible date from today or
// rejects it, and keeps the result as a date value. Without the focus it paints the date
// itself (nothing for the empty date). The generator reads it through DateValue and Text.
#include "controls/EvDateEditBase.h"

class TEvDateEdit : public TEvDateEditBase {
    Q_OBJECT
public:
    explicit TEvDateEdit(QWidget* parent = nullptr);

    // The platform's day count; EmptyDateValue for no date. A value outside years 1 to 9999
    // (or not a number) is taken as the empty date.
    double DateValue() const { return FDate; }
    void setDateValue(double value);

    // The date as "dd/mm/yyyy" (or "dd/mm/yy"); the empty date reads "00/00/0000". Writing a
    // text that is not a real date gives the empty date.
    QString DateText() const;
    void setDateText(const QString& text);

    bool DateEmpty() const { return FDate == EmptyDateValue; }

    // Opens the shared calendar window under (or above) the edit, modally.
    void ShowCalendar() override;
    double CalendarDate() const override { return FDate; }
    void CalendarPick(double date) override;

protected:
    void DateFormatChanged() override {
        ApplyDateMask();
        ShowDateValue();
    }
    QString PaintedText() const override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowDateValue();
    void ApplyDateMask();
    void Change();

    double FDate = EmptyDateValue;
    bool FSettingMask = false;
    // Set while the edit places a text itself: the date it shows is the one it holds, not a
    // new reading of the text (a two-digit year would be read in another century).
    bool FPlacing = false;
    // Set while the edit takes the focus back after a rejected date.
    bool FRefocusing = false;
};
