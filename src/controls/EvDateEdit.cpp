#include "controls/EvDateEdit.h"

#include <QFocusEvent>

#include "controls/FrmDateEdCal.h"
#include "platform/Dialogs.h"

TEvDateEdit::TEvDateEdit(QWidget* parent) : TEvDateEditBase(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

void TEvDateEdit::setDateValue(double value) {
    FDate = DateValueToDate(value).isValid() ? value : EmptyDateValue;
    ShowDateValue();
}

QString TEvDateEdit::DateText() const {
    return Rules().FormatDateValue(FDate);
}

void TEvDateEdit::setDateText(const QString& text) {
    const DateRules rules = Rules();
    FDate = rules.DateTextToValue(rules.NormalizeDateText(text));
    ShowDateValue();
}

void TEvDateEdit::ShowDateValue() {
    FPlacing = true;
    if (FDate == EmptyDateValue) {
        // While the user types, the mask stays; otherwise an empty date has no mask at all.
        if (!FFocused) setInputMask(QString());
        setText(QString());
    } else {
        setText(Rules().FormatDateValue(FDate));
    }
    FPlacing = false;
    if (hasFocus()) selectAll();
}

void TEvDateEdit::ApplyDateMask() {
    // The text always shows the date held (typing keeps FDate on the text's value), so the
    // date is re-shown from the value rather than re-read from a two-digit year.
    const DateRules rules = Rules();
    FPlacing = true;
    setText(QString());
    setInputMask(rules.DateEditMask(BaseChar()));
    setText(FDate == EmptyDateValue ? QString() : rules.FormatDateValue(FDate));
    FPlacing = false;
}

void TEvDateEdit::Change() {
    if (!FPlacing) {
        const DateRules rules = Rules();
        FDate = rules.DateTextToValue(rules.NormalizeDateText(text()));
    }
    if (!FSettingMask && OnChange) OnChange(this);
}

void TEvDateEdit::focusInEvent(QFocusEvent* event) {
    if (FocusReturns(event, FRefocusing)) return;
    const Qt::FocusReason reason = event->reason();
    FSettingMask = true;
    if (!FFocused) ApplyDateMask();
    QLineEdit::focusInEvent(event);
    if (OnEnter) OnEnter(this);
    selectAll();
    FFocused = true;
    FFocusByMouse = reason == Qt::MouseFocusReason;
    update();
    FSettingMask = false;
}

void TEvDateEdit::focusOutEvent(QFocusEvent* event) {
    // Losing the window's activation, a popup, or a widget going away is no exit.
    if (!IsExit(event)) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    const DateRules rules = Rules();
    const ExitText t = ReadExitText();
    const QString& normalized = t.normalized;
    const bool empty = t.empty;
    if (t.rejected) {
        FRefocusing = true;
        DateError();
        FRefocusing = false;
        return;
    }
    FFocused = false;
    FFocusByMouse = false;
    // The value comes from the completed four-digit date, whatever the year digits shown.
    FDate = empty ? EmptyDateValue : DateToDateValue(rules.CompleteDate(normalized));
    ShowDateValue();
    update();
    QLineEdit::focusOutEvent(event);
    if (OnExit) OnExit(this);
}

QString TEvDateEdit::PaintedText() const {
    return FDate == EmptyDateValue ? QString() : text();
}

void TEvDateEdit::ShowCalendar() {
    TFrmDateEdCal& calendar = TFrmDateEdCal::Shared();
    calendar.Open(this);
    plat::dialogs().execModal(calendar);
    // The shared window belongs to no form: the edit's form takes the activation back.
    if (window()->isVisible()) window()->activateWindow();
}

void TEvDateEdit::CalendarPick(double date) {
    setDateValue(date);
    setFocus(Qt::OtherFocusReason);
    selectAll();
}
