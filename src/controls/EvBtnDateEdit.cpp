/*
 * Paints the calendar button of the date edits and builds its default two-image glyph.
 * GlyphImageCount tells the edit how to cut any glyph into images for each button state. The
 * button lets Qt paint its face first, then adds two frames of its own, but only while it is up,
 * enabled and not restyled.
 */
#include "controls/EvBtnDateEdit.h"

#include <QPainter>

#include "controls/EvXPStyle.h"

TEvBtnDateEdit::TEvBtnDateEdit(QWidget* parent) : QToolButton(parent) {
    // Clicking the button never moves the focus, so the edit gets no focus-out and does not run
    // its leaving checks.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TEvBtnDateEdit::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    // The look draws the button's face itself.
    if (!isEnabled() || isDown() || isChecked() || TEvXPStyle::restilizado(this)) return;
    // Outer frame: face and window frame; inner: highlight and shadow.
    QPainter p(this);
    const QPalette& pal = palette();
    // Top and left edges are drawn in the first colour, bottom and right in the second; rect()
    // ends at width-1 and height-1, so the lines fall on the widget's outermost pixels.
    const auto frame = [&p](QRect r, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    };
    const QRect r = rect();
    frame(r, pal.color(QPalette::Button), pal.color(QPalette::Shadow));
    frame(r.adjusted(1, 1, -1, -1), pal.color(QPalette::Light), pal.color(QPalette::Dark));
}

QPixmap DefaultDateEditGlyph() {
    QPixmap glyph(26, 13);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    // A calendar leaf: coloured head, white page, a grid of days; the second image in greys.
    const auto leaf = [&p](int x, const QColor& head, const QColor& page, const QColor& ink) {
        p.fillRect(x + 1, 1, 11, 11, page);
        p.fillRect(x + 1, 1, 11, 3, head);
        p.setPen(ink);
        p.drawRect(x + 1, 1, 10, 10);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col) p.drawPoint(x + 3 + col * 2, 6 + row * 2);
    };
    leaf(0, QColor(0xC0, 0x20, 0x20), Qt::white, QColor(0x30, 0x30, 0x30));
    leaf(13, QColor(0xA0, 0xA0, 0xA0), QColor(0xE0, 0xE0, 0xE0), QColor(0x80, 0x80, 0x80));
    return glyph;
}

// Examples: 26 by 13 gives 2 images and 39 by 13 gives 3; 65 by 13 gives 1 (a quotient of 5 is
// over 4), and so does 20 by 13 (not a multiple). The height check also keeps the division from
// running on zero.
int GlyphImageCount(const QPixmap& glyph) {
    if (glyph.isNull() || glyph.height() == 0) return 1;
    const int w = glyph.width(), h = glyph.height();
    if (w % h == 0 && w / h <= 4 && w / h >= 1) return w / h;
    return 1;
}
