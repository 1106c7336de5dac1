/*
 * Checks how an arc whose start and end lie at different distances from its centre is broken into
 * lines and arcs that fit together, and how the end lines of a chain are turned onto the tangent
 * of a reference arc. The quadrant functions hand back a count and an element array, while the
 * chain function edits the caller's structs, array and count in place. Expected joints follow from
 * Pythagoras: a vertical tangent at distance d from the centre meets a circle of radius r at
 * height sqrt(r * r - d * d).
 */
#include "engine/kernel/arc_quadrant_parts.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/point_distance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The cast does not look at the element's flags, so a test has to check the kind before it reads
// through the pointer.
const line_t* as_line(const elem_t& e) {
    return static_cast<const line_t*>(e.data);
}

const arc_t* as_arc(const elem_t& e) {
    return static_cast<const arc_t*>(e.data);
}

TEST(ArcQuadrantParts, ConsistentArcsAreOnlySplit) {
    arc_t quarter;
    EXPECT_EQ(0, arc_make({1, 0}, {0, 1}, {0, 0}, 1, &quarter));
    int32_t n = 0;
    elem_t* parts = nullptr;
    arc_quadrant_parts(&quarter, &n, &parts);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(parts[0].flags, ELEM_ARC);

    arc_t nearly = quarter;
    nearly.end = {0, 1.00000000005}; // within 1e-10: still consistent
    arc_quadrant_parts(&nearly, &n, &parts);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(parts[0].flags, ELEM_ARC);
}

// The end fixes the radius at 1. The tangent direction at angle 0 is +y, so the line climbs along
// x = 0.999 until it meets the unit circle at sqrt(1 - 0.998001), and the arc runs from there to
// the unchanged end.
TEST(ArcQuadrantParts, InnerStartIsJoinedAlongTheTangent) {
    arc_t a;
    EXPECT_EQ(0, arc_make({0.999, 0}, {0, 1}, {0, 0}, 1, &a));
    int32_t n = 0;
    elem_t* parts = nullptr;
    arc_quadrant_parts(&a, &n, &parts);
    ASSERT_EQ(n, 2);
    ASSERT_EQ(parts[0].flags, ELEM_LINE);
    ASSERT_EQ(parts[1].flags, ELEM_ARC);
    const line_t* l = as_line(parts[0]);
    EXPECT_EQ(l->start.x, 0.999);
    EXPECT_NEAR(l->end.x, 0.999, 1e-12);
    EXPECT_NEAR(l->end.y, std::sqrt(1 - 0.999 * 0.999), 1e-12); // about 0.0447 up
    const arc_t* rest = as_arc(parts[1]);
    EXPECT_NEAR(pt_dist(0, 0, rest->start.x, rest->start.y), 1.0, 1e-12);
    EXPECT_NEAR(rest->radius, 1.0, 1e-12);
    EXPECT_EQ(rest->end.y, 1.0);
}

// The y axis cuts the upper half into two arcs. The second one stops above the inner end, at about
// (-0.999, 0.0447), and the closing line drops from there straight to the given end.
TEST(ArcQuadrantParts, InnerEndIsJoinedAtTheEnd) {
    arc_t a;
    EXPECT_EQ(0, arc_make({1, 0}, {-0.999, 0}, {0, 0}, 1, &a)); // upper half, end inside
    int32_t n = 0;
    elem_t* parts = nullptr;
    arc_quadrant_parts(&a, &n, &parts);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(parts[0].flags, ELEM_ARC);
    EXPECT_EQ(parts[1].flags, ELEM_ARC);
    ASSERT_EQ(parts[2].flags, ELEM_LINE);
    EXPECT_EQ(as_line(parts[2])->end.x, -0.999);
    EXPECT_NEAR(as_arc(parts[1])->end.x, -0.999, 1e-12);
}

