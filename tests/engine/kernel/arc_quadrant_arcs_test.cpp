/*
 * Checks cutting an arc at the axis directions and clipping it to a window of angles, along with
 * the axis points and the counter-clockwise span. The parameterised tests build arcs about the
 * origin from degrees and compare the joints of the resulting pieces with a table. Pieces are
 * expected in the order and direction of the source arc. Single tests cover ends within rounding
 * of an axis, where a piece of almost no length could appear.
 */
#include "engine/kernel/arc_quadrant_arcs.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double deg = K_PI / 180.0;

// Cosine and sine leave a residue of about 1e-16 at 90 degrees, which would put an end slightly
// off its axis, so multiples of 90 come from a table. Adding 4 before the remainder keeps the
// index in 0 to 3 for angles down to -360: -90 gives 3, the bottom point.
pt_t on_circle(double r, double angle_deg) {
    if (std::fmod(angle_deg, 90.0) == 0.0) { // exact axis points
        const int q = static_cast<int>(std::fmod(angle_deg / 90.0 + 4.0, 4.0));
        const pt_t axis[4] = {{r, 0}, {0, r}, {-r, 0}, {0, -r}};
        return axis[q];
    }
    return {r * std::cos(angle_deg * deg), r * std::sin(angle_deg * deg)};
}

// Equal angles give coinciding ends, which stand for the whole circle and not for an empty arc.
arc_t arc_deg(double r, double from, double to, int32_t dir) {
    arc_t a;
    EXPECT_EQ(0, arc_make(on_circle(r, from), on_circle(r, to), {0, 0}, dir, &a));
    return a;
}

struct QuadrantCase {
    const char* name;
    double from, to;
    int32_t dir;
    // One more than the number of pieces, as neighbouring pieces share a joint: six joints mean
    // five pieces.
    std::vector<pt_t> joints; // start, the inner joints, end
};

class ArcQuadrantArcs : public testing::TestWithParam<QuadrantCase> {};

TEST_P(ArcQuadrantArcs, PiecesRunFromStartToEndThroughTheAxes) {
    const QuadrantCase& c = GetParam();
    const arc_t a = arc_deg(2, c.from, c.to, c.dir);
    int32_t n = 0;
    arc_t* pieces = nullptr;
    ASSERT_EQ(arc_quadrant_arcs(&a, &n, &pieces), 0);
    // Has to stop the test on a mismatch, because the loop reads joint i + 1 for every piece.
    ASSERT_EQ(n + 1, static_cast<int32_t>(c.joints.size()));
    for (int32_t i = 0; i < n; ++i) {
        EXPECT_NEAR(pieces[i].start.x, c.joints[i].x, 1e-12) << i;
        EXPECT_NEAR(pieces[i].start.y, c.joints[i].y, 1e-12) << i;
        EXPECT_NEAR(pieces[i].end.x, c.joints[i + 1].x, 1e-12) << i;
        EXPECT_NEAR(pieces[i].end.y, c.joints[i + 1].y, 1e-12) << i;
        EXPECT_EQ(pieces[i].dir, c.dir == 1 ? 1 : -1);
        EXPECT_EQ(pieces[i].radius, a.radius);
    }
}

// A circle starting on an axis gives four pieces, but one starting at 45 degrees gives five,
// because its first quadrant is cut in two by the start itself. The arc from 10 to 5 degrees
// sweeps 355 and passes all four axes, so it gives five as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcQuadrantArcs,
    testing::Values(
        QuadrantCase{"OneQuadrant", 0, 90, 1, {{2, 0}, {0, 2}}},
        QuadrantCase{"AcrossTheTop", 45, 135, 1, {on_circle(2, 45), {0, 2}, on_circle(2, 135)}},
        QuadrantCase{
            "AcrossDirectionZero", 315, 45, 1, {on_circle(2, 315), {2, 0}, on_circle(2, 45)}},
        QuadrantCase{"ClockwiseOneQuadrant", 90, 0, -1, {{0, 2}, {2, 0}}},
        QuadrantCase{
            "ClockwiseAcrossTheTop", 135, 45, -1, {on_circle(2, 135), {0, 2}, on_circle(2, 45)}},
        QuadrantCase{"NearlyAWholeTurn",
                     10,
                     5,
                     1,
                     {on_circle(2, 10), {0, 2}, {-2, 0}, {0, -2}, {2, 0}, on_circle(2, 5)}},
        QuadrantCase{"CircleFromAnAxis", 0, 0, 1, {{2, 0}, {0, 2}, {-2, 0}, {0, -2}, {2, 0}}},
        QuadrantCase{"CircleFromElsewhere",
                     45,
                     45,
                     1,
                     {on_circle(2, 45), {0, 2}, {-2, 0}, {0, -2}, {2, 0}, on_circle(2, 45)}}),
    [](const testing::TestParamInfo<QuadrantCase>& i) { return i.param.name; });

