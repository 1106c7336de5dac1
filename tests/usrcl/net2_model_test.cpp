// The planar net's data model: merging of end points, incidence lists, lazy rebuilding.

#include "net2_fixtures.h"

#include "usrcl/geometric2/net2_points.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using namespace net2_fixtures;
using usrcl::geometric::net2_detail::find_or_add_point;
using usrcl::geometric::net2_detail::point_buckets;

TEST(Net2Model, EmptyNetHasNoPointsListsOrEndPoints) {
    const Net net;
    EXPECT_TRUE(net.points().empty());
    EXPECT_TRUE(net.pathss().empty());
    // The stale entry shows that the result replaces what the vector held instead of being
    // appended.
    std::vector<unsigned> ends{7};
    net.end_points(ends);
    EXPECT_TRUE(ends.empty());
}

struct MergeCase {
    const char* name;
    dpoint2 end_of_first;
    dpoint2 start_of_second;
    // Two edges have four ends: 3 points are expected when the inner ends merge, 4 when they stay
    // apart.
    std::size_t points;
};

TEST(Net2Model, EndPointsCloserThanTheToleranceMerge) {
    // The third pair lies 0.0009 apart but in different bucket rows, so a lookup limited to the
    // point's own row would miss it. The fourth pair is the reverse: the key is the same, and only
    // the distance check keeps the points apart.
    const MergeCase cases[] = {
        {"0.0009 apart", {1, 0}, {1.0009, 0}, 3},
        {"0.0011 apart", {1, 0}, {1.0011, 0}, 4},
        {"across a bucket row", {1, 0.9995}, {1, 1.0004}, 3},
        {"rows -0.5 and 0.5 share a key, still 1 apart", {1, -0.5}, {1, 0.5}, 4},
        {"exactly equal", {1, 0}, {1, 0}, 3},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Net net = net_of(
            {Edge(dpoint2(0, 0), c.end_of_first, 0), Edge(c.start_of_second, dpoint2(5, 5), 0)});
        EXPECT_EQ(net.points().size(), c.points);
        if (c.points == 3) {
            EXPECT_EQ(net.verticess()[0][1], net.verticess()[1][0]);
            // The first end seen is the stored position.
            EXPECT_EQ(net.points()[1], c.end_of_first);
        }
    }
}

