/*
 * Sweeps apertures along lines, arcs, circles and rectangle sides and compares the outlines with
 * areas and boxes that can be worked out by hand. Small helpers build the path, call the kernel
 * and return the parts together with their count; the tests check that count and then measure the
 * chain's closure, signed area and box. The parameterised suites run the same checks over many
 * directions, because the choice of corners and caps depends on where the path heads. The
 * remaining tests cover paths without length, pens too thin or too wide for the path, output
 * arrays that are too small, and missing pointers.
 */
#include "engine/kernel/apt_arc_sweep.h"
#include "engine/kernel/apt_line_sweep.h"
#include "engine/kernel/apt_outlines.h"

#include "engine/element/arc.h"
#include "tests/engine/geometry_expectations.h"
#include "tests/engine/layers/apt_test_support.h"
#include "tests/engine/text/outline_expectations.h"

#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int32_t kCallerCapacity = OutlineParts::kCapacity;
using Parts = OutlineParts;

// The status is checked with EXPECT because a fatal ASSERT can't be used in a function that
// returns a value. Callers therefore check the count themselves before they rely on the parts.
Parts line_sweep(pt_t s, pt_t e, const apt_t& apt) {
    Parts p;
    EXPECT_EQ(apt_line_sweep(s, e, &apt, kCallerCapacity, &p.n, p.out), 0);
    return p;
}

// Angles are in radians, and the direction is 1 for counter-clockwise and -1 for clockwise. The
// end points are computed here and arc_make fills in the rest, so the record agrees with itself.
// Radius 5 from 0 to pi/2 about the origin runs from (5, 0) to (0, 5).
arc_t arc_about(pt_t centre, double radius, double from, double to, int32_t dir) {
    const pt_t s{centre.x + radius * std::cos(from), centre.y + radius * std::sin(from)};
    const pt_t e{centre.x + radius * std::cos(to), centre.y + radius * std::sin(to)};
    arc_t arc{};
    EXPECT_EQ(0, arc_make(s, e, centre, dir, &arc));
    return arc;
}

// A line swept by an aperture covers the Minkowski sum of the segment and the aperture, so
// its area is the aperture's area plus the length times the aperture's width across the line.
struct LineCase {
    const char* what;
    apt_t apt;
    pt_t end; // from the origin
    int32_t parts;
    // For a round pen of width 2 and a length of 10 this is 10 * 2 + pi, about 23.14.
    double area;
    box_t box;
};

class LineSweeps : public ::testing::TestWithParam<LineCase> {};

// The area must come out positive whichever way the line heads, so the outline's sense may not
// follow the direction of travel.
TEST_P(LineSweeps, CoverTheSegmentTimesTheAperture) {
    const LineCase& c = GetParam();
    const Parts p = line_sweep({0, 0}, c.end, c.apt);
    ASSERT_EQ(p.n, c.parts);
    EXPECT_TRUE(chain_closed(p.out, p.n));
    EXPECT_NEAR(chain_area(p.out, p.n), c.area, 1e-5);
    expect_box(parts_box(p.out, p.n), c.box.xmin, c.box.ymin, c.box.xmax, c.box.ymax, c.what, 1e-9);
}

const double kDiag = 10 / std::sqrt(2.0); // both components of a 45 degree line of length 10
const double kStadium = 2 + kPi / 4;      // a 3 x 1 oblong