TEST(ArcQuadrantArcs, EndJustPastAnAxisIsNotSplit) {
    arc_t a = arc_deg(2, 0, 90, 1);
    // Only the angle is moved, by less than the tolerance for reaching an axis; a second piece
    // here would be just 1e-10 long. The null output asks for the count alone.
    a.end_angle = K_PI_2 + 5e-11;
    int32_t n = 0;
    ASSERT_EQ(arc_quadrant_arcs(&a, &n, nullptr), 0);
    EXPECT_EQ(n, 1);
}

TEST(ArcQuadrantArcs, RefusesMissingArguments) {
    arc_t a = arc_deg(2, 0, 90, 1);
    int32_t n = 0;
    EXPECT_EQ(arc_quadrant_arcs(nullptr, &n, nullptr), ST_BAD_ARG);
    EXPECT_EQ(arc_quadrant_arcs(&a, nullptr, nullptr), ST_BAD_ARG);
}

TEST(CircleAxisPt, AxisPointsAndTheCentreOtherwise) {
    arc_t a = arc_deg(2, 0, 90, 1);
    // Moving the centre after the arc is built shows that the points follow centre and radius, not
    // the stored ends. Indices 0 to 3 go right, top, left, bottom; 4 falls back to the centre.
    a.centre = {1, 1};
    const pt_t expect[5] = {{3, 1}, {1, 3}, {-1, 1}, {1, -1}, {1, 1}};
    for (int32_t i = 0; i < 5; ++i) {
        pt_t p;
        circle_axis_pt(&a, i, &p);
        EXPECT_EQ(p.x, expect[i].x) << i;
        EXPECT_EQ(p.y, expect[i].y) << i;
    }
}

struct ClipCase {
    const char* name;
    double from, to; // the arc, degrees
    int32_t dir;
    // The window runs counter-clockwise from a to b, so a above b passes through direction zero,
    // and a equal to b is a whole turn.
    double a, b; // the window, degrees
    int pieces;
    // Given in the arc's own direction, so a clockwise piece starts at the larger angle. Angles of
    // pieces that are not expected stay 0 and are not read.
    double p0_start, p0_end; // degrees of piece 0
    double p1_start, p1_end;
};

class ArcClip : public testing::TestWithParam<ClipCase> {};

TEST_P(ArcClip, KeepsThePartsInsideTheWindow) {
    const ClipCase& c = GetParam();
    const arc_t arc = arc_deg(1, c.from, c.to, c.dir);
    arc_t* pair[2] = {nullptr, nullptr};
    arc_clip_angles(&arc, c.a * deg, c.b * deg, pair);
    ASSERT_EQ((pair[0] != nullptr) + (pair[1] != nullptr), c.pieces);
    if (c.pieces >= 1) {
        EXPECT_NEAR(pair[0]->start.x, std::cos(c.p0_start * deg), 1e-12);
        EXPECT_NEAR(pair[0]->start.y, std::sin(c.p0_start * deg), 1e-12);
        EXPECT_NEAR(pair[0]->end.x, std::cos(c.p0_end * deg), 1e-12);
        EXPECT_NEAR(pair[0]->end.y, std::sin(c.p0_end * deg), 1e-12);
        EXPECT_EQ(pair[0]->dir, c.dir);
    }
    if (c.pieces == 2) {
        EXPECT_NEAR(pair[1]->start.x, std::cos(c.p1_start * deg), 1e-12);
        EXPECT_NEAR(pair[1]->end.x, std::cos(c.p1_end * deg), 1e-12);
        EXPECT_NEAR(pair[1]->end.y, std::sin(c.p1_end * deg), 1e-12);
    }
}

