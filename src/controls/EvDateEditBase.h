#pragma once
// What the date edit and its data-aware twin share: the options, the calendar button inside
// the right edge, the keys ("." as separator, "C" for the calendar, Enter and Esc handed to
// the form), the rejection of a date and the edit's own painting while it lacks the focus.
// The twins differ in where the date lives, in focus enter and exit, and in the calendar.
#include <QLineEdit>
#include <QPixmap>
#include <functional>

#include "controls/DateRules.h"

class TEvBtnDateEdit;

class TEvDateEditBase : public QLineEdit {
    Q_OBJECT
public:
    using NotifyEvent = std::function<void(QObject* sender)>;
    using KeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

    explicit TEvDateEditBase(QWidget* parent = nullptr);
    ~TEvDateEditBase() override;

    // Horizontal alignment of the text: Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment Alignment() const { return FAlignment; }
    void setAlignment(Qt::Alignment alignment);

    // Complete an impossible date at exit instead of rejecting it.
    bool AssumeDefault() const { return FAssumeDefault; }
    void setAssumeDefault(bool value) { FAssumeDefault = value; }

    // The calendar window closes when it loses activation.
    bool AutoHideCalendar() const { return FAutoHideCalendar; }
    void setAutoHideCalendar(bool value) { FAutoHideCalendar = value; }

    // The blank of the mask's places not typed. A digit or the date separator is refused,
    // since a typed digit could not be told from a blank.
    QChar BaseChar() const { return FBaseChar; }
    void setBaseChar(QChar value);

    // Four-digit years when set, two-digit years otherwise.
    bool Century() const { return FCentury; }
    void setCentury(bool value);

    // Two-digit years above it are read in the century before; 0 is off.
    int OverCentury() const { return FOverCentury; }
    void setOverCentury(int value) { FOverCentury = qBound(0, value, 99); }

    bool ShowButton() const { return FShowButton; }
    void setShowButton(bool value);

    // The button's enabled state; with it the key "C" opens the calendar (also while the
    // button is not shown).
    bool EnabledBtn() const { return FEnabledBtn; }
    void setEnabledBtn(bool value);

    // Picture of the button: one to four images side by side (normal, disabled, ...); a null
    // pixmap brings back the default calendar picture.
    const QPixmap& Glyph() const { return FGlyph; }
    void setGlyph(const QPixmap& glyph);

    QString HintBtn() const { return FHintBtn; }
    void setHintBtn(const QString& hint);

    // The edit's text as the masked edit reads it back: separators kept, places not typed
    // as blanks ("  /  /    " for an untouched mask); the plain text without a mask.
    QString Text() const;

    // The calendar button and its carrier (for layout checks and the restyling).
    TEvBtnDateEdit* Button() const { return FButton; }
    QWidget* ButtonCarrier() const { return FWinBack; }

    // Opens the calendar for this edit.
    virtual void ShowCalendar() = 0;
    // The date the calendar opens on, and what a day picked in it does.
    virtual double CalendarDate() const = 0;
    virtual void CalendarPick(double date) = 0;

    NotifyEvent OnBtnClick;   // replaces the calendar on a button click or the key "C"
    NotifyEvent OnDateError;  // replaces the beep when a date is rejected
    NotifyEvent OnChange;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    KeyPressEvent OnKeyPress;  // after the edit's own keys; clearing the key discards it

protected:
    DateRules Rules() const { return DateRules::current(FCentury, FOverCentury); }

    // The button's click: OnBtnClick when assigned, else the calendar.
    void ButtonClick();
    // A rejected date: OnDateError or a beep, all text selected, the focus back in the edit.
    void DateError();
    void SetEditRect();
    void PlaceButton();
    // The one-pixel caret while the mask is being typed into.
    void PaintCaret();

    // Century or BaseChar changed: the twin re-shows its date in the new mask.
    virtual void DateFormatChanged() = 0;
    // The text the edit paints itself while it does not paint as usual (empty: nothing).
    virtual QString PaintedText() const = 0;
    // The edit paints as usual (true) or paints its text itself (false).
    virtual bool UsualPainting() const { return hasFocus(); }

    // Whether losing the focus is an exit: the edit was entered, and neither the window lost
    // its activation, nor a popup opened, nor the edit is going away.
    bool IsExit(const QFocusEvent* event) const;
    // The focus coming back (the window reactivated, a popup closed, or the edit taking it
    // back after a rejected date) is no new entry: handled here, and true.
    bool FocusReturns(QFocusEvent* event, bool refocusing);
    // The exit's reading of the text: normalised, and whether it holds no date or must be
    // rejected (an impossible date while AssumeDefault is clear).
    struct ExitText {
        QString normalized;
        bool empty = false;
        bool rejected = false;
    };
    ExitText ReadExitText() const;

    // Hands Enter or Esc to the form as a key press of its own.
    void PostToForm(QKeyEvent* event);

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The edit holds the focus as it records it itself.
    bool FFocused = false;
    // Set when the focus came by a mouse press that has not been handled yet.
    bool FFocusByMouse = false;

private:
    void GlyphChanged();

    Qt::Alignment FAlignment = Qt::AlignLeft;
    bool FAssumeDefault = true;
    bool FAutoHideCalendar = true;
    QChar FBaseChar = QLatin1Char('_');
    TEvBtnDateEdit* FButton = nullptr;
    bool FCentury = true;
    bool FEnabledBtn = true;
    QPixmap FGlyph;
    QString FHintBtn;
    bool FShowButton = false;
    QWidget* FWinBack = nullptr;
    int FOverCentury = 0;
};
