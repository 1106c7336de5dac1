/*
 * Feeds the angle helpers plain numbers and checks their returned status, angle or side against
 * values worked out by hand. Table cases cover vector directions and sweep membership, where the
 * result turns on a tolerance or on the wrap at a full turn; plain tests cover normalising, polar
 * points, distances, side tests and argument checks. Result variables often start at a value no
 * correct call would give, so an output left unwritten shows up.
 */
#include "engine/element/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The status is compared as well as the angle because a zero vector also yields 0.0, the same
// angle as the positive x axis.
struct VecAngleCase {
    double dx, dy, expected;
    int32_t status;
};

class VecAngle : public ::testing::TestWithParam<VecAngleCase> {};

TEST_P(VecAngle, SnapsToAxesAndReportsZeroVectors) {
    const VecAngleCase& c = GetParam();
    double out = 99.0;
    EXPECT_EQ(vec_angle(c.dx, c.dy, &out), c.status);
    EXPECT_NEAR(out, c.expected, 1e-12);
    // The same vector taken between two points has no status to read. The bound is looser, 1e-9,
    // to leave room for rounding when dx and dy are added to 3 and -4 and subtracted again.
    EXPECT_NEAR(pt_direction({3, -4}, {3 + c.dx, -4 + c.dy}), c.expected, 1e-9);
}

// Results are not all brought into 0 to 2pi: straight down snaps to 3pi/2, while a vector 1e-5 off
// it keeps atan2's negative value, about -1.57079. Code comparing two such directions has to
// normalise first.
INSTANTIATE_TEST_SUITE_P(
    Cases, VecAngle,
    ::testing::Values(VecAngleCase{2e-6, 5e-7, 0.0, 0},    // a component under 1e-6 snaps
                      VecAngleCase{-1.0, 0.0, K_PI, 0},    // negative x axis
                      VecAngleCase{0.0, -1.0, K_3PI_2, 0}, // negative y axis, not -pi/2
                      VecAngleCase{1e-5, -1.0, std::atan2(-1.0, 1e-5), 0}, // about -pi/2
                      VecAngleCase{1.0, 1.0, K_PI / 4.0, 0},
                      VecAngleCase{5e-7, -5e-7, 0.0, ST_BAD_ARG})); // both under 1e-6

TEST(Angles, ToleranceFormNeverSnaps) {
    double out = 0.0;
    // The first case of the table above snapped this vector to 0; here the 5e-7 component counts
    // and the angle is about 0.245.
    EXPECT_EQ(vec_angle_tol(2e-6, 5e-7, &out, 1e-9), 0);
    EXPECT_NEAR(out, std::atan2(5e-7, 2e-6), 1e-12);
    // The length 1e-12 is under the 1e-10 tolerance. The call fails but still writes 0, replacing
    // the 0.245 left by the call before.
    EXPECT_EQ(pt_angle_tol({0, 0}, {1e-12, 0}, &out, 1e-10), ST_BAD_ARG);
    EXPECT_EQ(out, 0.0);
}

TEST(Angles, NormalisationFoldsNearFullTurnToZero) {
    EXPECT_EQ(ang_norm(K_2PI - 5e-11), 0.0);
    EXPECT_NEAR(ang_norm(-K_PI_2), K_3PI_2, 1e-12);
    EXPECT_NEAR(ang_norm(5.0 * K_PI), K_PI, 1e-12);
    // Far-off values come back into range instead of looping for ever.
    const double far = ang_norm(1e300);
    EXPECT_GE(far, 0.0);
    EXPECT_LT(far, K_2PI);
    EXPECT_TRUE(std::isnan(ang_norm(std::numeric_limits<double>::infinity())));

    EXPECT_NEAR(ang_fold_half_turn(K_3PI_2), -K_PI_2, 1e-12);
    // The folded range holds -pi and not +pi, so a half turn changes sign.
    EXPECT_NEAR(ang_fold_half_turn(K_PI), -K_PI, 1e-12);
    EXPECT_NEAR(ang_fold_half_turn(1e300), std::remainder(1e300, K_2PI), 1e-9);
}

