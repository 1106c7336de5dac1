/*
 * Checks the outlines made when an aperture is flashed or drawn along an element: ring circles for
 * round strokes and donuts, and sides for square strokes along points, lines and arcs. The calls
 * return a count and an array of elements, whose data the tests cast according to the expected
 * shape. For arcs the number of parts depends on how much of the inner side and of the gap between
 * the ends remains.
 */
#include "engine/kernel/ring_square_outlines.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "tests/engine/layers/apt_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const circle_t& circle_of(const elem_t& e) {
    // A wrong kind is reported but does not stop the cast below, so a failure here makes the later
    // values meaningless.
    EXPECT_EQ(elem_kind(e.flags), ELEM_CIRCLE);
    return *static_cast<const circle_t*>(e.data);
}

struct RingCase {
    const char* label;
    bool oriented;
    bool donut_flash;
    int32_t count;
    double outer, inner;
    int32_t outer_code, inner_code;
};

class RingCircles : public ::testing::TestWithParam<RingCase> {};

TEST_P(RingCircles, OuterAndInnerCircle) {
    const RingCase& c = GetParam();
    // Direction code 1, centre at the origin, radius 2.
    circle_t circle{1, {0, 0}, 2};
    pt_t p{0, 0};
    const elem_t e = c.donut_flash ? elem_t{ELEM_POINT, &p} : elem_t{ELEM_CIRCLE, &circle};
    const apt_t apt = c.donut_flash ? test_aperture(APT_DONUT, 4, 2) : test_aperture(APT_ROUND, 1);
    int32_t n = 0;
    elem_t* out = nullptr;
    ASSERT_EQ(c.oriented ? apt_ring_circles_oriented(&e, &apt, &n, &out)
                         : apt_ring_circles(&e, &apt, &n, &out),
              0);
    ASSERT_EQ(n, c.count);
    EXPECT_DOUBLE_EQ(circle_of(out[0]).radius, c.outer);
    EXPECT_EQ(circle_of(out[0]).dir_code, c.outer_code);
    EXPECT_DOUBLE_EQ(circle_of(out[1]).radius, c.inner);
    EXPECT_EQ(circle_of(out[1]).dir_code, c.inner_code);
}

