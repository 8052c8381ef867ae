/*
 * Common base of the date edits: a QLineEdit with a calendar button carried on a child widget at
 * its right edge. Its key handling sends Return, Enter and Esc to the form, maps '.' to the date
 * separator and opens the calendar on 'C'. Its focus helpers tell a real exit from a switch of
 * window or popup, and ReadExitText decides whether the typed date is rejected. Subclasses supply
 * the calendar, the text painted without usual painting, and DateFormatChanged, which the century
 * and base-char setters call. When UsualPainting is false it draws the panel and the text itself;
 * with a mask it draws a one-pixel caret over Qt's block.
 */
#include "controls/EvDateEditBase.h"

#include <QApplication>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include "controls/EvBtnDateEdit.h"
#include "platform/ExitHandler.h"
#include "platform/FormatSettings.h"

TEvDateEditBase::TEvDateEditBase(QWidget* parent) : QLineEdit(parent) {
    // The carrier shows an arrow cursor instead of the edit's I-beam, and it stays zero-sized
    // until PlaceButton runs on resize.
    FWinBack = new QWidget(this);
    FWinBack->setCursor(Qt::ArrowCursor);
    FButton = new TEvBtnDateEdit(FWinBack);
    connect(FButton, &QToolButton::clicked, this, [this] { ButtonClick(); });
    FWinBack->setGeometry(0, 0, 0, 0);
    FButton->setGeometry(0, 0, 0, 0);
    FGlyph = DefaultDateEditGlyph();
    GlyphChanged();
}

TEvDateEditBase::~TEvDateEditBase() = default;

void TEvDateEditBase::setAlignment(Qt::Alignment alignment) {
    // Only horizontal bits are kept; vertical centring is always added for QLineEdit.
    alignment &= Qt::AlignHorizontal_Mask;
    if (alignment == FAlignment) return;
    FAlignment = alignment;
    QLineEdit::setAlignment(alignment | Qt::AlignVCenter);
    if (hasFocus()) selectAll();
}

void TEvDateEditBase::setBaseChar(QChar value) {
    if (value == FBaseChar || value.isNull()) return;
    // A digit or the separator cannot be the blank character, because Text() turns every blank
    // character into a space and would erase real digits or separators.
    if ((value >= QLatin1Char('0') && value <= QLatin1Char('9')) ||
        value == plat::formatSettings().dateSeparator)
        return;
    FBaseChar = value;
    DateFormatChanged();
    update();
}

void TEvDateEditBase::setCentury(bool value) {
    if (value == FCentury) return;
    FCentury = value;
    DateFormatChanged();
    update();
}

void TEvDateEditBase::setShowButton(bool value) {
    FShowButton = value;
    PlaceButton();
    SetEditRect();
    update();
}

void TEvDateEditBase::setEnabledBtn(bool value) {
    FEnabledBtn = value;
    FButton->setEnabled(value);
}

void TEvDateEditBase::setGlyph(const QPixmap& glyph) {
    FGlyph = glyph.isNull() ? DefaultDateEditGlyph() : glyph;
    GlyphChanged();
}

void TEvDateEditBase::setHintBtn(const QString& hint) {
    if (hint == FHintBtn) return;
    FHintBtn = hint;
    FButton->setToolTip(hint);
}

void TEvDateEditBase::GlyphChanged() {
    const int count = GlyphImageCount(FGlyph);
    // Each image is the glyph's width over the count; the default 26-pixel glyph gives two
    // 13-pixel images, and modes[] is never overrun since the count is at most 4.
    const int w = FGlyph.isNull() ? 0 : FGlyph.width() / count;
    QIcon icon;
    // Images in the speed button's order: normal, disabled, pressed, down.
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    for (int i = 0; i < count && !FGlyph.isNull(); ++i)
        icon.addPixmap(FGlyph.copy(i * w, 0, w, FGlyph.height()), modes[i]);
    FButton->setIcon(icon);
    if (!FGlyph.isNull()) FButton->setIconSize(QSize(w, FGlyph.height()));
}