// A square moved along its side covers a plain rectangle of 4 sides; moved diagonally it covers a
// hexagon and is 2 * sqrt(2) wide across the line, so the area is 4 + 28.28. All four diagonals
// are listed because different corners lead in each. A 3 x 1 oblong at 45 degrees is 2 * sqrt(0.5)
// + 1 = 2.414 wide, which gives 24.14 plus its own area. The square line is the exception to the
// area rule: it turns with the line and ends flat at the end points, so no aperture area is added.
INSTANTIATE_TEST_SUITE_P(
    Types, LineSweeps,
    ::testing::Values(
        LineCase{"round", test_aperture(APT_ROUND, 2), {10, 0}, 4, 20 + kPi, {-1, -1, 11, 1}},
        LineCase{"round diagonal",
                 test_aperture(APT_ROUND, 2),
                 {kDiag, kDiag},
                 4,
                 20 + kPi,
                 {-1, -1, kDiag + 1, kDiag + 1}},
        LineCase{"thermal sweeps round",
                 test_aperture(APT_THERMAL, 2, 1),
                 {0, -10},
                 4,
                 20 + kPi,
                 {-1, -11, 1, 1}},
        LineCase{"no shape sweeps round",
                 test_aperture(APT_NO_SHAPE, 2),
                 {10, 0},
                 4,
                 20 + kPi,
                 {-1, -1, 11, 1}},
        LineCase{"square", test_aperture(APT_SQUARE, 2), {10, 0}, 4, 24, {-1, -1, 11, 1}},
        LineCase{"square diagonal",
                 test_aperture(APT_SQUARE, 2),
                 {kDiag, kDiag},
                 6,
                 4 + 2 * 2 * kDiag,
                 {-1, -1, kDiag + 1, kDiag + 1}},
        LineCase{"square backwards down",
                 test_aperture(APT_SQUARE, 2),
                 {-kDiag, -kDiag},
                 6,
                 4 + 2 * 2 * kDiag,
                 {-kDiag - 1, -kDiag - 1, 1, 1}},
        LineCase{"square up left",
                 test_aperture(APT_SQUARE, 2),
                 {-kDiag, kDiag},
                 6,
                 4 + 2 * 2 * kDiag,
                 {-kDiag - 1, -1, 1, kDiag + 1}},
        LineCase{"square down right",
                 test_aperture(APT_SQUARE, 2),
                 {kDiag, -kDiag},
                 6,
                 4 + 2 * 2 * kDiag,
                 {-1, -kDiag - 1, kDiag + 1, 1}},
        LineCase{"square upwards", test_aperture(APT_SQUARE, 2), {0, 10}, 4, 24, {-1, -1, 1, 11}},
        LineCase{
            "square leftwards", test_aperture(APT_SQUARE, 2), {-10, 0}, 4, 24, {-11, -1, 1, 1}},
        LineCase{
            "square downwards", test_aperture(APT_SQUARE, 2), {0, -10}, 4, 24, {-1, -11, 1, 1}},
        LineCase{
            "rectangle", test_aperture(APT_RECTANGLE, 2, 1), {10, 0}, 4, 12, {-1, -.5, 11, .5}},
        LineCase{"rectangle diagonal",
                 test_aperture(APT_RECTANGLE, 2, 1),
                 {kDiag, kDiag},
                 6,
                 2 + kDiag * 1 + kDiag * 2,
                 {-1, -.5, kDiag + 1, kDiag + .5}},
        // Turned a quarter: 1 wide and 2 high in the drawing, travelling along its own y axis.
        LineCase{"turned rectangle",
                 test_aperture(APT_RECTANGLE, 2, 1, kPi / 2),
                 {10, 0},
                 4,
                 2 + 10 * 2,
                 {-.5, -1, 10.5, 1}},
        LineCase{"square line", test_aperture(APT_SQUARE_LINE, 2), {10, 0}, 4, 20, {0, -1, 10, 1}},
        LineCase{"square line diagonal",
                 test_aperture(APT_SQUARE_LINE, 2),
                 {kDiag, kDiag},
                 4,
                 20,
                 {-std::sqrt(.5), -std::sqrt(.5), kDiag + std::sqrt(.5), kDiag + std::sqrt(.5)}},
        LineCase{"oblong along",
                 test_aperture(APT_OBLONG, 3, 1),
                 {10, 0},
                 4,
                 10 + kStadium,
                 {-1.5, -.5, 11.5, .5}},
        LineCase{"oblong across",
                 test_aperture(APT_OBLONG, 3, 1),
                 {0, 10},
                 8,
                 30 + kStadium,
                 {-1.5, -.5, 1.5, 10.5}},
        LineCase{"oblong across down",
                 test_aperture(APT_OBLONG, 3, 1),
                 {0, -10},
                 8,
                 30 + kStadium,
                 {-1.5, -10.5, 1.5, .5}},
        LineCase{"oblong diagonal",
                 test_aperture(APT_OBLONG, 3, 1),
                 {kDiag, kDiag},
                 8,
                 kStadium + 10 * (2 * std::sqrt(.5) + 1),
                 {-1.5, -.5, kDiag + 1.5, kDiag + .5}},
        LineCase{"tall oblong along",
                 test_aperture(APT_OBLONG, 1, 3),
                 {0, -10},
                 4,
                 10 + kStadium,
                 {-.5, -11.5, .5, 1.5}},
        LineCase{"tall oblong across left",
                 test_aperture(APT_OBLONG, 1, 3),
                 {-10, 0},
                 8,
                 30 + kStadium,
                 {-10.5, -1.5, .5, 1.5}},
        LineCase{"round oblong across",
                 test_aperture(APT_OBLONG, 2, 2),
                 {0, 10},
                 4,
                 20 + kPi,
                 {-1, -1, 1, 11}}),
    WhatName());

