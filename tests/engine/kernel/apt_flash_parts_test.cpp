/*
 * Flashes one aperture at a point and measures the parts that come back, then checks how an
 * element of a given kind is turned into an outline. The Flash helper makes the kernel call while
 * it is being constructed, so a test builds one, checks the status and count, and then reads the
 * parts. Shapes that form a loop are judged by closure, area and bounding box; single shapes are
 * judged by reading the record behind the part's data pointer, once its kind is known. Two calls
 * switch whole shapes off and on for the kernel as a whole, so the test that uses them has to
 * restore the setting.
 */
#include "engine/kernel/apt_flash_parts.h"

#include "engine/kernel/aperture_outline.h"
#include "engine/kernel/apt_outlines.h"
#include "tests/engine/geometry_expectations.h"
#include "tests/engine/layers/apt_test_support.h"
#include "tests/engine/text/outline_expectations.h"

#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int32_t kCallerCapacity = OutlineParts::kCapacity;

// Count and status start at -1, so a call that leaves them unwritten can't pass for an empty
// result of 0. The parts array is not initialised: read entries below n and no further.
struct Flash {
    elem_t parts[kCallerCapacity];
    int32_t n = -1;
    int32_t status = -1;

    explicit Flash(const apt_t& apt, pt_t at = {0, 0}) {
        status = apt_flash_outline(at.x, at.y, &apt, kCallerCapacity, &n, parts);
    }
};

// The kind check records a failure but does not stop the cast after it. Where a flash can hold
// mixed kinds, test the kind before calling this, as the negative size test does.
const circle_t& circle_of(const elem_t& e) {
    EXPECT_EQ(elem_kind(e.flags), ELEM_CIRCLE);
    return *static_cast<const circle_t*>(e.data);
}

// Apertures whose flash is one closed chain: its area and box about the origin.
struct ChainCase {
    const char* what;
    apt_t apt;
    int32_t parts;
    double area;
    box_t box;
};

class FlashChains : public ::testing::TestWithParam<ChainCase> {};

TEST_P(FlashChains, CloseCounterClockwiseAroundTheirArea) {
    const ChainCase& c = GetParam();
    Flash f(c.apt);
    ASSERT_EQ(f.status, 0);
    ASSERT_EQ(f.n, c.parts);
    EXPECT_TRUE(chain_closed(f.parts, f.n));
    EXPECT_NEAR(chain_area(f.parts, f.n), c.area, 1e-5);
    expect_box(parts_box(f.parts, f.n), c.box.xmin, c.box.ymin, c.box.xmax, c.box.ymax, c.what,
               1e-9);
}

// Eight triangles with two sides of 1 and an angle of 45 degrees between them: 8 * sin(45°) / 2 =
// 2.828.
const double kOctagonArea = 2 * std::sqrt(2.0); // circumradius 1
// The corners sit at odd multiples of pi/8, so the box ends at the flat sides, at 0.924 rather
// than at the circumradius 1.
const double kOctagonReach = std::cos(kPi / 8);

// Sizes are full widths, so a size of 2 reaches 1 from the origin. The 3 x 1 oblong is a 2 x 1
// middle plus two half circles of radius 0.5, giving 2 + pi/4, and turning it by a quarter must
// give the box of the 1 x 3 one. With equal sizes the straight sides vanish and two parts remain.
INSTANTIATE_TEST_SUITE_P(
    Types, FlashChains,
    ::testing::Values(
        ChainCase{"donut", test_aperture(APT_DONUT, 2, 1), 6, kPi*(1 - 0.25), {-1, -1, 1, 1}},
        ChainCase{"octagon",
                  test_aperture(APT_OCTAGON, 2),
                  8,
                  kOctagonArea,
                  {-kOctagonReach, -kOctagonReach, kOctagonReach, kOctagonReach}},
        ChainCase{
            "wide oblong", test_aperture(APT_OBLONG, 3, 1), 4, 2 + kPi / 4, {-1.5, -0.5, 1.5, 0.5}},
        ChainCase{
            "tall oblong", test_aperture(APT_OBLONG, 1, 3), 4, 2 + kPi / 4, {-0.5, -1.5, 0.5, 1.5}},
        ChainCase{"turned oblong",
                  test_aperture(APT_OBLONG, 3, 1, kPi / 2),
                  4,
                  2 + kPi / 4,
                  {-0.5, -1.5, 0.5, 1.5}},
        ChainCase{"round oblong", test_aperture(APT_OBLONG, 1, 1), 2, kPi / 4, {-.5, -.5, .5, .5}}),
    WhatName());

