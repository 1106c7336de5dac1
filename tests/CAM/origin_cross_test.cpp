// The axis angle from measured deviations and from four punched points, against angles worked
// out by hand, and the four-hole sequence that makes the points.

#include "CAM/origin_cross.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace tarsis;

TEST(OriginCross, FromAxisDeviations) {
    struct Case {
        TStepOffset x, y;
        double expected, tolerance;
    } cases[] = {
        // Square: the mean of the angles at 80 and 100 lies in the stop window at once.
        {{1000, 0}, {0, 1000}, 90.0, 1e-9},
        // 5 steps off over 21000 along X: about 0.0136 degrees, and 3 over 31000 along Y.
        {{21000, 5}, {3, 31000}, 89.9808, 0.0001},
        {{21000, -5}, {3, 31000}, 90.0081, 0.0001},
        // Angles that do not bracket 90 drive the search to its lower bound.
        {{1000, 0}, {0, -1000}, 80.0, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x.x << "," << c.x.y << " / " << c.y.x << "," << c.y.y);
        const auto found = OriginCrossFromDeviations(c.x, c.y);
        ASSERT_TRUE(found.has_value());
        EXPECT_NEAR(*found, c.expected, c.tolerance);
    }
}

TEST(OriginCross, DeviationsThatGiveNoResult) {
    // A deviation of (0, 0) is ignored; two deviations less than 0.1 degree apart say nothing.
    EXPECT_FALSE(OriginCrossFromDeviations({0, 0}, {0, 1000}));
    EXPECT_FALSE(OriginCrossFromDeviations({1000, 0}, {0, 0}));
    EXPECT_FALSE(OriginCrossFromDeviations({1000, 0}, {1000, 1}));
}

TEST(OriginCross, OffSquareOverTheTravel) {
    // 90.01 degrees between the travels: tan(0.01 degree) * 210 mm = 36.65 um.
    EXPECT_NEAR(OffSquare(90.01, 210.0) * 1000.0, 36.652, 0.001);
    EXPECT_NEAR(OffSquare(90.0, 310.0), 0.0, 1e-12);
}

TEST(OriginCross, FromFourPoints) {
    // The exact cross.
    const TCrossPoint square[4] = {{0, 50}, {0, -50}, {-50, 0}, {50, 0}};
    TFourPointCross cross = OriginCrossFromFourPoints(square);
    EXPECT_DOUBLE_EQ(cross.Target, 90.0);
    EXPECT_NEAR(cross.OriginCross, 90.0, 0.0001);

    // The bottom point 0.1 mm to the right: the top-bottom line leans by atan(0.1 / 100) =
    // 0.0572958 degree, half of which makes t1 = 89.9713521. A machine of angle t draws the
    // 100 mm square 90 - atan(sin(90 - t)) degrees wide, so t = 90 - asin(tan(0.0286479))
    // = 89.9713521 as well (the two differ below 1e-9 degree at this size).
    const TCrossPoint leaning[4] = {{0, 50}, {0.1, -50}, {-50, 0}, {50, 0}};
    cross = OriginCrossFromFourPoints(leaning);
    EXPECT_NEAR(cross.Target, 89.9713521, 1e-6);
    EXPECT_NEAR(cross.OriginCross, 89.9713521, 0.0001);
}

TEST(OriginCross, CentreAndPointsOfTheCross) {
    for (const bool large : {false, true}) {
        const TCrossArms arms = CrossArms(large);
        EXPECT_EQ(arms.X, large ? 90 : 50);
        EXPECT_EQ(arms.Y, large ? 130 : 50);
        const TCrossPoint centre{12.5, -40};
        for (int index = 0; index < 4; ++index) {
            const TCrossPoint point = PointFromCentre(index, centre, arms);
            const TCrossPoint back = CentreFromPoint(index, point, arms);
            EXPECT_DOUBLE_EQ(back.x, centre.x);
            EXPECT_DOUBLE_EQ(back.y, centre.y);
        }
        EXPECT_DOUBLE_EQ(PointFromCentre(0, centre, arms).y, centre.y + arms.Y); // top
        EXPECT_DOUBLE_EQ(PointFromCentre(2, centre, arms).x, centre.x - arms.X); // left
    }
}

// The sequence run from the top point (0, 0), back and right positive.
TEST(OriginCross, FourHoleSequenceDrillsTheCrossWithBacklashTakenUp) {
    const TCrossArms arms = CrossArms(true);
    double x = 0, y = 0;
    int last_x = 0, last_y = 0; // the sign of the last move on each axis
    std::vector<TCrossPoint> drilled;
    for (const TPunchStep& step : FourPointPunchSequence(arms)) {
        switch (step.What) {
        case TPunchStep::Back:
            y += step.Distance, last_y = 1;
            break;
        case TPunchStep::Front:
            y -= step.Distance, last_y = -1;
            break;
        case TPunchStep::Left:
            x -= step.Distance, last_x = -1;
            break;
        case TPunchStep::Right:
            x += step.Distance, last_x = 1;
            break;
        case TPunchStep::Drill:
            drilled.push_back({x, y});
            // Every hole is approached towards the user on Y and, once X moved, to the right.
            EXPECT_EQ(last_y, -1);
            EXPECT_NE(last_x, -1);
            break;
        }
    }
    ASSERT_EQ(drilled.size(), 4u);
    const double cy = -arms.Y;
    EXPECT_DOUBLE_EQ(drilled[0].y, 0);
    EXPECT_DOUBLE_EQ(drilled[1].y, -260); // the bottom point 260 mm from the top
    EXPECT_DOUBLE_EQ(drilled[2].x, -90);  // the side points 90 mm from the centre
    EXPECT_DOUBLE_EQ(drilled[3].x, 90);
    EXPECT_DOUBLE_EQ(drilled[2].y, cy);
    EXPECT_DOUBLE_EQ(drilled[3].y, cy);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 0) << "the sequence ends at the top point";
}

} // namespace
