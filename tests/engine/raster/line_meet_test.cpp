// The rebuild's intersection of two real lines (line_meet.h) against the kernel's
// (qvsct_points): the same count and the same point bit for bit, on a table of the pairs where
// the kernel's tolerances decide (shared ends, collinear, parallel and nearly parallel lines,
// crossings just past an end, boxes apart, a line of no length) and on many random pairs,
// among them a corner's source against the scan line of a grid row, both ways round.
#include "engine/raster/line_meet.h"

#include "engine/kernel/intersection_dispatch.h"
#include "tests/engine/raster/meet_expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>

namespace {

struct pair_case_t {
    const char* name;
    line_t a;
    line_t b;
};

int32_t expect_as_kernel(const line_t& a, const line_t& b, const char* name) {
    return expect_meet_as_kernel(
        ELEM_LINE, a, ELEM_LINE, b,
        [&](int32_t* count, pt_t pts[2]) { return rline_meet(a, b, count, pts); }, name);
}

// The pair asked both ways round, each against the kernel; the points found the first way.
int32_t expect_both_ways_as_kernel(const line_t& a, const line_t& b, const char* name) {
    const int32_t count = expect_as_kernel(a, b, name);
    (void)expect_as_kernel(b, a, name);
    return count;
}

TEST(LineMeet, TheKernelsAnswerWhereItsTolerancesDecide) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const pair_case_t cases[] = {
        {"crossing", {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}},
        {"apart", {{0, 0}, {1, 0}}, {{0, 1}, {1, 2}}},
        {"boxes apart", {{0, 0}, {1, 1}}, {{5, 5}, {6, 7}}},
        {"shared end", {{0, 0}, {1, 1}}, {{1, 1}, {2, 0}}},
        {"shared end within the tolerance", {{0, 0}, {1, 1}}, {{1 + 4e-7, 1 - 3e-7}, {2, 0}}},
        {"shared end, the far end back along the first", {{0, 0}, {2, 0}}, {{2, 0}, {1, 0}}},
        {"shared end, the far end within 1e-6 of the first", {{0, 0}, {2, 0}}, {{2, 0}, {1, 9e-7}}},
        {"shared end, the far end 1.5e-6 off the first", {{0, 0}, {2, 0}}, {{2, 0}, {1, 1.5e-6}}},
        {"shared end, the far end just past 2e-6 off", {{0, 0}, {2, 0}}, {{2, 0}, {1, 2.1e-6}}},
        {"shared end, straight on", {{0, 0}, {2, 0}}, {{2, 0}, {3, 0}}},
        {"shared start", {{0, 0}, {2, 1}}, {{0, 0}, {-1, 3}}},
        {"shared end onto a line of no length", {{0, 0}, {2, 1}}, {{2, 1}, {2, 1}}},
        {"both ends shared", {{0, 0}, {2, 1}}, {{2, 1}, {0, 0}}},
        {"collinear overlapping", {{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}},
        {"collinear within 1e-6", {{0, 0}, {2, 0}}, {{1, 5e-7}, {3, -5e-7}}},
        {"collinear apart", {{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}},
        {"collinear, 6e-7 off", {{0, 0}, {2, 0}}, {{1, 6e-7}, {3, 6e-7}}},
        {"collinear, 8e-7 off", {{0, 0}, {2, 0}}, {{1, 8e-7}, {3, -8e-7}}},
        {"diagonal, 6.9e-7 off", {{0, 0}, {2, 2}}, {{1 - 4.88e-7, 1 + 4.88e-7}, {3, 3}}},
        {"diagonal, 9.9e-7 off", {{0, 0}, {2, 2}}, {{1 - 7e-7, 1 + 7e-7}, {3, 3}}},
        {"diagonal, 1.01e-6 off", {{0, 0}, {2, 2}}, {{1 - 7.15e-7, 1 + 7.15e-7}, {3, 3}}},
        {"parallel diagonals", {{0, 0}, {2, 2}}, {{0, 1e-3}, {2, 2 + 1e-3}}},
        {"diagonals parallel within 1e-12", {{0, 0}, {2, 2}}, {{0, 1e-3}, {2, 2 + 1e-3 + 3e-12}}},
        {"diagonals just beyond parallel", {{0, 0}, {2, 2}}, {{0, 1e-3}, {2, 2 + 1e-3 + 6e-12}}},
        {"parallel", {{0, 0}, {2, 0}}, {{0, 1e-3}, {2, 1e-3}}},
        {"nearly parallel", {{0, 0}, {2, 0}}, {{0, 1e-3}, {2, 1e-3 - 1e-13}}},
        {"at a shallow angle", {{0, 0}, {10, 0}}, {{0, -1e-3}, {10, 1e-3}}},
        {"just past the first's end", {{0, 0}, {1, 0}}, {{1 + 5e-11, -1}, {1 + 5e-11, 1}}},
        {"past the first's end", {{0, 0}, {1, 0}}, {{1 + 1e-9, -1}, {1 + 1e-9, 1}}},
        {"past the second's end", {{0, 0}, {2, 0}}, {{1, 1e-9}, {1, 1}}},
        {"touching the second's end", {{0, 0}, {2, 0}}, {{1, 0}, {1, 1}}},
        {"a line of no length", {{1, 0}, {1, 0}}, {{0, 0}, {2, 0}}},
        {"crossing a line of no length", {{0, 0}, {2, 0}}, {{1, 0}, {1, 0}}},
        {"a scan line across a slant", {{3.25, 7.5}, {4.125, 9.0625}}, {{-10, 8}, {20, 8}}},
        {"a scan line through an end", {{3.25, 8}, {4.125, 9.0625}}, {{-10, 8}, {20, 8}}},
        {"a scan line at the grid's end", {{-10, 8}, {4.125, 9.0625}}, {{-10, 8}, {20, 8}}},
        {"a scan line above a line's box", {{3.25, 7.5}, {4.125, 7.9}}, {{-10, 8}, {20, 8}}},
        {"boxes apart by just over the tolerance", {{0, 0}, {1, 1}}, {{1 + 1.1e-6, 0}, {2, 1}}},
        {"boxes within the tolerance", {{0, 0}, {1, 1}}, {{1 + 9e-7, 0}, {2, 1}}},
        {"an end at no number, boxes apart", {{nan, 0}, {1, 1}}, {{5, 5}, {6, 7}}},
        {"an end at no number", {{nan, 0}, {2, 2}}, {{0, 2}, {2, 0}}},
    };
    for (const pair_case_t& c : cases) {
        (void)expect_both_ways_as_kernel(c.a, c.b, c.name);
    }
}

// Lines of a board's scale with ends on a micrometre grid and off it, short and long, steep
// and flat; every second pair a scan line of a grid row.
TEST(LineMeet, TheKernelsAnswerOnRandomPairs) {
    std::mt19937_64 random(20270101);
    std::uniform_real_distribution<double> coordinate(-50.0, 150.0);
    std::uniform_real_distribution<double> step(-2.0, 2.0);
    std::uniform_int_distribution<int> row(0, 100000);
    int32_t met = 0;
    for (int k = 0; k < 200000; ++k) {
        const bool on_grid = k % 3 == 0;
        auto snap = [&](double v) { return on_grid ? std::round(v * 1000.0) / 1000.0 : v; };
        const pt_t s{snap(coordinate(random)), snap(coordinate(random))};
        const double reach = k % 5 == 0 ? 100.0 : 1.0;
        const line_t a{s, {snap(s.x + reach * step(random)), snap(s.y + reach * step(random))}};
        line_t b{};
        if (k % 2 == 0) {
            const double y = (row(random) - 50000) / 1000.0 + 0.0005;
            b = {{-60.0, y}, {160.0, y}};
        } else {
            const pt_t t{a.start.x + step(random), a.start.y + step(random)};
            b = {t, {snap(t.x + reach * step(random)), snap(t.y + reach * step(random))}};
        }
        met += expect_both_ways_as_kernel(a, b, "random");
    }
    // Enough of the pairs cross for the point's bits to have been compared.
    EXPECT_GT(met, 10000);
}

// A second line turned from the first's direction by next to nothing and set off it across by
// amounts on both sides of the kernel's tolerances: collinear, parallel and barely crossing.
TEST(LineMeet, TheKernelsAnswerOnNearlyParallelPairs) {
    std::mt19937_64 random(20270103);
    std::uniform_real_distribution<double> coordinate(-50.0, 150.0);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> scale(0, 13);
    for (int k = 0; k < 200000; ++k) {
        const pt_t s{coordinate(random), coordinate(random)};
        const double length = std::pow(10.0, -scale(random) / 4.0) * 4.0;
        const line_t a{s, {s.x + length * unit(random), s.y + length * unit(random)}};
        const pt_t d{a.end.x - a.start.x, a.end.y - a.start.y};
        const double norm = std::hypot(d.x, d.y);
        const pt_t along{d.x / norm, d.y / norm};
        const pt_t across{-along.y, along.x};
        const double off = std::pow(10.0, -7.5 + scale(random) / 4.0) * unit(random);
        const double turn =
            k % 3 == 0 ? 0.0 : std::pow(10.0, -13.0 + scale(random) / 2.0) * unit(random);
        const double from = length * unit(random);
        const double to = from + length * 2.0 * unit(random);
        auto at = [&](double t) {
            const double o = off + turn * t;
            return pt_t{s.x + t * along.x + o * across.x, s.y + t * along.y + o * across.y};
        };
        const line_t b{at(from), at(to)};
        (void)expect_both_ways_as_kernel(a, b, "nearly parallel");
    }
}

// Neighbouring pieces of a rebuilt loop: the second starts at the first's end (exactly or
// within the point tolerance) and turns by any angle, down to nearly none and nearly back.
TEST(LineMeet, TheKernelsAnswerOnPairsSharingAnEnd) {
    std::mt19937_64 random(20270102);
    std::uniform_real_distribution<double> coordinate(-50.0, 150.0);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> scale(0, 9);
    int32_t met = 0;
    for (int k = 0; k < 200000; ++k) {
        const pt_t s{coordinate(random), coordinate(random)};
        const double length = std::pow(10.0, -scale(random) / 2.0) * 2.0;
        const line_t a{s, {s.x + length * unit(random), s.y + length * unit(random)}};
        const pt_t d{a.end.x - a.start.x, a.end.y - a.start.y};
        // The far end's offset across the first line, from a tenth of the tolerance upwards.
        const double across = std::pow(10.0, -7.0 + scale(random) / 2.0) * unit(random);
        const double along = length * 2.0 * unit(random);
        const double norm = std::hypot(d.x, d.y);
        const pt_t start = k % 4 == 0 ? pt_t{a.end.x + 5e-7 * unit(random), a.end.y} : a.end;
        const pt_t far{a.end.x + (along * d.x - across * d.y) / norm,
                       a.end.y + (along * d.y + across * d.x) / norm};
        const line_t b = k % 2 == 0 ? line_t{start, far} : line_t{far, start};
        met += expect_both_ways_as_kernel(a, b, "sharing an end");
    }
    // Most pairs meet at the shared end, so its bits have been compared.
    EXPECT_GT(met, 100000);
}

} // namespace
