// Collisions of net edges: crossings and T-junctions, their nodes and the pieces they cut.

#include "net2_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace net2_fixtures;
using Collision = Net::collision_type;

// Every test here searches with this tolerance of 0.001, so the near misses and near hits in the
// cases below are measured against it.
std::vector<Collision> collisions_of(const Net& net) {
    std::vector<Collision> found;
    net.find_collisions(0.001, found);
    return found;
}

TEST(Net2Collisions, NetsWithoutPairsHaveNoCollisions) {
    EXPECT_TRUE(collisions_of(Net()).empty());
    EXPECT_TRUE(collisions_of(net_of({line(0, 0, 1, 1)})).empty());
}

// Lines that share an end point meet without colliding, even when the ends differ by 0.0005, and
// collinear overlaps give no record either. The line at x = 1000.05 passes the end of the long
// line by 0.05, fifty times the tolerance, although as a fraction of the length that is only
// 0.00005.
TEST(Net2Collisions, PairsThatDoNotCollide) {
    struct Case {
        const char* name;
        Edge a, b;
    } cases[] = {
        {"lines sharing an end point", line(0, 0, 10, 0), line(10, 0, 10, 5)},
        {"lines sharing an end within 0.001", line(0, 0, 10, 0), line(10.0005, 0, 10, 5)},
        {"parallel lines", line(0, 0, 10, 0), line(0, 1, 10, 1)},
        {"collinear overlapping lines", line(0, 0, 10, 0), line(5, 0, 15, 0)},
        {"would cross beyond an end", line(0, 0, 10, 0), line(12, -1, 12, 1)},
        {"cross far beyond an end within the window", line(0, 0, 1000, 0),
         line(1000.05, -1, 1000.05, 1)},
        {"boxes apart", line(0, 0, 1, 1), line(5, 5, 6, 7)},
        {"arc and line apart", arc(0, 0, 1, 0, pi / 2), line(-2, -2, -1, -2)},
        {"arcs sharing an end", arc(0, 0, 1, 0, pi / 2), arc(0, 2, 1, -pi / 2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(collisions_of(net_of({c.a, c.b})).empty());
    }
}

TEST(Net2Collisions, LinesCrossingInTheirMiddlesAreBothCut) {
    const auto found = collisions_of(net_of({line(0, 0, 10, 0, 1), line(5, -5, 5, 5, 2)}));
    ASSERT_EQ(found.size(), 1u);
    const Collision& c = found[0];
    EXPECT_EQ(c.edges()[0], 0u);
    EXPECT_EQ(c.edges()[1], 1u);
    ASSERT_EQ(c.nodes().size(), 1u);
    EXPECT_EQ(c.nodes()[0].kind(), 0);
    EXPECT_EQ(c.nodes()[0].point(), dpoint2(5, 0));
    // Parameters are fractions of each edge from its start: x = 5 on the way from 0 to 10, and y =
    // 0 on the way from -5 to 5.
    EXPECT_DOUBLE_EQ(c.nodes()[0].params()[0], 0.5);
    EXPECT_DOUBLE_EQ(c.nodes()[0].params()[1], 0.5);
    ASSERT_EQ(c.pieces().size(), 4u);
    // The two pieces of edge 0 come first, then the two of edge 1. Each keeps the direction and,
    // as the tags check, the payload of the edge it was cut from.
    const dpoint2 ends[4][2] = {
        {{0, 0}, {5, 0}}, {{5, 0}, {10, 0}}, {{5, -5}, {5, 0}}, {{5, 0}, {5, 5}}};
    const int tags[4] = {1, 1, 2, 2};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(c.pieces()[k].point0(), ends[k][0]);
        EXPECT_EQ(c.pieces()[k].point1(), ends[k][1]);
        EXPECT_EQ(c.pieces()[k].data(), tags[k]);
        EXPECT_FALSE(c.pieces()[k].mark());
    }
}

TEST(Net2Collisions, TJunctionCutsOnlyTheEdgeThatIsHit) {
    struct Case {
        const char* name;
        Edge a, b;
        // Kind 0 is a crossing inside both edges. Kinds 1 and 2 mean that the start or the end of
        // edge 0 lies on edge 1; kinds 3 and 4 mean the same for edge 1 on edge 0.
        int kind;
        // There are three pieces: the edge that ends at the junction, whole, then the two halves
        // of the edge it hits. This order holds even when the whole edge is edge 1.
        std::vector<std::pair<dpoint2, dpoint2>> pieces;
    } cases[] = {
        {"start of edge 0 on edge 1",
         line(5, 0, 5, 5),
         line(0, 0, 10, 0),
         1,
         {{{5, 0}, {5, 5}}, {{0, 0}, {5, 0}}, {{5, 0}, {10, 0}}}},
        {"end of edge 0 on edge 1",
         line(5, 5, 5, 0),
         line(0, 0, 10, 0),
         2,
         {{{5, 5}, {5, 0}}, {{0, 0}, {5, 0}}, {{5, 0}, {10, 0}}}},
        {"start of edge 1 on edge 0: edge 1 listed first",
         line(0, 0, 10, 0),
         line(5, 0, 5, 5),
         3,
         {{{5, 0}, {5, 5}}, {{0, 0}, {5, 0}}, {{5, 0}, {10, 0}}}},
        {"end of edge 1 on edge 0",
         line(0, 0, 10, 0),
         line(5, 5, 5, 0),
         4,
         {{{5, 5}, {5, 0}}, {{0, 0}, {5, 0}}, {{5, 0}, {10, 0}}}},
        {"an end just past the other line",
         line(0, 0, 10, 0),
         line(5, 5, 5, -0.0005),
         4,
         {{{5, 5}, {5, -0.0005}}, {{0, 0}, {5, 0}}, {{5, 0}, {10, 0}}}},
    };
    // In the last case the end passes the other line by 0.0005, which is within the tolerance. It
    // counts as a junction and not as a crossing, so no tiny piece is cut from the vertical line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = collisions_of(net_of({c.a, c.b}));
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].nodes()[0].kind(), c.kind);
        ASSERT_EQ(found[0].pieces().size(), c.pieces.size());
        for (std::size_t k = 0; k < c.pieces.size(); ++k) {
            EXPECT_TRUE(near(found[0].pieces()[k].point0(), c.pieces[k].first));
            EXPECT_TRUE(near(found[0].pieces()[k].point1(), c.pieces[k].second));
        }
    }
}

