// Amounts in cents: one rounding, half away from zero, exact up to the type's limits.
#include <gtest/gtest.h>

#include <limits>

#include "generator/producers/Centavos.h"

namespace {

// The bounds of qint64 that the saturation cases are built from; an amount whose cents do not fit
// is expected to clamp to one of them, never to wrap around.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Builds a plat::Decimal holding scaled / 10^scale, wrapped in a QVariant as centavosDe takes it;
// for example dec(1235, 3) stands for 1.235, which is 123.5 cents and is expected to give 124.
QVariant dec(qint64 scaled, int scale) {
    return QVariant::fromValue(plat::Decimal{scaled, scale});
}

// Rounding happens once over all the extra digits: 1.2349 must give 123, whereas rounding to three
// decimals first would make 1.235 and then 124.
TEST(Centavos, RoundOnceHalfAwayFromZero) {
    // Each case pairs a label for the failure trace, the input value and the expected cents; the
    // label only names the case and is never parsed.
    const struct {
        const char* valor;
        QVariant v;
        qint64 centavos;
    } casos[] = {
        // Fewer decimals than cents: exact.
        {"12", dec(12, 0), 1200},
        {"-12", dec(-12, 0), -1200},
        {"1.5", dec(15, 1), 150},
        {"-1.5", dec(-15, 1), -150},
        {"1.23", dec(123, 2), 123},
        {"-0.01", dec(-1, 2), -1},
        // More: one rounding of all the digits beyond the cents.
        {"0.005", dec(5, 3), 1},
        {"-0.005", dec(-5, 3), -1},
        {"0.004", dec(4, 3), 0},
        {"-0.004", dec(-4, 3), 0},
        {"1.235", dec(1235, 3), 124},
        {"-1.235", dec(-1235, 3), -124},
        {"0.0049", dec(49, 4), 0},
        {"-0.0049", dec(-49, 4), 0},
        {"0.0050", dec(50, 4), 1},
        {"1.2349", dec(12349, 4), 123},
        {"-1.2349", dec(-12349, 4), -123},
        {"1.2350", dec(12350, 4), 124},
        {"0.9999", dec(9999, 4), 100},
        {"-0.9950", dec(-9950, 4), -100},
        {"0.004999999999999999", dec(4999999999999999, 18), 0},
        {"0.005000000000000000", dec(5000000000000000, 18), 1},
        // Near the limits of the type.
        {"max/100 at scale 0", dec(kMax / 100, 0), kMax / 100 * 100},
        {"past max at scale 0", dec(kMax / 100 + 1, 0), kMax},
        {"past min at scale 0", dec(kMin / 100 - 1, 0), kMin},
        {"past max at scale 1", dec(kMax / 10 + 1, 1), kMax},
        {"max at scale 2", dec(kMax, 2), kMax},
        {"min at scale 2", dec(kMin, 2), kMin},
        {"max at scale 3", dec(kMax, 3), 922337203685477581},   // ...580.7 cents
        {"min at scale 3", dec(kMin, 3), -922337203685477581},  // ...580.8 cents
        {"max at scale 20", dec(kMax, 20), 9},                  // 9.22 cents
        {"min at scale 21", dec(kMin, 21), -1},                 // 0.92 cents
        {"max at scale 22", dec(kMax, 22), 0},                  // 0.09 cents
        // Other kinds of number.
        {"null", QVariant(), 0},
        {"int 7", QVariant(7), 700},
        {"int64 past max", QVariant(kMax / 10), kMax},
        {"double 0.125", QVariant(0.125), 13},
        {"double -0.125", QVariant(-0.125), -13},
        {"double 1e30", QVariant(1e30), kMax},
        {"double -1e30", QVariant(-1e30), kMin},
        {"double NaN", QVariant(std::numeric_limits<double>::quiet_NaN()), 0},
    };
    // SCOPED_TRACE attaches the label to any failure, so a wrong result names its input, and since
    // EXPECT_EQ does not stop the loop, every case still runs after one fails.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(centavosDe(c.v), c.centavos);
    }
}

}  // namespace