TEST(AptLineSweep, EdgeCases) {
    // A line without length flashes the round aperture; a thin aperture leaves the line.
    Parts p = line_sweep({1, 1}, {1, 1}, test_aperture(APT_ROUND, 2));
    ASSERT_EQ(p.n, 1);
    EXPECT_EQ(elem_kind(p.out[0].flags), ELEM_CIRCLE);
    // With a size of 0 there is no band to outline, and the path itself comes back as a single
    // line.
    p = line_sweep({0, 0}, {10, 0}, test_aperture(APT_SQUARE, 0));
    ASSERT_EQ(p.n, 1);
    EXPECT_EQ(elem_kind(p.out[0].flags), ELEM_LINE);
    // A rectangle of no width still sweeps its height.
    p = line_sweep({0, 0}, {0, 10}, test_aperture(APT_RECTANGLE, 0, 2));
    // The pen is 0 wide and travels along its own height, so the outline folds flat: no area, yet
    // it reaches from 1 below the start to 1 above the end.
    EXPECT_NEAR(std::fabs(chain_area(p.out, p.n)), 0, 1e-9);
    expect_box(parts_box(p.out, p.n), 0, -1, 0, 11);
    // A square line of no length has no band; an oblong of no length is its flash.
    EXPECT_EQ(line_sweep({2, 2}, {2, 2}, test_aperture(APT_SQUARE_LINE, 2)).n, 0);
    // The area shows that the whole oblong is drawn, with both caps and both sides, although the
    // path has no direction to align to.
    p = line_sweep({2, 2}, {2, 2}, test_aperture(APT_OBLONG, 3, 1));
    ASSERT_EQ(p.n, 4);
    EXPECT_NEAR(chain_area(p.out, p.n), kStadium, 1e-5);
    int32_t n = 0;
    const apt_t round = test_aperture(APT_ROUND, 2);
    // Both outputs are required, whatever the aperture and path.
    EXPECT_EQ(apt_line_sweep({0, 0}, {1, 0}, &round, 4, nullptr, p.out), ST_BAD_ARG);
    EXPECT_EQ(apt_line_sweep({0, 0}, {1, 0}, &round, 4, &n, nullptr), ST_BAD_ARG);
}

// Arcs about the origin, radius 5, both ways and across the axes.
struct ArcCase {
    const char* what;
    double from, to;
    int32_t dir;
};

// Each case fixes one path, and the tests vary the pen. The path is rebuilt from the parameter on
// request, so nothing is carried from one test to the next.
class ArcSweeps : public ::testing::TestWithParam<ArcCase> {
protected:
    arc_t arc() const {
        const ArcCase& c = GetParam();
        return arc_about({0, 0}, 5, c.from, c.to, c.dir);
    }
    // The angle travelled, as a positive number. Adding two full turns before the remainder lifts
    // a negative difference: clockwise from pi to 3pi/2 gives -pi/2, then 3.5pi, then 1.5pi, the
    // three quarters really covered. A full circle would come out as 0, so the cases stay below
    // one turn.
    double sweep() const {
        const ArcCase& c = GetParam();
        const double s = c.dir == 1 ? c.to - c.from : c.from - c.to;
        return std::fmod(s + 4 * kPi, 2 * kPi);
    }
    Parts swept(const apt_t& apt) const {
        Parts p;
        const arc_t a = arc();
        EXPECT_EQ(apt_arc_sweep(&a, &apt, kCallerCapacity, &p.n, p.out), 0);
        return p;
    }
};

