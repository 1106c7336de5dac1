/*
 * Checks the offsetting of lines and arcs by a side and a distance, where side 1 is the left of
 * the direction of travel and -1 the right. Results come back through a pointer argument, which is
 * set to null when nothing remains of the element. The parameterised tests cover plain offsets,
 * and the others cover collapse, full circles and the corner where two offset lines meet.
 */
#include "engine/kernel/offset_ends.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct LineCase {
    int32_t side;
    double y;
};

class OffsetEndsLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(OffsetEndsLine, BothEndsMoveToTheSameSide) {
    const line_t l{{0, 0}, {10, 0}};
    line_t* out = nullptr;
    line_offset_ends({GetParam().side, 1.0}, &l, &out);
    ASSERT_NE(out, nullptr);
    EXPECT_NEAR(out->start.x, 0.0, 1e-12);
    EXPECT_NEAR(out->start.y, GetParam().y, 1e-12);
    EXPECT_NEAR(out->end.x, 10.0, 1e-12);
    EXPECT_NEAR(out->end.y, GetParam().y, 1e-12);
}

// Side 0 gives the same result as side 1: the line along y = 0 moves up to y = 1.
INSTANTIATE_TEST_SUITE_P(Cases, OffsetEndsLine,
                         ::testing::Values(LineCase{-1, -1.0}, LineCase{1, 1.0}, LineCase{0, 1.0}));

TEST(OffsetEndsLine, ZeroLengthLineHasNoOffset) {
    const line_t l{{2, 2}, {2, 2}};
    // A non-null start value shows that the call itself writes null, instead of leaving the
    // pointer alone.
    line_t* out = reinterpret_cast<line_t*>(1);
    line_offset_ends({1, 1.0}, &l, &out);
    EXPECT_EQ(out, nullptr);
}

struct ArcCase {
    int32_t dir, side;
    double radius;
};

class OffsetEndsArc : public ::testing::TestWithParam<ArcCase> {};

TEST_P(OffsetEndsArc, ShrinksOnItsOwnSideAndGrowsOnTheOther) {
    arc_t a;
    // The ends are swapped along with the sense, so both branches describe the same quarter of
    // radius 5.
    if (GetParam().dir == 1)
        EXPECT_EQ(0, arc_make({5, 0}, {0, 5}, {0, 0}, 1, &a));
    else
        EXPECT_EQ(0, arc_make({0, 5}, {5, 0}, {0, 0}, -1, &a));
    arc_t* out = nullptr;
    arc_offset_ends({GetParam().side, 1.0}, &a, &out);
    ASSERT_NE(out, nullptr);
    EXPECT_NEAR(out->radius, GetParam().radius, 1e-9);
    EXPECT_EQ(out->dir, GetParam().dir);
}

// The centre lies left of a counter-clockwise arc, so side 1 shrinks it to 5 - 1 = 4 and side -1
// grows it to 6. For a clockwise arc the sides trade places.
INSTANTIATE_TEST_SUITE_P(Cases, OffsetEndsArc,
                         ::testing::Values(ArcCase{1, 1, 4.0}, ArcCase{1, -1, 6.0},
                                           ArcCase{-1, -1, 4.0}, ArcCase{-1, 1, 6.0}));

TEST(OffsetEndsArc, TooSmallArcsCollapse) {
    arc_t quarter;
    EXPECT_EQ(0, arc_make({1, 0}, {0, 1}, {0, 0}, 1, &quarter));
    pt_t* s = nullptr;
    pt_t* e = nullptr;
    arc_offset_start({1, 1.0}, &quarter, &s);
    // Copied before the second call, so the comparison holds even if both calls hand out the same
    // storage.
    const pt_t start = *s;
    arc_offset_end({1, 1.0}, &quarter, &e);
    // Moving (1, 0) and (0, 1) inwards by the full radius of 1 brings both to the centre, leaving
    // an arc without length.
    EXPECT_NEAR(start.x, e->x, 1e-12);
    EXPECT_NEAR(start.y, e->y, 1e-12);
    EXPECT_NEAR(std::hypot(start.x - 1, start.y), 1.0, 1e-12); // dist from both ends
    arc_t* out = reinterpret_cast<arc_t*>(1);
    arc_offset_ends({1, 1.0}, &quarter, &out);
    EXPECT_EQ(out, nullptr);
    // More than half a turn with a short chord collapses though the radius is larger.
    arc_t wide;
    // Clockwise from -0.2 to 0.2 rad is the long way round, about 5.88 rad, while the ends are
    // only 6 * sin(0.2), about 1.19, apart. The radius alone would still leave 3 - 1 = 2.
    EXPECT_EQ(0, arc_make({std::cos(-0.2) * 3, std::sin(-0.2) * 3},
                          {std::cos(0.2) * 3, std::sin(0.2) * 3}, {0, 0}, -1, &wide));
    EXPECT_EQ(arc_offset_inward_ok({-1, 1.0}, &wide), 0);
}

TEST(OffsetEndsArc, FullCircles) {
    arc_t circle;
    EXPECT_EQ(0, arc_make({5, 0}, {5, 0}, {0, 0}, 1, &circle));
    arc_t* out = nullptr;
    // The distance equals the radius, so the circle shrinks to nothing; outwards by 1 it grows to
    // 6.
    arc_offset_ends({1, 5.0}, &circle, &out);
    EXPECT_EQ(out, nullptr);
    arc_offset_ends({-1, 1.0}, &circle, &out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->radius, 6.0);
    EXPECT_NEAR(out->start.x, 6.0, 1e-12);
}

TEST(OffsetEndsCorner, MeetingPointOfTwoOffsetLines) {
    line_t a{{0, 0}, {10, 0}};
    line_t b{{10, 0}, {10, 10}};
    const elem_t ea{ELEM_LINE, &a}, eb{ELEM_LINE, &b};
    pt_t* corner = nullptr;
    // The first line moves up to y = 1 and the second left to x = 9, so they cross at (9, 1),
    // within both.
    offset_corner_pt({1, 1.0}, &ea, &eb, &corner); // left side: inside the turn
    ASSERT_NE(corner, nullptr);
    EXPECT_NEAR(corner->x, 9.0, 1e-12);
    EXPECT_NEAR(corner->y, 1.0, 1e-12);
    // The offsets now run along y = -1 up to x = 10 and along x = 11 from y = 0, so both stop
    // short of (11, -1).
    offset_corner_pt({-1, 1.0}, &ea, &eb, &corner); // outside: the offsets do not meet
    EXPECT_EQ(corner, nullptr);
    elem_t* copy = nullptr;
    elem_offset_ends({1, 1.0}, &ea, &copy);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->flags, ELEM_LINE);
    // Starts away from zero to show that the call clears it.
    int32_t unused = 7;
    EXPECT_EQ(elem_within_dist({1, 10.5}, &ea, &eb, &unused), 1);
    EXPECT_EQ(unused, 0);
}

} // namespace
