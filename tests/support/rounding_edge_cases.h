#pragma once

// Values on which a rounding half away from zero is easily got wrong: zeros of both signs,
// halves and the doubles a hair either side of them, fractions of both signs, whole and half
// values about 2^52 (where a double stops holding halves), 2^60 and beyond, the extremes,
// infinities and the smallest subnormals. Not-a-number is left to each test: what it rounds to
// is each rounding's own rule.

#include <cmath>
#include <limits>
#include <vector>

namespace test_support {

inline std::vector<double> rounding_edge_cases() {
    const double below_half = std::nextafter(0.5, 0.0);
    const double two52 = 4503599627370496.0;
    const double two60 = 1152921504606846976.0;
    const double inf = std::numeric_limits<double>::infinity();
    const double tiny = std::numeric_limits<double>::denorm_min();
    return {0.0,         -0.0,        0.5,          -0.5,
            below_half,  -below_half, std::nextafter(0.5, 1.0),
            1.5,         -1.5,        2.5,          -2.5,
            std::nextafter(2.5, 3.0), std::nextafter(2.5, 2.0),
            0.3,         -0.3,        -0.7,         123456.49999999999,
            12345678.49999999,        -12345678.5,  -987654321.5,
            two52 - 0.5, -(two52 - 0.5), two52,     two52 + 1.0,
            two52 * 2 + 2.0,          9007199254740993.0,
            two60,       std::nextafter(two60, 0.0), two60 * 2,  -two60 * 4,
            1e300,       -1e300,      1e-300,       tiny,        -tiny,
            inf,         -inf};
}

} // namespace test_support
