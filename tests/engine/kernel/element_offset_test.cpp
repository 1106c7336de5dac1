/*
 * Exercises the sideways offset of lines, arcs and circles, and the corner where the offsets of
 * two consecutive lines meet. Side -1 means right of the direction of travel and the other values
 * used mean left, so for arcs and circles the side and the turning direction together decide
 * whether the radius grows or shrinks. Results come back as new elements through an output
 * pointer, which is null for a kind that cannot be offset even though the call returns 0.
 */
#include "engine/kernel/element_offset.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const line_t* as_line(const elem_t* e) {
    return static_cast<const line_t*>(e->data);
}

const arc_t* as_arc(const elem_t* e) {
    return static_cast<const arc_t*>(e->data);
}

struct LineCase {
    const char* name;
    int32_t side;
    // Its sign combines with the side: side 1 with distance -1 lands at y = -1, the same as side
    // -1 with distance 1. At 5e-7 the expected line is the unmoved one to within 1e-12, so such a
    // distance is dropped and not applied.
    double distance;
    line_t expect;
};

class LineOffset : public testing::TestWithParam<LineCase> {};

TEST_P(LineOffset, MovesBothEndsSideways) {
    const LineCase& c = GetParam();
    line_t line{{0, 0}, {10, 0}};
    elem_t e{ELEM_LINE, &line};
    elem_t* out = nullptr;
    ASSERT_EQ(elem_offset(c.side, c.distance, &e, &out), 0);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->flags, ELEM_LINE);
    // Even when the line does not move, the result has its own data, so changing it leaves the
    // input alone.
    EXPECT_NE(out->data, &line);
    EXPECT_NEAR(as_line(out)->start.x, c.expect.start.x, 1e-12);
    EXPECT_NEAR(as_line(out)->start.y, c.expect.start.y, 1e-12);
    EXPECT_NEAR(as_line(out)->end.x, c.expect.end.x, 1e-12);
    EXPECT_NEAR(as_line(out)->end.y, c.expect.end.y, 1e-12);
}

// A negative distance offsets to the other side instead of leaving the line in place.
INSTANTIATE_TEST_SUITE_P(Cases, LineOffset,
                         testing::Values(LineCase{"Left", 1, 1, {{0, 1}, {10, 1}}},
                                         LineCase{"Right", -1, 1, {{0, -1}, {10, -1}}},
                                         LineCase{
                                             "AnySideButMinusOneIsLeft", 0, 2, {{0, 2}, {10, 2}}},
                                         LineCase{"TinyDistanceCopies", 1, 5e-7, {{0, 0}, {10, 0}}},
                                         LineCase{"NegativeGoesRight", 1, -1, {{0, -1}, {10, -1}}}),
                         [](const testing::TestParamInfo<LineCase>& i) { return i.param.name; });

struct ArcCase {
    const char* name;
    int32_t dir;
    int32_t side;
    double distance;
    double radius;
};

class ArcOffset : public testing::TestWithParam<ArcCase> {};

TEST_P(ArcOffset, ChangesTheRadiusBySide) {
    const ArcCase& c = GetParam();
    arc_t a;
    // Both branches build the same quarter of radius 5 and differ in travel, so left points to the
    // centre in the first and away from it in the second.
    if (c.dir == 1)
        EXPECT_EQ(0, arc_make({5, 0}, {0, 5}, {0, 0}, 1, &a));
    else
        EXPECT_EQ(0, arc_make({0, 5}, {5, 0}, {0, 0}, -1, &a));
    elem_t e{ELEM_ARC, &a};
    elem_t* out = nullptr;
    EXPECT_EQ(0, elem_offset(c.side, c.distance, &e, &out));
    ASSERT_NE(out, nullptr);
    const arc_t* r = as_arc(out);
    EXPECT_NEAR(r->radius, c.radius, 1e-12);
    EXPECT_NEAR(std::hypot(r->start.x, r->start.y), c.radius, 1e-12);
    // The middle point has to move with the ends, or the arc's three points would no longer share
    // one circle.
    EXPECT_NEAR(std::hypot(r->mid.x, r->mid.y), c.radius, 1e-12);
    EXPECT_EQ(r->dir, c.dir);
}

// Left of a counter-clockwise arc gives 5 - 1 = 4; left of a clockwise one gives 5 + 1 = 6.
INSTANTIATE_TEST_SUITE_P(Cases, ArcOffset,
                         testing::Values(ArcCase{"CcwLeftShrinks", 1, 1, 1, 4},
                                         ArcCase{"CcwRightGrows", 1, -1, 1, 6},
                                         ArcCase{"CwRightShrinks", -1, -1, 1, 4},
                                         ArcCase{"CwLeftGrows", -1, 1, 1, 6}),
                         [](const testing::TestParamInfo<ArcCase>& i) { return i.param.name; });

