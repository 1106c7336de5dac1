/*
 * These tests run two arc reducers, geom_reduce_short_arcs on open and closed chains and
 * ReduceCuttingArcs on closed contours, and check the vertices that come back. Input chains are
 * built from arc vertices and zero-radius corners, with straight edges implied between one
 * vertex's end and the next one's start. Results are flattened to vertex centres, so a corner
 * compares as its own point and an arc is recognised by its nonzero radius. The cases cover arcs
 * that give way to a line crossing or a chord, arcs that must stay, and input that is refused.
 */
#include "Utils/contour_arcs.h"
#include "Utils/cutting_arcs.h"

#include "Utils/utils_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using cutils::kPi;
using usrcl::geometric::corner;
using usrcl::geometric::darc2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::dpolyarc2;

using Points = std::vector<std::pair<double, double>>;

dpolyarc2 chain(const std::vector<darc2>& vertices, bool closed) {
    return dpolyarc2(vertices.begin(), vertices.end(), closed, true, false);
}

darc2 at(double x, double y) {
    return corner(dpoint2(x, y));
}

// Vertex points of a chain of corners; an arc vertex is listed as its centre and counted.
Points points_of(const dpolyarc2& c, int* arcs = nullptr) {
    Points out;
    for (const darc2& v : c.arcs) {
        out.emplace_back(v.center.x(), v.center.y());
        // The count adds to whatever the caller holds, so callers set it to 0 before each call,
        // also when they reuse the variable.
        if (arcs && v.radius != 0.0)
            ++*arcs;
    }
    return out;
}

void expect_points(const dpolyarc2& c, const Points& expected, double eps = 1e-6) {
    const Points actual = points_of(c);
    // A size mismatch leaves only this helper, which protects the indexing below; the calling test
    // carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].first, expected[i].first, eps) << "vertex " << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, eps) << "vertex " << i;
    }
}

// A line from (-10, 0) to (0, 0), then an arc of radius 2 turning left by one degree, then a
// line of length 10 from the arc's end turned by `next_turn` from the x axis.
struct Bend {
    double theta = kPi / 180;
    // End of the arc about (0, 2), roughly (0.0349, 0.0003). It is worked out from one degree
    // directly, so it has to change together with theta or the chain gets a gap after the arc.
    dpoint2 arc_end{2 * std::sin(kPi / 180), 2 - 2 * std::cos(kPi / 180)};

    dpolyarc2 path(double next_turn) const {
        // The next line is tangent to the arc when next_turn equals theta; other values put a kink
        // at the arc's end and move the crossing of the two lines.
        const dpoint2 far = arc_end + dpoint2(std::cos(next_turn), std::sin(next_turn)) * 10.0;
        return chain({at(-10, 0), darc2(dpoint2(0, 2), 2, -kPi / 2, -kPi / 2 + theta), corner(far)},
                     false);
    }
};

// Each straight edge is written with both of its ends, so two edges give four vertices and the
// shared joint (5, 0) appears twice.
TEST(ShortArcs, ChainWithoutArcsComesBackWithDoubledJoints) {
    dpolyarc2 result;
    EXPECT_EQ(
        cutils::geom_reduce_short_arcs(chain({at(0, 0), at(5, 0), at(5, 5)}, false), 0.1, result),
        0);
    expect_points(result, {{0, 0}, {5, 0}, {5, 0}, {5, 5}});
    EXPECT_TRUE(result.filled) << "flags of the source";
}

TEST(ShortArcs, ArcBetweenLinesGivesWayToTheirCrossing) {
    const Bend bend;
    // With theta as the next turn both lines are tangent to the arc. The arc is 2 * 0.01745 =
    // 0.0349 long, under the limit of 0.1, and the crossing lies at x = 0.01745, between the arc's
    // ends.
    const dpolyarc2 path = bend.path(bend.theta);
    dpolyarc2 result;
    EXPECT_EQ(cutils::geom_reduce_short_arcs(path, 0.1, result), 1);
    const dpoint2 far = bend.arc_end + dpoint2(std::cos(bend.theta), std::sin(bend.theta)) * 10.0;
    // Tangent lines meet where the arc's chord bisector crosses the x axis: 2 tan(theta / 2).
    expect_points(result, {{-10, 0}, {2 * std::tan(bend.theta / 2), 0}, {far.x(), far.y()}});
}

