// Closed paths found by angular walks along the edges of a net.

#include "net2_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace net2_fixtures;
using Outlines = std::vector<Net::polyarc_type>;

// The outlines a trace found and the net of edges it left over.
struct Walked {
    Outlines outlines;
    Net rest;
};

Walked walk(const Net& net) {
    Walked w;
    net.trace_closed_paths(w.outlines, w.rest);
    return w;
}

// The outline starts at the first point of edge 0 and follows the order of the ring, although (0,
// 1) lies further left. The start is not repeated at the end: closure is told by the flag alone,
// so four edges give four corners.
TEST(Net2Walks, ClosedChainGivesOneOutlineFromEdgeZero) {
    const Net net(ring({{2, 0}, {3, 1}, {2, 2}, {0, 1}}));
    const Walked w = walk(net);
    ASSERT_EQ(w.outlines.size(), 1u);
    EXPECT_TRUE(w.outlines[0].closed);
    EXPECT_EQ(corner_points(w.outlines[0]), (std::vector<dpoint2>{{2, 0}, {3, 1}, {2, 2}, {0, 1}}));
    EXPECT_TRUE(w.rest.edges().empty());
}

// The last number of a case is how many edges must be left over. The full circle is used up
// although it yields no outline, so the leftovers are not simply the edges missing from the
// outlines; the open chain comes back whole.
TEST(Net2Walks, WhatFindsNoOutline) {
    struct Case {
        const char* name;
        Edges edges;
        std::size_t rest;
    } cases[] = {
        {"empty net", {}, 0},
        {"an edge from a point back to itself: taken, no outline", {arc(0, 0, 1, 0, 2 * pi)}, 0},
        {"open chain", {line(0, 0, 1, 0), line(1, 0, 2, 1), line(2, 1, 3, 0)}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Walked w = walk(Net(c.edges));
        EXPECT_TRUE(w.outlines.empty());
        EXPECT_EQ(w.rest.edges().size(), c.rest);
    }
}

// The spur ends on the square's corner (0, 0), so that point has three edges. Its data value 9
// identifies it among the leftovers, whichever index it had.
TEST(Net2Walks, ASpurDoesNotHideTheLoopWhateverTheEdgeOrder) {
    const Edge spur = line(-1, -1, 0, 0, 9);
    for (bool spur_first : {true, false}) {
        SCOPED_TRACE(spur_first);
        Edges edges = square(0, 0, 1, 1);
        // At the front the spur becomes edge 0, at the back the last edge, after the whole square.
        edges.insert(spur_first ? edges.begin() : edges.end(), spur);
        const Walked w = walk(Net(edges));
        ASSERT_EQ(w.outlines.size(), 1u);
        EXPECT_EQ(w.outlines[0].arcs.size(), 4u);
        ASSERT_EQ(w.rest.edges().size(), 1u);
        EXPECT_EQ(w.rest.edges()[0].data(), 9);
    }
}

TEST(Net2Walks, AStuckWalkGivesItsLoopBackToLaterWalks) {
    // Two triangles joined by a bridge listed first: the walk along the bridge goes round the
    // right triangle and gets stuck where it entered it; that triangle is still found.
    Edges edges = {line(0, 0, 3, 0, 9)};
    // The rings follow the bridge, so the edges of the left triangle are numbers 1 to 3 and those
    // of the right one 4 to 6. Only the bridge carries data 9, which shows below that it alone is
    // left.
    append(edges, ring({{0, 0}, {-1, 1}, {-1, -1}}, 1));
    append(edges, ring({{3, 0}, {4, -1}, {4, 1}}, 2));
    const Walked w = walk(Net(edges));
    ASSERT_EQ(w.outlines.size(), 2u);
    ASSERT_EQ(w.rest.edges().size(), 1u);
    EXPECT_EQ(w.rest.edges()[0].data(), 9);
}

// Outlines come out in the order of the edges: the square, listed first, is the one with four
// vertices.
TEST(Net2Walks, TwoSeparateLoopsAreBothFound) {
    Edges edges = square(0, 0, 1);
    append(edges, ring({{5, 0}, {6, 0}, {5.5, 1}}));
    const Walked w = walk(Net(edges));
    ASSERT_EQ(w.outlines.size(), 2u);
    EXPECT_EQ(w.outlines[0].arcs.size(), 4u);
    EXPECT_EQ(w.outlines[1].arcs.size(), 3u);
}

// At (1, 0) the walk can go straight on, turn right or turn left.
class Net2Junction : public ::testing::Test {
protected:
    // Edge 3 is stored as running into (1, 0), unlike edges 1 and 2, so a walk that leaves along
    // it has to take it backwards.
    Net net = net_of({line(0, 0, 1, 0), line(1, 0, 2, 0), line(1, 0, 1, 1), line(1, -1, 1, 0)});
};

// Arriving at (1, 0) in the direction of +x, the most clockwise way on is down along edge 3. That
// ends at (1, -1), where nothing continues, so the trace fails, yet the steps and the open path
// walked so far are still delivered.
TEST_F(Net2Junction, TheWalkTakesTheMostClockwiseContinuation) {
    Net::steps_type steps;
    Net::polyarc_type out;
    EXPECT_FALSE(net.trace_path(0, 0, false, steps, out));
    ASSERT_EQ(steps.size(), 2u);
    // A step is an edge index and whether the edge is walked from its end to its start.
    EXPECT_EQ(steps[1], Net::step_type(3, true));
    EXPECT_FALSE(out.closed);
    EXPECT_EQ(corner_points(out), (std::vector<dpoint2>{{0, 0}, {1, 0}, {1, -1}}));
}

TEST_F(Net2Junction, AngularOrderFromTheDirectionOfArrival) {
    Net::steps_type steps;
    // One mark per edge: 0 is free, anything set here counts as taken and is passed over.
    Net::marks_type marks(net.edges().size(), 0);
    marks[3] = 1; // the right turn is taken: straight on is next
    EXPECT_FALSE(net.walk_path(0, 0, 0, 0, dpoint2(1, 0), steps, marks));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].first, 1u);
    // The walk marks what it uses, here edges 0 and 1, and leaves the marks set although it fails
    // at the dead end (2, 0). Edge 2 was not tried, and the mark of edge 3 is the one set above.
    EXPECT_EQ(marks, (Net::marks_type{1, 1, 0, 1}));
}

