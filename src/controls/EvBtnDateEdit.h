#pragma once
// The calendar button inside the date edit's right edge: a speed button that never takes the
// focus, with two 3D frames of its own while it is up.
#include <QPixmap>
#include <QToolButton>

class TEvBtnDateEdit : public QToolButton {
    Q_OBJECT
public:
    explicit TEvBtnDateEdit(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The default picture of the button: two 13 by 13 images side by side, normal and disabled.
QPixmap DefaultDateEditGlyph();

// Number of images in a glyph: width over height when the width is a whole multiple of the
// height and the quotient is at most 4, else 1 (also 1 for an empty picture).
int GlyphImageCount(const QPixmap& glyph);