// In WrapsBackIntoTheStart the window from 200 round to 45 meets the arc from 0 to 270 twice. The
// part from 200 to 270 comes first, since pieces follow the window's start, and 0 to 45 second.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArcClip,
    testing::Values(ClipCase{"WindowInside", 0, 180, 1, 30, 60, 1, 30, 60, 0, 0},
                    ClipCase{"WindowOverTheEnd", 0, 90, 1, 60, 120, 1, 60, 90, 0, 0},
                    ClipCase{"WindowOverTheStart", 0, 90, 1, 300, 30, 1, 0, 30, 0, 0},
                    ClipCase{"WindowCoversTheArc", 30, 60, 1, 0, 90, 1, 30, 60, 0, 0},
                    ClipCase{"WindowApart", 0, 90, 1, 120, 200, 0, 0, 0, 0, 0},
                    ClipCase{"WrapsBackIntoTheStart", 0, 270, 1, 200, 45, 2, 200, 270, 0, 45},
                    ClipCase{"FullWindow", 0, 90, 1, 40, 40, 1, 0, 90, 0, 0},
                    ClipCase{"ClockwiseWindowInside", 180, 0, -1, 30, 60, 1, 60, 30, 0, 0}),
    [](const testing::TestParamInfo<ClipCase>& i) { return i.param.name; });

TEST(ArcClip, PiecesGetTheirOwnMiddle) {
    const arc_t arc = arc_deg(1, 0, 180, 1);
    arc_t* pair[2];
    arc_clip_angles(&arc, 0, K_PI_2, pair);
    ASSERT_NE(pair[0], nullptr);
    // The half circle has its middle at 90 degrees, the clipped quarter at 45, so a middle copied
    // from the source would fail.
    EXPECT_NEAR(pair[0]->mid.x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(pair[0]->mid.y, std::sqrt(0.5), 1e-12);
}

TEST(AngCcwSpan, CountsCounterClockwise) {
    EXPECT_NEAR(ang_ccw_span(0, K_PI_2), K_PI_2, 1e-12);
    EXPECT_NEAR(ang_ccw_span(K_PI_2, 0), K_3PI_2, 1e-12);
    // An end a hair before the start gives a tiny negative span, not nearly a whole turn.
    EXPECT_NEAR(ang_ccw_span(1.0, 1.0 - 5e-11), -5e-11, 1e-15);
}

// An arc whose start lies a unit in the last place off an axis (as crossing points refined on
// a circle come out) starts its first piece there: no piece of no length, which would read as
// the whole circle.
TEST(ArcQuadrantArcs, StartARoundingErrorBeforeAnAxisMakesNoEmptyPiece) {
    // A pad corner of a corpus layer as the graph merge wrote it: a quarter from 3 pi / 2 to 0
    // whose start angle lies a rounding error below 3 pi / 2.
    arc_t a{};
    // Hexadecimal literals keep every bit; here start.x is one unit in the last place below
    // centre.x.
    a.start = {0x1.0e828f5c28f5cp+7, -0x1.c23d70a3d70a3p+6};
    a.end = {0x1.101c28f5c28f6p+7, -0x1.bf0a3d70a3d71p+6};
    a.centre = {0x1.0e828f5c28f5dp+7, -0x1.bf0a3d70a3d71p+6};
    a.radius = 0x1.99999999999p-1;
    a.dir = 1;
    a.start_angle = 0x1.2d97c7f3321aap+2;
    a.end_angle = 0;
    a.mid = {0x1.0fa430e148ebfp+7, -0x1.c14d807ae3c37p+6};
    int32_t n = 0;
    arc_t* pieces = nullptr;
    ASSERT_EQ(arc_quadrant_arcs(&a, &n, &pieces), 0);
    ASSERT_EQ(n, 1);
    // The whole quarter has a chord of about 0.8 times the root of 2, or 1.13, so passing 1.0
    // rules out a sliver.
    EXPECT_GT(std::hypot(pieces[0].end.x - pieces[0].start.x, pieces[0].end.y - pieces[0].start.y),
              1.0);
}

} // namespace