// The round aperture of diameter 1 widens radius 2 to 2.5 and 1.5, while the donut of diameters 4
// and 2 gives radii 2 and 1. The oriented call marks the outer circle 1 and the inner one 2, where
// the plain call gives 3 for both. A flashed donut gets 1 and 2 even from the plain call.
INSTANTIATE_TEST_SUITE_P(
    Cases, RingCircles,
    ::testing::Values(RingCase{"drawn_circle", false, false, 2, 2.5, 1.5, 3, 3},
                      RingCase{"drawn_oriented", true, false, 2, 2.5, 1.5, 1, 2},
                      RingCase{"donut_flash", false, true, 2, 2, 1, 1, 2}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(RingCircles, OtherElementsAndNoAperture) {
    pt_t p{0, 0};
    const elem_t flash{ELEM_POINT, &p};
    const apt_t round = test_aperture(APT_ROUND, 1);
    double half = -1;
    EXPECT_EQ(apt_ring_of(&flash, &round, &half), nullptr);
    int32_t n = 0;
    elem_t* out = nullptr;
    EXPECT_EQ(0, apt_ring_circles(&flash, &round, &n, &out)); // a round flash: its outline
    ASSERT_EQ(n, 1);
    EXPECT_DOUBLE_EQ(circle_of(out[0]).radius, 0.5);
    EXPECT_EQ(0, apt_ring_circles(&flash, nullptr, &n, &out));
    ASSERT_EQ(n, 1);
    // Without an aperture the element passes through, and its data is still the caller's point,
    // not a copy.
    EXPECT_EQ(out[0].data, &p);
}

TEST(SquareOutlines, PointAndLine) {
    pt_t p{1, 1};
    int32_t n = 0;
    elem_t* out = nullptr;
    // The sizes are half extents: around (1, 1) the rectangle spans x from -1 to 3 and y from 0 to
    // 2, starting with the bottom side.
    EXPECT_EQ(0, pt_rect_outline(&p, 2, 1, &n, &out));
    ASSERT_EQ(n, 4);
    const line_t& first = *static_cast<line_t*>(out[0].data);
    EXPECT_DOUBLE_EQ(first.start.x, -1);
    EXPECT_DOUBLE_EQ(first.start.y, 0);
    EXPECT_DOUBLE_EQ(first.end.x, 3);

    line_t line{{0, 0}, {4, 0}};
    const elem_t e{ELEM_LINE, &line};
    EXPECT_EQ(0, apt_square_outline(&e, 1, &n, &out));
    ASSERT_EQ(n, 4);
    const line_t& side = *static_cast<line_t*>(out[1].data); // right of the line, lengthened
    EXPECT_DOUBLE_EQ(side.start.x, -1);
    EXPECT_DOUBLE_EQ(side.end.x, 5);
    EXPECT_DOUBLE_EQ(side.end.y, -1);
}

struct ArcCase {
    const char* label;
    // The width w is measured from the arc to either side, so the outer radius is radius + w.
    double radius, sweep, w;
    int32_t parts;
};

class ArcSquareOutline : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcSquareOutline, PartsByWhatRemainsOfTheInnerSide) {
    const ArcCase& c = GetParam();
    arc_t a{};
    pt_t e{};
    pt_on_circle({0, 0}, c.radius, c.sweep, &e);
    EXPECT_EQ(0, arc_make({c.radius, 0}, e, {0, 0}, 1, &a));
    int32_t n = 0;
    elem_t* out = nullptr;
    ASSERT_EQ(arc_square_outline(&a, c.w, &n, &out), 0);
    ASSERT_EQ(n, c.parts);
    const arc_t& outer = *static_cast<arc_t*>(out[0].data);
    EXPECT_NEAR(outer.radius, c.radius + c.w, 1e-9);
}

// The band keeps an inner radius of 9 and has four parts. The pie has 1 - 1.5 below zero, so the
// inner arc drops out and three remain. Lengthening each end by w / radius takes the last two past
// a full turn: 1.8 * pi + 2 * 0.5 is about 6.65, against 6.28. The ring still has an inner radius
// of 0.5, but the disc has none and becomes a single part.
INSTANTIATE_TEST_SUITE_P(Cases, ArcSquareOutline,
                         ::testing::Values(ArcCase{"band", 10, K_PI_2, 1, 4},
                                           ArcCase{"pie", 1, K_PI_2, 1.5, 3},
                                           ArcCase{"closing_ring", 1, 1.8 * K_PI, 0.5, 4},
                                           ArcCase{"disc", 1, 1.8 * K_PI, 1.2, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ArcSquareOutline, EndsLengthenedAlongTheCircle) {
    arc_t a{};
    EXPECT_EQ(0, arc_make({10, 0}, {0, 10}, {0, 0}, 1, &a));
    int32_t n = 0;
    elem_t* out = nullptr;
    EXPECT_EQ(0, arc_square_outline(&a, 1, &n, &out));
    const arc_t& outer = *static_cast<arc_t*>(out[0].data);
    // the start moved back by the angle w / r = 0.1; the outer corner lies 1 further out
    EXPECT_NEAR(outer.start.x, 11 * std::cos(-0.1), 1e-9);
    EXPECT_NEAR(outer.start.y, 11 * std::sin(-0.1), 1e-9);
    // The inner arc runs against the outer one, so that the outline can be followed round in one
    // direction.
    const arc_t& inner = *static_cast<arc_t*>(out[2].data);
    EXPECT_NEAR(inner.radius, 9, 1e-9);
    EXPECT_EQ(inner.dir, -1);
}

} // namespace
