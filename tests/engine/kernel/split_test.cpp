/*
 * Cuts lines, arcs and circles at a point, takes the part between two points, refits an element to
 * new ends, and measures the length on either side of a point. Results come back as an element
 * whose flags tell which record its data points to, so the tests check the flags where the kind
 * may change and then cast. Circles need the most care: they have no ends, so the code picks a
 * start for them, and their parts come back as arcs.
 */
#include "engine/kernel/split.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/kernel/length_at.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The cast is unchecked, so the flags must already say that the element is a line.
const line_t* as_line(const elem_t& e) {
    return static_cast<const line_t*>(e.data);
}

const arc_t* as_arc(const elem_t& e) {
    return static_cast<const arc_t*>(e.data);
}

TEST(ElemSplitAt, LineAtItsStartGivesAnEmptyFirstPart) {
    line_t l{{0, 0}, {4, 0}};
    elem_t first{}, second{};
    elem_split_at(ELEM_LINE | 0x100000, &l, {0, 0}, &first, &second);
    EXPECT_EQ(first.flags, ELEM_LINE | 0x100000u); // marks stay for lines
    // A cut at the start is not refused: the first part runs from x = 0 to x = 0 and the second is
    // the whole line. Callers must be ready for a part without length.
    EXPECT_EQ(as_line(first)->end.x, 0.0);
    EXPECT_EQ(as_line(second)->start.x, 0.0);
    EXPECT_EQ(as_line(second)->end.x, 4.0);
    EXPECT_NE(first.data, &l);
}

TEST(ElemSplitAt, CircleAtItsTopGivesTwoHalves) {
    circle_t c{1, {0, 0}, 1.0};
    elem_t first{}, second{};
    elem_split_at(ELEM_CIRCLE | 0x100000, &c, {0, 1}, &first, &second);
    ASSERT_EQ(first.flags, ELEM_ARC); // the marks are not carried over
    ASSERT_EQ(second.flags, ELEM_ARC);
    // One cut cannot divide a circle, so the point opposite serves as the second one: the halves
    // meet at (0, 1) and (0, -1).
    EXPECT_NEAR(as_arc(first)->end.y, -1.0, 1e-12);
    EXPECT_EQ(as_arc(first)->dir, 1);
    EXPECT_NEAR(as_arc(first)->mid.x, -1.0, 1e-12); // the left half
    EXPECT_NEAR(as_arc(second)->mid.x, 1.0, 1e-12);
}

TEST(ElemSplitAt, OtherKindsComeBackTwice) {
    pt_t p{1, 1};
    elem_t first{}, second{};
    elem_split_at(ELEM_POINT, &p, {1, 1}, &first, &second);
    // Both results point at the caller's own record, unlike the parts of a line, which are new
    // records. Code that frees or changes the parts has to tell these cases apart.
    EXPECT_EQ(first.data, &p);
    EXPECT_EQ(second.data, &p);
}

TEST(ElemSplitAt, ArcPartsMeetAtThePoint) {
    arc_t a;
    EXPECT_EQ(0, arc_make({1, 0}, {-1, 0}, {0, 0}, 1, &a));
    elem_t first{}, second{};
    elem_split_at(ELEM_ARC, &a, {0, 1}, &first, &second);
    EXPECT_NEAR(as_arc(first)->end.y, 1.0, 1e-12);
    EXPECT_NEAR(as_arc(second)->start.y, 1.0, 1e-12);
    // The far end is compared exactly because it is taken over from the arc, while the cut point
    // may carry rounding.
    EXPECT_EQ(as_arc(second)->end.x, -1.0);
}

TEST(ElemSplitAt, KeepStartCutsACircleAtItsOwnStart) {
    circle_t c{2, {0, 0}, 1.0};
    elem_t first{}, second{};
    elem_split_at_keep_start(ELEM_CIRCLE, &c, {0, 1}, &first, &second);
    // The first part begins at the circle's own start, (cx + r, cy) = (1, 0). This circle has code
    // 2 and its parts run clockwise, so the first one covers three quarters of the circle before
    // it reaches (0, 1).
    EXPECT_EQ(as_arc(first)->start.x, 1.0);
    EXPECT_NEAR(as_arc(first)->end.y, 1.0, 1e-12);
    EXPECT_EQ(as_arc(first)->dir, -1);
    // A cut at the start itself uses the opposite point instead.
    elem_split_at_keep_start(ELEM_CIRCLE, &c, {1, 0}, &first, &second);
    EXPECT_EQ(as_arc(first)->start.x, -1.0);
}

