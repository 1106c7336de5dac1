#include "mware/teardrop_scaling.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using cutils::TAperture;
using cutils::TGeomStructure1;
using cutils::TutilsPath;
using cutils::TutilsVertex;

std::vector<TAperture> apertures() {
    TAperture circle;
    circle.kind = cutils::apCircle;
    circle.size1 = 2.0;
    TAperture rectangle;
    rectangle.kind = cutils::apRectangle;
    rectangle.size1 = 2.0;
    rectangle.size2 = 1.0;
    return {circle, rectangle};
}

TEST(Teardrop, CornersAreThePickedPointAndTheTwoTangentPoints) {
    const std::vector<TGeomStructure1> land{{0, false, TutilsPath({TutilsVertex(0.0, 0.0)})}};
    std::vector<std::pair<double, double>> points;
    ASSERT_TRUE(mware::MakeTeardropPoints(land, apertures(), 2.0, 0.0, points));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], std::make_pair(2.0, 0.0));
    for (std::size_t k = 1; k < 3; ++k) {
        const auto [x, y] = points[k];
        EXPECT_NEAR(std::hypot(x, y), 1.0, 1e-12); // on the land
        // The tangent is perpendicular to the radius at its point.
        EXPECT_NEAR(x * (2.0 - x) + y * (0.0 - y), 0.0, 1e-12);
    }
    EXPECT_LT(points[1].second, 0.0); // the second tangent point on the clockwise side first
    EXPECT_GT(points[2].second, 0.0);
}

TEST(Teardrop, NoCornersWithoutARoundLandOutsideThePoint) {
    std::vector<std::pair<double, double>> points;
    const TutilsPath at_origin({TutilsVertex(0.0, 0.0)});
    EXPECT_FALSE(mware::MakeTeardropPoints({}, apertures(), 2.0, 0.0, points));
    EXPECT_FALSE(mware::MakeTeardropPoints({{1, false, at_origin}}, apertures(), 2.0, 0.0, points));
    EXPECT_FALSE(
        mware::MakeTeardropPoints({{-1, false, at_origin}}, apertures(), 2.0, 0.0, points));
    EXPECT_FALSE(mware::MakeTeardropPoints({{7, false, at_origin}}, apertures(), 2.0, 0.0, points));
    EXPECT_FALSE(mware::MakeTeardropPoints({{0, false, at_origin}}, apertures(), 0.5, 0.0, points));
    EXPECT_TRUE(points.empty());
}

TEST(Scaling, CopiesScaleAboutTheCentre) {
    const std::vector<std::pair<int, TutilsPath>> selection{
        {3, TutilsPath({TutilsVertex(1.0, 2.0), TutilsVertex(-1.0, 4.0)})},
        {4, TutilsPath({TutilsVertex(2.0, 2.0, 0.0, 1.0, 1.5, true)})}};
    std::vector<std::pair<int, TutilsPath>> same, doubled, turned;
    mware::ScaleSelectedPaths(selection, 5.0, 5.0, 1.0, same);
    ASSERT_EQ(same.size(), 2u);
    EXPECT_EQ(same[0].second.vertices[1].x, -1.0);
    EXPECT_EQ(same[1].second.vertices[0].radius, 1.5);

    mware::ScaleSelectedPaths(selection, 0.0, 0.0, 2.0, doubled);
    EXPECT_EQ(doubled[0].first, 3);
    EXPECT_EQ(doubled[0].second.vertices[1].x, -2.0);
    EXPECT_EQ(doubled[0].second.vertices[1].y, 8.0);
    EXPECT_EQ(doubled[1].second.vertices[0].radius, 3.0);
    EXPECT_EQ(doubled[1].second.vertices[0].end_angle, 1.0);
    EXPECT_EQ(doubled[1].second.vertices[0].max_x, 4.0 + 3.0);

    mware::ScaleSelectedPaths(selection, 0.0, 0.0, -1.0, turned);
    EXPECT_EQ(turned[1].second.vertices[0].radius, 1.5);
    EXPECT_NEAR(turned[1].second.vertices[0].start_angle, 3.141592653589793, 1e-15);
}

} // namespace
