/*
 * Checks how an ellipse or elliptic arc becomes a list of points, and how one point is found from
 * a ray angle. A helper builds the arc record, points_of runs the conversion and trims the result
 * to the reported count, and expect_on_ellipse tests points against the curve's equation. One test
 * takes its expected ends from ellipse_polar_point, so the two ways of reaching a point must
 * agree.
 */
#include "engine/kernel/ellipse_points.h"

#include "engine/element/angles.h"
#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// An unrotated ellipse 4 wide and 2 high about the origin, from start to end angle.
ellarc_t ellipse(double start, double end, int32_t dir, double rotation = 0.0) {
    // Zeroing the record leaves the centre at the origin, which expect_on_ellipse needs because it
    // subtracts no centre.
    ellarc_t e{};
    e.dir = dir;
    e.start_angle = start;
    e.end_angle = end;
    // The record holds full axes: 4 and 2 give the semi-axes 2 and 1, so a whole ellipse starts at
    // (2, 0).
    e.x_axis = 4.0;
    e.y_axis = 2.0;
    e.rotation = rotation;
    return e;
}

std::vector<pt_t> points_of(const ellarc_t& e, int32_t n) {
    // The caller must supply room for n + 2 points; the reported count then cuts off the unused
    // tail.
    std::vector<pt_t> points(n + 2);
    int32_t count = -1;
    EXPECT_EQ(ellarc_points(&e, n, &count, points.data()), ST_OK);
    points.resize(count);
    return points;
}

// Every point lies on x^2/a^2 + y^2/b^2 = 1 after undoing the rotation.
void expect_on_ellipse(const std::vector<pt_t>& points, double a, double b, double rotation) {
    for (const pt_t& p : points) {
        // Turning by the negative angle restores the ellipse's own axes: with rotation pi/2, (0,
        // 2) returns to (2, 0).
        const double c = std::cos(-rotation);
        const double s = std::sin(-rotation);
        const double x = p.x * c - p.y * s;
        const double y = p.x * s + p.y * c;
        EXPECT_NEAR(x * x / (a * a) + y * y / (b * b), 1.0, 1e-9) << p.x << "," << p.y;
    }
}

TEST(EllipsePoints, WholeEllipseRunsInItsDirectionAndClosesExactly) {
    // Equal start and end angles mean the whole ellipse, not an empty arc. Four steps give five
    // points because the first is repeated.
    const auto ccw = points_of(ellipse(0.0, 0.0, 1), 4);
    ASSERT_EQ(ccw.size(), 5u);
    const double expected_ccw[][2] = {{2, 0}, {0, 1}, {-2, 0}, {0, -1}, {2, 0}};
    for (size_t i = 0; i < ccw.size(); ++i)
        expect_pt(ccw[i], expected_ccw[i][0], expected_ccw[i][1], "ccw " + std::to_string(i));
    // Compared without tolerance, since the sine of a rounded 2 pi is not quite zero and would
    // leave a tiny gap.
    EXPECT_EQ(ccw.back().x, ccw.front().x);
    EXPECT_EQ(ccw.back().y, ccw.front().y);

    // Any direction other than 1 runs clockwise.
    for (int32_t dir : {-1, 0, 2}) {
        const auto cw = points_of(ellipse(0.0, 0.0, dir), 4);
        ASSERT_EQ(cw.size(), 5u);
        const double expected_cw[][2] = {{2, 0}, {0, -1}, {-2, 0}, {0, 1}, {2, 0}};
        for (size_t i = 0; i < cw.size(); ++i)
            expect_pt(cw[i], expected_cw[i][0], expected_cw[i][1], "cw " + std::to_string(i));
    }
}

TEST(EllipsePoints, FullTurnBetweenTheAnglesIsTheWholeEllipse) {
    const auto points = points_of(ellipse(0.0, K_2PI, 1), 16);
    EXPECT_EQ(points.size(), 17u);
    expect_on_ellipse(points, 2.0, 1.0, 0.0);
}

TEST(EllipsePoints, CounterClockwiseArcAcrossZeroIsUnrolled) {
    // From 3pi/2 up through 0 to pi/2: the end is raised by a full turn before stepping.
    const auto points = points_of(ellipse(K_3PI_2, K_PI_2, 1), 8);
    ASSERT_EQ(points.size(), 5u); // start, -pi/4, 0, pi/4, end
    expect_pt(points.front(), 0.0, -1.0, "start");
    expect_pt(points[2], 2.0, 0.0, "through 0");
    expect_pt(points.back(), 0.0, 1.0, "end");
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_GT(points[i].y, points[i - 1].y) << i;
    expect_on_ellipse(points, 2.0, 1.0, 0.0);
}

TEST(EllipsePoints, ClockwiseArcAcrossZeroIsUnrolled) {
    const auto points = points_of(ellipse(K_PI_2, K_3PI_2, -1), 8);
    ASSERT_EQ(points.size(), 5u);
    expect_pt(points.front(), 0.0, 1.0, "start");
    expect_pt(points[2], 2.0, 0.0, "through 0");
    expect_pt(points.back(), 0.0, -1.0, "end");
}

