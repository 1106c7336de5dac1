// Directions of edges at the points of a net, the signed angle, the turn comparison and the
// angular order of a point's edges.

#include "net2_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using namespace net2_fixtures;
using usrcl::geometric::relative_angles;
using usrcl::geometric::signed_angle;

double direction_degrees(const dpoint2& d) {
    return std::atan2(d.y(), d.x()) * 180 / pi;
}

// Turns to the left count as positive and lengths do not matter: (0, 3) to (-7, 0) gives +pi/2.
// Exactly opposite vectors give +pi, but a y of -1e-300 is enough to give -pi, so the sign has to
// come from the side on which the direction lies.
TEST(Net2Directions, SignedAngleIsCounterClockwiseFromTheReference) {
    struct Case {
        dpoint2 reference, direction;
        double expected;
    } cases[] = {
        {{1, 0}, {0, 1}, pi / 2},     {{1, 0}, {0, -1}, -pi / 2}, {{1, 0}, {-1, 0}, pi},
        {{2, 0}, {5, 0}, 0},          {{0, 3}, {-7, 0}, pi / 2},  {{1, 1}, {1, -1}, -pi / 2},
        {{1, 0}, {-1, -1e-300}, -pi},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(signed_angle(c.reference, c.direction), c.expected, 1e-12)
            << c.direction.x() << "," << c.direction.y();
    }
}

TEST(Net2Directions, CosineRoundedAboveOneCountsAsParallel) {
    const dpoint2 reference(0.10000000000000001, 1);
    const dpoint2 direction(2.3100000000000005, 23.100000000000001);
    // The two vectors are parallel, but rounding lifts their cosine above 1, where acos would
    // return NaN. Asserting this first keeps the test meaningful: without it, other rounding could
    // let the check below pass without reaching the case.
    ASSERT_GT(usrcl::geometric::cosine(reference, direction), 1.0);
    EXPECT_EQ(signed_angle(reference, direction), 0.0);
}

TEST(Net2Directions, SignedAngleOfAZeroVectorThrows) {
    EXPECT_THROW(signed_angle(dpoint2(1, 0), dpoint2(0, 0)), std::runtime_error);
    EXPECT_THROW(signed_angle(dpoint2(0, 0), dpoint2(1, 0)), std::runtime_error);
}

TEST(Net2Directions, RelativeAnglesWrapOnceIntoPlusMinusPi) {
    struct Case {
        double angle, reference, expected;
    } cases[] = {
        {3.0, -1.0, 4.0 - 2 * pi}, {-pi, 0, -pi},     {pi, 0, pi},
        {-3.0, 1.0, 2 * pi - 4.0}, {0.5, 0.25, 0.25},
    };
    for (const Case& c : cases) {
        // Both angles are changed in place, and equal inputs show that they are treated alike. For
        // 3 against -1 the difference 4 exceeds pi, so one full turn comes off and leaves about
        // -2.28; exactly pi and -pi stay as they are.
        double a = c.angle, b = c.angle;
        relative_angles(a, b, c.reference);
        EXPECT_NEAR(a, c.expected, 1e-15);
        EXPECT_EQ(a, b);
    }
}

TEST(Net2Directions, LineDirectionsAreItsVectorsNotNormalised) {
    const Net net = net_of({line(0, 0, 2, 0)});
    EXPECT_EQ(net.end_direction(0, 0), dpoint2(2, 0));
    EXPECT_EQ(net.end_direction(0, 1), dpoint2(-2, 0));
    EXPECT_EQ(net.arrival_direction(0, 0), dpoint2(2, 0));
    EXPECT_EQ(net.arrival_direction(0, 1), dpoint2(-2, 0));
}

TEST(Net2Directions, ArcDirectionsSeenFromEitherEnd) {
    const Net net = net_of({arc(0, 0, 1, 0, pi / 2)});
    // The chord to the point at 0.9 degrees leaves at 90.45 degrees.
    EXPECT_NEAR(direction_degrees(net.end_direction(0, 0)), 90.45, 1e-9);
    EXPECT_NEAR(std::hypot(net.end_direction(0, 0).x(), net.end_direction(0, 0).y()), 1, 1e-12);
    const Net::path_type forward(0, 1, false), backward(0, 0, true);
    EXPECT_TRUE(near(net.path_tangent_begin(forward), dpoint2(0, 1), 1e-12));
    EXPECT_TRUE(near(net.path_tangent_end(forward), dpoint2(-1, 0), 1e-12));
    // A chord turns by half the angle it spans, so 90.25 means the tie direction looks 0.5 degrees
    // along the arc. Walked backwards the arc bends clockwise, which gives -0.25 against the
    // tangent (1, 0).
    EXPECT_NEAR(direction_degrees(net.path_tie_direction(forward)), 90.25, 1e-9);
    EXPECT_TRUE(near(net.path_tangent_begin(backward), dpoint2(1, 0), 1e-12));
    EXPECT_TRUE(near(net.path_tangent_end(backward), dpoint2(0, -1), 1e-12));
    EXPECT_NEAR(direction_degrees(net.path_tie_direction(backward)), -0.25, 1e-9);
}

