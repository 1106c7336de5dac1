/*
 * Checks the elements that the dimension generators append to a list for given points and style.
 * The fixture holds one work record and one list; draw() sets the type and points, runs a single
 * generator and returns the list as comparable values. Tests first assert the string of kinds and
 * then read elements by index, so the order matters: extension lines, the dimension line, then the
 * arrowheads. Style changes on work_ stay in force for later draws of the same test.
 */
#include "engine/dimension/dim_draw_linear.h"
#include "engine/dimension/dim_draw_radial.h"

#include "dim_elements.h"
#include "engine/base/status.h"
#include "engine/element/elist.h"
#include "engine/kernel/turn_side.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace dimtest;

const double kPi = 3.141592653589793;
// Default wings: 1.27 long at 30 degrees.
const double kAx = std::cos(kPi / 6) * 1.27;
// In numbers the wings reach about 1.1 along the line (kAx) and 0.635 across it (kAy).
const double kAy = std::sin(kPi / 6) * 1.27;

class DimDraw : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running on a half-made record.
    void SetUp() override { ASSERT_EQ(0, dim_work_init(&work_)); }
    void TearDown() override {
        EXPECT_EQ(0, elist_clear(&list_));
        EXPECT_EQ(0, dim_work_free(&work_));
    }

    std::vector<prim_t> draw(void (*generator)(elist_t*, const dim_work_t&), int32_t type, pt_t p0,
                             pt_t p1, pt_t p2) {
        // Emptied before each run, so a test can draw repeatedly. The list stays filled
        // afterwards, which lets tests reach the full records through list_.head.
        EXPECT_EQ(0, elist_clear(&list_));
        work_.type = type;
        work_.p0 = p0;
        work_.p1 = p1;
        work_.p2 = p2;
        generator(&list_, work_);
        return prims_of(list_);
    }

    dim_work_t work_{};
    elist_t list_{};
};

TEST_F(DimDraw, HorizontalWithTheDefaultStyle) {
    const auto got = draw(dim_draw_horizontal, DIM_HORIZONTAL, {0, 0}, {10, 0}, {5, 5});
    ASSERT_EQ(kinds_of(got), "LLLLLLL");
    // An extension line starts 2.54 from its measured point and ends 1.27 beyond the dimension
    // line, here at 5 + 1.27 = 6.27.
    expect_line(got[0], {0, 2.54}, {0, 6.27}, "first extension");
    expect_line(got[1], {10, 2.54}, {10, 6.27}, "second extension");
    expect_line(got[2], {0, 5}, {10, 5}, "dimension line");
    // Inside: the wings open into the span.
    expect_line(got[3], {0, 5}, {kAx, 5 + kAy});
    expect_line(got[4], {0, 5}, {kAx, 5 - kAy});
    expect_line(got[5], {10, 5}, {10 - kAx, 5 - kAy});
    expect_line(got[6], {10, 5}, {10 - kAx, 5 + kAy});
}

TEST_F(DimDraw, ExtensionLinesRunDownToALineBelow) {
    // Without the arrow flags the dimension line itself still appears; no flag is needed for it.
    work_.style.flags = DIMF_EXT1 | DIMF_EXT2;
    const auto got = draw(dim_draw_horizontal, DIM_HORIZONTAL, {0, 0}, {10, 1}, {5, -5});
    ASSERT_EQ(kinds_of(got), "LLL");
    expect_line(got[0], {0, -2.54}, {0, -6.27});
    // Both offsets change sign below the points: the start is 1 - 2.54 = -1.54 and the end -5 -
    // 1.27 = -6.27.
    expect_line(got[1], {10, 1 - 2.54}, {10, -6.27});
}

TEST_F(DimDraw, DegenerateLinesAreLeftOut) {
    // Same x: no dimension line, the arrowheads still drawn; an extension line of no length.
    const auto same_x = draw(dim_draw_horizontal, DIM_HORIZONTAL, {3, 0}, {3, 4}, {0, 1.27});
    ASSERT_EQ(kinds_of(same_x), "LLLLL");
    // The first extension line would run from 0 + 2.54 to 1.27 + 1.27, the same height, so it is
    // missing and index 0 is already the second one.
    expect_line(same_x[0], {3, 4 - 2.54}, {3, 1.27 - 1.27}, "second extension, downwards");
    expect_line(same_x[1], {3, 1.27}, {3 + kAx, 1.27 + kAy}, "first arrow");

    // A length of zero removes the arrowheads, open or filled, and leaves two extension lines and
    // the dimension line. The zero length still holds for the filled case below.
    work_.style.arrow_len = 0;
    EXPECT_EQ(kinds_of(draw(dim_draw_horizontal, DIM_HORIZONTAL, {0, 0}, {10, 0}, {5, 5})), "LLL");
    work_.style.filled_arrows = 1;
    EXPECT_EQ(kinds_of(draw(dim_draw_horizontal, DIM_HORIZONTAL, {0, 0}, {10, 0}, {5, 5})), "LLL");
}

