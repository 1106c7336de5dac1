#include "usrcl/geometric2/bean2.h"
#include "usrcl/geometric2/chain_area.h"
#include "usrcl/geometric2/oval2.h"
#include "usrcl/geometric2/rline2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace usrcl::geometric;
const double pi = 3.141592653589793;

// An expected outline vertex: centre, radius, and the two angles (ignored for corners).
struct vertex {
    double cx, cy, r, a0, a1;
};

vertex arc_v(double cx, double cy, double r, double a0, double a1) {
    return {cx, cy, r, a0, a1};
}
vertex corner_v(double x, double y) {
    return {x, y, 0, 0, 0};
}

void expect_outline(const dpolyarc2& outline, const std::vector<vertex>& expected,
                    const char* name) {
    EXPECT_TRUE(outline.closed) << name;
    ASSERT_EQ(outline.arcs.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        const darc2& a = outline.arcs[i];
        const vertex& e = expected[i];
        EXPECT_NEAR(a.center.x(), e.cx, 1e-12) << name << " vertex " << i;
        EXPECT_NEAR(a.center.y(), e.cy, 1e-12) << name << " vertex " << i;
        EXPECT_NEAR(a.radius, e.r, 1e-12) << name << " vertex " << i;
        if (e.r != 0) {
            EXPECT_NEAR(a.angle0(), e.a0, 1e-12) << name << " vertex " << i;
            EXPECT_NEAR(a.angle1(), e.a1, 1e-12) << name << " vertex " << i;
        }
    }
}

const darc2 quarter(dpoint2(0, 0), 10, 0, pi / 2);

TEST(Bean2, Outlines) {
    const struct {
        const char* name;
        darc2 arc;
        bool negative, rounded_start, rounded_end;
        std::vector<vertex> outline;
    } cases[] = {
        {"counter-clockwise, both rounded",
         quarter,
         false,
         true,
         true,
         {arc_v(0, 0, 11, 0, pi / 2), arc_v(0, 10, 1, pi / 2, 3 * pi / 2),
          arc_v(0, 0, 9, pi / 2, 0), arc_v(10, 0, 1, -pi, 0)}},
        {"clockwise gives the same loop",
         reverse(quarter),
         false,
         true,
         true,
         {arc_v(0, 0, 11, 0, pi / 2), arc_v(0, 10, 1, pi / 2, 3 * pi / 2),
          arc_v(0, 0, 9, pi / 2, 0), arc_v(10, 0, 1, -pi, 0)}},
        {"clockwise: the start flag governs the cap at the arc's own start",
         reverse(quarter),
         false,
         true,
         false,
         {arc_v(0, 0, 11, 0, pi / 2), arc_v(0, 10, 1, pi / 2, 3 * pi / 2),
          arc_v(0, 0, 9, pi / 2, 0)}},
        {"both ends straight",
         quarter,
         false,
         false,
         false,
         {arc_v(0, 0, 11, 0, pi / 2), arc_v(0, 0, 9, pi / 2, 0)}},
        {"negative starts at the inner side",
         quarter,
         true,
         true,
         true,
         {arc_v(0, 0, 9, pi / 2, 0), arc_v(10, 0, 1, -pi, 0), arc_v(0, 0, 11, 0, pi / 2),
          arc_v(0, 10, 1, pi / 2, 3 * pi / 2)}},
    };
    for (const auto& c : cases) {
        const dbean2 bean(c.arc, 1, true, c.negative, c.rounded_start, c.rounded_end);
        expect_outline(bean.polyarc(), c.outline, c.name);
        EXPECT_TRUE(bean.polyarc().filled) << c.name;
        EXPECT_EQ(bean.polyarc().negative, c.negative) << c.name;
    }
    // The members keep what the caller gave.
    const dbean2 bean(reverse(quarter), 1, false, false, true, false);
    EXPECT_EQ(bean.arc, reverse(quarter));
    EXPECT_TRUE(bean.rounded_start);
}

