#include "engine/element/element_length.h"

#include "engine/element/angles.h"
#include "engine/element/path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

arc_t quarter_arc(double r, int32_t dir, double start_angle, double end_angle) {
    return {{r * std::cos(start_angle), r * std::sin(start_angle)},
            {},
            {r * std::cos(end_angle), r * std::sin(end_angle)},
            {0, 0},
            r,
            dir,
            start_angle,
            end_angle};
}

struct ArcLengthCase {
    arc_t arc;
    double length;
};

class ArcLength : public ::testing::TestWithParam<ArcLengthCase> {};

TEST_P(ArcLength, AlongTheCurveInItsDirection) {
    double out = -1.0;
    arc_length(GetParam().arc, &out);
    EXPECT_NEAR(out, GetParam().length, 1e-12);
}

arc_t closed_with_odd_angles() {
    arc_t a = quarter_arc(1.0, 1, 0.0, 1.0);
    a.end = a.start; // closed, whatever the angles say
    return a;
}

arc_t never_completed() {
    arc_t a = quarter_arc(1.0, 1, 0.0, K_PI_2);
    a.radius = -1.0;
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcLength,
    ::testing::Values(ArcLengthCase{quarter_arc(2.0, 1, 0.0, K_PI_2), K_PI},
                      ArcLengthCase{quarter_arc(2.0, -1, 0.0, K_PI_2), 3 * K_PI},
                      ArcLengthCase{quarter_arc(1.0, 1, -K_PI_2, K_PI_2), K_PI},
                      ArcLengthCase{closed_with_odd_angles(), K_2PI},
                      ArcLengthCase{never_completed(), std::sqrt(2.0)}));

TEST(GeoLength, ByKind) {
    double out = -1.0;
    line_t l{{1, 1}, {1, 1}};
    EXPECT_EQ(geo_length(ELEM_LINE, &l, &out), 0);
    EXPECT_EQ(out, 0.0);
    rect_t r{1, {5, 5}, 3.0, 4.0, 0.7};
    EXPECT_EQ(geo_length(ELEM_RECT, &r, &out), 0);
    EXPECT_NEAR(out, 14.0, 1e-12);
    circle_t c{1, {0, 0}, 0.5};
    EXPECT_EQ(geo_length(ELEM_CIRCLE, &c, &out), 0);
    EXPECT_NEAR(out, K_PI, 1e-12);
    pt_t p{1, 2};
    EXPECT_EQ(geo_length(ELEM_POINT, &p, &out), ST_BAD_ARG);
    EXPECT_EQ(out, 0.0);
}

TEST(GeoLength, PathSumsItsParts) {
    epath_t path{};
    line_t a{{0, 0}, {3, 0}};
    line_t b{{3, 0}, {3, 4}};
    arc_t arc = quarter_arc(1.0, 1, 0.0, K_PI_2);
    arc.centre = {3, 3};
    arc.start = {3, 4};
    arc.end = {2, 3};
    arc.start_angle = K_PI_2;
    arc.end_angle = K_PI;
    elem_t e1{ELEM_LINE, &a}, e2{ELEM_LINE, &b}, e3{ELEM_ARC, &arc};
    epath_append_data(&path, &e1);
    epath_append_data(&path, &e2);
    epath_append_data(&path, &e3);
    double out = 0.0;
    EXPECT_EQ(geo_length(ELEM_PATH, &path, &out), 0);
    EXPECT_NEAR(out, 7.0 + K_PI_2, 1e-9);
    EXPECT_EQ(epath_length(nullptr, &out), ST_BAD_ARG);
    epath_free_nodes(&path);
}

} // namespace
