#include "Utils/utils_math.h"

#include "platform/user_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using cutils::kPi;
using cutils::kTwoPi;

TEST(AngleConversion, DegreesAndRadians) {
    EXPECT_DOUBLE_EQ(cutils::calc_radian(180.0), kPi);
    EXPECT_DOUBLE_EQ(cutils::calc_radian(-90.0), -kPi / 2);
    EXPECT_DOUBLE_EQ(cutils::calc_degree360(-kPi / 2), 270.0);
    EXPECT_DOUBLE_EQ(cutils::calc_degree360(3 * kPi), 540.0); // not reduced
    EXPECT_EQ(cutils::calc_degree360(0.0), 0.0);
    EXPECT_DOUBLE_EQ(cutils::calc_normalize_radian(-0.5), kTwoPi - 0.5);
    EXPECT_DOUBLE_EQ(cutils::calc_normalize_radian(kTwoPi + 1.0), 1.0);
    EXPECT_EQ(cutils::calc_normalize_radian(kTwoPi), 0.0);
}

TEST(Rotation, CounterClockwiseAboutTheOrigin) {
    double x = 0, y = 0;
    cutils::calc_rotate_point(1.0, 0.0, kPi / 2, x, y);
    EXPECT_NEAR(x, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(y, 1.0);
    cutils::calc_rotate_point(2.0, 3.0, 0.0, x, y);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(y, 3.0);
    cutils::calc_rotate_point_deg(1.0, 1.0, 180.0, x, y);
    EXPECT_DOUBLE_EQ(x, -1.0);
    EXPECT_DOUBLE_EQ(y, -1.0);
    cutils::calc_rotate_point_deg(1.0, 2.0, 0.00009, x, y); // below the zero angle: copied
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 2.0);
    // Outputs may be the inputs themselves.
    x = 1.0, y = 0.0;
    cutils::calc_rotate_point(x, y, kPi, x, y);
    EXPECT_DOUBLE_EQ(x, -1.0);
    EXPECT_NEAR(y, 0.0, 1e-15);
}

TEST(ArcPoint, OnTheCircleAboutTheCentre) {
    double x = 0, y = 0;
    cutils::calc_arc_point(2.0, 10.0, 20.0, kPi / 2, x, y);
    EXPECT_NEAR(x, 10.0, 1e-15);
    EXPECT_DOUBLE_EQ(y, 22.0);
}

struct DistanceCase {
    double x1, y1, x2, y2, expected;
};

class Distance : public testing::TestWithParam<DistanceCase> {};

TEST_P(Distance, IgnoresCoordinateDifferencesBelowTheTolerance) {
    const DistanceCase& c = GetParam();
    EXPECT_DOUBLE_EQ(cutils::calc_distance(c.x1, c.y1, c.x2, c.y2), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Points, Distance,
                         testing::Values(DistanceCase{0, 0, 0.00009, 0.00009, 0.0},
                                         DistanceCase{1, 1, 4, 5, 5.0},
                                         DistanceCase{0, 0, 0.00005, 3, 3.0},
                                         DistanceCase{2, 2, 2, 2, 0.0},
                                         DistanceCase{-1, 0, 0, 0, 1.0},
                                         // squares overflow, the distance does not
                                         DistanceCase{0, 0, 3e200, 4e200, 5e200}));

TEST(Distance, NonFiniteCoordinatesAreReportedAndGiveZero) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(cutils::calc_distance(0.0, 0.0, nan, 1.5), 0.0);
    ASSERT_EQ(services.messages().size(), 1u);
    EXPECT_EQ(services.messages()[0].text,
              "distance calculation x1 = 0/ y1 = 0: x2 = NAN: y2 = 1.5");
    EXPECT_EQ(services.messages()[0].caption, "");
    EXPECT_EQ(services.messages()[0].flags, platform::MB_OK);
}

TEST(ArcLength, PlainDifferenceOfTheAngles) {
    double length = -1.0;
    EXPECT_TRUE(cutils::calc_arc_length(1.0, 0.0, kTwoPi, length));
    EXPECT_DOUBLE_EQ(length, kTwoPi);
    EXPECT_TRUE(cutils::calc_arc_length(1.0, kTwoPi, 0.0, length));
    EXPECT_DOUBLE_EQ(length, kTwoPi);
    EXPECT_TRUE(cutils::calc_arc_length(2.0, 3.0, 1.0, length));
    EXPECT_DOUBLE_EQ(length, 4.0);
    EXPECT_TRUE(cutils::calc_arc_length(2.0, -kPi / 2, kPi / 2, length));
    EXPECT_DOUBLE_EQ(length, 2 * kPi);
    length = -1.0;
    EXPECT_FALSE(cutils::calc_arc_length(2.0, 1.0, 1.0, length));
    EXPECT_EQ(length, -1.0);
}