// The flash point is off the origin and has unequal coordinates, so a dropped or swapped offset
// shows. The marker types give the same 0.8 square whatever their size: 5 for one, 0 for the
// others.
TEST(AptFlashParts, SingleShapesAtThePoint) {
    struct Case {
        const char* what;
        apt_t apt;
        uint32_t kind;
        double width; // circle: the radius
        double height;
    } cases[] = {
        {"none", test_aperture(APT_NONE, 0), ELEM_RECT, 0.8, 0.8},
        {"laser on", test_aperture(APT_LASER_ON, 5), ELEM_RECT, 0.8, 0.8},
        {"laser off", test_aperture(APT_LASER_OFF, 0), ELEM_RECT, 0.8, 0.8},
        {"round", test_aperture(APT_ROUND, 1), ELEM_CIRCLE, 0.5, 0},
        {"square", test_aperture(APT_SQUARE, 2), ELEM_RECT, 2, 2},
        {"rectangle", test_aperture(APT_RECTANGLE, 2, 1), ELEM_RECT, 2, 1},
    };
    for (const Case& c : cases) {
        Flash f(c.apt, {2, 3});
        ASSERT_EQ(f.n, 1) << c.what;
        // This has to stop the test on a mismatch, because the kind decides which record the data
        // pointer is cast to below.
        ASSERT_EQ(elem_kind(f.parts[0].flags), c.kind) << c.what;
        if (c.kind == ELEM_CIRCLE) {
            expect_pt(circle_of(f.parts[0]).centre, 2, 3, c.what);
            EXPECT_DOUBLE_EQ(circle_of(f.parts[0]).radius, c.width) << c.what;
            continue;
        }
        const rect_t& r = *static_cast<const rect_t*>(f.parts[0].data);
        expect_pt(r.centre, 2, 3, c.what);
        EXPECT_DOUBLE_EQ(r.width, c.width) << c.what;
        EXPECT_DOUBLE_EQ(r.height, c.height) << c.what;
        EXPECT_DOUBLE_EQ(r.angle, 0) << c.what;
    }
}

// A custom aperture without a shape has no contour to give: nothing, rather than a circle of its
// first size.
TEST(AptFlashParts, TypesWithoutAnOutlineGiveNoPart) {
    // Having no outline is not an error: the status stays 0 and the count is written as 0, even
    // for a type of -1. The sizes are ordinary ones, so the empty result comes from the type.
    for (int32_t type : {10, 12, 15, 20, int32_t{APT_NO_SHAPE}, int32_t{APT_SQUARE_LINE}, 1002, -1,
                         int32_t{APT_CUSTOM}}) {
        Flash f(test_aperture(type, 2, 1));
        EXPECT_EQ(f.status, 0);
        EXPECT_EQ(f.n, 0) << type;
    }
}

// A slot of no width or length has caps through three coinciding points: no arc may come of
// them (the failed three-point record has radius -1), only the sides that have a length.
TEST(AptFlashParts, OblongWithoutWidthHasOnlyItsSides) {
    // Two sizes of 1e-9 count as zero although they are not exactly 0. With one real size the two
    // long sides remain, lying on top of each other.
    const struct {
        double d0, d1;
        int32_t lines;
    } cases[] = {{0, 0, 0}, {1e-9, 1e-9, 0}, {2, 0, 2}, {0, 2, 2}};
    for (const auto& c : cases) {
        Flash f(test_aperture(APT_OBLONG, c.d0, c.d1), {1, 1});
        ASSERT_EQ(f.n, c.lines) << c.d0 << " x " << c.d1;
        for (int32_t i = 0; i < f.n; ++i)
            EXPECT_EQ(elem_kind(f.parts[i].flags), ELEM_LINE) << c.d0 << " x " << c.d1;
    }
}

// Sizes read below zero give no circle of negative radius, which the raster and the merge
// cannot draw; what else a flash gives of them is a plain shape.
TEST(AptFlashParts, NegativeSizesGiveNoNegativeCircle) {
    // First both sizes are negative, then one at a time, since a type may take a radius from
    // either.
    const double sizes[][2] = {{-2, -1}, {-1, 2}, {2, -1}};
    for (int32_t type :
         {int32_t{APT_ROUND}, int32_t{APT_TARGET}, int32_t{APT_THERMAL}, int32_t{APT_DONUT},
          int32_t{APT_OCTAGON}, int32_t{APT_OBLONG}, int32_t{APT_CUSTOM}}) {
        for (const auto& size : sizes) {
            Flash f(test_aperture(type, size[0], size[1]));
            const std::string what = std::to_string(type) + ": " + std::to_string(size[0]) + " x " +
                                     std::to_string(size[1]);
            ASSERT_EQ(f.status, 0) << what;
            // An empty flash passes this loop, which is intended: giving nothing is an accepted
            // answer to a negative size. Lines and rectangles are passed over because they carry
            // no radius.
            for (int32_t i = 0; i < f.n; ++i) {
                const uint32_t kind = elem_kind(f.parts[i].flags);
                if (kind == ELEM_CIRCLE) {
                    EXPECT_GE(circle_of(f.parts[i]).radius, 0) << what;
                } else if (kind == ELEM_ARC) {
                    EXPECT_GE(static_cast<const arc_t*>(f.parts[i].data)->radius, 0) << what;
                }
            }
        }
    }
    EXPECT_EQ(Flash(test_aperture(APT_CUSTOM, -2)).n, 0);
    // An ordinary target has four parts. With a negative size the two circles drop out and the two
    // lines of the cross stay.
    Flash cross(test_aperture(APT_TARGET, -2));
    ASSERT_EQ(cross.n, 2);
    EXPECT_EQ(elem_kind(cross.parts[0].flags), ELEM_LINE);
    EXPECT_EQ(elem_kind(cross.parts[1].flags), ELEM_LINE);
}

