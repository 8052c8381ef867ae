/*
 * Binds the date edit to one record field. Field-link callbacks show the field's date, switch
 * read-only with the record's editing state, and write the edit's completed text back on update.
 * Keys that can change the text first put the record into edit. Leaving the edit runs the record
 * update, and a failure keeps the focus. FMostrando marks texts placed from the field so that they
 * do not mark the record modified. The calendar is one shared window, not modal, re-parented to
 * the edit's window.
 */
#include "controls/EvDBDateEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>

#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/RecordSet.h"

TEvDBDateEdit::TEvDBDateEdit(QWidget* parent) : TControleDB<TEvDateEditBase>(parent) {
    // QLineEdit's setter is called directly, because this class's setReadOnly drives the link's
    // flag instead.
    QLineEdit::setReadOnly(true);
    FDataLink.onDataChange = [this] { FieldDataChanged(); };
    FDataLink.onEditingChange = [this] { FieldEditingChanged(); };
    FDataLink.onUpdateData = [this] { WriteFieldDate(); };
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    // With no field linked yet, this clears the mask and the text and disables the button.
    FieldDataChanged();
}

void TEvDBDateEdit::setCentury(bool value) {
    TEvDateEditBase::setCentury(value);
    FieldDataChanged();
}

void TEvDBDateEdit::setBaseChar(QChar value) {
    // Unlike the base, which returns quietly on an unchanged value, this re-shows the field even
    // then; a null character is refused before that.
    if (value.isNull()) return;
    TEvDateEditBase::setBaseChar(value);
    FieldDataChanged();
}

double TEvDBDateEdit::DateValue() const {
    const DateRules rules = Rules();
    const QString t = rules.NormalizeDateText(text());
    return !IsDateTextEmpty(t) && rules.IsDateTextValid(t) ? rules.DateTextToValue(t)
                                                           : EmptyDateValue;
}

void TEvDBDateEdit::FieldDataChanged() {
    const plat::Field* f = FDataLink.field();
    // Held for the whole method, so the textChanged signals from setInputMask and setText do not
    // call modified() on the link.
    const QScopedValueRollback<bool> guard(FMostrando, true);
    if (f) {
        const DateRules rules = Rules();
        const QString mask = rules.DateEditMask(BaseChar());
        if (inputMask() != mask) setInputMask(mask);
        const QDate d = f->isNull() ? QDate() : f->value().toDate();
        // The same date is not placed again: the key that started editing keeps its place.
        const QString t = d.isValid() ? rules.FormatDate(d) : QString();
        // For a null field the text is cleared only while it still holds a digit 1 to 9, so "  /
        // /    " stays as typed; otherwise the text is replaced only when it differs.
        if (t.isEmpty() ? !IsDateTextEmpty(rules.NormalizeDateText(text())) : t != text())
            setText(t);
    } else {
        setInputMask(QString());
        setText(QString());
    }
    setEnabledBtn(f != nullptr);
    // Outside editing the whole text is selected, so the next key typed replaces it.
    if (hasFocus() && !FDataLink.editing()) selectAll();
}

void TEvDBDateEdit::FieldEditingChanged() {
    QLineEdit::setReadOnly(!FDataLink.editing());
}

void TEvDBDateEdit::WriteFieldDate() {
    plat::Field* f = FDataLink.field();
    if (!f) return;
    const DateRules rules = Rules();
    const QString t = rules.NormalizeDateText(text());
    // A text without digits 1 to 9, such as "00/00/0000", writes an empty text to the field.
    if (IsDateTextEmpty(t)) {
        f->setText(QString());
    } else if (rules.IsDateTextValid(t) || AssumeDefault()) {
        f->setText(rules.CompleteDateText(t));
    } else {
        // A date that is not valid, with AssumeDefault off, beeps or calls OnDateError and takes
        // the focus back; EAbort then fails the update, so the caller keeps the edit.
        DateError();
        throw plat::EAbort();
    }
}

void TEvDBDateEdit::ChangeFocused(bool value) {
    if (FFocused == value) return;
    FFocused = value;
    update();
    // reset re-reads the field, so both entering and leaving show the record's value again.
    FDataLink.reset();
}

void TEvDBDateEdit::Change() {
    if (!FMostrando) FDataLink.modified();
    if (OnChange) OnChange(this);
}

void TEvDBDateEdit::focusInEvent(QFocusEvent* event) {
    // Both a return from another window or a popup and the refocus after a rejected date run only
    // the base handler: no OnEnter and no re-read.
    if (FocusReturns(event, FRefocusing)) return;
    const Qt::FocusReason reason = event->reason();
    ChangeFocused(true);
    QLineEdit::focusInEvent(event);
    if (OnEnter) OnEnter(this);
    selectAll();
    FFocusByMouse = reason == Qt::MouseFocusReason;
    update();
}

