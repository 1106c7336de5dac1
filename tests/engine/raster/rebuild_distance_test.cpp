// The rebuild's distance test (rebuild_distance.h) against the call it stands for,
// `std::hypot(dx, dy) <= d`: the same answer on a table of the cases where the bounds meet the
// distance (on an axis, on the diagonal, at d itself and one rounding either side of it, zeros,
// infinities and NaN) and on many random offsets around a cell's reach.
#include "engine/raster/rebuild_distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

struct within_case_t {
    double dx;
    double dy;
    double d;
};

TEST(RebuildDistance, TheCallsAnswerWhereTheBoundsMeetTheDistance) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double d = 0.001001; // a cell of 1 um and the point tolerance
    const double up = std::nextafter(d, inf);
    const double down = std::nextafter(d, 0.0);
    const double diagonal = d / std::sqrt(2.0);
    const within_case_t cases[] = {
        {d, 0, d},
        {up, 0, d},
        {down, 0, d},
        {0, -d, d},
        {0, -up, d},
        {diagonal, diagonal, d},
        {std::nextafter(diagonal, inf), diagonal, d},
        {std::nextafter(diagonal, 0.0), -diagonal, d},
        {0.6 * d, 0.8 * d, d},
        {0.6 * d, std::nextafter(0.8 * d, inf), d},
        {0.3 * d, 0.3 * d, d},
        {0.9 * d, 0.2 * d, d},
        {2 * d, 0, d},
        {0, 0, d},
        {0, 0, 0},
        {1e-310, 1e-310, 2e-310},
        {inf, 0, d},
        {inf, nan, d},
        {nan, 0, d},
        {0, nan, d},
        {d, 0, inf},
        {inf, 0, inf},
        {d, 0, -d},
    };
    for (const within_case_t& c : cases)
        EXPECT_EQ(rbld_within(c.dx, c.dy, c.d), std::hypot(c.dx, c.dy) <= c.d)
            << c.dx << ", " << c.dy << " within " << c.d;
}

TEST(RebuildDistance, TheCallsAnswerOnRandomOffsetsAroundACellsReach) {
    std::mt19937_64 random(20270101);
    const double cell = 0.001;
    std::uniform_real_distribution<double> offset(-3 * cell, 3 * cell);
    std::uniform_real_distribution<double> angle(0, 6.283185307179586);
    std::uniform_real_distribution<double> ratio(1 - 1e-9, 1 + 1e-9);
    for (int32_t k = 0; k < 200000; ++k) {
        const double d = cell + 1e-6;
        double dx = offset(random);
        double dy = offset(random);
        if (k % 2 == 1) {
            // On the circle of radius d, to within a few roundings.
            const double a = angle(random);
            dx = d * ratio(random) * std::cos(a);
            dy = d * ratio(random) * std::sin(a);
        }
        ASSERT_EQ(rbld_within(dx, dy, d), std::hypot(dx, dy) <= d) << dx << ", " << dy;
    }
}

} // namespace
