#pragma once
// Reading a grab as a user reads the screen: the background of a cell (its commonest colour),
// how many of its pixels stand out from it as text, and how far its text does.
#include <QColor>
#include <QImage>
#include <QRect>

class QAbstractItemView;
class QModelIndex;

namespace testsupport {

// The commonest colour of the rectangle.
QColor fundo(const QImage& imagem, const QRect& r);
// The pixels of the rectangle whose contrast with its commonest colour is at least 2.
int pixelsDeTexto(const QImage& imagem, const QRect& r);
// The highest contrast a pixel of the rectangle has with its commonest colour (the core of
// its text against the background).
double contrasteDoTexto(const QImage& imagem, const QRect& r);

// Whether the view's delegate (the program's, which tells it) cuts the cell's text where the
// cell lies now, the view's edge included.
bool celulaCortada(const QAbstractItemView& vista, const QModelIndex& celula);

}  // namespace testsupport
