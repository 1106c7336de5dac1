/*
 * Feeds elements and apertures to elem_box_apt and compares the box it writes with the element's
 * own box grown by half the aperture's sizes. The line cases share one parameterised body, while
 * the other tests vary the element kind, the path contents and the null arguments. Several tests
 * reuse one box_t, so a comparison there belongs to the call just before it.
 */
#include "engine/kernel/aperture_box.h"

#include "engine/element/elem_tmp.h"
#include "engine/element/path.h"

#include "tests/engine/layers/apt_test_support.h"

#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

namespace {

struct BoxCase {
    const char* label;
    apt_t apt;
    double x0, y0, x1, y1;
};

class LineBoxApt : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LineBoxApt, WidensByTheUnturnedHalfSizes) {
    line_t line{{0, 0}, {10, 0}};
    box_t b{};
    ASSERT_EQ(elem_box_apt(ELEM_LINE, &line, &GetParam().apt, &b), 0);
    expect_box(b, GetParam().x0, GetParam().y0, GetParam().x1, GetParam().y1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBoxApt,
    ::testing::Values(BoxCase{"rectangle", test_aperture(APT_RECTANGLE, 1, 2), -0.5, -1, 10.5, 1},
                      BoxCase{"turned", test_aperture(APT_RECTANGLE, 1, 2, 0.7), -0.5, -1, 10.5, 1},
                      BoxCase{"round", test_aperture(APT_ROUND, 1, 9), -0.5, -0.5, 10.5, 0.5},
                      BoxCase{"ellipse", test_aperture(19, 4, 2), -2, -1, 12, 1},
                      BoxCase{"none", test_aperture(APT_NONE, 3), 0, 0, 10, 0},
                      BoxCase{"laser", test_aperture(APT_LASER_ON, 3), 0, 0, 10, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ElemBoxApt, PointArcAndCircle) {
    pt_t p{1, 1};
    const apt_t round = test_aperture(APT_ROUND, 0.2);
    box_t b{};
    EXPECT_EQ(0, elem_box_apt(ELEM_POINT, &p, &round, &b));
    expect_box(b, 0.9, 0.9, 1.1, 1.1);

    circle_t c{1, {0, 0}, 2};
    EXPECT_EQ(0, elem_box_apt(ELEM_CIRCLE, &c, &round, &b));
    expect_box(b, -2.1, -2.1, 2.1, 2.1);

    // a quarter arc passes no axis between its ends: its box spans just them
    arc_t a{};
    a = *static_cast<arc_t*>(elem_tmp_arc_cse({0, 0}, {2, 0}, {0, 2}, 1)->data);
    EXPECT_EQ(0, elem_box_apt(ELEM_ARC, &a, &round, &b));
    expect_box(b, -0.1, -0.1, 2.1, 2.1);
}

TEST(ElemBoxApt, PathJoinsTheWidenedBoxesOfItsParts) {
    epath_t path{};
    epath_init(&path);
    const elem_t* parts[] = {elem_tmp_line({0, 0}, {4, 0}), elem_tmp_line({4, 0}, {4, 3})};
    for (const elem_t* part : parts)
        epath_append_data(&path, part);
    const apt_t square = test_aperture(APT_SQUARE, 1);
    box_t b{};
    EXPECT_EQ(elem_box_apt(ELEM_PATH, &path, &square, &b), 0);
    // The parts span x 0 to 4 and y 0 to 3, and half of the square's side of 1 is added all round.
    expect_box(b, -0.5, -0.5, 4.5, 3.5);
    epath_clear(&path);

    epath_t empty{};
    epath_init(&empty);
    // The sevens expose a box left unwritten: an empty path must succeed and write zeros.
    b = box_t{7, 7, 7, 7};
    EXPECT_EQ(0, elem_box_apt(ELEM_PATH, &empty, &square, &b));
    expect_box(b, 0, 0, 0, 0);
}

TEST(ElemBoxApt, NoApertureAndOtherKinds) {
    line_t line{{0, 0}, {10, 5}};
    box_t b{};
    // A null aperture is accepted and gives the plain box, but a null output box is refused.
    EXPECT_EQ(0, elem_box_apt(ELEM_LINE, &line, nullptr, &b));
    expect_box(b, 0, 0, 10, 5);
    EXPECT_EQ(elem_box_apt(ELEM_LINE, &line, nullptr, nullptr), ST_BAD_ARG);

    // a rectangle element is widened from its own box instead of being left unwritten
    rect_t r{3, {0, 0}, 2, 4, 0};
    const apt_t round = test_aperture(APT_ROUND, 1);
    // Half of 2 x 4 is 1 and 2, plus 0.5 from the round aperture.
    b = box_t{99, 99, 99, 99};
    EXPECT_EQ(elem_box_apt(ELEM_RECT, &r, &round, &b), 0);
    expect_box(b, -1.5, -2.5, 1.5, 2.5);
}

// Unlike elem_box_apt, pt_box_apt refuses a null aperture, so its callers must have one.
TEST(ElemBoxApt, NullArgumentsOfTheKindForms) {
    const apt_t round = test_aperture(APT_ROUND, 1);
    pt_t p{};
    box_t b{};
    EXPECT_EQ(pt_box_apt(nullptr, &round, &b), ST_BAD_ARG);
    EXPECT_EQ(pt_box_apt(&p, nullptr, &b), ST_BAD_ARG);
    EXPECT_EQ(circle_box_apt(nullptr, &round, &b), ST_BAD_ARG);
    EXPECT_EQ(arc_box_apt(nullptr, &round, &b), ST_BAD_ARG);
}

} // namespace