TEST(EllipsePoints, ArcShorterThanOneStepGivesItsEndsOnly) {
    // The sweep of 0.1 is below one step of about 0.785, so no inner point fits.
    const auto points = points_of(ellipse(0.1, 0.2, 1), 8);
    ASSERT_EQ(points.size(), 2u);
    pt_t start{}, end{};
    EXPECT_EQ(0, ellipse_polar_point(0, 0, 2, 1, 0.1, &start));
    EXPECT_EQ(0, ellipse_polar_point(0, 0, 2, 1, 0.2, &end));
    expect_pt(points[0], start.x, start.y, "start");
    expect_pt(points[1], end.x, end.y, "end");
}

TEST(EllipsePoints, ArcCountStaysWithinStepsPlusTwo) {
    // Almost a whole turn: every inner step is taken, plus start and end.
    const int32_t n = 32;
    // Of the steps of 2 pi / 32, 31 end before 2 pi - 0.001; with both ends that makes 33 points.
    const auto points = points_of(ellipse(0.0, K_2PI - 0.001, 1), n);
    EXPECT_EQ(points.size(), static_cast<size_t>(n + 1));
    EXPECT_LE(points.size(), static_cast<size_t>(n + 2));
}

TEST(EllipsePoints, PolarPointLiesOnTheRayNotAtTheParameterAngle) {
    pt_t p{};
    ASSERT_EQ(ellipse_polar_point(0, 0, 2, 1, K_PI / 4, &p), ST_OK);
    // On this ray x equals y, so x^2/4 + x^2 = 1 gives x = sqrt(0.8) = 0.894427; as a parameter,
    // 45 degrees would give (1.414, 0.707).
    expect_pt(p, 0.894427190999916, 0.894427190999916, "45 degrees", 1e-12);

    struct axis_case {
        double angle;
        double x;
        double y;
    };
    // Rays along an axis must give exact coordinates. The angle 2 pi + 1e-7 counts as the axis
    // too, although its true ray would miss y = 20 by about 2e-7.
    const axis_case axes[] = {{0, 12, 20},       {K_PI_2, 10, 21},  {K_PI, 8, 20},
                              {K_3PI_2, 10, 19}, {-K_PI_2, 10, 19}, {K_2PI + 1e-7, 12, 20}};
    for (const axis_case& c : axes) {
        EXPECT_EQ(0, ellipse_polar_point(10, 20, 2, 1, c.angle, &p));
        expect_pt(p, c.x, c.y, "axis " + std::to_string(c.angle), 0.0);
    }
    // Second and third quadrant rays point left of the centre.
    EXPECT_EQ(0, ellipse_polar_point(0, 0, 2, 1, 3 * K_PI / 4, &p));
    expect_pt(p, -0.894427190999916, 0.894427190999916, "135 degrees", 1e-12);
    EXPECT_EQ(0, ellipse_polar_point(0, 0, 2, 1, 5 * K_PI / 4, &p));
    expect_pt(p, -0.894427190999916, -0.894427190999916, "225 degrees", 1e-12);
}

TEST(EllipsePoints, DegenerateEllipseGivesItsCentre) {
    pt_t p{};
    // Zero semi-axes would make a radius formula divide zero by zero; the call still succeeds and
    // returns the centre.
    ASSERT_EQ(ellipse_polar_point(3, 4, 0, 0, 1.0, &p), ST_OK);
    EXPECT_EQ(p.x, 3.0);
    EXPECT_EQ(p.y, 4.0);
}

TEST(EllipsePoints, RotationTurnsEveryPointAboutTheCentre) {
    // Own point (2, 0) turns to (0, 2) and then moves to (5, 7); turning after the move would give
    // (-5, 7).
    ellarc_t e = ellipse(0.0, 0.0, 1, K_PI_2);
    e.centre = {5, 5};
    const auto points = points_of(e, 4);
    ASSERT_EQ(points.size(), 5u);
    expect_pt(points[0], 5, 7, "own +x axis now points up");
    expect_pt(points[1], 4, 5, "own +y axis now points left");
    expect_on_ellipse(points_of(ellipse(0.0, 0.0, 1, 0.3), 12), 2.0, 1.0, 0.3);
}

TEST(EllipsePoints, PlainFormTakesSemiAxesAndNoRotation) {
    pt_t points[6];
    int32_t count = 0;
    ASSERT_EQ(ellipse_points_plain(1, 1, 2, 1, 1, 4, &count, points), ST_OK);
    ASSERT_EQ(count, 5);
    expect_pt(points[0], 3, 1, "first");
    expect_pt(points[1], 1, 2, "second");
    expect_pt(points[4], 3, 1, "closing");
}

TEST(EllipsePoints, BadArgumentsAreRefusedWithCountZero) {
    const ellarc_t e = ellipse(0.0, 1.0, 1);
    pt_t points[4];
    // Preset to 7 so that the zero checked below must come from the refused call.
    int32_t count = 7;
    EXPECT_EQ(ellarc_points(nullptr, 4, &count, points), ST_BAD_ARG);
    EXPECT_EQ(count, 0);
    count = 7;
    EXPECT_EQ(ellarc_points(&e, 0, &count, points), ST_BAD_ARG);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ellarc_arc_points(&e, -3, &count, points), ST_BAD_ARG);
    EXPECT_EQ(ellipse_points(&e, 4, &count, nullptr), ST_BAD_ARG);
    EXPECT_EQ(ellipse_points_plain(0, 0, 1, 1, 1, 4, nullptr, points), ST_BAD_ARG);
    EXPECT_EQ(ellipse_polar_point(0, 0, 1, 1, 0, nullptr), ST_BAD_ARG);
}

} // namespace