TEST(ShortArcs, DistantCrossingKeepsBothLineEndsJoinedStraight) {
    const Bend bend;
    // A tenth of a degree. Going back from (0.0349, 0.0003) at slope 0.001745, the second line
    // reaches the x axis at about x = -0.14. That is farther from the arc than the limit of 0.05,
    // although the arc itself is short enough to go.
    const double nearly_parallel = kPi / 1800;
    dpolyarc2 result;
    EXPECT_EQ(cutils::geom_reduce_short_arcs(bend.path(nearly_parallel), 0.05, result), 1);
    const Points p = points_of(result);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_NEAR(p[1].first, 0.0, 1e-12);
    EXPECT_NEAR(p[1].second, 0.0, 1e-12);
    EXPECT_NEAR(p[2].first, bend.arc_end.x(), 1e-12);
    EXPECT_NEAR(p[2].second, bend.arc_end.y(), 1e-12);
}

TEST(ShortArcs, LongOrCurvedArcsStay) {
    const Bend bend;
    dpolyarc2 result;
    EXPECT_EQ(cutils::geom_reduce_short_arcs(bend.path(bend.theta), 0.03, result), 0)
        << "the arc is 0.0349 long";
    int arcs = 0;
    points_of(result, &arcs);
    EXPECT_EQ(arcs, 1);

    // A quarter turn of radius 0.05 is only 0.0785 long against a limit of 1.0, so its length
    // alone would let it go; its 90 degree turn is what keeps it.
    const dpolyarc2 curved =
        chain({at(-10, 0), darc2(dpoint2(0, 0.05), 0.05, -kPi / 2, 0), at(0.05, 10)}, false);
    // The same result object is passed again. The count of one arc below also shows that the
    // earlier contents were replaced and not extended.
    EXPECT_EQ(cutils::geom_reduce_short_arcs(curved, 1.0, result), 0);
    arcs = 0;
    points_of(result, &arcs);
    EXPECT_EQ(arcs, 1) << "short but not flat";
}

TEST(ShortArcs, BetweenArcsBecomesItsChordAndBeforeAnArcEndsAtItsEnd) {
    // Arcs about the origin of radius 1 meeting exactly: a long one, a short flat one from 0 to
    // 0.01 and a long one after it.
    const darc2 before(dpoint2(0, 0), 1, -0.5, 0);
    const darc2 short_arc(dpoint2(0, 0), 1, 0, 0.01);
    const darc2 after(dpoint2(0, 0), 1, 0.01, 0.5);
    dpolyarc2 result;
    // The expected return value is 0 although the short arc disappears from the result, so 0 does
    // not mean that the chain came back unchanged.
    EXPECT_EQ(cutils::geom_reduce_short_arcs(chain({before, short_arc, after}, false), 0.1, result),
              0);
    ASSERT_EQ(result.arcs.size(), 4u);
    EXPECT_EQ(result.arcs[0], before);
    EXPECT_EQ(result.arcs[1], corner(short_arc.point0())) << "the chord's start";
    EXPECT_EQ(result.arcs[2], corner(short_arc.point1())) << "the chord's end";
    EXPECT_EQ(result.arcs[3], after);

    // A line up to the short arc, then the long arc.
    EXPECT_EQ(
        cutils::geom_reduce_short_arcs(chain({at(1, -5), short_arc, after}, false), 0.1, result),
        0);
    ASSERT_EQ(result.arcs.size(), 4u);
    EXPECT_EQ(result.arcs[0], at(1, -5));
    EXPECT_EQ(result.arcs[1], corner(short_arc.point0()));
    EXPECT_EQ(result.arcs[2], corner(short_arc.point1())) << "the short arc's own end";
    EXPECT_EQ(result.arcs[3], after);
}

TEST(ShortArcs, FirstArcOfAClosedChainMovesTheChainsEndsToTheCrossing) {
    // A square whose bottom-left corner is cut by a flat arc of radius 100 from (0, 0.004) to
    // (0.004, 0): the chain starts with the arc, and its last and second edges are lines.
    const double r = 100;
    const dpoint2 s(0, 0.004), e(0.004, 0);
    const dpoint2 mid(0.002, 0.002);
    const double half_chord = std::sqrt(0.000008);
    // Distance from the chord's middle to the centre, by Pythagoras on the radius and half the
    // chord. Placing the centre along the diagonal at this distance makes the arc pass through
    // both s and e.
    const double depth = std::sqrt(r * r - half_chord * half_chord);
    const dpoint2 centre = mid + dpoint2(1, 1) * (depth / std::sqrt(2.0));
    // Both angles lie near -135 degrees, well away from the jump of atan2 at 180 degrees, and a0
    // is slightly smaller than a1, so the arc runs counter-clockwise.
    const double a0 = std::atan2(s.y() - centre.y(), s.x() - centre.x());
    const double a1 = std::atan2(e.y() - centre.y(), e.x() - centre.x());
    const darc2 cut(centre, r, a0, a1);
    dpolyarc2 result;
    EXPECT_EQ(cutils::geom_reduce_short_arcs(chain({cut, at(10, 0), at(10, 10), at(0, 10)}, true),
                                             0.1, result),
              1);
    // The left and bottom edges extended meet at (0, 0). The chain starts at the arc, so the
    // crossing has to appear both as its first vertex and as its last.
    const Points p = points_of(result);
    ASSERT_GE(p.size(), 2u);
    EXPECT_NEAR(p.front().first, 0, 1e-9);
    EXPECT_NEAR(p.front().second, 0, 1e-9);
    EXPECT_NEAR(p.back().first, 0, 1e-9);
    EXPECT_NEAR(p.back().second, 0, 1e-9);
}

