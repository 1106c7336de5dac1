/*
 * Checks whether a point lies inside a closed loop, together with the side and crossing tests for
 * single elements. Loops are built from lines and arcs in the fixture, then queried; the answer is
 * 1 inside, 0 on the boundary and 2 outside. Crossings carry a sign that follows the direction of
 * the piece, so the pieces of a loop can cancel each other in the sum.
 */
#include "engine/kernel/point_in_loop.h"

#include "engine/element/arc.h"
#include "engine/kernel/side_tests.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A loop owning copies of the elements it is built from.
class LoopFixture {
public:
    LoopFixture() { EXPECT_EQ(0, loop_init(&loop)); }
    ~LoopFixture() { EXPECT_EQ(0, loop_clear(&loop)); }

    void add_line(pt_t a, pt_t b) {
        // The line and its element are locals that end with this call, so the loop must take a
        // copy.
        line_t l{a, b};
        elem_t e{ELEM_LINE, &l};
        EXPECT_EQ(0, loop_add_seg(&loop, &e, nullptr));
    }
    void add_arc(const arc_t& a) {
        elem_t e{ELEM_ARC, const_cast<arc_t*>(&a)};
        EXPECT_EQ(0, loop_add_seg(&loop, &e, nullptr));
    }
    // The last point is joined back to the first by the modulo, so callers list each corner once.
    // Repeating the first point would add a line without length.
    void polygon(const std::vector<pt_t>& pts) {
        for (size_t i = 0; i < pts.size(); ++i)
            add_line(pts[i], pts[(i + 1) % pts.size()]);
    }

    loop_t loop;
};

struct InsideCase {
    const char* name;
    pt_t p;
    int32_t expect;
};

class SquareLoop : public testing::TestWithParam<InsideCase> {};

// The square (0,0)-(2,2) in both orientations.
TEST_P(SquareLoop, InsideOnOrOutside) {
    for (bool ccw : {true, false}) {
        LoopFixture f;
        if (ccw)
            f.polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
        else
            f.polygon({{0, 0}, {0, 2}, {2, 2}, {2, 0}});
        int32_t where = -1;
        loop_point_inside(&f.loop, GetParam().p, &where);
        EXPECT_EQ(where, GetParam().expect) << (ccw ? "ccw" : "cw");
    }
}

// A point 5e-11 beyond the edge y = 2 still counts as lying on it, as does a corner.
INSTANTIATE_TEST_SUITE_P(
    Cases, SquareLoop,
    testing::Values(InsideCase{"Centre", {1, 1}, 1}, InsideCase{"OnAnEdge", {1, 0}, 0},
                    InsideCase{"AlmostOnAnEdge", {1, 2 + 5e-11}, 0}, InsideCase{"Left", {-1, 1}, 2},
                    InsideCase{"Right", {3, 1}, 2}, InsideCase{"Below", {1, -1}, 2},
                    InsideCase{"Above", {1, 3}, 2}, InsideCase{"AtACorner", {2, 2}, 0}),
    [](const testing::TestParamInfo<InsideCase>& i) { return i.param.name; });

// A diamond whose lower vertex lies straight below the test points: the vertex is counted once.
TEST(PointInLoop, RayThroughAVertexCountsItOnce) {
    LoopFixture f;
    f.polygon({{0, -2}, {2, 0}, {0, 2}, {-2, 0}});
    int32_t where = -1;
    loop_point_inside(&f.loop, {0, 0}, &where);
    EXPECT_EQ(where, 1);
    // A ray shifted by 1e-7 misses the vertex and crosses just one edge; it must agree with the
    // ray that runs through the vertex.
    loop_point_inside(&f.loop, {1e-7, 0}, &where);
    EXPECT_EQ(where, 1);
    loop_point_inside(&f.loop, {0, 3}, &where);
    EXPECT_EQ(where, 2);
    // The ray down from (0, 3) passes both the top and the bottom vertex. The upper edges run
    // leftwards and count -1, the lower ones run rightwards and count +1, so the sum is 0.
    int32_t sum = 9;
    ASSERT_EQ(loop_crossings(&f.loop, {0, 3}, &sum), 0);
    EXPECT_EQ(sum, 0);
}

TEST(PointInLoop, FullCircleArcIsWalkedAsQuarters) {
    LoopFixture f;
    arc_t circle;
    // Equal start and end points make a full circle, not an empty arc.
    EXPECT_EQ(0, arc_make({1, 0}, {1, 0}, {0, 0}, 1, &circle));
    f.add_arc(circle);
    int32_t where = -1;
    loop_point_inside(&f.loop, {0.2, 0.3}, &where);
    EXPECT_EQ(where, 1);
    // Within the square around the circle, but about 1.27 from the centre.
    loop_point_inside(&f.loop, {0.9, 0.9}, &where);
    EXPECT_EQ(where, 2);
    // This boundary point is also where two quarters join.
    loop_point_inside(&f.loop, {0, -1}, &where);
    EXPECT_EQ(where, 0);
}