TEST(Angles, PolarPointOfNonPositiveRadiusIsTheCentre) {
    pt_t out;
    pt_on_circle({3, 4}, 0.0, 1.0, &out);
    EXPECT_EQ(out.x, 3.0);
    EXPECT_EQ(out.y, 4.0);
    EXPECT_EQ(vec_polar(-1.0, 0.0, &out), ST_BAD_ARG);
    pt_on_circle({1, 1}, 2.0, K_PI_2, &out);
    EXPECT_NEAR(out.x, 1.0, 1e-12);
    EXPECT_NEAR(out.y, 3.0, 1e-12);
}

struct WithinCase {
    double a, s, e;
    int within, strict;
};

class AngleWithin : public ::testing::TestWithParam<WithinCase> {};

TEST_P(AngleWithin, SweepTestsWithAndWithoutEndTolerance) {
    const WithinCase& c = GetParam();
    EXPECT_EQ(arc_angle_within(c.a, c.s, c.e), c.within);
    EXPECT_EQ(arc_angle_within_strict(c.a, c.s, c.e), c.strict);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AngleWithin,
    ::testing::Values(WithinCase{4.0, 0.0, K_2PI, 1, 0},   // full turn; strict has none
                      WithinCase{1.00005, 1.0, 1.0, 1, 0}, // start tolerance on equal ends
                      WithinCase{1.0002, 1.0, 1.0, 0, 0},
                      WithinCase{2.00005, 1.0, 2.0, 1, 0},    // end tolerance
                      WithinCase{0.99995, 1.0, 2.0, 0, 0},    // below the start is lifted
                      WithinCase{-K_PI_2, 0.0, K_PI, 0, 0},   // -pi/2 is 3pi/2
                      WithinCase{0.0, K_3PI_2, K_PI_2, 1, 1}, // wraps through 0
                      WithinCase{1.0, 1.0, 1.0, 1, 1}));

TEST(Angles, DirectionsEitherSideOfZeroDoNotDiffer) {
    EXPECT_EQ(angle_differs(1e-9, K_2PI - 1e-9), 0);
    EXPECT_EQ(angle_differs(0.0, 1e-5), 1);
    double d = 0.0;
    // The distance goes the shorter way round, 0.2 across zero and not 2pi - 0.2, so pi is the
    // largest result.
    ang_dist(0.1, K_2PI - 0.1, &d);
    EXPECT_NEAR(d, 0.2, 1e-12);
    ang_dist(-K_PI_2, K_PI_2, &d);
    EXPECT_NEAR(d, K_PI, 1e-12);
}

TEST(Angles, SideTestUsesTheRawCrossProduct) {
    int32_t side = 9;
    pt_side({2, 0}, {0, 0}, {1, 0}, &side); // on the extension beyond b
    EXPECT_EQ(side, -1);
    // The product is not divided by the segment's length: 1e-4 times 1e-3 is 1e-7, so a point 1e-3
    // away still counts as on this short segment.
    pt_side({0, 1e-3}, {0, 0}, {1e-4, 0}, &side); // cross product 1e-7
    EXPECT_EQ(side, -1);
    pt_side({0, 1}, {0, 0}, {1, 0}, &side);
    EXPECT_EQ(side, 1);
    pt_side({0, -1}, {0, 0}, {1, 0}, &side);
    EXPECT_EQ(side, 0);
    pt_side_tol({5, 0}, {0, 0}, {1, 0}, 0.0, &side); // zero tolerance: on the line is left
    EXPECT_EQ(side, 1);
}

TEST(Angles, ArgumentChecks) {
    EXPECT_EQ(chk_dir(1), 0);
    EXPECT_EQ(chk_dir(-1), 0);
    EXPECT_EQ(chk_dir(0), ST_BAD_ARG);
    EXPECT_EQ(chk_1to3(3), 0);
    EXPECT_EQ(chk_1to3(4), ST_BAD_ARG);
    EXPECT_EQ(chk_positive(0), ST_BAD_ARG);
}

} // namespace