// The pen's half width of 1 around radius 5 gives edges at 4 and 6, so each radian of sweep covers
// (36 - 16) / 2 = 10. A quarter turn makes 15.71 + pi, about 18.85.
TEST_P(ArcSweeps, RoundPenIsABandWithRoundCaps) {
    const Parts p = swept(test_aperture(APT_ROUND, 2));
    ASSERT_EQ(p.n, 4);
    EXPECT_TRUE(chain_closed(p.out, p.n));
    // The ring sector between radii 4 and 6 and one whole cap circle.
    EXPECT_NEAR(chain_area(p.out, p.n), sweep() * (36 - 16) / 2 + kPi, 1e-5);
    // Accepts any order of the parts: a radius has to be that of a cap (1), the inner edge (4) or
    // the outer edge (6). The cast relies on all four parts being arcs, which holds for a round
    // pen that is narrower than the path's diameter.
    for (int i = 0; i < 4; ++i) {
        const double r = static_cast<const arc_t*>(p.out[i].data)->radius;
        EXPECT_TRUE(std::fabs(r - 1) < 1e-9 || std::fabs(r - 4) < 1e-9 || std::fabs(r - 6) < 1e-9)
            << r;
    }
}

// Along an arc these types act as a round pen whose diameter is their first size, with the same
// area as above. The rectangle's second size of 7 would change the result at once if it were used.
TEST_P(ArcSweeps, OtherAperturesSweepTheirFirstSizeRound) {
    for (const apt_t& apt : {test_aperture(APT_SQUARE, 2), test_aperture(APT_RECTANGLE, 2, 7),
                             test_aperture(APT_SQUARE_LINE, 2), test_aperture(APT_OCTAGON, 2)}) {
        const Parts p = swept(apt);
        ASSERT_EQ(p.n, 4) << apt.type;
        EXPECT_NEAR(chain_area(p.out, p.n), sweep() * 10 + kPi, 1e-5) << apt.type;
    }
}

// Without round caps the pi drops out and the band alone remains. The sign is removed because this
// test fixes the covered area, not the sense in which the loop runs.
TEST_P(ArcSweeps, NoShapeStrokeHasFlatEnds) {
    const Parts p = swept(test_aperture(APT_NO_SHAPE, 2));
    ASSERT_EQ(p.n, 4);
    EXPECT_TRUE(chain_closed(p.out, p.n));
    EXPECT_NEAR(std::fabs(chain_area(p.out, p.n)), sweep() * 10, 1e-5);
}

// A half width of 6 exceeds the radius of 5, so the inner edge passes through the centre and comes
// out on the other side, at 5 - 6 = -1. The number of parts then depends on the sweep, hence a
// lower bound for the count. The area is bounded too: the sector between radii 1 and 11 is 60 per
// radian, and the caps must add to it.
TEST_P(ArcSweeps, WidePenCoveringTheCentreIsOneLoop) {
    const Parts p = swept(test_aperture(APT_ROUND, 12));
    ASSERT_GE(p.n, 3);
    EXPECT_TRUE(chain_closed(p.out, p.n));
    EXPECT_GT(chain_area(p.out, p.n), sweep() * (121 - 1) / 2); // more than the ring sector
}

// Each sense is run once within a quadrant and once over a half turn that crosses axes. The last
// case covers a sweep of more than half a turn.
INSTANTIATE_TEST_SUITE_P(Directions, ArcSweeps,
                         ::testing::Values(ArcCase{"QuarterCcw", 0, kPi / 2, 1},
                                           ArcCase{"QuarterCw", kPi / 2, 0, -1},
                                           ArcCase{"AcrossAxesCcw", -kPi / 4, 3 * kPi / 4, 1},
                                           ArcCase{"AcrossAxesCw", 3 * kPi / 4, -kPi / 4, -1},
                                           ArcCase{"ThreeQuartersCw", kPi, 3 * kPi / 2, -1}),
                         WhatName());