TEST(ArcQuadrantParts, ShortNearPieceBecomesItsChord) {
    arc_t a;
    EXPECT_EQ(0, arc_make({std::cos(0.01), std::sin(0.01)}, {0, 1}, {0, 0}, 1, &a));
    a.start = {0.9 * std::cos(0.01), 0.9 * std::sin(0.01)};
    a.start_angle = 0.01;
    a.end = {0, 1};
    int32_t n = 0;
    elem_t* parts = nullptr;
    arc_t tiny;
    EXPECT_EQ(0, arc_make({0.5, 0}, {0, 0.5}, {0, 0}, 1, &tiny));
    tiny.start = {0.45, 0};
    // Writing the fields directly bypasses arc_make, so end_angle has to be set together with the
    // end. The start angle can stay, because (0.45, 0) still lies at angle 0.
    tiny.end = {0.5 * std::cos(0.2), 0.5 * std::sin(0.2)};
    tiny.end_angle = 0.2;
    // From (0.45, 0) the tangent would meet the circle of radius 0.5 at height sqrt(0.25 -
    // 0.2025), about 0.218. That is at angle 0.45, past the arc's end at 0.2, so a single line
    // from start to end is expected.
    arc_quadrant_parts(&tiny, &n, &parts);
    ASSERT_EQ(n, 1);
    ASSERT_EQ(parts[0].flags, ELEM_LINE);
    EXPECT_EQ(as_line(parts[0])->start.x, 0.45);
    EXPECT_NEAR(as_line(parts[0])->end.y, 0.5 * std::sin(0.2), 1e-12);
}

TEST(ArcQuadrantPartsElem, CirclesSplitOtherKindsStay) {
    circle_t c{1, {0, 0}, 2};
    elem_t ce{ELEM_CIRCLE, &c};
    int32_t n = 0;
    elem_t* parts = nullptr;
    arc_quadrant_parts_elem(&ce, &n, &parts);
    EXPECT_EQ(n, 4);
    line_t l{{0, 0}, {1, 1}};
    elem_t le{ELEM_LINE, &l};
    arc_quadrant_parts_elem(&le, &n, &parts);
    EXPECT_EQ(n, 1);
    // An element that needs no splitting comes back as the caller's own pointer, so this result
    // lives only as long as the input does.
    EXPECT_EQ(parts, &le);
    // The outputs still hold the previous result here, which shows that a null element resets both
    // of them.
    arc_quadrant_parts_elem(nullptr, &n, &parts);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(parts, nullptr);
}

// A reference arc about the origin starting at (1, 0) counter-clockwise; the chain starts
// with a line from (1, 0) that may leave off the tangent (+y).
class ChainFixTangentEnds : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running with an unset reference.
    void SetUp() override { ASSERT_EQ(0, arc_make({1, 0}, {0, 1}, {0, 0}, 1, &reference)); }

    arc_t reference;
};

// The tangent x = 1 meets the arc's circle of radius 1.005 at height sqrt(0.010025), about 0.1001.
// The line's end moves there from (0.99, 0.1), and the arc's start moves up its circle from angle
// 0.05 to about 0.0998.
TEST_F(ChainFixTangentEnds, KinkedFirstLineIsLaidAlongTheTangent) {
    line_t l{{1, 0}, {0.99, 0.1}};
    arc_t b;
    EXPECT_EQ(
        0, arc_make({1.005 * std::cos(0.05), 1.005 * std::sin(0.05)}, {0, 1.005}, {0, 0}, 1, &b));
    // The elements point at the locals, so changes made through the array show up directly in l
    // and b.
    elem_t parts[2] = {{ELEM_LINE, &l}, {ELEM_ARC, &b}};
    int32_t n = 2;
    chain_fix_tangent_ends(&reference, &n, parts, 0.1);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(l.end.x, 1.0, 1e-12); // straight up the tangent
    EXPECT_NEAR(l.end.y, std::sqrt(1.005 * 1.005 - 1), 1e-12);
    // Exact equality is meant: the joint must be the same point in both parts, with no rounding
    // gap between them.
    EXPECT_EQ(b.start.x, l.end.x);
    EXPECT_EQ(b.start.y, l.end.y);
    EXPECT_NEAR(pt_dist(0, 0, b.mid.x, b.mid.y), 1.005, 1e-9);
}

// The mirrored case: the reference ends at (1, 0) heading +y, so the last line has to arrive along
// x = 1. Its start moves to about (1, -0.1001) and takes the arc's end with it.
TEST(ChainFixTangentEndsAtTheEnd, KinkedLastLineIsLaidAlongTheTangent) {
    arc_t reference;
    EXPECT_EQ(0, arc_make({0, -1}, {1, 0}, {0, 0}, 1, &reference));
    arc_t b;
    EXPECT_EQ(0, arc_make({0, -1.005}, {1.005 * std::cos(-0.05), 1.005 * std::sin(-0.05)}, {0, 0},
                          1, &b));
    line_t l{b.end, {1, 0}};
    elem_t parts[2] = {{ELEM_ARC, &b}, {ELEM_LINE, &l}};
    int32_t n = 2;
    chain_fix_tangent_ends(&reference, &n, parts, 0.1);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(l.start.x, 1.0, 1e-12); // straight down the tangent
    EXPECT_NEAR(l.start.y, -std::sqrt(1.005 * 1.005 - 1), 1e-12);
    EXPECT_EQ(b.end.x, l.start.x);
    EXPECT_EQ(b.end.y, l.start.y);
}

