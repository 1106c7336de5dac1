// A circle source's crossings with a grid row's scan line (line_circle_scan.h) against the
// kernel's (qvsct_points of the circle and the line): the same status, count and points bit
// for bit, on a table of the cases its tolerances decide (crossing, touching within the point
// tolerance either side, passing just clear, a crossing at or just inside a scan line's end,
// boxes apart, scan lines either way round, ones the kernel is left to answer) and on many
// random circles of a board's scale against the scan lines of grid rows.
#include "engine/raster/line_circle_scan.h"

#include "engine/kernel/intersection_dispatch.h"
#include "tests/engine/raster/meet_expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>

namespace {

struct scan_case_t {
    const char* name;
    circle_t circle;
    line_t scan;
};

circle_t circle_at(double x, double y, double r) {
    return {1, {x, y}, r};
}

line_t row(double x0, double x1, double y) {
    return {{x0, y}, {x1, y}};
}

// Returns the count, so that a caller can tell that points were compared.
int32_t expect_as_kernel(const circle_t& c, const line_t& scan, const char* name) {
    return expect_meet_as_kernel(
        ELEM_CIRCLE, c, ELEM_LINE, scan,
        [&](int32_t* count, pt_t pts[2]) { return rscan_circle_meet(c, scan, count, pts); }, name);
}

TEST(LineCircleScan, TheKernelsAnswerWhereItsTolerancesDecide) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const scan_case_t cases[] = {
        {"crossing", circle_at(5, 5, 2), row(-10, 20, 5.5)},
        {"through the centre", circle_at(5, 5, 2), row(-10, 20, 5)},
        {"touching", circle_at(5, 5, 2), row(-10, 20, 7)},
        {"touching within the tolerance inside", circle_at(5, 5, 2), row(-10, 20, 7 - 9e-7)},
        {"touching within the tolerance outside", circle_at(5, 5, 2), row(-10, 20, 7 + 9e-7)},
        {"just inside the tolerance", circle_at(5, 5, 2), row(-10, 20, 7 - 1.1e-6)},
        {"just clear", circle_at(5, 5, 2), row(-10, 20, 7 + 1.1e-6)},
        {"far clear", circle_at(5, 5, 2), row(-10, 20, 30)},
        {"beyond the scan line's end", circle_at(30, 5, 2), row(-10, 20, 5.5)},
        {"across the scan line's end", circle_at(20, 5, 2), row(-10, 20, 5.5)},
        {"a crossing at the scan line's end", circle_at(18, 5, 2), row(-10, 20, 5)},
        {"a crossing within the tolerance of the end", circle_at(18 + 5e-7, 5, 2), row(-10, 20, 5)},
        {"a crossing just past the end", circle_at(18 + 2e-6, 5, 2), row(-10, 20, 5)},
        {"a crossing at the scan line's start", circle_at(-8, 5, 2), row(-10, 20, 5)},
        {"the scan line reversed", circle_at(5, 5, 2), row(20, -10, 5.5)},
        {"a tiny circle", circle_at(3.0000005, 1.25, 1e-6), row(-10, 20, 1.25)},
        {"a large circle", circle_at(100, -400, 500), row(-10, 20, 50)},
        {"at the origin", circle_at(0, 0, 1), row(-10, 20, 0)},
        {"a negative zero row", circle_at(-0.0, 0, 1), row(-10, 20, -0.0)},
        {"a circle of no radius", circle_at(5, 5, 0), row(-10, 20, 5)},
        {"a circle of negative radius", circle_at(5, 5, -1), row(-10, 20, 5)},
        {"a scan line that slants", circle_at(5, 5, 2), {{-10, 5}, {20, 5.25}}},
        {"a scan line of no length", circle_at(5, 5, 2), row(5, 5, 5)},
        {"a scan line shorter than the tolerance", circle_at(5, 5, 2), row(5, 5 + 5e-7, 5)},
        {"a scan line at no number", circle_at(5, 5, 2), row(-10, 20, nan)},
        {"a circle at no number", circle_at(nan, 5, 2), row(-10, 20, 5)},
    };
    for (const scan_case_t& c : cases)
        expect_as_kernel(c.circle, c.scan, c.name);
}

// Circles of a board's scale (pads, vias, a few large ones), centres on a micrometre grid and
// off it, against scan lines through grid rows near them; most cross, some touch or pass by.
TEST(LineCircleScan, TheKernelsAnswerOnRandomCircles) {
    std::mt19937_64 random(20270102);
    std::uniform_real_distribution<double> coordinate(-50.0, 150.0);
    std::uniform_real_distribution<double> radius(0.05, 2.0);
    std::uniform_real_distribution<double> offset(-1.2, 1.2);
    std::uniform_real_distribution<double> tiny(-3e-6, 3e-6);
    constexpr double CELL = 0.001;
    int32_t met = 0;
    for (int k = 0; k < 200000; ++k) {
        const bool on_grid = k % 3 == 0;
        auto snap = [&](double v) { return on_grid ? std::round(v / CELL) * CELL : v; };
        const double r = k % 50 == 0 ? 100.0 * radius(random) : radius(random);
        const circle_t c = circle_at(snap(coordinate(random)), snap(coordinate(random)), r);
        // A row's centre line near the circle; every seventh one near a tangent.
        double y = std::floor((c.centre.y + offset(random) * r) / CELL) * CELL + CELL / 2;
        if (k % 7 == 0)
            y = c.centre.y + r + tiny(random);
        met += expect_as_kernel(c, row(-60.0, 160.0, y), "random");
        if (k % 11 == 0)
            (void)expect_as_kernel(c, row(160.0, -60.0, y), "random, reversed");
    }
    // Enough of them cross for the points' bits to have been compared.
    EXPECT_GT(met, 100000);
}

} // namespace