TEST(ElemPartBetween, WholeCircleAndUnchangedArc) {
    circle_t c{1, {0, 0}, 2.0};
    elem_t out{};
    // Equal points on a circle mean the whole circle, not an empty part.
    elem_part_between(ELEM_CIRCLE, &c, {0, 2}, {0, 2}, &out);
    ASSERT_EQ(out.flags, ELEM_ARC);
    EXPECT_EQ(as_arc(out)->start.x, 2.0); // starts at (cx + r, cy), not at the point
    arc_t a;
    EXPECT_EQ(0, arc_make({1, 0}, {0, 1}, {0, 0}, 1, &a));
    a.start_angle = 0.25; // deliberately odd: an exact copy keeps it
    elem_part_between(ELEM_ARC, &a, {1, 0}, {0, 1}, &out);
    EXPECT_EQ(as_arc(out)->start_angle, 0.25);
    // The new end differs from the arc's, so the angles are worked out afresh and the odd 0.25 is
    // gone. The point (-1, 0) lies beyond the quarter arc, and the result reaches it all the same.
    elem_part_between(ELEM_ARC, &a, {1, 0}, {-1, 0}, &out);
    EXPECT_EQ(as_arc(out)->start_angle, 0.0);
    EXPECT_NEAR(as_arc(out)->end_angle, K_PI, 1e-12);
}

TEST(ElemWithEnds, FlatArcsBecomeLines) {
    arc_t a;
    EXPECT_EQ(0, arc_make({0.5, 0}, {0, 0.5}, {0, 0}, 1, &a));
    // On radius 0.5 a step of 0.002 radians is about 0.001 long and one of 0.02 about 0.01, so the
    // change from line to arc falls somewhere between these two.
    auto on_circle = [](double t) { return pt_t{0.5 * std::cos(t), 0.5 * std::sin(t)}; };
    elem_t out{};
    elem_with_ends(ELEM_ARC, &a, on_circle(0.3), on_circle(0.302), &out); // ends 1e-3 apart
    EXPECT_EQ(out.flags, ELEM_LINE);
    elem_with_ends(ELEM_ARC, &a, on_circle(0.3), on_circle(0.32), &out); // 0.01 apart
    EXPECT_EQ(out.flags, ELEM_ARC);
    arc_t never_done = a;
    // A zero radius describes no arc through two distinct points, so a line between them is the
    // result.
    never_done.radius = 0.0;
    elem_with_ends(ELEM_ARC, &never_done, {0, 0}, {1, 1}, &out);
    EXPECT_EQ(out.flags, ELEM_LINE);
}

struct LengthAtCase {
    uint32_t kind;
    double radius;
    int32_t code;
    pt_t p;
    double before, after;
};

class GeoLengthAt : public ::testing::TestWithParam<LengthAtCase> {};

TEST_P(GeoLengthAt, CircleMeasuresCounterClockwiseFromItsStart) {
    const LengthAtCase& c = GetParam();
    circle_t circle{c.code, {0, 0}, c.radius};
    // Lengths are not negative, so -1 shows up an output that was never written, even where 0 is
    // expected.
    double before = -1, after = -1;
    geo_length_at(c.kind, &circle, c.p, &before, &after);
    EXPECT_NEAR(before, c.before, 1e-12);
    EXPECT_NEAR(after, c.after, 1e-12);
}

// On a unit circle the length equals the angle, so the two values add up to a full turn. Code 2
// gives the same lengths as code 1: the measure does not follow the circle's direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeoLengthAt,
    ::testing::Values(LengthAtCase{ELEM_CIRCLE, 1.0, 1, {0, 1}, K_PI_2, K_3PI_2},
                      LengthAtCase{ELEM_CIRCLE, 1.0, 2, {0, 1}, K_PI_2, K_3PI_2},
                      LengthAtCase{ELEM_CIRCLE, 1.0, 1, {0, -1}, K_3PI_2, K_PI_2},
                      LengthAtCase{ELEM_CIRCLE, 1.0, 1, {1, 0}, 0.0, K_2PI})); // start wins

TEST(GeoLengthAt, LinesArcsAndKindsWithoutLength) {
    line_t l{{0, 0}, {10, 0}};
    double before = -1, after = -1;
    geo_length_at(ELEM_LINE, &l, {4, 0}, &before, &after);
    EXPECT_DOUBLE_EQ(before, 4.0);
    EXPECT_DOUBLE_EQ(after, 6.0);
    geo_length_at(ELEM_LINE, &l, {10, 0}, &before, &after);
    EXPECT_DOUBLE_EQ(before, 10.0);
    EXPECT_EQ(after, 0.0);
    arc_t a;
    EXPECT_EQ(0, arc_make({2, 0}, {-2, 0}, {0, 0}, 1, &a));
    arc_length_at(a, {0, 2}, &before, &after);
    // Half a circle of radius 2 is 2 * pi long, so its middle leaves pi on either side.
    EXPECT_NEAR(before, K_PI, 1e-12);
    EXPECT_NEAR(after, K_PI, 1e-12);
    line_length_at(l, {0, 0}, &before, &after);
    EXPECT_EQ(before, 0.0);
    EXPECT_EQ(after, 10.0);
    pt_t p{1, 1};
    // A point element has no length, so both outputs are set to 0 even though the probe lies
    // elsewhere.
    geo_length_at(ELEM_POINT, &p, {3, 3}, &before, &after);
    EXPECT_EQ(before, 0.0);
    EXPECT_EQ(after, 0.0);
}

} // namespace