QString TEvDateEditBase::Text() const {
    // Without a mask, as in the data-aware twin with no field linked, the text is returned as it
    // stands.
    if (inputMask().isEmpty()) return text();
    // Places not typed show the blank character; the masked edit reads them back as blanks.
    QString shown = displayText();
    for (QChar& c : shown)
        if (c == FBaseChar) c = QLatin1Char(' ');
    return shown;
}

bool TEvDateEditBase::IsExit(const QFocusEvent* event) const {
    const Qt::FocusReason reason = event->reason();
    // An exit needs the edit marked focused and visible; losing the window's activation or opening
    // a popup does not count.
    return FFocused && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
           isVisible();
}

bool TEvDateEditBase::FocusReturns(QFocusEvent* event, bool refocusing) {
    const Qt::FocusReason reason = event->reason();
    // Returns true only when refocusing after a rejected date, or when the focus comes back from
    // another window or a popup while the edit is still marked focused; callers then return at
    // once, with no OnEnter and no new mask.
    if (!refocusing &&
        !(FFocused && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)))
        return false;
    QLineEdit::focusInEvent(event);
    if (refocusing) selectAll();
    return true;
}

TEvDateEditBase::ExitText TEvDateEditBase::ReadExitText() const {
    const DateRules rules = Rules();
    ExitText t;
    t.normalized = rules.NormalizeDateText(text());
    t.empty = IsDateTextEmpty(t.normalized);
    // A text is rejected only when it has a digit 1 to 9, is not a valid date, and AssumeDefault
    // is off. For example, "31/02/2024" is rejected, but with AssumeDefault it is completed
    // instead.
    t.rejected = !t.empty && !rules.IsDateTextValid(t.normalized) && !FAssumeDefault;
    return t;
}

void TEvDateEditBase::ButtonClick() {
    if (OnBtnClick)
        OnBtnClick(this);
    else
        ShowCalendar();
}

void TEvDateEditBase::DateError() {
    if (OnDateError)
        OnDateError(this);
    else
        plat::beep();
    selectAll();
    // Callers set their FRefocusing around this, so the focus-in it causes is swallowed by
    // FocusReturns.
    setFocus(Qt::OtherFocusReason);
}

namespace {
int frameWidth(const QLineEdit* edit) {
    return edit->hasFrame()
               ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit)
               : 0;
}
}  // namespace

void TEvDateEditBase::SetEditRect() {
    // The text ends where the button's carrier begins.
    const int buttonWidth = FShowButton ? FWinBack->width() : 0;
    setTextMargins(0, 0, buttonWidth, 0);
}

void TEvDateEditBase::PlaceButton() {
    if (!FShowButton) {
        FWinBack->setGeometry(0, 0, 0, 0);
        FButton->setGeometry(0, 0, 0, 0);
        return;
    }
    const int fw = frameWidth(this);
    const int w = width() - 2 * fw;
    const int h = height() - 2 * fw;
    // Example: with a frame width of 2 and a 100 by 22 edit, w = 96 and h = 18; the carrier sits
    // at x 79, y 2 and is 19 by 18, ending at x 98, inside the frame. The button is 18 by 18 at x
    // 1 within it.
    FWinBack->setGeometry(fw + w - h - 1, fw, h + 1, h);
    FButton->setGeometry(1, 0, h, h);
    FWinBack->show();
    FButton->show();
}

void TEvDateEditBase::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    PlaceButton();
    SetEditRect();
}

