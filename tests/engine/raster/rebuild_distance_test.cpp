// The rebuild's distance test (rebuild_distance.h) against the call it stands for,
// `std::hypot(dx, dy) <= d`: the same answer on a table of the cases where the bounds meet the
// distance (on an axis, on the diagonal, at d itself and one rounding either side of it, zeros,
// infinities and NaN) and on many random offsets around a cell's reach; the order of two
// offsets' lengths (rbld_nearer) against `std::hypot(dx0, dy0) < std::hypot(dx1, dy1)` likewise,
// on the lengths equal, a rounding apart, mirrored, zero, subnormal, huge and not finite, and on
// random pairs, half of them turned about the point by a hair; the half chord of a circle
// (rbld_half_chord) against `std::sqrt(std::fmax(r * r - q * q, 0.0))` on the line through the
// centre, touching, a rounding inside and outside, off the circle, zero, huge and not finite,
// and on random distances around the radius.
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

struct nearer_case_t {
    const char* name;
    double dx0;
    double dy0;
    double dx1;
    double dy1;
};

TEST(RebuildDistance, TheOrderOfTwoLengthsIsTheCallsWhereTheSquaresCannotTell) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double d = 0.0125;
    const double up = std::nextafter(d, inf);
    const nearer_case_t cases[] = {
        {"apart", 0.001, 0.002, 0.3, -0.1},
        {"the same offset", d, 0, d, 0},
        {"mirrored", 0.6 * d, 0.8 * d, -0.6 * d, 0.8 * d},
        {"on the axes, equal", d, 0, 0, -d},
        {"one rounding apart", d, 0, up, 0},
        {"one rounding apart, the other way", up, 0, d, 0},
        {"a hair apart, turned", 0.6 * d, 0.8 * d, 0.8 * d, std::nextafter(0.6 * d, inf)},
        {"squares 1e-12 apart", d, 0, d * (1 + 0.5e-12), 0},
        {"squares 3e-12 apart", d, 0, d * (1 + 1.5e-12), 0},
        {"a zero offset", 0, 0, d, 0},
        {"both zero", 0, 0, 0, 0},
        {"subnormal squares", 1e-160, 0, 1.1e-160, 0},
        {"subnormal against normal", 1e-160, 0, 1e-150, 0},
        {"squares past the largest double", 1e200, 0, 2e200, 0},
        {"one square past the largest double", 1e200, 0, 1, 0},
        {"an infinite offset", inf, 0, d, 0},
        {"both infinite", inf, 0, 0, -inf},
        {"an offset at no number", nan, 0, d, 0},
        {"the other at no number", d, 0, 0, nan},
    };
    for (const nearer_case_t& c : cases) {
        EXPECT_EQ(rbld_nearer(c.dx0, c.dy0, c.dx1, c.dy1),
                  std::hypot(c.dx0, c.dy0) < std::hypot(c.dx1, c.dy1))
            << c.name;
        EXPECT_EQ(rbld_nearer(c.dx1, c.dy1, c.dx0, c.dy0),
                  std::hypot(c.dx1, c.dy1) < std::hypot(c.dx0, c.dy0))
            << c.name << ", swapped";
    }
}

// A traced point and a circle's two crossings with the scan line a cell or two away, and every
// other pair the first offset turned by a hair: nearly the same length.
TEST(RebuildDistance, TheOrderOfTwoLengthsIsTheCallsOnRandomPairs) {
    std::mt19937_64 random(20270105);
    std::uniform_real_distribution<double> offset(-0.05, 0.05);
    std::uniform_real_distribution<double> turn(-1e-9, 1e-9);
    for (int32_t k = 0; k < 200000; ++k) {
        const double dx0 = offset(random), dy0 = offset(random);
        double dx1 = offset(random), dy1 = offset(random);
        if (k % 2 == 1) {
            const double a = turn(random);
            dx1 = dx0 * std::cos(a) - dy0 * std::sin(a);
            dy1 = dx0 * std::sin(a) + dy0 * std::cos(a);
        }
        ASSERT_EQ(rbld_nearer(dx0, dy0, dx1, dy1), std::hypot(dx0, dy0) < std::hypot(dx1, dy1))
            << k << ": " << dx0 << ", " << dy0 << " against " << dx1 << ", " << dy1;
    }
}

struct chord_case_t {
    double r;
    double q;
};

// Equal as values: a zero's sign is the one difference allowed.
void expect_half_chord_as_fmax(double r, double q) {
    const double want = std::sqrt(std::fmax(r * r - q * q, 0.0));
    EXPECT_EQ(rbld_half_chord(r, q), want) << "radius " << r << ", distance " << q;
}

TEST(RebuildDistance, TheHalfChordIsTheRootOfFmax) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double r = 0.8;
    const chord_case_t cases[] = {
        {r, 0},
        {r, -0.0},
        {r, r},
        {r, -r},
        {r, std::nextafter(r, 0.0)},
        {r, std::nextafter(r, inf)},
        {r, 2 * r},
        {r, 0.5 * r},
        {0, 0},
        {-0.0, 0},
        {1e-160, 0},
        {1e200, 1e200},
        {1e200, 1},
        {inf, 1},
        {inf, inf},
        {1, inf},
        {nan, 0},
        {r, nan},
        {-r, 0.1},
    };
    for (const chord_case_t& c : cases)
        expect_half_chord_as_fmax(c.r, c.q);
}

TEST(RebuildDistance, TheHalfChordIsTheRootOfFmaxOnRandomDistances) {
    std::mt19937_64 gen(20270102);
    std::uniform_real_distribution<double> radius(1e-6, 10.0);
    std::uniform_real_distribution<double> share(-1.2, 1.2);
    for (int i = 0; i < 20000; ++i) {
        const double r = radius(gen);
        expect_half_chord_as_fmax(r, r * share(gen));
    }
}

} // namespace