// The path runs from (5, 0) to (0, 5) with a pen of radius 6. The far edges lie at 5 + 6 = 11, and
// the near ones come from the caps: 0 - 6 = -6 below the start and left of the end.
TEST(AptArcSweep, WidePenQuarterArcBox) {
    const arc_t arc = arc_about({0, 0}, 5, 0, kPi / 2, 1);
    const apt_t wide = test_aperture(APT_ROUND, 12);
    Parts p;
    ASSERT_EQ(apt_arc_sweep(&arc, &wide, kCallerCapacity, &p.n, p.out), 0);
    expect_box(parts_box(p.out, p.n), -6, -6, 11, 11, "", 1e-9);
}

// Half the width, 6, is more than the radius, so no inner edge is left. The outer arc and the two
// flat ends make the three parts.
TEST(AptArcSweep, NoShapeWiderThanTheRadiusClosesAtOnePoint) {
    const arc_t arc = arc_about({0, 0}, 5, 0, kPi / 2, 1);
    const apt_t stroke = test_aperture(APT_NO_SHAPE, 12);
    Parts p;
    ASSERT_EQ(apt_arc_sweep(&arc, &stroke, kCallerCapacity, &p.n, p.out), 0);
    ASSERT_EQ(p.n, 3); // no inner arc
    EXPECT_TRUE(chain_closed(p.out, p.n));
}

TEST(AptCircleSweep, CounterClockwiseCirclesBecomeRings) {
    // The leading 3 marks a counter-clockwise circle, the one that gets swept; the 2 used further
    // down marks a clockwise one. Despite its name the pen below is a square, of which the first
    // size serves as the width.
    circle_t ccw{3, {1, 2}, 5};
    const apt_t round = test_aperture(APT_SQUARE, 2);
    Parts p;
    ASSERT_EQ(apt_circle_sweep(&ccw, &round, kCallerCapacity, &p.n, p.out), 0);
    ASSERT_EQ(p.n, 6);
    EXPECT_TRUE(chain_closed(p.out, p.n));
    // Edges at 5 + 1 and 5 - 1 give pi * 20, about 62.83: the inner circle is subtracted although
    // both lie in one chain. The box is the centre (1, 2) plus and minus 6.
    EXPECT_NEAR(chain_area(p.out, p.n), kPi * (36 - 16), 1e-4);
    expect_box(parts_box(p.out, p.n), -5, -4, 7, 8, "", 1e-9);
    // A clockwise circle, or a pen too thin, leaves the circle as it is.
    circle_t cw{2, {1, 2}, 5};
    ASSERT_EQ(apt_circle_sweep(&cw, &round, kCallerCapacity, &p.n, p.out), 0);
    ASSERT_EQ(p.n, 1);
    // The direction code must survive, since the circle is handed back as it came and not redrawn.
    EXPECT_EQ(static_cast<const circle_t*>(p.out[0].data)->dir_code, 2);
    const apt_t thin = test_aperture(APT_ROUND, 0);
    ASSERT_EQ(apt_circle_sweep(&ccw, &thin, kCallerCapacity, &p.n, p.out), 0);
    EXPECT_EQ(p.n, 1);
}

// The sides are four separate closed loops of four parts, laid one after another, and they overlap
// at the corners. That is why closure and area are checked per loop: 2 * 10 + pi for a long side,
// 2 * 4 + pi for a short one. The box grows by the pen's half width, from 5 x 2 to 6 x 3.
TEST(AptRectSweep, EachSideIsAStadium) {
    rect_t rect{3, {0, 0}, 10, 4, 0};
    const apt_t round = test_aperture(APT_ROUND, 2);
    Parts p;
    ASSERT_EQ(apt_rect_sweep(&rect, &round, kCallerCapacity, &p.n, p.out), 0);
    ASSERT_EQ(p.n, 16);
    const double sides[] = {10, 4, 10, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(chain_closed(p.out + 4 * i, 4)) << i;
        EXPECT_NEAR(chain_area(p.out + 4 * i, 4), 2 * sides[i] + kPi, 1e-5) << i;
    }
    expect_box(parts_box(p.out, p.n), -6, -3, 6, 3, "", 1e-9);
    rect.code = 1; // only code 3 rectangles are swept
    // The same holder is used again, so the count has to be overwritten and not added to the 16
    // from before.
    ASSERT_EQ(apt_rect_sweep(&rect, &round, kCallerCapacity, &p.n, p.out), 0);
    EXPECT_EQ(p.n, 1);
}