void TEvDateEditBase::PostToForm(QKeyEvent* event) {
    // The form is the window, or the widget an MDI child window carries.
    QWidget* form = parentWidget();
    // Climbs to the first window, or to the widget whose parent is an MDI child window.
    while (form && !form->isWindow() && !qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        form = form->parentWidget();
    if (!form) return;
    // A new event is posted because the caller owns the original; postEvent takes the copy and
    // delivers it later.
    QCoreApplication::postEvent(
        form, new QKeyEvent(QEvent::KeyPress, event->key(), event->modifiers(), event->text()));
}

void TEvDateEditBase::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        PostToForm(event);
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool plainKey =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plainKey && text.size() == 1) {
        QChar c = text.at(0);
        if ((c == QLatin1Char('C') || c == QLatin1Char('c')) && FEnabledBtn) {
            event->accept();
            ButtonClick();
            return;
        }
        if (c == QLatin1Char('.')) c = plat::formatSettings().dateSeparator;
        // OnKeyPress may replace the character or null it; a null character swallows the key.
        if (OnKeyPress) {
            OnKeyPress(this, c);
            if (c.isNull()) {
                event->accept();
                return;
            }
        }
        if (c != text.at(0)) {
            // Key code from the replacing character: ASCII is upper-cased so that letters match
            // Qt's key codes, and '.' turned into '/' becomes Qt::Key_Slash; anything else becomes
            // Key_unknown.
            QKeyEvent replaced(
                QEvent::KeyPress,
                c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown),
                event->modifiers(), QString(c));
            QLineEdit::keyPressEvent(&replaced);
            // Passes on whether the line edit used the replaced key, so an unused key can still
            // propagate.
            event->setAccepted(replaced.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TEvDateEditBase::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    // A click that brought the focus selects the whole date, as entering by Tab does.
    if (FFocusByMouse) {
        FFocusByMouse = false;
        selectAll();
    }
}

void TEvDateEditBase::paintEvent(QPaintEvent* event) {
    if (UsualPainting()) {
        QLineEdit::paintEvent(event);
        // The thin caret is drawn only with a mask, nothing selected and the edit writable.
        if (!inputMask().isEmpty() && !hasSelectedText() && !isReadOnly()) PaintCaret();
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    const QString text = PaintedText();
    if (text.isEmpty()) return;

    // Where the edit itself puts its text: the contents less the text margins and the
    // edit's own small margins, vertically centred.
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    r = r.marginsRemoved(textMargins()).adjusted(2, 1, -2, -1);
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const int textWidth = p.fontMetrics().horizontalAdvance(text);
    int x = r.left();
    // Aligned right, the text ends at r.right(); centred, for example r from 10 to 110 and text 60
    // wide gives x = 30.
    if (FAlignment & Qt::AlignRight)
        x = r.right() - textWidth;
    else if (FAlignment & Qt::AlignHCenter)
        x = (r.left() + r.right() - textWidth) / 2;
    p.setClipRect(r);
    p.drawText(QRect(x, r.top(), textWidth + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
               text);
}

void TEvDateEditBase::PaintCaret() {
    // With a mask the line edit marks the place being typed with a block over its character;
    // that character is drawn again as it stands and a one-pixel caret goes before it. Qt
    // reports the caret's rectangle five pixels either side of it.
    const QRect caret = inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = caret.left() + 5;
    const QString shown = displayText();
    const int pos = cursorPosition();
    QTextLayout layout(shown, font());
    QTextOption option;
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return;
    // Qt rounds the caret's place; the text starts where it did.
    const int origin = x - qRound(line.cursorToX(pos));
    const int width =
        pos < shown.size() ? qRound(line.cursorToX(pos + 1) - line.cursorToX(pos)) : 0;

    QPainter p(this);
    // A pixel more each side: the block starts and ends between pixels.
    const QRect cell(x - 1, caret.top(), width + 2, caret.height());
    if (width > 0) {
        p.setClipRect(cell);
        p.fillRect(cell, palette().color(QPalette::Base));
        p.setPen(palette().color(QPalette::Text));
        layout.draw(&p, QPoint(origin, caret.top()));
        p.setClipping(false);
    }
    p.fillRect(QRect(x, caret.top(), 1, caret.height() - 1), palette().color(QPalette::Text));
}