// A 10 x 5 rectangle with its corners rounded to the radius.
dpolyarc2 rounded_rectangle(double r) {
    // Counter-clockwise from the bottom-left corner. The sides are not listed: each runs straight
    // from one arc's end to the next arc's start, for example from (r, 0) to (10 - r, 0).
    return chain(
        {darc2(dpoint2(r, r), r, kPi, 1.5 * kPi), darc2(dpoint2(10 - r, r), r, 1.5 * kPi, 2 * kPi),
         darc2(dpoint2(10 - r, 5 - r), r, 0, kPi / 2), darc2(dpoint2(r, 5 - r), r, kPi / 2, kPi)},
        true);
}

TEST(CuttingArcs, SmallCornerArcsBecomeSharpCorners) {
    dpolyarc2 out;
    ASSERT_TRUE(cutils::ReduceCuttingArcs(rounded_rectangle(0.1), 0.2, out));
    int arcs = 0;
    Points p = points_of(out, &arcs);
    EXPECT_EQ(arcs, 0);
    // The vertex at which the reduced contour starts is not part of the check, so both lists are
    // compared in order of x, then y.
    std::sort(p.begin(), p.end());
    ASSERT_EQ(p.size(), 4u);
    const Points corners = {{0, 0}, {0, 5}, {10, 0}, {10, 5}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(p[i].first, corners[i].first, 1e-9);
        EXPECT_NEAR(p[i].second, corners[i].second, 1e-9);
    }
    EXPECT_TRUE(out.closed);
}

TEST(CuttingArcs, ArcsAboveTheLimitStay) {
    dpolyarc2 out;
    ASSERT_TRUE(cutils::ReduceCuttingArcs(rounded_rectangle(0.1), 0.05, out));
    int arcs = 0;
    const Points p = points_of(out, &arcs);
    EXPECT_EQ(arcs, 4);
    EXPECT_EQ(p.size(), 7u) << "the arcs and the side ends they do not give already";
}

int arcs_after_reduction(const dpolyarc2& contour) {
    dpolyarc2 out;
    // Success says only that the contour was accepted; it is also expected where every arc stays.
    EXPECT_TRUE(cutils::ReduceCuttingArcs(contour, 0.2, out));
    int arcs = 0;
    points_of(out, &arcs);
    return arcs;
}

TEST(CuttingArcs, SharpCornersParallelLinesAndArcNeighboursKeepTheirArcs) {
    // The lines rise from (0, -1) to (10, -0.2) and mirror each other, a slope of 0.08, so they
    // meet 0.2 / 0.08 = 2.5 past x = 10.
    const darc2 tip(dpoint2(10, 0), 0.2, -kPi / 2, kPi / 2);
    EXPECT_EQ(arcs_after_reduction(chain({at(0, -1), tip, at(0, 1)}, true)), 1)
        << "a spike: the lines meet 2.5 beyond the arc's centre";
    EXPECT_EQ(arcs_after_reduction(chain({at(0, -0.2), tip, at(0, 0.2)}, true)), 1)
        << "a semicircular end between parallel lines";
    const darc2 first(dpoint2(0, 0), 0.1, 0, kPi / 2);
    const darc2 second(dpoint2(0, 0.2), 0.1, -kPi / 2, 0);
    // The arcs must touch, or a straight edge between them would turn this into a different case.
    ASSERT_EQ(first.point1(), second.point0());
    EXPECT_EQ(arcs_after_reduction(chain({first, second, at(5, 5)}, true)), 2)
        << "two arcs in a row";
}

TEST(CuttingArcs, TwoEdgesAreRefused) {
    // Starts with one vertex so that the last check can show that a refusal leaves the output as
    // it was.
    dpolyarc2 out = chain({at(9, 9)}, false);
    EXPECT_FALSE(cutils::ReduceCuttingArcs(chain({at(0, 0), at(1, 0)}, true), 0.2, out));
    EXPECT_EQ(out.arcs.size(), 1u);
}

} // namespace
