// Removal of dangling edges and the tracing of closed loops.

#include "net2_fixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace net2_fixtures;
using Loops = std::vector<Net::polyarc_type>;

// Dangling edges ---------------------------------------------------------------------------

TEST(Net2Dangling, ChainsEndingInFreePointsAreRemovedUpToTheirJunctions) {
    // Removal stops at the junctions of the original net. In the H shape the bar, tag 9, is kept
    // although both its ends are bare once the four legs are gone. The full circle is kept too:
    // its two ends share one point, so neither is free. Both outputs keep the edge order, as the
    // chain stored backwards shows with 4, 3, 2, 1.
    struct Case {
        const char* name;
        Edges edges;
        std::vector<int> kept, dangling; // tags
    } cases[] = {
        {"empty net", {}, {}, {}},
        {"closed chain", square(0, 0, 1, 1), {1, 1, 1, 1}, {}},
        {"open chain",
         {line(0, 0, 1, 0, 1), line(1, 0, 2, 0, 2), line(2, 0, 3, 0, 3)},
         {},
         {1, 2, 3}},
        {"open chain stored backwards",
         {line(3, 0, 4, 0, 4), line(2, 0, 3, 0, 3), line(1, 0, 2, 0, 2), line(0, 0, 1, 0, 1)},
         {},
         {4, 3, 2, 1}},
        {"loop with a tail",
         {line(0, 0, 1, 0, 1), line(1, 0, 1, 1, 1), line(1, 1, 0, 0, 1), line(1, 1, 2, 2, 2),
          line(2, 2, 3, 2, 3)},
         {1, 1, 1},
         {2, 3}},
        {"H shape",
         {line(0, 0, 1, 1, 1), line(0, 2, 1, 1, 2), line(1, 1, 3, 1, 9), line(3, 1, 4, 0, 3),
          line(3, 1, 4, 2, 4)},
         {9},
         {1, 2, 3, 4}},
        {"an edge from a point back to itself", {arc(0, 0, 1, 0, 2 * pi, 5)}, {5}, {}},
        {"isolated edge", {line(0, 0, 1, 0, 6)}, {}, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Net net(c.edges), dangling;
        // The net is source and first target at once, so this also covers the call that works in
        // place.
        net.remove_dangling(net, dangling);
        EXPECT_EQ(tags_of(net), c.kept);
        EXPECT_EQ(tags_of(dangling), c.dangling);
    }
}

// Loop tracing -----------------------------------------------------------------------------

struct Traced {
    Loops loops;
    // Marked edges of traced loops are collected in the first net; edges that ended up in no loop
    // go to the second.
    Net marked, rest;
};

Traced trace(const Net& net) {
    Traced t;
    net.trace_loops(t.loops, t.marked, t.rest);
    return t;
}

TEST(Net2Loops, EmptyNetYieldsNothing) {
    const Traced t = trace(Net());
    EXPECT_TRUE(t.loops.empty());
    EXPECT_TRUE(t.marked.edges().empty());
    EXPECT_TRUE(t.rest.edges().empty());
}

TEST(Net2Loops, ClosedChainGivesOneCornerPerPointFromTheLeftmostPoint) {
    const Net net(ring({{2, 0}, {3, 1}, {2, 2}, {0, 1}}));
    const Traced t = trace(net);
    ASSERT_EQ(t.loops.size(), 1u);
    EXPECT_TRUE(t.loops[0].closed);
    // The walk starts at the smallest x, (0, 1), although the first stored edge begins at (2, 0).
    // Each corner appears once, even though two edges end there.
    EXPECT_EQ(corner_points(t.loops[0]), (std::vector<dpoint2>{{0, 1}, {2, 0}, {3, 1}, {2, 2}}));
    EXPECT_TRUE(t.rest.edges().empty());
}

// Both walks start at (0, 0) and go counter-clockwise. In the first case that runs against all
// four edges, so the finished outline is reversed, which puts the start point last. In the second
// only one edge is walked backwards, and the order of the walk stands.
TEST(Net2Loops, DirectionOfTheOutline) {
    struct Case {
        const char* name;
        Edges edges;
        std::vector<dpoint2> corners;
    } cases[] = {
        {"every edge walked backwards: turned back to the edges' direction",
         ring({{0, 0}, {0, 1}, {1, 1}, {1, 0}}),
         {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {"walked partly forwards: walking order",
         {line(0, 0, 1, 0), line(1, 1, 1, 0), line(1, 1, 0, 1), line(0, 1, 0, 0)},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Traced t = trace(Net(c.edges));
        ASSERT_EQ(t.loops.size(), 1u);
        EXPECT_EQ(corner_points(t.loops[0]), c.corners);
    }
}

TEST(Net2Loops, LoopsOfAuxiliaryOrMarkedEdgesGiveNoOutline) {
    Edges edges = square(0, 0, 1);
    edges[0].set_aux(true);
    edges[1].set_mark(true);
    edges[2].set_aux(true);
    edges[3].set_mark(true);
    Traced t = trace(Net(edges));
    EXPECT_TRUE(t.loops.empty());
    EXPECT_TRUE(t.rest.edges().empty());
    EXPECT_EQ(t.marked.edges().size(), 2u);

    // One edge that is neither auxiliary nor marked is enough for an outline. Before this change
    // the loop was still used up, as the empty rest shows, but it yielded only its marked edges.
    edges[3].set_mark(false);
    t = trace(Net(edges));
    EXPECT_EQ(t.loops.size(), 1u);
    EXPECT_EQ(t.marked.edges().size(), 1u);
}

TEST(Net2Loops, BothLoopsThroughASharedPointAreTraced) {
    Edges eight = square(0, 0, 1, 1);
    append(eight, square(1, 1, 1, 2));
    // Four edge ends meet at (1, 1), so a walk could run on into the other square and give one
    // loop of eight corners. Storing either square first shows that the result does not hang on
    // edge order.
    for (bool second_first : {false, true}) {
        SCOPED_TRACE(second_first);
        Edges edges = eight;
        if (second_first)
            std::rotate(edges.begin(), edges.begin() + 4, edges.end());
        const Traced t = trace(Net(edges));
        ASSERT_EQ(t.loops.size(), 2u);
        EXPECT_EQ(t.loops[0].arcs.size(), 4u);
        EXPECT_EQ(t.loops[1].arcs.size(), 4u);
        EXPECT_TRUE(t.rest.edges().empty());
    }
}

TEST(Net2Loops, TwoEdgesBetweenTwoPointsAndAnEdgeBackToItsPoint) {
    Traced t = trace(net_of({line(1, 0, -1, 0), arc(0, 0, 1, 0, pi)}));
    ASSERT_EQ(t.loops.size(), 1u);
    // The corners of the line, then the arc.
    ASSERT_EQ(t.loops[0].arcs.size(), 3u);
    EXPECT_EQ(t.loops[0].arcs[0].point0(), dpoint2(-1, 0));
    EXPECT_EQ(t.loops[0].arcs[2].radius, 1);

    t = trace(net_of({arc(0, 0, 1, 0, 2 * pi)}));
    ASSERT_EQ(t.loops.size(), 1u);
    ASSERT_EQ(t.loops[0].arcs.size(), 1u);
    EXPECT_EQ(t.loops[0].arcs[0].radius, 1);
}

TEST(Net2Loops, CornersOfNearlyMeetingEndsAreThinnedOut) {
    // The gaps of 0.0005, 0.0004 and 0.0003 are below the merge tolerance, so the edges meet in
    // shared points while their own ends still differ slightly. Unthinned, such a meeting would
    // give two corners almost on top of each other.
    const Net net = net_of(
        {line(0, 0, 1, 0), line(1.0005, 0, 1, 1), line(1, 1.0004, 0, 1), line(0, 1, 0.0003, 0)});
    const Traced t = trace(net);
    ASSERT_EQ(t.loops.size(), 1u);
    EXPECT_EQ(t.loops[0].arcs.size(), 4u);
}

TEST(Net2Loops, ADanglingChainSpendsTheWalkThatTurnsIntoIt) {
    // From the leftmost point the walk turns into the spur below the square and gets stuck; the
    // square is found from a later start point.
    Edges edges = square(0, 0, 1);
    edges.push_back(line(0, 0, 0.5, -1));
    const Traced t = trace(Net(edges));
    ASSERT_EQ(t.loops.size(), 1u);
    ASSERT_EQ(t.rest.edges().size(), 1u);
    EXPECT_EQ(t.rest.edges()[0].point1(), dpoint2(0.5, -1));
}

TEST(Net2Loops, AnEdgeWithoutDirectionLeavesTheOutputsAsTheyWere) {
    // The outputs are filled beforehand so that clearing them before the failure would show. A
    // zero-length edge has no direction to follow, which is why tracing throws.
    Loops loops(1);
    Net marked, rest(square(5, 5, 1));
    EXPECT_THROW(net_of({line(0, 0, 0, 0)}).trace_loops(loops, marked, rest), std::exception);
    EXPECT_EQ(loops.size(), 1u);
    EXPECT_EQ(rest.edges().size(), 4u);
}

TEST(Net2Loops, ExtractLoopsCleansTheNetFirst) {
    Edges edges = square(0, 0, 1, 1);
    edges.push_back(line(1, 0, 0, 0, 2));   // duplicate of the first side
    edges.push_back(line(0, 0, -1, -1, 3)); // tail
    edges.push_back(line(5, 5, 6, 5, 4));   // loose line
    Edges loop_edges = square(10, 0, 1, 5);
    loop_edges[2].set_mark(true);
    append(edges, loop_edges);
    const Net net(edges);
    Loops loops;
    Net marked, work, leftovers;
    net.extract_loops(loops, marked, work, leftovers);
    EXPECT_EQ(loops.size(), 2u);
    EXPECT_EQ(tags_of(marked), (std::vector<int>{5}));
    // The duplicate is merged into the first side, so two squares of four edges remain. Tail and
    // loose line are set aside as leftovers before the tracing, and the source keeps all 11 edges.
    EXPECT_EQ(work.edges().size(), 8u);
    EXPECT_EQ(tags_of(leftovers), (std::vector<int>{3, 4}));
    EXPECT_EQ(net.edges().size(), 11u);
}

} // namespace
