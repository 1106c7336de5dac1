// The clean-up passes of the planar net: merging overlying edges, splitting collisions, bridging
// gaps, separating floating edges, finding short edges and removing edges.

#include "net2_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace net2_fixtures;

TEST(Net2Passes, MergeOverlyingsRepeatsUntilNoPairIsLeft) {
    // Merging the first two lines gives 0 to 15, a new edge that still overlies the one from 8 to
    // 20. A single round over the original pairs would leave more than one edge.
    const Net net = net_of({line(0, 0, 10, 0), line(5, 0, 15, 0), line(8, 0, 20, 0)});
    Net target;
    net.merge_overlyings(0.001, target);
    ASSERT_EQ(target.edges().size(), 1u);
    EXPECT_EQ(target.edges()[0].point0(), dpoint2(0, 0));
    EXPECT_EQ(target.edges()[0].point1(), dpoint2(20, 0));
    EXPECT_EQ(net.edges().size(), 3u); // the source is untouched
}

TEST(Net2Passes, MergeOverlyingsPutsCoveringEdgesFirst) {
    Net net = net_of({line(0, 5, 1, 5, 7), line(0, 0, 10, 0, 1), line(2, 0, 5, 0, 2)});
    net.merge_overlyings(0.001, net);
    // The covering edge carries tag 0, not the 1 or 2 of the edges it replaces, and moves ahead of
    // the untouched edge 7 that was stored first.
    EXPECT_EQ(tags_of(net), (std::vector<int>{0, 7}));
    EXPECT_EQ(net.edges()[0].point1(), dpoint2(10, 0));
    EXPECT_EQ(net.points().size(), 4u);
}

TEST(Net2Passes, MergeOverlyingsWithoutPairsCopiesTheNet) {
    const Net net = net_of({line(0, 0, 1, 0, 1), line(1, 0, 1, 1, 2), line(1, 1, 0, 0, 3)});
    Net target;
    net.merge_overlyings(0.001, target);
    EXPECT_EQ(tags_of(target), (std::vector<int>{1, 2, 3}));
}

TEST(Net2Passes, SplitCollisionsCutsEveryCrossing) {
    // A hash sign: every line crosses two others.
    const Net net =
        net_of({line(0, 1, 3, 1), line(0, 2, 3, 2), line(1, 0, 1, 3), line(2, 0, 2, 3)});
    Net target;
    net.split_collisions(0.001, target);
    // Two crossings cut each of the four lines into three pieces. The 12 points are the 8 outer
    // ends and the 4 crossings, where the pieces share a point and no longer count as colliding.
    EXPECT_EQ(target.edges().size(), 12u);
    std::vector<Net::collision_type> left;
    target.find_collisions(0.001, left);
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(target.points().size(), 12u);
}

TEST(Net2Passes, SplitCollisionsCutsArcsAtBothCrossings) {
    Net net = net_of({arc(0, 0, 1, -pi / 2, pi / 2, 1), arc(1, 0, 1, pi / 2, 3 * pi / 2, 2)});
    net.split_collisions(0.001, net);
    // The half circles cross at x = 0.5, above and below the axis, so each falls into three
    // pieces. Four outer ends and two crossings make six points.
    EXPECT_EQ(net.edges().size(), 6u);
    EXPECT_EQ(net.points().size(), 6u);
}

TEST(Net2Passes, BridgeBreakingsAddsOneAuxiliaryLinePerGap) {
    const Net no_gaps(square(0, 0, 1, 4));
    Net target;
    no_gaps.bridge_breakings(0.1, target);
    EXPECT_EQ(tags_of(target), (std::vector<int>{4, 4, 4, 4}));

    const Net one_gap = net_of({line(0, 0, 10, 0, 1), line(10.05, 0, 20, 0, 2)});
    one_gap.bridge_breakings(0.1, target);
    ASSERT_EQ(target.edges().size(), 3u);
    const Edge& bridge = target.edges()[2];
    EXPECT_TRUE(bridge.aux());
    // The gap of 0.05 is within the limit but above the merge tolerance, so its ends are separate
    // points. The bridge takes the tag of the first edge and is appended after the existing ones.
    EXPECT_EQ(bridge.data(), 1);
    EXPECT_EQ(bridge.point0(), dpoint2(10, 0));
    EXPECT_EQ(bridge.point1(), dpoint2(10.05, 0));

    const Net three_ends =
        net_of({line(0, 0, 10, 0), line(10.02, 0, 20, 0), line(10, 0.02, 10, 5)});
    three_ends.bridge_breakings(0.1, target);
    // The three free ends near (10, 0) lie at most about 0.03 apart, so each pair gets a bridge:
    // three lines plus three bridges.
    EXPECT_EQ(target.edges().size(), 6u);
}

TEST(Net2Passes, SeparateFloatingsSplitsTheNetInTwo) {
    Edges edges = {line(5, 5, 5.2, 5, 9)};
    append(edges, square(0, 0, 1, 1));
    const Net net(edges);
    Net rest, floating;
    net.separate_floatings(0.5, rest, floating);
    EXPECT_EQ(tags_of(rest), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(tags_of(floating), (std::vector<int>{9}));
}

TEST(Net2Passes, FindShortEdges) {
    Edge bridge = line(2, 0, 2.5, 0.5);
    bridge.set_aux(true);
    Edge remnant = line(0, 0, 0.05, 0);
    remnant.set_mark(true);
    // A plain edge counts as short only as a spur: one free end, and at the other at least two
    // further edges. The auxiliary line is reported despite its length of about 0.7, and the
    // marked remnant despite having no free end. Results are edge indices, not tags.
    struct Case {
        const char* name;
        Edges edges;
        std::vector<unsigned> short_edges;
    } cases[] = {
        {"spur at a corner of two edges",
         {line(0, 0, 1, 0), line(0, 0, 0, 1), line(0, 0, -0.05, 0)},
         {2}},
        {"spur longer than the limit",
         {line(0, 0, 1, 0), line(0, 0, 0, 1), line(0, 0, -0.2, 0)},
         {}},
        {"continuation of one edge", {line(0, 0, 1, 0), line(0, 0, -0.05, 0)}, {}},
        {"between two free ends", {line(0, 0, 0.05, 0)}, {}},
        {"auxiliary line with a free end", {line(0, 0, 2, 0), bridge}, {1}},
        {"marked remnant, both ends connected",
         {remnant, line(0.05, 0, 1, 1), line(1, 1, 0, 0)},
         {0}},
        {"the same piece unmarked",
         {line(0, 0, 0.05, 0), line(0.05, 0, 1, 1), line(1, 1, 0, 0)},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned> found;
        Net(c.edges).find_short_edges(0.1, found);
        EXPECT_EQ(found, c.short_edges);
    }
}

TEST(Net2Passes, RemoveEdgesKeepsTheOthersInOrder) {
    const Net net = net_of({line(0, 0, 1, 0, 1), line(1, 0, 2, 0, 2), line(2, 0, 3, 0, 3)});
    Net target;
    net.remove_edges({}, target);
    EXPECT_EQ(tags_of(target), (std::vector<int>{1, 2, 3}));
    // The list holds edge indices, so 1 removes the edge with tag 2. Naming it twice must not cost
    // a second edge.
    net.remove_edges({1, 1}, target);
    EXPECT_EQ(tags_of(target), (std::vector<int>{1, 3}));
}

} // namespace