TEST(Oval2, Outlines) {
    const dline2 axis(0, 0, 10, 0);
    const struct {
        const char* name;
        dline2 axis;
        bool negative, rounded_start, rounded_end;
        std::vector<vertex> outline;
    } cases[] = {
        {"both rounded",
         axis,
         false,
         true,
         true,
         {arc_v(0, 0, 1, pi / 2, 3 * pi / 2), arc_v(10, 0, 1, 3 * pi / 2, 5 * pi / 2)}},
        {"both straight: a rectangle",
         axis,
         false,
         false,
         false,
         {corner_v(0, 1), corner_v(0, -1), corner_v(10, -1), corner_v(10, 1)}},
        {"negative: clockwise from the end",
         axis,
         true,
         true,
         true,
         {arc_v(10, 0, 1, pi / 2, -pi / 2), arc_v(0, 0, 1, 3 * pi / 2, pi / 2)}},
        {"zero-length axis: two half circles",
         dline2(3, 3, 3, 3),
         false,
         true,
         true,
         {arc_v(3, 3, 1, -pi / 2, pi / 2), arc_v(3, 3, 1, pi / 2, 3 * pi / 2)}},
    };
    for (const auto& c : cases) {
        const doval2 oval(c.axis, 1, true, c.negative, c.rounded_start, c.rounded_end);
        expect_outline(oval.polyarc(), c.outline, c.name);
    }
    // Both forms of the outline cover the same region, with opposite orientation.
    const doval2 plus(axis, 1, true, false, true, true);
    const doval2 minus(dpoint2(0, 0), dpoint2(10, 0), 1, true, true, true, true);
    EXPECT_NEAR(area(plus.polyarc()), 20 + pi, 1e-12);
    EXPECT_NEAR(area(minus.polyarc()), -(20 + pi), 1e-12);
}

TEST(Rline2, Outlines) {
    const drect2 pen(-1, -1, 1, 1);
    const struct {
        const char* name;
        dline2 axis;
        drect2 pen;
        std::vector<vertex> outline;
    } cases[] = {
        {"rising",
         {0, 0, 10, 10},
         pen,
         {corner_v(-1, -1), corner_v(1, -1), corner_v(11, 9), corner_v(11, 11), corner_v(9, 11),
          corner_v(-1, 1)}},
        {"rising, given backwards",
         {10, 10, 0, 0},
         pen,
         {corner_v(-1, -1), corner_v(1, -1), corner_v(11, 9), corner_v(11, 11), corner_v(9, 11),
          corner_v(-1, 1)}},
        {"falling",
         {0, 10, 10, 0},
         pen,
         {corner_v(-1, 9), corner_v(9, -1), corner_v(11, -1), corner_v(11, 1), corner_v(1, 11),
          corner_v(-1, 11)}},
        {"vertical, given downwards",
         {2, 5, 2, 0},
         pen,
         {corner_v(1, -1), corner_v(3, -1), corner_v(3, 6), corner_v(1, 6)}},
        {"horizontal",
         {5, 0, 0, 0},
         drect2(-0.5, -2, 0.5, 2),
         {corner_v(-0.5, -2), corner_v(5.5, -2), corner_v(5.5, 2), corner_v(-0.5, 2)}},
        {"single point: the pen",
         {4, 4, 4, 4},
         pen,
         {corner_v(3, 3), corner_v(5, 3), corner_v(5, 5), corner_v(3, 5)}},
    };
    for (const auto& c : cases) {
        const drline2 stroke(c.axis, c.pen, true, false);
        expect_outline(stroke.polyarc(), c.outline, c.name);
        EXPECT_GT(area(stroke.polyarc()), 0) << c.name;

        std::vector<vertex> backwards(c.outline.rbegin(), c.outline.rend());
        const drline2 negative(c.axis, c.pen, true, true);
        expect_outline(negative.polyarc(), backwards, c.name);
        EXPECT_TRUE(negative.polyarc().negative);
    }
}

} // namespace