// The order of the parts matters: the cross comes first, then the larger circle, then the smaller.
// For size 2 the arms reach 1 from the point, and the radii are 0.8 and 0.4 of that.
TEST(AptFlashParts, TargetIsACrossAndTwoCircles) {
    Flash f(test_aperture(APT_TARGET, 2), {1, 1});
    ASSERT_EQ(f.n, 4);
    expect_box(parts_box(f.parts, 2), 0, 0, 2, 2, "cross", 1e-12);
    EXPECT_DOUBLE_EQ(circle_of(f.parts[2]).radius, 0.8);
    EXPECT_DOUBLE_EQ(circle_of(f.parts[3]).radius, 0.4);
}

// A pad of a thermal (outer R, inner r, gap g = R - r wide) measured by Green's theorem: the
// two arcs sweep their sectors, and each straight side, a distance g/2 beside the gap's centre
// line, takes away the triangle it makes with the centre.
double thermal_pad_area(double outer, double inner) {
    // Half the gap's width. For radii 1 and 0.5 it is 0.25, the spans are 1.065 and 0.524 rad and
    // a side is 0.535 long, so a pad covers 0.467 - 0.134 = 0.333. The ratio h / inner must not
    // exceed 1, or asin has no value.
    const double h = (outer - inner) / 2;
    const double outer_span = kPi / 2 - 2 * std::asin(h / outer);
    const double inner_span = kPi / 2 - 2 * std::asin(h / inner);
    const double side = std::sqrt(outer * outer - h * h) - std::sqrt(inner * inner - h * h);
    // Two sides each take away a triangle of h * side / 2, which together make h * side.
    return (outer * outer * outer_span - inner * inner * inner_span) / 2 - h * side;
}

// The parts come as four runs of four, and each run closes by itself, so closure and area are
// measured per pad and not over all 16. In the first pad's box the left edge is where a gap's side
// meets the inner circle, at 45° - 30° = 15°: 0.5 * cos(15°) = 0.483. The top is the outer corner
// at about 30.5°, giving 0.508.
TEST(AptFlashParts, ThermalIsFourPadsBetweenDiagonalGaps) {
    Flash f(test_aperture(APT_THERMAL, 2, 1));
    ASSERT_EQ(f.n, 16);
    for (int pad = 0; pad < 4; ++pad) {
        const elem_t* p = f.parts + 4 * pad;
        EXPECT_TRUE(chain_closed(p, 4)) << pad;
        EXPECT_NEAR(chain_area(p, 4), thermal_pad_area(1, 0.5), 1e-5) << pad;
    }
    // The first pad is centred on the spoke angle 0, so it crosses the +x axis.
    expect_box(parts_box(f.parts, 4), 0.5 * std::cos(kPi / 4 - std::asin(0.25 / 0.5)),
               -std::sin(kPi / 4 - std::asin(0.25)), 1, std::sin(kPi / 4 - std::asin(0.25)),
               "first pad", 1e-9);
}

// Three ways to leave no room for pads: with 3 and 1 the half gap of 0.5 equals the inner radius,
// with 2 and 2 the ring has no thickness, and with 2 and 0 there is no inner circle.
TEST(AptFlashParts, ThermalOutOfProportionIsItsOuterCircle) {
    for (const apt_t& apt : {test_aperture(APT_THERMAL, 3, 1), test_aperture(APT_THERMAL, 2, 2),
                             test_aperture(APT_THERMAL, 2, 0)}) {
        Flash f(apt);
        ASSERT_EQ(f.n, 1);
        EXPECT_DOUBLE_EQ(circle_of(f.parts[0]).radius, apt.size[0] / 2);
    }
}

TEST(AptFlashParts, OctagonStartsAtAnEighthTurn) {
    Flash f(test_aperture(APT_OCTAGON, 2));
    ASSERT_EQ(f.n, 8);
    const line_t& first = *static_cast<const line_t*>(f.parts[0].data);
    expect_pt(first.start, std::cos(kPi / 8), std::sin(kPi / 8));
}