TEST(AptSweeps, CapacityIsNeverOverrun) {
    rect_t rect{3, {0, 0}, 10, 4, 0};
    const apt_t round = test_aperture(APT_ROUND, 2);
    elem_t out[8];
    // A flags value set in advance in all slots, so that a write past the stated capacity shows up
    // as a change.
    const elem_t guard{0xABCDu, &rect};
    for (elem_t& e : out)
        e = guard;
    int32_t n = -1;
    // The full result needs 16 parts. With room for 5 the call still succeeds, and the count tells
    // how many were stored, not how many were needed. Slots 5 to 7 exist in the array but lie
    // beyond the capacity given, so they must keep the guard.
    ASSERT_EQ(apt_rect_sweep(&rect, &round, 5, &n, out), 0);
    EXPECT_EQ(n, 5);
    for (int i = 5; i < 8; ++i)
        EXPECT_EQ(out[i].flags, guard.flags) << i;
    // A capacity of 0 is valid: the count is set to 0 and the call succeeds.
    ASSERT_EQ(apt_rect_sweep(&rect, &round, 0, &n, out), 0);
    EXPECT_EQ(n, 0);
}

} // namespace

// Pens just above the sweep's 1e-6 threshold have caps smaller than the point tolerance,
// which no arc can be made of (their ends lie at their centre). Each such cap stands as the
// chord of its ends: no failed arc record (radius -1) comes out, and the loop stays closed.
TEST(AptSweeps, CapsBelowThePointToleranceBecomeChords) {
    const arc_t arc = arc_about({0, 0}, 5, 0, kPi / 2, 1);
    const line_t line{{0, 0}, {10, 0}};
    // Half of these widths runs from 0.5e-6 to 1.5e-6, so the cap radii lie close to the limits on
    // both sides. The four types cover round caps, an oblong's own caps and flat ends.
    for (double w : {1e-6, 1.5e-6, 1.99e-6, 3e-6}) {
        for (const apt_t& apt :
             {test_aperture(APT_ROUND, w), test_aperture(APT_OBLONG, w, w / 2),
              test_aperture(APT_NO_SHAPE, w), test_aperture(APT_SQUARE_LINE, w)}) {
            const std::string what = "type " + std::to_string(apt.type) + " w " + std::to_string(w);
            // One holder for the straight path and one for the arc, both made through the common
            // entry point, so the checks below apply to either.
            Parts swept[2];
            ASSERT_EQ(
                apt_outline(ELEM_LINE, &line, &apt, kCallerCapacity, &swept[0].n, swept[0].out), 0);
            ASSERT_EQ(apt_outline(ELEM_ARC, &arc, &apt, kCallerCapacity, &swept[1].n, swept[1].out),
                      0);
            for (const Parts& p : swept) {
                // An empty result would pass the loop below without testing anything, so it has to
                // fail here.
                ASSERT_GT(p.n, 0) << what;
                for (int32_t i = 0; i < p.n; ++i) {
                    if (elem_kind(p.out[i].flags) == ELEM_ARC) {
                        // Strictly above 0, which catches the failed record's -1 as well as an arc
                        // shrunk to a point. The kind is checked first because the chords are
                        // lines and have no radius to read.
                        EXPECT_GT(static_cast<const arc_t*>(p.out[i].data)->radius, 0) << what;
                    }
                }
                EXPECT_TRUE(chain_closed(p.out, p.n)) << what;
            }
        }
    }
}
