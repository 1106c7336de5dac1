// The rebuild's intersection of two real lines (line_meet.h) against the kernel's
// (qvsct_points): the same count and the same point bit for bit, on a table of the pairs where
// the kernel's tolerances decide (shared ends, collinear, parallel and nearly parallel lines,
// crossings just past an end, boxes apart, a line of no length) and on many random pairs,
// among them a corner's source against the scan line of a grid row, both ways round; and its
// VEX form against its plain form on the same kinds of pairs.
#include "engine/raster/line_meet.h"

#include "engine/kernel/intersection_dispatch.h"
#include "engine/raster/vex_forms.h"
#include "tests/engine/raster/meet_expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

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

// The pairs where the kernel's tolerances decide.
std::vector<pair_case_t> tolerance_cases() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {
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
}

TEST(LineMeet, TheKernelsAnswerWhereItsTolerancesDecide) {
    for (const pair_case_t& c : tolerance_cases()) {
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

// The forms' setting put back as it was, however the test ends.
struct vex_setting_t {
    int32_t was = rast_vex_set(1);
    ~vex_setting_t() { rast_vex_set(was); }
};

struct meet_answer_t {
    int32_t status = -1;
    int32_t count = -1;
    pt_t pts[2] = {};
};

meet_answer_t meet_in_form(int32_t vex, const line_t& a, const line_t& b) {
    rast_vex_set(vex);
    meet_answer_t m;
    m.status = rline_meet(a, b, &m.count, m.pts);
    return m;
}

// The pair met in the plain form and in the VEX form: the same answer bit for bit. Returns the
// count, so that a caller can tell that points were compared.
int32_t expect_same_in_both_forms(const line_t& a, const line_t& b, const char* name) {
    const meet_answer_t plain = meet_in_form(0, a, b);
    const meet_answer_t vex = meet_in_form(1, a, b);
    EXPECT_EQ(vex.status, plain.status) << name;
    EXPECT_EQ(vex.count, plain.count) << name;
    for (int32_t i = 0; i < plain.count && i < 2; ++i)
        EXPECT_EQ(std::memcmp(&vex.pts[i], &plain.pts[i], sizeof(pt_t)), 0)
            << name << " point " << i << ": " << vex.pts[i].x << ", " << vex.pts[i].y << " against "
            << plain.pts[i].x << ", " << plain.pts[i].y;
    return plain.count;
}

// A random pair of one of the kinds the rebuild asks: a line against a grid row's scan line,
// two neighbouring pieces (the second from the first's end, turned by any angle), two lines
// nearly parallel and barely apart, or two lines anywhere near each other.
line_t random_partner(std::mt19937_64& random, const line_t& a, int k) {
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> scale(0, 13);
    const pt_t d{a.end.x - a.start.x, a.end.y - a.start.y};
    switch (k % 4) {
    case 0: {
        const double y = std::round(a.start.y * 1000.0 + 500.0 * unit(random)) / 1000.0 + 0.0005;
        return {{-60.0, y}, {160.0, y}};
    }
    case 1: {
        const double bend = unit(random) * std::pow(10.0, -scale(random) / 2.0);
        return {a.end, {a.end.x + d.x * unit(random) - bend * d.y, a.end.y + d.y + bend * d.x}};
    }
    case 2: {
        const double off = std::pow(10.0, -7.5 + scale(random) / 4.0) * unit(random);
        const double turn = std::pow(10.0, -13.0 + scale(random) / 2.0) * unit(random);
        const double from = unit(random), to = from + 2.0 * unit(random);
        return {
            {a.start.x + from * d.x - off * d.y, a.start.y + from * d.y + off * d.x},
            {a.start.x + to * d.x - (off + turn) * d.y, a.start.y + to * d.y + (off + turn) * d.x}};
    }
    default: {
        const pt_t t{a.start.x + unit(random), a.start.y + unit(random)};
        return {t, {t.x + 2.0 * unit(random), t.y + 2.0 * unit(random)}};
    }
    }
}

TEST(LineMeet, TheVexFormMeetsAsThePlainFormBitForBit) {
    const vex_setting_t setting;
    if (!rast_vex())
        GTEST_SKIP() << "the processor has no AVX encodings";
    for (const pair_case_t& c : tolerance_cases()) {
        (void)expect_same_in_both_forms(c.a, c.b, c.name);
        (void)expect_same_in_both_forms(c.b, c.a, c.name);
    }
    std::mt19937_64 random(20270104);
    std::uniform_real_distribution<double> coordinate(-50.0, 150.0);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> scale(0, 9);
    int32_t met = 0;
    for (int k = 0; k < 100000; ++k) {
        const pt_t s{coordinate(random), coordinate(random)};
        const double length = std::pow(10.0, -scale(random) / 3.0) * 4.0;
        const line_t a{s, {s.x + length * unit(random), s.y + length * unit(random)}};
        const line_t b = random_partner(random, a, k);
        met += expect_same_in_both_forms(a, b, "random");
        met += expect_same_in_both_forms(b, a, "random");
    }
    // Enough of the pairs meet for the points' bits to have been compared.
    EXPECT_GT(met, 20000);
}

} // namespace