// The horizontal line has length 1, so a cut at 0.2 leaves remnants of 0.2 and 0.8 and marks only
// the first. At 0.3 neither is marked. The vertical line is cut into equal halves of length 1, and
// those stay unmarked in each case.
TEST(Net2Collisions, ShortRemnantsOfACutAreMarked) {
    struct Case {
        double x;
        bool first_marked, second_marked;
    } cases[] = {{0.2, true, false},
                 {0.8, false, true},
                 {0.3, false, false},
                 {0.7, false, false},
                 {0.5, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const auto found = collisions_of(net_of({line(0, 0, 1, 0), line(c.x, -1, c.x, 1)}));
        ASSERT_EQ(found.size(), 1u);
        const auto& pieces = found[0].pieces();
        ASSERT_EQ(pieces.size(), 4u);
        EXPECT_EQ(pieces[0].mark(), c.first_marked);
        EXPECT_EQ(pieces[1].mark(), c.second_marked);
        EXPECT_FALSE(pieces[2].mark());
        EXPECT_FALSE(pieces[3].mark());
    }
}

// The edge that touches is not cut, but its piece is still a new edge: the payload 3 is carried
// over and both flags are dropped. The auxiliary flag does not keep an edge out of this search,
// unlike the search for overlying edges.
TEST(Net2Collisions, UncutEdgesAreRebuiltWithoutTheirFlags) {
    Edge hit = line(5, 0, 5, 5, 3);
    hit.set_aux(true);
    hit.set_mark(true);
    const auto found = collisions_of(net_of({hit, line(0, 0, 10, 0)}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].pieces()[0].data(), 3);
    EXPECT_FALSE(found[0].pieces()[0].aux());
    EXPECT_FALSE(found[0].pieces()[0].mark());
}

TEST(Net2Collisions, ArcsCrossingTwiceAreCutAtTheFirstNodeOnly) {
    const Net net = net_of({arc(0, 0, 1, -pi / 2, pi / 2), arc(1, 0, 1, pi / 2, 3 * pi / 2)});
    const auto found = collisions_of(net);
    ASSERT_EQ(found.size(), 1u);
    ASSERT_EQ(found[0].nodes().size(), 2u);
    EXPECT_EQ(found[0].nodes()[0].kind(), 0);
    EXPECT_EQ(found[0].nodes()[1].kind(), 0);
    ASSERT_EQ(found[0].pieces().size(), 4u);
    const dpoint2 x = found[0].nodes()[0].point();
    EXPECT_NEAR(x.x(), 0.5, 1e-12);
    // The arcs cross at (0.5, 0.866) and (0.5, -0.866). Either may be listed first, so only the
    // size of y is checked.
    EXPECT_NEAR(std::fabs(x.y()), std::sqrt(0.75), 1e-12);
    for (const Edge& piece : found[0].pieces()) {
        ASSERT_TRUE(piece.arc());
        EXPECT_TRUE(near(piece.point0(), x, 1e-9) || near(piece.point1(), x, 1e-9));
    }
    // The pieces still cross at the other node.
    Net pieces(Net::edges_type(found[0].pieces().begin(), found[0].pieces().end()));
    // Pieces that meet at the cut share an end there and do not collide, which leaves one
    // colliding pair at the second node. Resolving all the crossings of two arcs therefore takes
    // another pass over the pieces.
    EXPECT_EQ(collisions_of(pieces).size(), 1u);
}

TEST(Net2Collisions, AnArcIsListedBeforeALine) {
    const auto found = collisions_of(net_of({line(-2, 0.5, 2, 0.5, 1), arc(0, 0, 1, 0, pi, 2)}));
    ASSERT_EQ(found.size(), 1u);
    // The arc takes the first slot although its index is higher, so edges()[0] is not always the
    // smaller index. The pieces follow the same order: two of the arc, then two of the line.
    EXPECT_EQ(found[0].edges()[0], 1u);
    EXPECT_EQ(found[0].edges()[1], 0u);
    ASSERT_EQ(found[0].nodes().size(), 2u);
    ASSERT_EQ(found[0].pieces().size(), 4u);
    EXPECT_TRUE(found[0].pieces()[0].arc());
    EXPECT_EQ(found[0].pieces()[0].data(), 2);
    EXPECT_TRUE(found[0].pieces()[2].line());
    EXPECT_EQ(found[0].pieces()[2].data(), 1);
}

TEST(Net2Collisions, RecordsComeOutInPairOrder) {
    // Three horizontal lines crossed by one vertical: pairs (0, 3), (1, 3), (2, 3).
    const Net net =
        net_of({line(0, 2, 10, 2), line(0, 0, 10, 0), line(0, 1, 10, 1), line(5, -1, 5, 3)});
    const auto found = collisions_of(net);
    ASSERT_EQ(found.size(), 3u);
    // The vertical line runs upwards and meets edge 1 at y = 0 first, then edge 2 and edge 0. The
    // records must follow the edge indices and not the order of the crossings along that line.
    for (unsigned k = 0; k < 3; ++k) {
        EXPECT_EQ(found[k].edges()[0], k);
        EXPECT_EQ(found[k].edges()[1], 3u);
    }
}

} // namespace
