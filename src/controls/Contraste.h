#pragma once
// Readability of text colours: the contrast ratio of two colours (relative luminance, 1 to 21,
// as readability guides measure it) and a text colour brought to a ratio.
#include <QColor>
#include <vector>

double Contraste(const QColor& a, const QColor& b);
// `cor` moved toward `forte` (a colour that reads well) in small steps until it reads at
// `razao` on every one of `fundos`; as near to `cor` as that allows.
QColor CorLegivel(const QColor& cor, const QColor& forte, const std::vector<QColor>& fundos,
                  double razao);
