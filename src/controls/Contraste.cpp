/*
 * Measures how well two colours read against each other and finds the nearest mix of a text colour
 * toward a stronger one that reaches a ratio on every background; luminancia feeds Contraste,
 * which CorLegivel tests at each step.
 */
#include "controls/Contraste.h"

#include <algorithm>
#include <cmath>

#include "controls/EvXPDesenho.h"

namespace {

double luminancia(const QColor& c) {
    const auto canal = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.red()) + 0.7152 * canal(c.green()) + 0.0722 * canal(c.blue());
}

}  // namespace

double Contraste(const QColor& a, const QColor& b) {
    const double la = luminancia(a), lb = luminancia(b);
    // Lighter over darker, so argument order is irrelevant: black on white gives (1 + 0.05) / (0 +
    // 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor CorLegivel(const QColor& cor, const QColor& forte, const std::vector<QColor>& fundos,
                  double razao) {
    const auto le = [&](const QColor& c) {
        return std::all_of(fundos.begin(), fundos.end(),
                           [&](const QColor& f) { return Contraste(c, f) >= razao; });
    };
    // Tries p = 0, 5, …, 95 and returns the first mix that passes; an empty fundos passes at once,
    // and when nothing passes the result is forte itself.
    for (int p = 0; p < 100; p += 5)
        if (const QColor c = xp::MixColors(cor, forte, p); le(c)) return c;
    return forte;
}
