#include "engine/dimension/dim_construct.h"

#include "engine/base/status.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expect_point(pt_t got, pt_t want) {
    EXPECT_NEAR(got.x, want.x, 1e-9);
    EXPECT_NEAR(got.y, want.y, 1e-9);
}

TEST(DimCirclePick, PointOnTheCircleTowardsThePick) {
    pt_t out[3];
    ASSERT_EQ(dim_circle_pick({1, 1}, 2.0, {4, 5}, out), ST_OK);
    expect_point(out[0], {1, 1});
    expect_point(out[1], {1 + 2 * 0.6, 1 + 2 * 0.8});
    expect_point(out[2], {4, 5});
    EXPECT_EQ(dim_circle_pick({0, 0}, 1.0, {1, 1}, nullptr), ST_BAD_ARG);
}

struct AngleCase {
    const char* name;
    pt_t pick;
    pt_t p1, p2;
};

class DimAngleFromLines : public ::testing::TestWithParam<AngleCase> {};

// The x axis and the line y = x cross at the origin; the pick point lies 2 from it, so the
// candidates are (+-2, 0) and (+-sqrt2, +-sqrt2). The arc from p1 counter-clockwise to p2 is the
// sector between the lines that holds the pick point.
TEST_P(DimAngleFromLines, SectorHoldingThePick) {
    const AngleCase& c = GetParam();
    pt_t out[3];
    ASSERT_EQ(dim_angle_from_lines({-1, 0}, {5, 0}, {1, 1}, {3, 3}, c.pick, out), ST_OK);
    expect_point(out[0], {0, 0});
    expect_point(out[1], c.p1);
    expect_point(out[2], c.p2);
}

const double r2 = std::sqrt(2.0);
INSTANTIATE_TEST_SUITE_P(
    Sectors, DimAngleFromLines,
    ::testing::Values(
        AngleCase{"inside45", {2 * std::cos(0.3), 2 * std::sin(0.3)}, {2, 0}, {r2, r2}},
        AngleCase{"obtuse", {0, 2}, {r2, r2}, {-2, 0}},
        AngleCase{"opposite", {-2 * std::cos(0.3), -2 * std::sin(0.3)}, {-2, 0}, {-r2, -r2}},
        AngleCase{"below", {0, -2}, {-r2, -r2}, {2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DimAngleFromLinesFailures, ParallelCoincidentAndAtTheVertex) {
    pt_t out[3] = {{7, 7}, {7, 7}, {7, 7}};
    EXPECT_EQ(dim_angle_from_lines({0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 3}, out), -1);
    EXPECT_EQ(dim_angle_from_lines({0, 0}, {0, 0}, {0, 1}, {1, 1}, {0, 3}, out), -1);
    EXPECT_EQ(dim_angle_from_lines({0, 0}, {1, 0}, {0, 0}, {0, 1}, {0, 0}, out), -2);
    expect_point(out[0], {7, 7});
}

} // namespace