void TEvDBDateEdit::focusOutEvent(QFocusEvent* event) {
    if (!IsExit(event)) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    const ExitText t = ReadExitText();
    if (t.rejected) {
        // FRefocusing turns the focus-in caused by DateError's setFocus into a plain return with
        // the whole text selected.
        const QScopedValueRollback<bool> guard(FRefocusing, true);
        DateError();
        return;
    }
    // A partial or impossible date is completed before the record takes it.
    if (!t.empty && !isReadOnly()) {
        const QString completed = Rules().CompleteDateText(t.normalized);
        if (completed != text()) setText(completed);
    }
    try {
        // This runs the link's update, which calls WriteFieldDate; that can throw EAbort or a
        // field error.
        FDataLink.updateRecord();
    } catch (...) {
        selectAll();
        {
            const QScopedValueRollback<bool> guard(FRefocusing, true);
            // The focus comes back under FRefocusing, so focusInEvent returns early and does not
            // reset the link over the text just typed.
            setFocus(Qt::OtherFocusReason);
        }
        plat::handleException(std::current_exception());
        return;
    }
    // The edit is marked unfocused and OnExit fires only after a successful write.
    ChangeFocused(false);
    FFocusByMouse = false;
    QLineEdit::focusOutEvent(event);
    if (OnExit) OnExit(this);
}

void TEvDBDateEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        // The form hears it too (and cancels); here the field's date comes back.
        PostToForm(event);
        FDataLink.reset();
        selectAll();
        event->accept();
        return;
    }
    const QString t = event->text();
    const bool separator = t.size() == 1 && (t.at(0) == plat::formatSettings().dateSeparator ||
                                             t.at(0) == QLatin1Char('.'));
    const bool digit = t.size() == 1 && t.at(0).isDigit();
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Only keys that can change the text put the record into edit: Delete, Backspace,
    // Shift+Insert, paste, cut, and unmodified digits or separators ('.' included, which the base
    // maps to the separator). A 'C' opens the calendar and does not edit.
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace ||
        (key == Qt::Key_Insert && (event->modifiers() & Qt::ShiftModifier)) ||
        event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
        (plain && (digit || separator)))
        FDataLink.edit();
    TEvDateEditBase::keyPressEvent(event);
}

void TEvDBDateEdit::paintEvent(QPaintEvent* event) {
    SetEditRect();
    // The button is enabled only while a field is linked, and this is checked again at each paint.
    setEnabledBtn(FDataLink.field() != nullptr);
    TEvDateEditBase::paintEvent(event);
}

QString TEvDBDateEdit::PaintedText() const {
    const DateRules rules = Rules();
    const QString t = rules.NormalizeDateText(text());
    // When not painting the usual way, an empty or impossible text such as "31/02/2024" paints
    // nothing.
    return !IsDateTextEmpty(t) && rules.IsDateTextValid(t) ? text() : QString();
}

void TEvDBDateEdit::ShowCalendar() {
    plat::DataSource* ds = FDataLink.dataSource();
    if (!ds || !ds->dataSet()) return;
    const plat::DataSetState s = ds->state();
    // Without autoEdit the calendar opens only when the data set is already in Edit or Insert.
    if (!ds->autoEdit() && s != plat::DataSetState::Edit && s != plat::DataSetState::Insert) return;
    TFrmDBDateEdCal& calendar = TFrmDBDateEdCal::Shared(window());
    calendar.Open(this);
    calendar.show();
    calendar.raise();
    calendar.activateWindow();
}

void TEvDBDateEdit::CalendarPick(double date) {
    FDataLink.edit();
    // Entered now, so that the focus arriving later (when the window is active again)
    // does not show the field's value over the day picked.
    window()->activateWindow();
    setFocus(Qt::OtherFocusReason);
    // If the edit was not yet marked focused, ChangeFocused resets the link here, before the
    // picked text is set, so the reset cannot overwrite that text.
    ChangeFocused(true);
    setText(Rules().FormatDateValue(date));
    // modified() is called explicitly, because picking the date already shown emits no
    // textChanged.
    FDataLink.modified();
    selectAll();
}

// ---- TFrmDBDateEdCal

namespace {
QPointer<TFrmDBDateEdCal>& sharedDbCalendar() {
    // One window for the program; the QPointer turns null when the window is deleted (for instance
    // with its parent), and Shared then creates a new one.
    static QPointer<TFrmDBDateEdCal> window;
    return window;
}
}  // namespace

TFrmDBDateEdCal::TFrmDBDateEdCal(QWidget* parent) : TFrmDateEdCal(parent) {
    setObjectName(QStringLiteral("FrmDBDateEdCal"));
    setModal(false);
}

TFrmDBDateEdCal& TFrmDBDateEdCal::Shared(QWidget* window) {
    QPointer<TFrmDBDateEdCal>& w = sharedDbCalendar();
    if (!w) {
        w = new TFrmDBDateEdCal(window);
    } else if (w->parentWidget() != window) {
        w->hide();
        // It keeps its own window flags, so it stays a separate window, now owned by the new
        // parent.
        w->setParent(window, w->windowFlags());
    }
    return *w;
}

TFrmDBDateEdCal* TFrmDBDateEdCal::Existing() {
    return sharedDbCalendar().data();
}

void TFrmDBDateEdCal::Open(TEvDateEditBase* edit) {
    // Only the latest edit's destroyed signal is followed, so an earlier edit going away cannot
    // close a window opened for another.
    disconnect(FEditGone);
    FEditGone = connect(edit, &QObject::destroyed, this, [this] { reject(); });
    TFrmDateEdCal::Open(edit);
}