TEST(VectorAngle, SignedDifferenceOfDirections) {
    double angle = 9.0;
    EXPECT_TRUE(cutils::calc_vector_angle(0, 0, 1, 0, 0, 1, angle));
    EXPECT_DOUBLE_EQ(angle, kPi / 2);
    EXPECT_TRUE(cutils::calc_vector_angle(0, 0, 0, 1, 1, 0, angle));
    EXPECT_DOUBLE_EQ(angle, -kPi / 2);
    angle = 9.0;
    EXPECT_TRUE(cutils::calc_vector_angle(0, 0, 1, 1, 1.000005, 1, angle)); // same point
    EXPECT_EQ(angle, 0.0);
    angle = 9.0;
    EXPECT_FALSE(cutils::calc_vector_angle(0, 0, 0.000005, 0, 1, 1, angle)); // on the centre
    EXPECT_EQ(angle, 0.0);
    EXPECT_FALSE(cutils::calc_vector_angle(5, 5, 1, 1, 5, 5, angle));
}

TEST(Tolerance, StrictComparisons) {
    EXPECT_TRUE(cutils::is_same_value(1, 1, 0));
    EXPECT_TRUE(cutils::is_same_value(1, 1.00005, 0.0001));
    EXPECT_FALSE(cutils::is_same_value(0, 0.5, 0.5));
    EXPECT_TRUE(cutils::is_same_point(0, 0, 0.09, 0.09, 0.1)); // a square, not a circle
    EXPECT_FALSE(cutils::is_same_point(0, 0, 0.1, 0, 0.1));
    EXPECT_TRUE(cutils::is_same_point(3, 4, 3, 4, 0));
    EXPECT_TRUE(cutils::is_in_range(5, 5, 1, 0));
    EXPECT_TRUE(cutils::is_in_range(6.00001, 5, 1, 0.0001)); // the same value as the high end
    EXPECT_FALSE(cutils::is_in_range(6.001, 5, 1, 0.0001));
    EXPECT_TRUE(cutils::is_in_range(6, 5, 1, 0)); // exactly the end
}

TEST(Tolerance, UnitParametersSnapOnlyStrictlyWithinTheToleranceOfAnEnd) {
    EXPECT_EQ(cutils::snap_unit_parameter(-0.00005, 0.0001), 0.0);
    EXPECT_EQ(cutils::snap_unit_parameter(1.00009, 0.0001), 1.0);
    EXPECT_EQ(cutils::snap_unit_parameter(-0.0001, 0.0001), -0.0001); // the tolerance is strict
    EXPECT_EQ(cutils::snap_unit_parameter(0.5, 0.0001), 0.5);
    EXPECT_TRUE(cutils::is_unit_parameter(0.0));
    EXPECT_TRUE(cutils::is_unit_parameter(1.0));
    EXPECT_FALSE(cutils::is_unit_parameter(-1e-12));
    EXPECT_FALSE(cutils::is_unit_parameter(std::nan("")));
}

struct AnglePairCase {
    double sx, sy, ex, ey;
    bool clockwise;
    double start, end;
};

class SeAngles : public testing::TestWithParam<AnglePairCase> {};

TEST_P(SeAngles, GivesThePairInTheArcsDirection) {
    const AnglePairCase& c = GetParam();
    double start = 0, end = 0;
    cutils::calc_se_angles(c.sx, c.sy, c.ex, c.ey, 0.0, 0.0, c.clockwise, start, end);
    EXPECT_DOUBLE_EQ(start, c.start);
    EXPECT_DOUBLE_EQ(end, c.end);
    if (c.clockwise) {
        EXPECT_GE(start, end);
        EXPECT_LE(start - end, kTwoPi);
    } else {
        EXPECT_LE(start, end);
        EXPECT_LE(end - start, kTwoPi);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, SeAngles,
    testing::Values(AnglePairCase{1, 0, 0, 1, false, 0.0, kPi / 2},
                    AnglePairCase{1, 0, 0, 1, true, 0.0, kPi / 2 - kTwoPi},
                    AnglePairCase{1, 0, 1, 0, false, 0.0, kTwoPi}, // full circle
                    AnglePairCase{1, 0, 1, 0, true, 0.0, -kTwoPi},
                    AnglePairCase{0, 1, 0, 1, false, kPi / 2, kPi / 2}, // sweep 0
                    AnglePairCase{0, -1, 0, 1, false, -kPi / 2, kPi / 2},
                    AnglePairCase{0, 1, 1, 0, false, kPi / 2, kTwoPi},
                    AnglePairCase{-1, 0, 0, -1, true, kPi, -kPi / 2}));

TEST(SeAngles, PointOnTheCentreThrowsWithoutWriting) {
    double start = 7, end = 8;
    try {
        cutils::calc_se_angles(2, 2, 2, 2, 2, 2, false, start, end);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "calc_se_angles() : elligal arc parameters - sx_/sy_");
    }
    try {
        cutils::calc_se_angles(3, 2, 2, 2, 2, 2, true, start, end);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "calc_se_angles() : elligal arc parameters - ex_/ey_");
    }
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 8);
}

} // namespace