TEST(Net2Model, PointMergesIntoTheNearestStoredPoint) {
    // At q both candidates are inside the tolerance of 0.001 and exactly equally far from the
    // query, while 2q keeps them from merging with each other. In the tie across rows the point
    // stored second wins, because its row is lower; in the first case 0.0006 beats 0.0009.
    const double q = 0.0009765625; // 2^-10: distances below are exact
    struct Case {
        const char* name;
        std::vector<dpoint2> stored;
        dpoint2 query;
        unsigned expected;
    } cases[] = {
        {"nearer of two wins", {{0, 0}, {0.0015, 0}}, {0.0009, 0}, 1},
        {"tie in one row: earlier point", {{q, 0.5}, {-q, 0.5}}, {0, 0.5}, 0},
        {"tie across rows: lower row", {{0, 1 + q}, {0, 1 - q}}, {0, 1}, 1},
        {"nothing near: appended", {{0, 0}}, {0.5, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<dpoint2> points;
        point_buckets buckets;
        for (const dpoint2& p : c.stored) {
            const unsigned index = find_or_add_point(points, buckets, p, 0.001);
            // Each stored point has to be appended as a new one. If two of them merged, the
            // expected indices in the table would no longer fit.
            ASSERT_EQ(index, points.size() - 1);
        }
        const std::size_t before = points.size();
        EXPECT_EQ(find_or_add_point(points, buckets, c.query, 0.001), c.expected);
        EXPECT_EQ(points.size(), before + (c.expected == before ? 1 : 0));
    }
}

TEST(Net2Model, FarAndNonFiniteCoordinatesGetPointsOfTheirOwn) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The ends at 1e300 are equal and share one point. The infinite end and the NaN end make the
    // other two, since a NaN distance is never within a tolerance.
    const Net net = net_of({line(1e300, -1e300, 1e300, -1e300), line(inf, 0, nan, nan)});
    EXPECT_EQ(net.points().size(), 3u);
}

TEST(Net2Model, IncidenceListsListEachEdgeAtBothEndsInEdgeOrder) {
    const Net net(square(0, 0, 1));
    ASSERT_EQ(net.points().size(), 4u);
    const Net::pathss_type& lists = net.pathss();
    ASSERT_EQ(lists.size(), 4u);
    // Point 0 is the start of edge 0 and the end of edge 3.
    ASSERT_EQ(lists[0].size(), 2u);
    // An entry names the edge, the point at its far end, and whether leaving from here runs
    // against the edge's own direction.
    EXPECT_EQ(lists[0][0].edge(), 0u);
    EXPECT_EQ(lists[0][0].vertex(), 1u);
    EXPECT_FALSE(lists[0][0].reversed());
    EXPECT_EQ(lists[0][1].edge(), 3u);
    EXPECT_EQ(lists[0][1].vertex(), 3u);
    EXPECT_TRUE(lists[0][1].reversed());
    // Counting the matches, rather than looking for one, also catches an edge listed twice at the
    // same point.
    for (unsigned e = 0; e < 4; ++e) {
        const unsigned k0 = net.verticess()[e][0], k1 = net.verticess()[e][1];
        int at_start = 0, at_end = 0;
        for (const Net::path_type& p : lists[k0])
            at_start += p.edge() == e && p.vertex() == k1 && !p.reversed();
        for (const Net::path_type& p : lists[k1])
            at_end += p.edge() == e && p.vertex() == k0 && p.reversed();
        EXPECT_EQ(at_start, 1);
        EXPECT_EQ(at_end, 1);
    }
}

TEST(Net2Model, ZeroLengthEdgeEndsTwiceAtItsPoint) {
    const Net net = net_of({line(2, 2, 2, 2)});
    ASSERT_EQ(net.points().size(), 1u);
    EXPECT_EQ(net.verticess()[0][0], net.verticess()[0][1]);
    EXPECT_EQ(net.pathss()[0].size(), 2u);
    // The point counts edge ends, not edges. With two ends of the same edge it does not qualify as
    // free.
    EXPECT_FALSE(net.is_end_point(0));
}

TEST(Net2Model, EndPointsAreThePointsWithOneEdgeEnd) {
    // Three edges meet at the origin; their far ends are free.
    const Net net = net_of({line(0, 0, 1, 0), line(0, 0, 0, 1), line(-1, 0, 0, 0)});
    std::vector<unsigned> ends;
    net.end_points(ends);
    // Points are numbered as first seen, so the origin is 0 and (-1, 0) is 3, although the third
    // line is stored as running towards the origin.
    EXPECT_EQ(ends, (std::vector<unsigned>{1, 2, 3}));
    EXPECT_FALSE(net.is_end_point(0));
    EXPECT_TRUE(net.is_end_point(1));
}

TEST(Net2Model, SetEdgesMakesTheDerivedDataStale) {
    Net net(square(0, 0, 1));
    ASSERT_EQ(net.points().size(), 4u);
    // Asking for points and lists makes the net build them. Without these calls there would be
    // nothing to go stale, and the checks after the exchange would prove little.
    ASSERT_EQ(net.pathss().size(), 4u);
    Edges replacement = {line(0, 0, 1, 0)};
    net.set_edges(replacement);
    EXPECT_EQ(replacement.size(), 4u); // the caller receives the old edges
    EXPECT_EQ(net.pathss().size(), 2u);
    EXPECT_EQ(net.points().size(), 2u);
}

TEST(Net2Model, CopyAndSwapCarryEdgesAndDerivedData) {
    Net a(square(0, 0, 1));
    a.pathss();
    Net copy(a);
    EXPECT_EQ(copy.points().size(), 4u);
    Net b = net_of({line(0, 0, 1, 1)});
    b.swap(a);
    EXPECT_EQ(a.edges().size(), 1u);
    EXPECT_EQ(a.points().size(), 2u);
    EXPECT_EQ(b.edges().size(), 4u);
    EXPECT_EQ(b.pathss().size(), 4u);
}

TEST(Net2Model, MergeEdgesAppendsTheSecondNetsEdgesAfterTheFirsts) {
    Edges three = {line(0, 0, 1, 0, 1), line(1, 0, 2, 0, 2), line(2, 0, 3, 0, 3)};
    Edges four = {line(0, 1, 1, 1, 4), line(1, 1, 2, 1, 5), line(2, 1, 3, 1, 6),
                  line(3, 1, 4, 1, 7)};
    Net out(square(5, 5, 1));
    // The target starts with edges and built lists of its own, so leftovers of either would show
    // in the counts below.
    out.pathss();
    Net::merge_edges(Net(three), Net(four), out);
    ASSERT_EQ(out.edges().size(), 7u);
    for (unsigned i = 0; i < 7; ++i)
        EXPECT_EQ(out.edges()[i].data(), static_cast<int>(i + 1));
    // The chains lie at y = 0 and y = 1 and share no point: three edges give 4 points and four
    // edges give 5.
    EXPECT_EQ(out.points().size(), 9u);
}

TEST(Net2Model, EdgesKnowTheirBoxAndLength) {
    const Edge quarter = arc(0, 0, 2, 0, pi / 2);
    EXPECT_NEAR(quarter.rect().corner0().x(), 0, 1e-12);
    EXPECT_NEAR(quarter.rect().corner1().x(), 2, 1e-12);
    EXPECT_NEAR(quarter.rect().corner1().y(), 2, 1e-12);
    EXPECT_NEAR(arc(0, 0, 2, pi / 2, 0).length(), pi, 1e-12); // clockwise: absolute length
    const Edge l = line(3, 4, 0, 0);
    // The box has ordered corners even though the line runs from (3, 4) down to the origin.
    EXPECT_EQ(l.rect(), usrcl::geometric::drect2(0, 0, 3, 4));
    EXPECT_DOUBLE_EQ(l.length(), 5);
    EXPECT_FALSE(l.aux());
    EXPECT_FALSE(l.mark());
}

TEST(Net2Model, ToCompositeGivesOneOpenChainPerEdge) {
    const Net net = net_of({line(0, 0, 1, 0), arc(0, 0, 1, 0, pi / 2)});
    Net::composite_type figure;
    net.to_composite(figure);
    std::vector<Net::composite_type> leaves;
    figure.decompose(leaves);
    ASSERT_EQ(leaves.size(), 2u);
    // This form of boost::get throws if the leaf holds another type, so a wrong kind of figure
    // fails the test here. A line becomes two corners of radius 0, an arc a single entry that
    // carries its radius.
    const auto& first = boost::get<Net::polyarc_type>(leaves[0].variant);
    const auto& second = boost::get<Net::polyarc_type>(leaves[1].variant);
    EXPECT_FALSE(first.closed);
    EXPECT_EQ(corner_points(first), (std::vector<dpoint2>{{0, 0}, {1, 0}}));
    EXPECT_EQ(first.arcs[0].radius, 0);
    ASSERT_EQ(second.arcs.size(), 1u);
    EXPECT_EQ(second.arcs[0].radius, 1);
}

} // namespace