TEST(AptFlashParts, WholeShapesOffSplitsCirclesAndRectangles) {
    apt_whole_shapes_off();
    // Both flashes are taken here because the kernel call happens in the constructor, while the
    // switch is off.
    Flash round(test_aperture(APT_ROUND, 2));
    Flash marker(test_aperture(APT_NONE, 0));
    // Switched back before the first assertion: a failing ASSERT returns from the test at once and
    // would leave the setting off for the tests that run later.
    apt_whole_shapes_on();
    ASSERT_EQ(round.n, 1);
    ASSERT_EQ(elem_kind(round.parts[0].flags), ELEM_ARC);
    EXPECT_NEAR(chain_area(round.parts, 1), kPi, 1e-5);
    ASSERT_EQ(marker.n, 4);
    EXPECT_TRUE(chain_closed(marker.parts, 4));
    EXPECT_NEAR(chain_area(marker.parts, 4), 0.64, 1e-12);
    // Shows that the switch is back: a round flash is a whole circle again. The complete flags are
    // compared here, not just the kind.
    EXPECT_EQ(Flash(test_aperture(APT_ROUND, 2)).parts[0].flags, ELEM_CIRCLE);
}

TEST(AptOutlineMaker, DispatchesOnTheElementKind) {
    pt_t p{1, 1};
    line_t line{{0, 0}, {10, 0}};
    // The ends are 10 apart but the radius is 1e-7, which counts as none. The chord equals the
    // line above, hence the same expected area of 20 + pi.
    arc_t no_radius{{0, 0}, {5, 0}, {10, 0}, {5, 0}, 1e-7, 1, 0, 0};
    box_t box{0, 0, 1, 1};
    const apt_t round = test_aperture(APT_ROUND, 2);
    struct Case {
        const char* what;
        elem_t e;
        int32_t parts;
        double area;
    } cases[] = {
        {"point: flash", {ELEM_POINT, &p}, 1, 0},
        {"line: sweep", {ELEM_LINE, &line}, 4, 20 + kPi},
        {"arc without radius: its chord", {ELEM_ARC, &no_radius}, 4, 20 + kPi},
        {"box: no outline", {ELEM_BOX, &box}, 0, 0},
    };
    elem_t out[kCallerCapacity];
    for (const Case& c : cases) {
        int32_t n = -1;
        ASSERT_EQ(apt_outline(c.e.flags, c.e.data, &round, kCallerCapacity, &n, out), 0) << c.what;
        ASSERT_EQ(n, c.parts) << c.what;
        // A lone flash circle is not a chain of sides, so its area is not measured and the 0 in
        // its row goes unused.
        if (c.parts > 1) {
            EXPECT_NEAR(chain_area(out, n), c.area, 1e-5) << c.what;
        }
    }
    int32_t n = 0;
    // The count and the output array are both required. A missing one is reported as a bad
    // argument, unlike an element without an outline, which succeeds with a count of 0.
    EXPECT_EQ(apt_outline(ELEM_POINT, &p, &round, 4, nullptr, out), ST_BAD_ARG);
    EXPECT_EQ(apt_outline(ELEM_POINT, &p, &round, 4, &n, nullptr), ST_BAD_ARG);
    EXPECT_EQ(apt_flash_outline(0, 0, &round, 4, nullptr, out), ST_BAD_ARG);
}

TEST(AptOutlineMaker, KernelOutlinesOfEveryTypeNowComeBack) {
    // Checked first and fatally, since the counts below rely on this maker being the one in place.
    ASSERT_EQ(apt_outline_shape_maker(), &apt_outline);
    pt_t p{0, 0};
    const elem_t flash{ELEM_POINT, &p};
    struct Case {
        apt_t apt;
        int32_t parts;
    } cases[] = {{test_aperture(APT_TARGET, 2), 4},    {test_aperture(APT_THERMAL, 2, 1), 16},
                 {test_aperture(APT_DONUT, 2, 1), 6},  {test_aperture(APT_OCTAGON, 2), 8},
                 {test_aperture(APT_OBLONG, 3, 1), 4}, {test_aperture(APT_DIAMOND, 2), 0}};
    // The same counts as in the direct flash tests are expected through this entry point, which
    // hands back the array itself instead of filling the caller's. The diamond has no outline here
    // and still succeeds.
    for (const Case& c : cases) {
        int32_t n = -1;
        elem_t* out = nullptr;
        EXPECT_EQ(geo_apt_outline(&flash, &c.apt, &n, &out), 0) << c.apt.type;
        EXPECT_EQ(n, c.parts) << c.apt.type;
    }
}

} // namespace
