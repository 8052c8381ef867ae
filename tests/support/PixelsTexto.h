#pragma once
// Reading a grab as a user reads the screen: the contrast of two colours, the background of a
// cell (its commonest colour) and how many of its pixels stand out from it as text.
#include <QColor>
#include <QImage>
#include <QRect>

namespace testsupport {

// The contrast ratio of two colours, 1 to 21 (relative luminance, as readability guides use).
double contraste(const QColor& a, const QColor& b);
// The commonest colour of the rectangle.
QColor fundo(const QImage& imagem, const QRect& r);
// The pixels of the rectangle whose contrast with its commonest colour is at least 2.
int pixelsDeTexto(const QImage& imagem, const QRect& r);
// The highest contrast a pixel of the rectangle has with its commonest colour (the core of
// its text against the background).
double contrasteDoTexto(const QImage& imagem, const QRect& r);

}  // namespace testsupport
