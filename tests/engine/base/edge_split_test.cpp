#include "engine/base/edge_split.h"
#include "engine/base/status.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <vector>

namespace {

// A merge graph of straight edges along the x axis, cut the way the contour merge cuts.
struct Edge {
    double from;
    double to;
};

struct Graph {
    std::list<Edge> edges; // stable addresses
    int cuts = 0;
};

struct XPoint {
    double x;
    double y;
    Edge* edge;
};

double position(Edge* edge, double x, double) {
    return x - edge->from;
}

int32_t split(Graph* graph, Edge* edge, double x, double, Edge** ending, Edge** starting) {
    if (std::fabs(x - edge->from) < 1e-6 || std::fabs(x - edge->to) < 1e-6) {
        *ending = *starting = edge;
        return 0;
    }
    graph->edges.push_back({edge->from, x});
    edge->from = x; // the edge keeps the part after the point
    ++graph->cuts;
    *ending = &graph->edges.back();
    *starting = edge;
    return 0;
}

class EdgeSplit : public ::testing::Test {
protected:
    Edge* line(double from, double to) {
        graph.edges.push_back({from, to});
        return &graph.edges.back();
    }
    int32_t run(std::vector<XPoint>& points) {
        return edge_split_at_points(&graph, static_cast<int32_t>(points.size()), points.data(),
                                    position, split);
    }
    Graph graph;
};

TEST_F(EdgeSplit, PointsReferToThePieceBetweenThemAndTheLastToThePieceEndingThere) {
    Edge* edge = line(0, 10);
    std::vector<XPoint> points{{7, 0, edge}, {3, 0, edge}};
    ASSERT_EQ(run(points), 0);
    EXPECT_EQ(graph.cuts, 2);
    EXPECT_EQ(points[0].edge, points[1].edge);
    EXPECT_EQ(points[0].edge->from, 3);
    EXPECT_EQ(points[0].edge->to, 7);
    EXPECT_EQ(edge->from, 7); // the rest 7..10

    Edge* other = line(0, 10);
    std::vector<XPoint> three{{3, 0, other}, {9, 0, other}, {7, 0, other}};
    ASSERT_EQ(run(three), 0);
    EXPECT_EQ(three[2].edge->from, 7);
    EXPECT_EQ(three[2].edge->to, 9);
    EXPECT_EQ(three[1].edge, three[2].edge);
    EXPECT_EQ(three[0].edge->from, 3);
    EXPECT_EQ(three[0].edge->to, 7);
}

TEST_F(EdgeSplit, APointAtTheStartCutsNothing) {
    Edge* edge = line(0, 10);
    std::vector<XPoint> points{{5e-7, 0, edge}};
    ASSERT_EQ(run(points), 0);
    EXPECT_EQ(graph.cuts, 0);
    EXPECT_EQ(points[0].edge, edge);
}

TEST_F(EdgeSplit, PointsOfDifferentEdgesAreCutOnTheirOwnEdges) {
    std::vector<Edge*> edges;
    std::vector<XPoint> points;
    for (int e = 0; e < 300; ++e)
        edges.push_back(line(0, 10));
    for (int e = 299; e >= 0; --e)
        points.push_back({5, 0, edges[static_cast<size_t>(e)]});
    ASSERT_EQ(run(points), 0);
    EXPECT_EQ(graph.cuts, 300);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].edge->from, 0);
        EXPECT_EQ(points[i].edge->to, 5);
    }
    EXPECT_EQ(edge_split_at_points(&graph, 0, points.data(), position, split), 0);
    EXPECT_EQ(edge_split_at_points(static_cast<Graph*>(nullptr), 1, points.data(), position, split),
              0);
}

TEST(EdgeSplitFailure, TheFirstFailingCutStopsTheRunWithItsStatus) {
    // A split that cannot make its piece (out of memory in the merge) fails on its second cut.
    struct Failing {
        Graph graph;
        int calls = 0;
    } failing;
    failing.graph.edges.push_back({0, 10});
    Edge* edge = &failing.graph.edges.back();
    std::vector<XPoint> points{{2, 0, edge}, {4, 0, edge}, {6, 0, edge}};
    const auto split_failing_second = [](Failing* f, Edge* e, double x, double y, Edge** ending,
                                         Edge** starting) -> int32_t {
        if (++f->calls == 2)
            return ST_NO_MEMORY;
        return split(&f->graph, e, x, y, ending, starting);
    };
    EXPECT_EQ(edge_split_at_points(&failing, static_cast<int32_t>(points.size()), points.data(),
                                   position, split_failing_second),
              ST_NO_MEMORY);
    EXPECT_EQ(failing.calls, 2); // the third point is not cut
    EXPECT_EQ(failing.graph.cuts, 1);
}

} // namespace