TEST(Net2Directions, ArcWithoutChordFallsBackToItsTangent) {
    // A zero-radius arc has no chord: the tangent at its angles answers instead.
    const Net net = net_of({arc(1, 1, 0, 0, pi / 2)});
    // Both ends merge into one point here, yet 0 and 1 give different answers: the second argument
    // names an end of the edge, not a point.
    EXPECT_TRUE(near(net.end_direction(0, 0), dpoint2(0, 1), 1e-12));
    EXPECT_TRUE(near(net.end_direction(0, 1), dpoint2(1, 0), 1e-12));
}

// A line and two arcs leave (1, 0) along the same tangent (0, 1); only the side the arcs bend
// to tells them apart.
class Net2TangentTie : public ::testing::Test {
protected:
    Net net = net_of({line(1, 0, 1, 1), arc(0, 0, 1, 0, pi / 2), arc(2, 0, 1, pi, pi / 2)});
    // These indices depend on the order of the edges above. Points are numbered as first seen, (1,
    // 0), (1, 1), (0, 1), (2, 1), so the far points are 1, 2 and 3; reordering the edges means
    // renumbering the paths.
    Net::path_type line_path{0, 1, false}, ccw_path{1, 2, false}, cw_path{2, 3, false};
    dpoint2 reference{1, 0};

    dpoint2 begin(const Net::path_type& p) const { return net.path_tangent_begin(p); }
};

// The larger angle from the reference ranks first. All three tangents stand at 90 degrees, so the
// tie directions decide: the counter-clockwise arc leans beyond 90, the line stays at 90 and the
// clockwise arc falls short of it.
TEST_F(Net2TangentTie, TieDirectionsDecideBetweenEqualTangents) {
    EXPECT_TRUE(net.less_turn(line_path, begin(line_path), cw_path, begin(cw_path), reference));
    EXPECT_FALSE(net.less_turn(line_path, begin(line_path), ccw_path, begin(ccw_path), reference));
    EXPECT_TRUE(net.less_turn(ccw_path, begin(ccw_path), line_path, begin(line_path), reference));
}

TEST_F(Net2TangentTie, EqualDirectionsKeepTheFirstCandidate) {
    EXPECT_FALSE(
        net.less_turn(line_path, begin(line_path), line_path, begin(line_path), reference));
}

TEST_F(Net2TangentTie, ClearlyDifferentAnglesNeedNoTie) {
    const dpoint2 left(-1, 1), right(1, 1);
    EXPECT_TRUE(net.less_turn(line_path, left, ccw_path, right, reference));
    EXPECT_FALSE(net.less_turn(line_path, right, ccw_path, left, reference));
}

TEST(Net2Directions, PathAngleLessOrdersByDepartureAngle) {
    // Four edges leave the origin: east, north, west, south; plus a zero-length line.
    const Net net = net_of({line(0, 0, 1, 0), line(0, 0, 0, 1), line(-1, 0, 0, 0),
                            line(0, 0, 0, -1), line(0, 0, 0, 0)});
    const Net::paths_type& list = net.pathss()[0];
    // The zero-length line ends twice at the origin, so it fills positions 4 and 5 after the four
    // real edges. The comparator below takes these list positions, which follow edge order.
    ASSERT_EQ(list.size(), 6u);
    using Less = usrcl::geometric::net2_detail::path_angle_less<Net>;
    const Less from_east(net, list, dpoint2(1, 0));
    EXPECT_TRUE(from_east(3, 1)); // south (-pi/2) before north (+pi/2)
    EXPECT_TRUE(from_east(0, 1)); // east (0) before north
    EXPECT_FALSE(from_east(1, 0));
    EXPECT_TRUE(from_east(1, 2)); // west (+pi) after north
    const Less from_north(net, list, dpoint2(0, 1));
    EXPECT_TRUE(from_north(0, 1)); // east (-pi/2) before north (0)
    // An entry without a direction has no angle to compare. The comparator answers false in both
    // orders instead of throwing as signed_angle does.
    for (std::size_t zero : {4u, 5u}) {
        for (std::size_t other = 0; other < 4; ++other) {
            EXPECT_FALSE(from_east(zero, other));
            EXPECT_FALSE(from_east(other, zero));
        }
    }
}

} // namespace
