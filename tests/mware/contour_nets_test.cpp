// Tagged figures and the correction net: chaining edges back into figures, one figure per edge,
// and the loops pulled out of a net.

#include "contour_figures.h"

#include <gtest/gtest.h>

namespace {

using namespace contour_test;
using mware::RectiformNet;
using mware::tagged_figures;

// Builds small nets from tagged lines and arcs and checks what comes back when their edges are
// chained, turned into one figure each, or pulled out as loops. Tests start from net_of, which
// turns figures into a net. Chaining and loop extraction take edges out of that net, so those
// tests look at the figures and also at the edges that remain.
RectiformNet net_of(const tagged_figures& figures) {
    RectiformNet net;
    tagged_figures leftovers;
    mware::build_net_from_figures(figures, net, leftovers);
    return net;
}

// Lists the start point of each vertex. For a corner that is the corner itself; the end point of
// an arc does not show up here.
std::vector<point> points_of(const chain& c) {
    std::vector<point> out;
    for (const arc& v : c.arcs)
        out.push_back(v.point0());
    return out;
}

TEST(ChainNetEdges, EmptyNetGivesNoFigureAndStaysEmpty) {
    RectiformNet net;
    // A figure is already in the output, so the test shows that the call clears it instead of
    // appending.
    tagged_figures out{{line(0, 0, 1, 1), 3}};
    mware::chain_net_edges(net, out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(net.edges().empty());
}

TEST(ChainNetEdges, TriangleOfOneTagBecomesOneClosedFigureFromItsFirstEdge) {
    RectiformNet net =
        net_of({{line(0, 0, 4, 0), 2}, {line(4, 0, 0, 3), 2}, {line(0, 3, 0, 0), 2}});
    tagged_figures out;
    mware::chain_net_edges(net, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].second, 2);
    const chain& c = *chain_of(out[0].first);
    EXPECT_TRUE(c.closed);
    // A closed chain of lines repeats its first point at the end: three edges give four vertices.
    EXPECT_EQ(points_of(c),
              (std::vector<point>{point(0, 0), point(4, 0), point(0, 3), point(0, 0)}));
    EXPECT_TRUE(net.edges().empty());
}

TEST(ChainNetEdges, FullCircleArcIsOneClosedFigure) {
    RectiformNet net = net_of({{arc_figure(0, 0, 1, 0, 2 * M_PI), -1}});
    tagged_figures out;
    mware::chain_net_edges(net, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(chain_of(out[0].first)->closed);
    // The circle's edge ends where it starts and closes by itself, so no repeated corner is added
    // as in the triangle.
    EXPECT_EQ(chain_of(out[0].first)->arcs.size(), 1u);
}

TEST(ChainNetEdges, TwoArcsOfACircleContinueEachOther) {
    // The second arc is drawn against the walk: it is taken reversed.
    RectiformNet net =
        net_of({{arc_figure(0, 0, 1, 0, M_PI), 0}, {arc_figure(0, 0, 1, 2 * M_PI, M_PI), 0}});
    tagged_figures out;
    mware::chain_net_edges(net, out);
    ASSERT_EQ(out.size(), 1u);
    const chain& c = *chain_of(out[0].first);
    ASSERT_EQ(c.arcs.size(), 2u);
    EXPECT_TRUE(c.closed);
    // Both joins are compared with a tolerance, because the end points are computed from angles
    // and need not match to the last bit.
    EXPECT_LT(geo::norm(c.arcs[0].point1() - c.arcs[1].point0()), 1e-9);
    EXPECT_LT(geo::norm(c.arcs[1].point1() - c.arcs[0].point0()), 1e-9);
}

TEST(ChainNetEdges, ChainsStopAtTagChangesAndJunctions) {
    struct Case {
        const char* name;
        tagged_figures figures;
        std::size_t count;
    };
    // In the T junction three edges meet at (1, 0), so no walk passes through and each edge is a
    // figure of its own. In the path the second line runs from (2, 0) back to (1, 0) and is still
    // joined.
    const Case cases[] = {
        {"tags", {{line(0, 0, 1, 0), 1}, {line(1, 0, 2, 0), 5}}, 2},
        {"T junction", {{line(0, 0, 1, 0), 1}, {line(1, 0, 2, 0), 1}, {line(1, 0, 1, 1), 1}}, 3},
        {"path", {{line(0, 0, 1, 0), 1}, {line(2, 0, 1, 0), 1}, {line(2, 0, 2, 1), 1}}, 1},
    };
    for (const Case& c : cases) {
        RectiformNet net = net_of(c.figures);
        tagged_figures out;
        mware::chain_net_edges(net, out);
        EXPECT_EQ(out.size(), c.count) << c.name;
        for (const auto& f : out)
            EXPECT_FALSE(chain_of(f.first)->closed) << c.name;
    }
}

TEST(ChainNetEdges, EdgeAgainstTheWalkContributesItsStartPoint) {
    RectiformNet net = net_of({{line(0, 0, 1, 0), 1}, {line(2, 0, 1, 0), 1}});
    tagged_figures out;
    mware::chain_net_edges(net, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(points_of(*chain_of(out[0].first)),
              (std::vector<point>{point(0, 0), point(1, 0), point(2, 0)}));
}

TEST(NetEdgesToFigures, FlatteningCutsAnArcIntoEqualChords) {
    // Arc length 1.0, step 0.3: four chords, five corner vertices.
    RectiformNet net = net_of({{arc_figure(0, 0, 1, 0, 1.0), 4}});
    tagged_figures out;
    mware::net_edges_to_figures(net, true, 0.3, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].second, 4);
    const chain& c = *chain_of(out[0].first);
    // 1.0 / 0.3 = 3.33, rounded up to 4 chords of arc length 0.25, so no chord spans more than the
    // step. Four chords need 4 + 1 corners.
    EXPECT_EQ(c.arcs.size(), 5u);
    for (const arc& v : c.arcs)
        EXPECT_EQ(v.radius, 0.0);
}

TEST(NetEdgesToFigures, AStepThatCannotCutKeepsTheArc) {
    RectiformNet net = net_of({{arc_figure(0, 0, 1, 0, 1.0), 4}});
    // The one net serves all three rounds, so the conversion has to leave the net's edges in
    // place, unlike the chaining above.
    for (double step : {0.0, -1.0, std::nan("")}) {
        tagged_figures out;
        mware::net_edges_to_figures(net, true, step, out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(chain_of(out[0].first)->arcs.size(), 1u) << step;
    }
}

TEST(ExtractNetLoops, SquareWithADanglingEdgeLeavesOnlyTheStub) {
    tagged_figures figures;
    square_lines(0, 0, 10, figures, 2);
    figures.emplace_back(line(10, 10, 12, 12), 2);
    RectiformNet net = net_of(figures);
    tagged_figures loops;
    RectiformNet marked, work;
    mware::extract_net_loops(net, loops, marked, work);
    ASSERT_EQ(loops.size(), 1u);
    // The square's lines carry tag 2, yet the loop comes out with -1: it does not take over the
    // tag of its edges.
    EXPECT_EQ(loops[0].second, -1);
    EXPECT_NEAR(abs_area(*chain_of(loops[0].first)), 100.0, 1e-9);
    // The stub touches the square at (10, 10) only and its other end is free, so it is part of no
    // loop and stays in the net.
    ASSERT_EQ(net.edges().size(), 1u);
    EXPECT_EQ(net.edges()[0].point1(), point(12, 12));
}

TEST(ListEndVertices, FreeEndsOfAPath) {
    RectiformNet net = net_of({{line(0, 0, 1, 0), 1}, {line(1, 0, 1, 1), 1}});
    std::vector<point> ends;
    mware::list_end_vertices(net, ends);
    // Both edges share (1, 0), so that point is not a free end.
    EXPECT_EQ(ends, (std::vector<point>{point(0, 0), point(1, 1)}));
}

} // namespace