TEST(ArcOffset, PastTheCentreTheArcTurnsOver) {
    arc_t a;
    EXPECT_EQ(0, arc_make({1, 0}, {0, 1}, {0, 0}, 1, &a));
    elem_t e{ELEM_ARC, &a};
    elem_t* out = nullptr;
    EXPECT_EQ(0, elem_offset(1, 3, &e, &out));
    const arc_t* r = as_arc(out);
    // Moving 3 towards the centre of a unit arc gives 1 - 3 = -2: the radius keeps the size 2 and
    // the points land on the opposite side, (1, 0) at (-2, 0) and (0, 1) at (0, -2).
    EXPECT_NEAR(r->radius, 2, 1e-12);
    EXPECT_EQ(r->dir, -1);
    EXPECT_NEAR(r->start.x, -2, 1e-12);
    EXPECT_NEAR(r->end.y, -2, 1e-12);
    // the angles describe the new points
    EXPECT_NEAR(r->start_angle, K_PI, 1e-12);
    EXPECT_NEAR(r->end_angle, K_3PI_2, 1e-12);
}

TEST(ElemOffset, ClockwiseCircleBecomesAFullArc) {
    circle_t c{2, {1, 1}, 3};
    elem_t e{ELEM_CIRCLE, &c};
    elem_t* out = nullptr;
    EXPECT_EQ(0, elem_offset(-1, 1, &e, &out));
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->flags, ELEM_ARC);
    const arc_t* r = as_arc(out);
    EXPECT_EQ(r->dir, -1);
    EXPECT_NEAR(r->radius, 2, 1e-12);
    // The right of a clockwise circle is its inside, so the radius is 3 - 1 = 2, and the seam at
    // angle 0 lies at x = 1 + 2.
    EXPECT_NEAR(r->start.x, 3, 1e-12);
    EXPECT_NEAR(r->mid.x, -1, 1e-12); // opposite the seam
}

TEST(ElemOffset, OtherKindsGiveNothing) {
    pt_t p{0, 0};
    elem_t e{ELEM_POINT, &p};
    elem_t* out = &e;
    EXPECT_EQ(elem_offset(1, 1, &e, &out), 0);
    EXPECT_EQ(out, nullptr);
}

TEST(ElemOffset, ScopedPoolHoldsTheResult) {
    epool_t pool;
    EXPECT_EQ(0, epool_init8(&pool));
    line_t line{{0, 0}, {1, 0}};
    elem_t e{ELEM_LINE, &line};
    elem_t* out = nullptr;
    EXPECT_EQ(0, elem_offset_in(&pool, 1, 1, &e, &out));
    // In a fresh pool the element and its line take the first slot of their own arrays, so the
    // result can be used only as long as those slots exist.
    EXPECT_EQ(out, &pool.elems.slots[0]);
    EXPECT_EQ(out->data, &pool.lines.slots[0]);
}

struct CornerCase {
    const char* name;
    line_t a;
    line_t b;
    int32_t side;
    bool found;
    pt_t corner;
};

class OffsetCorner : public testing::TestWithParam<CornerCase> {};

TEST_P(OffsetCorner, OffsetsMeetOrTurnAway) {
    const CornerCase& c = GetParam();
    line_t a = c.a, b = c.b;
    elem_t ea{ELEM_LINE, &a}, eb{ELEM_LINE, &b};
    pt_t p{};
    // Points at a real point first, so a call that finds no corner has to set it to null to pass.
    pt_t* corner = &p;
    ASSERT_EQ(offset_corner(&ea, &eb, c.side, 1, &p, &corner), 0);
    // The point where the two lines themselves meet is delivered whether or not their offsets do.
    EXPECT_EQ(p.x, a.end.x);
    EXPECT_EQ(p.y, a.end.y);
    ASSERT_EQ(corner != nullptr, c.found);
    if (c.found) {
        EXPECT_NEAR(corner->x, c.corner.x, 1e-9);
        EXPECT_NEAR(corner->y, c.corner.y, 1e-9);
    }
}

// On the inner side of the left turn the offsets y = 1 and x = 9 cross at (9, 1), inside both. On
// the outer side y = -1 ends at x = 10 while x = 11 starts at y = 0; they would cross at (11, -1),
// beyond both, so there is no corner. Straight on, the offsets share the end (10, 1).
INSTANTIATE_TEST_SUITE_P(
    Cases, OffsetCorner,
    testing::Values(
        CornerCase{
            "InnerCornerOfALeftTurn", {{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, 1, true, {9, 1}},
        CornerCase{"OuterSideOfALeftTurn", {{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, -1, false, {}},
        CornerCase{
            "InnerCornerOfARightTurn", {{0, 0}, {10, 0}}, {{10, 0}, {10, -10}}, -1, true, {9, -1}},
        CornerCase{"StraightOn", {{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}, 1, true, {10, 1}},
        CornerCase{"TurningBack", {{0, 0}, {10, 0}}, {{10, 0}, {0, 0.5}}, -1, false, {}}),
    [](const testing::TestParamInfo<CornerCase>& i) { return i.param.name; });

} // namespace
