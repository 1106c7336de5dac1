// The rebuild's crossings of a real line with a real arc (line_arc_meet.h) against the kernel's
// (qvsct_points, the line first and the arc first): the same status, count and points bit for
// bit, on a table of the pairs where the kernel's tolerances decide (shared ends, lines that
// touch the circle within the gap tolerance, crossings at a segment's end and at the ends of
// the sweep, boxes apart or meeting only across the sweep's bulge, chords, closed arcs, a bad
// direction, a line of no length) and on many random pairs, among them an arc source against
// the scan line of a grid row.
#include "engine/raster/line_arc_meet.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/kernel/intersection_dispatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <random>

namespace {

constexpr double QUARTER = 1.5707963267948966;

arc_t arc_of(pt_t centre, double r, double from, double to, int32_t dir) {
    pt_t s{}, e{};
    pt_on_circle(centre, r, from, &s);
    pt_on_circle(centre, r, to, &e);
    arc_t a{};
    (void)arc_make(s, e, centre, dir, &a); // a degenerate arc stays a chord (radius -1)
    return a;
}

// Both ways round: the line's and the arc's order in the kernel's call, the answer the same.
void expect_as_kernel(const line_t& l, const arc_t& a, const char* name) {
    for (const bool arc_first : {false, true}) {
        int32_t want_count = -1;
        pt_t want[2] = {};
        const int32_t want_status =
            arc_first ? qvsct_points(ELEM_ARC, &a, ELEM_LINE, &l, &want_count, want)
                      : qvsct_points(ELEM_LINE, &l, ELEM_ARC, &a, &want_count, want);
        int32_t count = -1;
        pt_t got[2] = {};
        const int32_t status = rline_arc_meet(l, a, &count, got);
        EXPECT_EQ(status, want_status) << name;
        ASSERT_EQ(count, want_count) << name;
        for (int32_t i = 0; i < count; ++i)
            EXPECT_EQ(std::memcmp(&got[i], &want[i], sizeof(pt_t)), 0)
                << name << ", point " << i << ": " << got[i].x << ", " << got[i].y << " against "
                << want[i].x << ", " << want[i].y;
    }
}

struct pair_case_t {
    const char* name;
    line_t line;
    arc_t arc;
};

TEST(LineArcMeet, TheKernelsAnswerWhereItsTolerancesDecide) {
    const pt_t o{0, 0};
    const arc_t upper = arc_of(o, 1, 0, 2 * QUARTER, 1);     // (1, 0) over (0, 1) to (-1, 0)
    const arc_t upper_cw = arc_of(o, 1, 2 * QUARTER, 0, -1); // the same, drawn back
    const arc_t quarter = arc_of({3, 4}, 2.5, QUARTER, 2 * QUARTER, 1);
    arc_t closed = upper;
    closed.end = closed.start;
    arc_t chord = upper;
    chord.radius = -1;
    arc_t no_dir = upper;
    no_dir.dir = 0;
    arc_t off_circle = upper; // a damaged arc: its end off its circle
    off_circle.end = {-1.001, 0.002};
    arc_t closed_off = closed; // a closed arc whose ends lie outside its circle's box
    closed_off.start = closed_off.end = {1.002, 0};
    const pair_case_t cases[] = {
        {"crossing twice", {{-2, 0.5}, {2, 0.5}}, upper},
        {"crossing twice, drawn back", {{-2, 0.5}, {2, 0.5}}, upper_cw},
        {"crossing once", {{0.5, -1}, {0.5, 2}}, upper},
        {"a slant crossing once", {{-0.2, -0.3}, {1.4, 1.9}}, upper},
        {"the circle beyond the sweep", {{-2, -0.5}, {2, -0.5}}, upper},
        {"apart from the circle", {{-2, 1.5}, {2, 1.5}}, upper},
        {"touching at the top", {{-2, 1}, {2, 1}}, upper},
        {"touching within the gap", {{-2, 1 + 9e-7}, {2, 1 + 9e-7}}, upper},
        {"just beyond the gap", {{-2, 1 + 1.1e-6}, {2, 1 + 1.1e-6}}, upper},
        {"just inside the gap", {{-2, 1 - 9e-7}, {2, 1 - 9e-7}}, upper},
        {"just past the gap, inside", {{-2, 1 - 1.1e-6}, {2, 1 - 1.1e-6}}, upper},
        {"a vertical touching", {{1 - 5e-7, -2}, {1 - 5e-7, 2}}, quarter},
        {"a line of no length", {{0, 1}, {0, 1}}, upper},
        {"a line shorter than the tolerance", {{0, 1}, {5e-7, 1 + 5e-7}}, upper},
        {"a shared end", {{1, 0}, {2, 1}}, upper},
        {"a shared end within the tolerance", {{1 + 5e-7, -4e-7}, {2, 1}}, upper},
        {"the line's end on the circle", {{0, 2}, {0, 1}}, upper},
        {"the line's end just short of the circle", {{0, 2}, {0, 1 + 2e-6}}, upper},
        {"the line's end within a tolerance of the circle", {{0, 2}, {0, 1 + 5e-7}}, upper},
        {"a vertical at the sweep's end", {{1, -2}, {1, 2}}, upper},
        {"a vertical just past the sweep's end", {{1 + 1e-7, -2}, {1 + 1e-7, 2}}, upper},
        {"a scan line through the ends", {{-3, 0}, {3, 0}}, upper},
        {"a scan line just above the ends", {{-3, 1e-9}, {3, 1e-9}}, upper},
        {"a scan line just below the ends", {{-3, -1e-9}, {3, -1e-9}}, upper},
        {"boxes apart", {{5, 5}, {6, 7}}, upper},
        {"boxes meeting within the tolerance", {{-2, 1 + 5e-7}, {2, 1 + 8e-7}}, upper},
        {"boxes meeting across the bulge alone", {{-0.5, 0.9}, {0.5, 0.95}}, upper},
        {"boxes just beyond the tolerance at an end", {{1 + 1.5e-6, 0}, {2, 1}}, upper},
        {"boxes just within the tolerance at an end", {{1 + 9e-7, 0.5}, {2, 1}}, upper},
        {"boxes just beyond the tolerance at the bulge", {{-0.5, 1 + 1.5e-6}, {0.5, 2}}, upper},
        {"a short line inside the circle", {{-0.1, 0.1}, {0.1, 0.2}}, upper},
        {"a closed arc", {{-2, 0.5}, {2, 0.5}}, closed},
        {"a closed arc's end outside its circle's box", {{1.002, 0}, {1.5, 0.5}}, closed_off},
        {"a chord", {{0, -1}, {0, 1}}, chord},
        {"a bad direction", {{-2, 0.5}, {2, 0.5}}, no_dir},
        {"an end off the circle", {{-2, 0.001}, {2, 0.001}}, off_circle},
        {"a quarter across its corner", {{0, 4}, {4, 8}}, quarter},
        {"a quarter's scan line", {{-10, 5.5}, {20, 5.5}}, quarter},
    };
    for (const pair_case_t& c : cases) {
        expect_as_kernel(c.line, c.arc, c.name);
        const line_t back{c.line.end, c.line.start};
        expect_as_kernel(back, c.arc, c.name);
    }
}

// Arcs of a board's scale (radii from a micrometre to tens of millimetres, sweeps short and
// long, either direction, ends on a micrometre grid or off it) against lines near them and
// scan lines of grid rows, lines from an end of the arc and its chords.
TEST(LineArcMeet, TheKernelsAnswerOnRandomPairs) {
    std::mt19937_64 random(20270102);
    std::uniform_real_distribution<double> coordinate(-50.0, 150.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_real_distribution<double> step(-2.0, 2.0);
    std::uniform_int_distribution<int> row(0, 100000);
    int32_t met = 0;
    for (int k = 0; k < 200000; ++k) {
        const bool on_grid = k % 3 == 0;
        auto snap = [&](double v) { return on_grid ? std::round(v * 1000.0) / 1000.0 : v; };
        const pt_t c{snap(coordinate(random)), snap(coordinate(random))};
        const double r = k % 7 == 0 ? 1e-3 * unit(random) : 20.0 * unit(random) + 1e-3;
        const double from = 4 * QUARTER * unit(random);
        const double sweep = 4 * QUARTER * unit(random);
        const int32_t dir = k % 2 == 0 ? 1 : -1;
        arc_t a = arc_of(c, r, from, from + dir * sweep, dir);
        if (on_grid) { // ends rounded onto the grid, a little off the circle
            a.start = {snap(a.start.x), snap(a.start.y)};
            a.end = {snap(a.end.x), snap(a.end.y)};
        }
        line_t l{};
        if (k % 4 == 1) { // from an end of the arc (a corner's neighbouring pieces), or its chord
            const pt_t nudge{on_grid ? 0.0 : 9e-7 * step(random), on_grid ? 0.0 : 9e-7 * step(random)};
            const pt_t end = k % 8 == 1 ? a.start : a.end;
            const pt_t s{end.x + nudge.x, end.y + nudge.y};
            const pt_t far = k % 16 == 1 ? (k % 8 == 1 ? a.end : a.start)
                                         : pt_t{s.x + r * step(random), s.y + r * step(random)};
            l = k % 3 == 1 ? line_t{far, s} : line_t{s, far};
        } else if (k % 2 == 0) {
            const double y = c.y + r * step(random) * 0.6 + (row(random) % 2) * 0.0005;
            l = {{-60.0, y}, {160.0, y}};
        } else {
            const double reach = k % 5 == 0 ? 50.0 : 2.0 * r + 0.01;
            const pt_t s{c.x + reach * step(random), c.y + reach * step(random)};
            l = {{snap(s.x), snap(s.y)},
                 {snap(s.x + reach * step(random)), snap(s.y + reach * step(random))}};
        }
        expect_as_kernel(l, a, "random");
        int32_t count = 0;
        pt_t pts[2];
        ASSERT_EQ(rline_arc_meet(l, a, &count, pts), 0);
        met += count;
    }
    // Enough of the pairs cross for the points' bits to have been compared.
    EXPECT_GT(met, 50000);
}

} // namespace