TEST_F(ChainFixTangentEnds, ArcThatTheLineReachesEndsDisappears) {
    const double h = std::sqrt(1.005 * 1.005 - 1);
    line_t l{{1, 0}, {0.9, 0.01}};
    arc_t b;
    EXPECT_EQ(0,
              arc_make({1.005 * std::cos(0.05), 1.005 * std::sin(0.05)}, {1, h}, {0, 0}, -1, &b));
    arc_t c;
    EXPECT_EQ(0, arc_make({1, h}, {0, 1.005}, {0, 0}, 1, &c));
    elem_t parts[3] = {{ELEM_LINE, &l}, {ELEM_ARC, &b}, {ELEM_ARC, &c}};
    int32_t n = 3;
    chain_fix_tangent_ends(&reference, &n, parts, 0.1);
    ASSERT_EQ(n, 2);
    // The array is closed up in place: the element for c moves from index 2 to index 1 and n drops
    // to 2.
    EXPECT_EQ(parts[1].data, &c);
}

TEST_F(ChainFixTangentEnds, StraightOrArcStartsAndSinglePartsStay) {
    line_t l{{1, 0}, {1, 0.05}}; // along the tangent
    arc_t b;
    EXPECT_EQ(0, arc_make({1.00125, 0.05}, {0, 1.00125}, {0, 0}, 1, &b));
    const arc_t before = b;
    elem_t parts[2] = {{ELEM_LINE, &l}, {ELEM_ARC, &b}};
    int32_t n = 2;
    chain_fix_tangent_ends(&reference, &n, parts, 0.1);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(l.end.y, 0.05);
    EXPECT_EQ(b.start.x, before.start.x);

    // A lone line has no neighbour to meet on the tangent, so even a strong kink is left as it is.
    line_t kinked{{1, 0}, {0.5, 0.5}};
    elem_t one[1] = {{ELEM_LINE, &kinked}};
    n = 1;
    chain_fix_tangent_ends(&reference, &n, one, 0.1);
    EXPECT_EQ(kinked.end.x, 0.5);
}

TEST(AngleGapExceeds, MeasuresTheShorterWay) {
    // The plain difference is about 6.26, but across the zero angle the gap is only 0.02, which is
    // below 0.03.
    EXPECT_EQ(angle_gap_exceeds(0.01, K_2PI - 0.01, 0.03), 0);
    EXPECT_EQ(angle_gap_exceeds(0.0, 0.05, 0.03), 1);
}

TEST(ArcSplitRadiusGap, NothingForConsistentArcs) {
    arc_t a;
    EXPECT_EQ(0, arc_make({1, 0}, {0, 1}, {0, 0}, 1, &a));
    // The outputs start as non-null dummies that are never dereferenced, so finding null
    // afterwards proves that the call wrote them.
    line_t* s = reinterpret_cast<line_t*>(1);
    line_t* e = s;
    arc_t* out = reinterpret_cast<arc_t*>(1);
    EXPECT_EQ(arc_split_radius_gap_def(&a, &s, &out, &e), 0);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(arc_split_radius_gap_def(&a, nullptr, &out, &e), ST_BAD_ARG);
}

// The remaining arc crosses the y axis but still comes back in one piece, unlike the result of
// arc_quadrant_parts. The end already lies at radius 1, so no end line is made.
TEST(ArcSplitRadiusGap, LineAndOneArc) {
    arc_t a;
    EXPECT_EQ(0, arc_make({0.999, 0}, {-1, 0}, {0, 0}, 1, &a));
    line_t* s = nullptr;
    line_t* e = nullptr;
    arc_t* out = nullptr;
    ASSERT_EQ(arc_split_radius_gap_def(&a, &s, &out, &e), 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(e, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->start.x, s->end.x);
    EXPECT_EQ(out->end.x, -1.0);
    EXPECT_NEAR(out->radius, 1.0, 1e-12);
}

} // namespace
