// The rebuild's order of two points along a real line (rebuild_line_order.h) against the lengths
// it stands for, `line_length_side(l, p, before) > line_length_side(l, q, before)`: the same
// answer on a table of the cases where the squares cannot decide (points at the line's ends or
// within the point tolerance of them, on an axis through an end under the length's guard, at
// the same distance, one rounding apart, infinities and NaN) and on many random points about
// lines of a board's scale, among them pairs at nearly the same distance from an end.
#include "engine/raster/rebuild_line_order.h"

#include "engine/kernel/length_at.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>

namespace {

struct order_case_t {
    const char* name;
    line_t line;
    pt_t p;
    pt_t q;
};

void expect_as_lengths(const line_t& l, pt_t p, pt_t q, const char* name) {
    for (const bool before : {true, false}) {
        const bool want = line_length_side(l, p, before) > line_length_side(l, q, before);
        EXPECT_EQ(rbld_line_farther(l, p, q, before), want)
            << name << (before ? ", before" : ", after") << ": " << p.x << ", " << p.y
            << " against " << q.x << ", " << q.y;
    }
}

TEST(RebuildLineOrder, TheLengthsAnswerWhereTheSquaresCannot) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const line_t slant{{1, 2}, {4, 6}};
    const line_t flat{{-3, 1.5}, {7, 1.5}};
    const double up = std::nextafter(2.5, inf);
    const order_case_t cases[] = {
        {"apart along a slant", slant, {2, 3.3}, {3, 4.7}},
        {"the same point", slant, {2, 3.3}, {2, 3.3}},
        {"at the start", slant, {1, 2}, {3, 4.7}},
        {"within the tolerance of the start", slant, {1 + 5e-7, 2 - 5e-7}, {3, 4.7}},
        {"at the end", slant, {2, 3.3}, {4, 6}},
        {"within the tolerance of the end", slant, {2, 3.3}, {4 - 9e-7, 6}},
        {"both at the ends", slant, {1, 2}, {4, 6}},
        {"mirrored about the end", flat, {5, 1.5 + 0.25}, {5, 1.5 - 0.25}},
        {"mirrored about the start", flat, {-1, 1.5 + 0.25}, {-1, 1.5 - 0.25}},
        {"on the carrier under the guard", flat, {2.5, 1.5}, {2.5, 1.5 + 5e-11}},
        {"on the carrier, one rounding apart", flat, {2.5, 1.5}, {up, 1.5}},
        {"on an axis through the start", slant, {1 + 5e-11, 3}, {1, 3 + 1e-9}},
        {"guarded against unguarded", flat, {2.5, 1.5}, {2.5, 1.5 + 2e-10}},
        {"a cell apart", flat, {2.5, 1.5005}, {2.501, 1.4995}},
        {"an infinite point", flat, {inf, 1.5}, {2.5, 1.5}},
        {"a point at no number", flat, {nan, 1.5}, {2.5, 1.5}},
        {"a line at no number", {{nan, 0}, {1, 1}}, {0.5, 0.5}, {0.25, 0.25}},
        {"a line of no length", {{2, 2}, {2, 2}}, {3, 3}, {4, 4}},
    };
    for (const order_case_t& c : cases) {
        expect_as_lengths(c.line, c.p, c.q, c.name);
        expect_as_lengths(c.line, c.q, c.p, c.name);
    }
}

// Lines of a board's scale with a traced point and a crossing a cell or two from them; every
// third pair at the same distance from an end to within a few roundings, every fifth one on an
// axis-parallel line.
TEST(RebuildLineOrder, TheLengthsAnswerOnRandomPoints) {
    std::mt19937_64 random(20270103);
    std::uniform_real_distribution<double> coordinate(-50.0, 150.0);
    std::uniform_real_distribution<double> step(-2.0, 2.0);
    std::uniform_real_distribution<double> along(-0.1, 1.1);
    std::uniform_real_distribution<double> cell(-0.002, 0.002);
    std::uniform_real_distribution<double> turn(-1e-9, 1e-9);
    for (int k = 0; k < 200000; ++k) {
        const pt_t s{coordinate(random), coordinate(random)};
        pt_t e{s.x + step(random), s.y + step(random)};
        if (k % 5 == 0)
            e.y = s.y;
        const line_t l{s, e};
        const double t = along(random);
        const pt_t p{s.x + t * (e.x - s.x) + cell(random), s.y + t * (e.y - s.y) + cell(random)};
        pt_t q{p.x + cell(random), p.y + cell(random)};
        if (k % 3 == 0) {
            // p turned about an end by a hair: the same distance from it, give or take.
            const pt_t about = k % 2 == 0 ? s : e;
            const double a = turn(random);
            const double dx = p.x - about.x, dy = p.y - about.y;
            q = {about.x + dx * std::cos(a) - dy * std::sin(a),
                 about.y + dx * std::sin(a) + dy * std::cos(a)};
        }
        for (const bool before : {true, false})
            ASSERT_EQ(rbld_line_farther(l, p, q, before),
                      line_length_side(l, p, before) > line_length_side(l, q, before))
                << k << (before ? " before" : " after");
    }
}

} // namespace
