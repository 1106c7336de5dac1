/*
 * Checks when a round flash touches another element, where touching means that the edges just meet
 * without overlap. Overlap and a gap both give 0. The table drives apt_flash_touch with two
 * flashes in either order, and the later tests call apt_flash_touch_elem for drawn lines and
 * circles, whose pen adds half its width.
 */
#include "engine/kernel/flash_touch.h"

#include "tests/engine/layers/apt_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TouchCase {
    const char* label;
    pt_t flash; // a round flash of diameter 1 here
    apt_t other_apt;
    int expected;
};

class FlashTouchPad : public ::testing::TestWithParam<TouchCase> {};

// The other element is a flash at the origin.
TEST_P(FlashTouchPad, RoundFlashAgainstAFlashedPad) {
    pt_t p = GetParam().flash;
    pt_t origin{0, 0};
    const apt_t round = test_aperture(APT_ROUND, 1);
    const elem_t e1{ELEM_POINT, &p};
    const elem_t e2{ELEM_POINT, &origin};
    EXPECT_EQ(apt_flash_touch(&e1, &round, &e2, &GetParam().other_apt), GetParam().expected);
    // the order of the two elements does not matter
    EXPECT_EQ(apt_flash_touch(&e2, &GetParam().other_apt, &e1, &round), GetParam().expected);
}

// Each offset beyond the corner is 0.5 / sqrt(2) = 0.354, which puts the centre 0.5, one flash
// radius, from (1, 1).
const double kCorner = 1.0 + 0.5 / std::sqrt(2.0); // the disc meets the corner (1, 1)

INSTANTIATE_TEST_SUITE_P(
    Cases, FlashTouchPad,
    ::testing::Values(
        TouchCase{"round_touch", {1.5, 0}, test_aperture(APT_ROUND, 2), 1},
        TouchCase{"round_apart", {1.6, 0}, test_aperture(APT_ROUND, 2), 0},
        TouchCase{"round_overlap", {1.2, 0}, test_aperture(APT_ROUND, 2), 0},
        TouchCase{"rect_top_edge", {0.5, 1.5}, test_aperture(APT_RECTANGLE, 4, 2), 1},
        TouchCase{"rect_side_edge", {2.5, -0.9}, test_aperture(APT_RECTANGLE, 4, 2), 1},
        TouchCase{"rect_apart", {2.5, 1.6}, test_aperture(APT_RECTANGLE, 4, 2), 0},
        TouchCase{"square_side_off_axis", {1.5, 0.9}, test_aperture(APT_SQUARE, 2), 1},
        TouchCase{"square_corner", {kCorner, kCorner}, test_aperture(APT_SQUARE, 2), 1},
        TouchCase{"square_inside", {0.2, 0.2}, test_aperture(APT_SQUARE, 2), 0},
        TouchCase{"octagon", {1.5, 0}, test_aperture(APT_OCTAGON, 2), 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FlashTouch, DrawnElementsWithTheirHalfWidth) {
    const apt_t round = test_aperture(APT_ROUND, 0.4); // half width 0.2
    line_t line{{0, 0}, {10, 0}};
    circle_t circle{1, {0, 0}, 3};
    const elem_t drawn_line{ELEM_LINE, &line};
    const elem_t drawn_circle{ELEM_CIRCLE, &circle};
    // Contact is at flash radius plus half width, 0.5 + 0.2 = 0.7; at 0.8 a gap of 0.1 remains.
    EXPECT_EQ(apt_flash_touch_elem({5, 0.7}, 0.5, &drawn_line, &round), 1);
    EXPECT_EQ(apt_flash_touch_elem({5, 0.8}, 0.5, &drawn_line, &round), 0);
    EXPECT_EQ(apt_flash_touch_elem({-0.7, 0}, 0.5, &drawn_line, &round), 1); // beyond its start
    EXPECT_EQ(apt_flash_touch_elem({0, 3.7}, 0.5, &drawn_circle, &round), 1);
    EXPECT_EQ(apt_flash_touch_elem({0, 2.3}, 0.5, &drawn_circle, &round), 1); // from inside
}

TEST(FlashTouch, OnlyRoundFlashesAndKnownArgumentsCount) {
    pt_t p{1.5, 0}, q{0, 0};
    const elem_t e1{ELEM_POINT, &p}, e2{ELEM_POINT, &q};
    const apt_t square = test_aperture(APT_SQUARE, 1), pad = test_aperture(APT_SQUARE, 2);
    // The square edges do meet, 1.5 - 0.5 = 1, so the 0 comes from the shape and not from the
    // distance.
    EXPECT_EQ(apt_flash_touch(&e1, &square, &e2, &pad), 0); // neither flash is round
    EXPECT_EQ(apt_flash_touch(nullptr, &square, &e2, &pad), 0);
    EXPECT_EQ(apt_flash_touch(&e1, &square, &e2, nullptr), 0);
    rect_t r{1, {0, 0}, 1, 1, 0};
    const elem_t rect{ELEM_RECT, &r};
    const apt_t round = test_aperture(APT_ROUND, 1);
    EXPECT_EQ(apt_flash_touch_elem({1, 0}, 0.5, &rect, &round), 0);
}

} // namespace