TEST(Net2Walks, TracePathComesBackToItsPoint) {
    const Net net(square(0, 0, 1));
    Net::steps_type steps;
    Net::polyarc_type out;
    // Start at (1, 0), the end of edge 0, and leave along edge 0 backwards.
    EXPECT_TRUE(net.trace_path(1, 0, true, steps, out));
    // All four edges are walked backwards, 0, 3, 2, 1, which gives the corner order checked below.
    EXPECT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0], Net::step_type(0, true));
    EXPECT_TRUE(out.closed);
    EXPECT_EQ(corner_points(out), (std::vector<dpoint2>{{1, 0}, {0, 0}, {0, 1}, {1, 1}}));
}

// Edge 0 is the upper half circle from (1, 0) to (-1, 0), edge 1 the line back. Walking both in
// reverse goes along the line to (-1, 0) and then over the arc from pi to 0, so the arc's two
// angles must change places.
TEST(Net2Walks, PathPolyarcTurnsReversedArcsAround) {
    const Net net = net_of({arc(0, 0, 1, 0, pi), line(-1, 0, 1, 0)});
    Net::polyarc_type out;
    net.path_polyarc({{1, true}, {0, true}}, true, out);
    // The line contributes its two ends as corners and the arc one vertex of its own, hence three
    // vertices for two steps.
    ASSERT_EQ(out.arcs.size(), 3u);
    EXPECT_EQ(out.arcs[0].point0(), dpoint2(1, 0));
    EXPECT_EQ(out.arcs[1].point0(), dpoint2(-1, 0));
    EXPECT_EQ(out.arcs[2].angle0(), pi);
    EXPECT_EQ(out.arcs[2].angle1(), 0);
}

} // namespace