TEST(PointInLoop, HalfDiscOfAnArcAndItsChord) {
    LoopFixture f;
    arc_t top;
    EXPECT_EQ(0, arc_make({1, 0}, {-1, 0}, {0, 0}, 1, &top));
    f.add_arc(top);
    // Runs from the end of the arc back to its start, which closes the loop.
    f.add_line({-1, 0}, {1, 0});
    int32_t where = -1;
    loop_point_inside(&f.loop, {0.5, 0.5}, &where);
    EXPECT_EQ(where, 1);
    // Within the full circle of the arc, but on the far side of the chord.
    loop_point_inside(&f.loop, {0.5, -0.5}, &where);
    EXPECT_EQ(where, 2);
}

TEST(SideTests, LineAndArcSides) {
    line_t l{{0, 0}, {1, 0}};
    int32_t side = 9;
    line_side(&l, {0, 1}, &side);
    EXPECT_EQ(side, 1);
    line_side(&l, {0, -1}, &side);
    EXPECT_EQ(side, -1);
    // Beyond the end of the segment but still on its line, so the side is 0: the line is taken as
    // endless.
    line_side(&l, {5, 0}, &side);
    EXPECT_EQ(side, 0);

    arc_t ccw;
    EXPECT_EQ(0, arc_make({1, 0}, {0, 1}, {0, 0}, 1, &ccw));
    arc_t cw;
    EXPECT_EQ(0, arc_make({0, 1}, {1, 0}, {0, 0}, -1, &cw));
    // The side is relative to the direction of travel: the centre is on the left, 1, of a
    // counter-clockwise arc and on the right, -1, of a clockwise one.
    arc_side(&ccw, {0, 0}, &side);
    EXPECT_EQ(side, 1);
    arc_side(&ccw, {3, 3}, &side);
    EXPECT_EQ(side, -1);
    arc_side(&cw, {0, 0}, &side);
    EXPECT_EQ(side, -1);
    arc_side(&cw, {3, 3}, &side);
    EXPECT_EQ(side, 1);

    // Here the direction code is 2 and the radius 1. The centre comes out on the right, as for a
    // clockwise arc.
    circle_t c{2, {0, 0}, 1};
    elem_t ec{ELEM_CIRCLE, &c};
    geo_side(&ec, {0, 0}, &side);
    EXPECT_EQ(side, -1);
}

struct CrossCase {
    const char* name;
    line_t a;
    line_t b;
    int32_t count;
    pt_t point;
};

class SegCrossPoint : public testing::TestWithParam<CrossCase> {};

TEST_P(SegCrossPoint, OnlyStraddlingSegments) {
    const CrossCase& c = GetParam();
    int32_t n = -1;
    pt_t p{};
    seg_cross_point(c.a, c.b, &n, &p, 1e-10);
    ASSERT_EQ(n, c.count);
    if (n == 1) {
        EXPECT_NEAR(p.x, c.point.x, 1e-12);
        EXPECT_NEAR(p.y, c.point.y, 1e-12);
    }
}

// In the touching case an end of the second segment lies on the first. That does not count,
// because the ends must fall on opposite sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegCrossPoint,
    testing::Values(CrossCase{"Crossing", {{0, 0}, {2, 2}}, {{0, 2}, {2, 0}}, 1, {1, 1}},
                    CrossCase{"Touching", {{0, 0}, {2, 0}}, {{1, 0}, {1, 2}}, 0, {}},
                    CrossCase{"Apart", {{0, 0}, {1, 0}}, {{2, -1}, {2, 1}}, 0, {}},
                    CrossCase{"Parallel", {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, 0, {}}),
    [](const testing::TestParamInfo<CrossCase>& i) { return i.param.name; });

TEST(SideTests, RaysCountBySenseAndSkipParallelPieces) {
    line_t up{{-1, -1}, {-1, 1}};
    line_t rightwards{{-1, -1}, {1, -1}};
    elem_t eu{ELEM_LINE, &up}, er{ELEM_LINE, &rightwards};
    const pt_t p{0, 0};
    double at = 0;
    // A counter-clockwise loop around the point runs down on its left and rightwards below it, and
    // both of those count +1. The upward line on the left therefore counts -1.
    EXPECT_EQ(ray_left_crossing(&p, &eu, &at), -1);
    EXPECT_EQ(at, -1.0);
    EXPECT_EQ(ray_down_crossing(&p, &eu, &at), 0); // parallel to the ray
    EXPECT_EQ(ray_down_crossing(&p, &er, &at), 1);
    // The element holds a pointer to the line, so swapping the ends here changes what the next
    // call sees.
    std::swap(rightwards.start, rightwards.end);
    EXPECT_EQ(ray_down_crossing(&p, &er, &at), -1);
    std::swap(up.start, up.end);
    EXPECT_EQ(ray_left_crossing(&p, &eu, &at), 1);
}

TEST(SideTests, DistanceToTheCarryingLine) {
    line_t l{{0, 0}, {1, 0}};
    const pt_t p{5, 3};
    double d = 0;
    ptvec_t vec;
    pt_line_nearest(&p, &l, &d, &vec, 1e-10);
    EXPECT_EQ(d, 3.0);
    ASSERT_EQ(vec.count, 2);
    EXPECT_EQ(vec.pts[1]->x, 5.0); // the foot is not clamped to the segment
    EXPECT_EQ(vec.pts[1]->y, 0.0);
}

} // namespace