TEST_F(DimDraw, FilledArrowheadsAreCounterClockwiseTriangles) {
    work_.style.filled_arrows = 1;
    work_.style.flags = DIMF_ARROW1 | DIMF_ARROW2;
    const auto got = draw(dim_draw_horizontal, DIM_HORIZONTAL, {0, 0}, {10, 0}, {5, 5});
    ASSERT_EQ(kinds_of(got), "LPP");
    for (int i = 1; i <= 2; ++i) {
        // The array record takes a pointer to changeable points, so it is given a copy that has to
        // live until the orientation is known.
        std::vector<pt_t> pts = got[i].pts;
        parray_t tri{1, 3, pts.data()};
        int32_t o = 0;
        EXPECT_EQ(0, parray_orientation(&tri, &o));
        EXPECT_EQ(o, 1) << i;
    }
    // Tip and wings as built run clockwise, so they come reversed.
    expect_pt(got[1].pts[0], {kAx, 5 - kAy});
    expect_pt(got[1].pts[2], {0, 5});
    expect_pt(got[2].pts[2], {10, 5});
}

TEST_F(DimDraw, OutsideModeRunsOnAndPointsInwards) {
    work_.style.flags |= DIMF_OUTSIDE;
    const auto got = draw(dim_draw_horizontal, DIM_HORIZONTAL, {0, 0}, {10, 0}, {5, 5});
    ASSERT_EQ(kinds_of(got), "LLLLLLL");
    // The line itself is lengthened by 3.81 at each end: 0 - 3.81 and 10 + 3.81.
    expect_line(got[2], {-3.81, 5}, {13.81, 5});
    // The wings lie outside the span, so the tip at x = 0 points towards the middle.
    expect_line(got[3], {0, 5}, {-kAx, 5 - kAy});
    expect_line(got[5], {10, 5}, {10 + kAx, 5 + kAy});
}

TEST_F(DimDraw, VerticalIsTheHorizontalWithAxesExchanged) {
    // One arrow flag gives one arrowhead of two lines, hence five lines in all.
    work_.style.flags = DIMF_EXT1 | DIMF_EXT2 | DIMF_ARROW1;
    const auto got = draw(dim_draw_vertical, DIM_VERTICAL, {0, 0}, {1, 10}, {-5, 5});
    ASSERT_EQ(kinds_of(got), "LLLLL");
    expect_line(got[0], {-2.54, 0}, {-6.27, 0});
    expect_line(got[1], {1 - 2.54, 10}, {-6.27, 10});
    expect_line(got[2], {-5, 0}, {-5, 10});
    // Tail up into the span; both wings either side of it.
    EXPECT_NEAR(got[3].pts[1].y, kAx, 1e-9);
    // The absolute value accepts either wing first, so this test does not fix their order.
    EXPECT_NEAR(std::fabs(got[3].pts[1].x + 5), kAy, 1e-9);
}

// For a level line both generators must agree in element order as well as in points.
TEST_F(DimDraw, AlignedAlongXEqualsHorizontal) {
    const auto horizontal = draw(dim_draw_horizontal, DIM_HORIZONTAL, {1, 2}, {11, 2}, {5, 7});
    const auto aligned = draw(dim_draw_aligned, DIM_ALIGNED, {1, 2}, {11, 2}, {5, 7});
    expect_same(aligned, horizontal);
}

TEST_F(DimDraw, AlignedTurnsWithItsLine) {
    work_.style.flags = DIMF_EXT2;
    // (0,0)-(3,4), the dimension line 2 to the left: the offset vector is (-1.6, 1.2).
    const auto got = draw(dim_draw_aligned, DIM_ALIGNED, {0, 0}, {3, 4}, {-1.6 + 0.6, 1.2 + 0.8});
    ASSERT_EQ(kinds_of(got), "LL");
    const pt_t n{-0.8, 0.6};
    // The end is the distance 2 plus the overrun 1.27, thus 3.27 along the unit normal n.
    expect_line(got[0], {3 + 2.54 * n.x, 4 + 2.54 * n.y}, {3 + 3.27 * n.x, 4 + 3.27 * n.y});
    expect_line(got[1], {-1.6, 1.2}, {3 - 1.6, 4 + 1.2});
}

TEST_F(DimDraw, DiameterAndRadiusLines) {
    const auto dia = draw(dim_draw_radial, DIM_DIAMETER, {0, 0}, {5, 0}, {1, 1});
    ASSERT_EQ(kinds_of(dia), "LLLLL");
    // The far end is p1 mirrored through the centre p0. The radius line below starts at the centre
    // and has one arrowhead, on the circle.
    expect_line(dia[0], {-5, 0}, {5, 0});
    expect_line(dia[1], {-5, 0}, {-5 + kAx, kAy});
    expect_line(dia[3], {5, 0}, {5 - kAx, -kAy});
    const auto rad = draw(dim_draw_radius, DIM_RADIUS, {0, 0}, {5, 0}, {1, 1});
    ASSERT_EQ(kinds_of(rad), "LLL");
    expect_line(rad[0], {0, 0}, {5, 0});
    expect_line(rad[1], {5, 0}, {5 - kAx, -kAy});
}

