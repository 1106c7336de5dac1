#include "engine/element/circle_three_points.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ThreePointCase {
    pt_t s, m, e;
    int32_t status;
    pt_t centre;
    int32_t dir;
};

class CircleThroughThreePoints : public ::testing::TestWithParam<ThreePointCase> {};

TEST_P(CircleThroughThreePoints, CentreAndDirection) {
    const ThreePointCase& c = GetParam();
    pt_t centre{};
    int32_t dir = 0;
    ASSERT_EQ(circle_from_3pts(c.s, c.m, c.e, &centre, &dir), c.status);
    if (c.status != 0)
        return;
    EXPECT_NEAR(centre.x, c.centre.x, 1e-9);
    EXPECT_NEAR(centre.y, c.centre.y, 1e-9);
    EXPECT_EQ(dir, c.dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CircleThroughThreePoints,
    ::testing::Values(ThreePointCase{{1, 0}, {0, 1}, {-1, 0}, 0, {0, 0}, 1},
                      ThreePointCase{{1, 0}, {0, -1}, {-1, 0}, 0, {0, 0}, -1},
                      ThreePointCase{{1, 0}, {-1, 0}, {1, 0}, 0, {0, 0}, 1}, // closed
                      ThreePointCase{{5, 1}, {3, 3}, {1, 1}, 0, {3, 1}, 1},
                      ThreePointCase{{0, 0}, {1, 1}, {2, 2}, ST_NO_RESULT, {}, 0},
                      ThreePointCase{{0, 0}, {0, 5}, {0, 9}, ST_NO_RESULT, {}, 0}));

// The spans that choose the segment's axis: signed zeros are spans of zero, and a NaN
// coordinate anywhere never counts as apart.
struct ApartCase {
    pt_t p1, p2, p3;
    int32_t apart;
};

class ThreePointsApart : public ::testing::TestWithParam<ApartCase> {};

TEST_P(ThreePointsApart, ThirdPointAgainstTheOuterSegment) {
    const ApartCase& c = GetParam();
    int32_t apart = -1;
    pts3_not_collinear(c.p1, c.p2, c.p3, &apart);
    EXPECT_EQ(apart, c.apart);
}

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, ThreePointsApart,
    ::testing::Values(ApartCase{{0, 0}, {10, 0}, {5, 2e-6}, 1},
                      ApartCase{{0, 0}, {10, 0}, {5, 5e-7}, 0},
                      ApartCase{{0, 0}, {2e-6, 5}, {0, 10}, 1}, // spread along y
                      ApartCase{{-0.0, 0}, {0.0, 3}, {0.0, 7}, 0},
                      ApartCase{{-0.0, -0.0}, {0.0, 0.0}, {0.0, -0.0}, 0},
                      ApartCase{{NOT_A_NUMBER, 0}, {10, 0}, {5, 1}, 0},
                      ApartCase{{0, 0}, {NOT_A_NUMBER, 0}, {5, 1}, 0},
                      ApartCase{{0, 0}, {10, 0}, {NOT_A_NUMBER, 1}, 0},
                      ApartCase{{0, NOT_A_NUMBER}, {10, 0}, {5, 1}, 0},
                      ApartCase{{0, 0}, {10, NOT_A_NUMBER}, {5, 1}, 0},
                      ApartCase{{0, 0}, {10, 0}, {5, NOT_A_NUMBER}, 0}));

TEST(CircleThroughThreePoints, ExtremesPickTheOuterPointsAsTheSegment) {
    const pt_t a{5, 0}, b{0, 1}, c{2, 7};
    line_t seg;
    pt_t third;
    pts3_x_extremes(&a, &b, &c, &seg, &third);
    EXPECT_EQ(seg.start.x, 0.0);
    EXPECT_EQ(seg.end.x, 5.0);
    EXPECT_EQ(third.y, 7.0);
    pts3_y_extremes(&a, &b, &c, &seg, &third);
    EXPECT_EQ(seg.start.y, 0.0);
    EXPECT_EQ(seg.end.y, 7.0);
    EXPECT_EQ(third.x, 0.0);
    // All x equal: the first and last points form the segment.
    const pt_t d{1, 0}, e{1, 9}, f{1, 4};
    pts3_x_extremes(&d, &e, &f, &seg, &third);
    EXPECT_EQ(seg.end.y, 4.0);
    EXPECT_EQ(third.y, 9.0);
}

} // namespace