TEST_F(DimDraw, DiameterOutsideRunsOnAtBothEnds) {
    work_.style.flags |= DIMF_OUTSIDE;
    const auto got = draw(dim_draw_radial, DIM_DIAMETER, {0, 0}, {0, 5}, {9, 9});
    ASSERT_EQ(kinds_of(got), "LLLLLLL");
    expect_line(got[0], {0, -5}, {0, 5});
    // Unlike the horizontal kind, the diameter line keeps its length and each end gets a line of
    // its own, from 5 to 5 + 3.81 = 8.81.
    expect_line(got[1], {0, -5}, {0, -8.81});
    expect_line(got[2], {0, -5}, {kAy, -5 - kAx}); // pointing back up at the circle
    expect_line(got[4], {0, 5}, {0, 8.81});
    expect_line(got[5], {0, 5}, {-kAy, 5 + kAx});
}

TEST_F(DimDraw, AngleArcThroughZero) {
    const pt_t p1{3 * std::cos(-kPi / 18), 3 * std::sin(-kPi / 18)};
    const pt_t p2{4 * std::cos(kPi / 18), 4 * std::sin(kPi / 18)};
    const auto got = draw(dim_draw_angle, DIM_ANGLE, {0, 0}, p1, p2);
    ASSERT_EQ(kinds_of(got), "ALLLL");
    // The arc record is read from the list because prim_t keeps neither its angles nor its
    // direction.
    const auto* arc = static_cast<const arc_t*>(list_.head->elem.data);
    EXPECT_EQ(arc->dir, 1);
    EXPECT_NEAR(arc->radius, 3, 1e-9); // at the nearer point's distance
    // The start at -10 degrees is stored as 350 degrees. The end angle of 10 is therefore smaller
    // than the start, and the middle of the sweep falls on angle 0.
    EXPECT_NEAR(arc->start_angle, 2 * kPi - kPi / 18, 1e-9);
    EXPECT_NEAR(arc->end_angle, kPi / 18, 1e-9);
    expect_pt(arc->start, p1);
    expect_pt(arc->end, {3 * std::cos(kPi / 18), 3 * std::sin(kPi / 18)});
    expect_pt(arc->mid, {3, 0});
    // The second arrow sits on the arc, not at the farther p2.
    expect_pt(got[3].pts[0], arc->end);
}

TEST_F(DimDraw, AngleOutsideRunsTheArcOnByArcLength) {
    work_.style.flags = DIMF_OUTSIDE | DIMF_ARROW1;
    const auto got = draw(dim_draw_angle, DIM_ANGLE, {0, 0}, {2, 0}, {0, 2});
    ASSERT_EQ(kinds_of(got), "ALL");
    const auto* arc = static_cast<const arc_t*>(list_.head->elem.data);
    // The run-on is measured along the arc: 3.81 on radius 2 is an angle of 1.905, taken off the
    // start and added to the end.
    EXPECT_NEAR(arc->start_angle, 2 * kPi - 3.81 / 2, 1e-9);
    EXPECT_NEAR(arc->end_angle, kPi / 2 + 3.81 / 2, 1e-9);
    // Tip at (2, 0), the tail pointing down (outside the sweep).
    expect_pt(got[1].pts[0], {2, 0});
    EXPECT_LT(got[1].pts[1].y, 0);
}

// An end on the vertex gives no direction for its side, so even the arrowheads selected by the
// default style are left out.
TEST_F(DimDraw, AngleWithAnEndOnTheVertexDrawsNothing) {
    EXPECT_EQ(kinds_of(draw(dim_draw_angle, DIM_ANGLE, {0, 0}, {0, 0}, {0, 2})), "");
}

TEST_F(DimDraw, LeaderAlwaysHasItsArrowhead) {
    // Even with no flag set, two lines for the arrowhead follow the two segments.
    work_.style.flags = 0;
    const auto got = draw(dim_draw_leader, DIM_LEADER, {0, 0}, {3, 4}, {8, 4});
    ASSERT_EQ(kinds_of(got), "LLLL");
    expect_line(got[0], {0, 0}, {3, 4});
    expect_line(got[1], {3, 4}, {8, 4});
    const double a = std::atan2(4, 3);
    expect_line(got[2], {0, 0}, {1.27 * std::cos(a + kPi / 6), 1.27 * std::sin(a + kPi / 6)});
    expect_line(got[3], {0, 0}, {1.27 * std::cos(a - kPi / 6), 1.27 * std::sin(a - kPi / 6)});

    const auto stub = draw(dim_draw_leader, DIM_LEADER, {1, 1}, {1, 1}, {5, 1});
    ASSERT_EQ(kinds_of(stub), "LLL");
    // The first segment has no length and is left out, so index 0 is the landing and index 1
    // already a wing.
    expect_line(stub[1], {1, 1}, {1 + kAx, 1 + kAy}); // direction 0: the tail along +x
}

} // namespace
