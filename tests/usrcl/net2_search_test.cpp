// The pair searches of the net (grids and sweeps) must report exactly what comparing every pair
// of edges reports, in the same order, on a crowded net of lines and arcs.

#include "net2_fixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using namespace net2_fixtures;
using Overlying = Net::overlying_type;

// Short lines, arcs, a few long lines, exact repeats and pieces on other edges, on a 20 mm
// square, so that crossings, touches, overlaps and gaps all occur.
Net crowded_net(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> place(0.0, 20.0);
    std::uniform_real_distribution<double> step(-1.5, 1.5);
    std::uniform_real_distribution<double> angle(0.0, 2 * pi);
    Edges edges;
    for (int k = 0; k < 300; ++k) {
        const double x = place(random), y = place(random);
        switch (k % 6) {
        case 0:
            edges.push_back(arc(x, y, 0.5 + std::fabs(step(random)), angle(random), angle(random)));
            break;
        case 1:
            edges.push_back(line(x, y, x + 10 * step(random), y + 10 * step(random)));
            break;
        case 2:
            if (!edges.empty())
                edges.push_back(edges[random() % edges.size()]);
            break;
        case 3: {
            // A piece lying on an earlier line, or a line starting where an earlier one ends.
            const Edge& e = edges[random() % edges.size()];
            if (const auto* l = e.line())
                edges.push_back(Edge(l->point_at(0.25), l->point_at(0.75), 0));
            else
                edges.push_back(Edge(e.point1(), dpoint2(x, y), 0));
            break;
        }
        default:
            edges.push_back(line(x, y, x + step(random), y + step(random)));
        }
    }
    return Net(edges);
}

using EdgePairs = std::vector<std::pair<unsigned, unsigned>>;

// The edge pairs of the records that a search found, and of those that testing every pair
// i < j with `test` gives, on the crowded nets of three seeds.
template <class Record, class Search, class Test>
void expect_search_matches_all_pairs(Search search, Test test, std::size_t at_least) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const Net net = crowded_net(seed);
        std::vector<Record> found;
        search(net, found);
        EdgePairs expected, got;
        for (unsigned i = 0; i < net.edges().size(); ++i) {
            for (unsigned j = i + 1; j < net.edges().size(); ++j) {
                Record r;
                if (test(net, i, j, r))
                    expected.emplace_back(r.edges()[0], r.edges()[1]);
            }
        }
        for (const Record& r : found)
            got.emplace_back(r.edges()[0], r.edges()[1]);
        EXPECT_GT(expected.size(), at_least);
        EXPECT_EQ(got, expected);
    }
}

TEST(Net2Search, CollisionsMatchTestingEveryPair) {
    expect_search_matches_all_pairs<Net::collision_type>(
        [](const Net& net, auto& out) { net.find_collisions(0.001, out); },
        [](const Net& net, unsigned i, unsigned j, auto& r) { return net.collide(i, j, 0.001, r); },
        50);
}

TEST(Net2Search, OverlyingsMatchTestingEveryPair) {
    expect_search_matches_all_pairs<Net::overlying_type>(
        [](const Net& net, auto& out) { net.find_overlyings(0.001, out); },
        [](const Net& net, unsigned i, unsigned j, auto& r) {
            return net.test_overlying(i, j, 0.001, r);
        },
        10);
}

// Auxiliary figures made of the net's own edges and of chains across the square: the grid search
// must name the edges that testing every edge against every segment of each figure names.
TEST(Net2Search, AuxiliaryOverlyingsMatchTestingEverySegment) {
    using usrcl::geometric::corner;
    const double tolerance = 0.001;
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const Net net = crowded_net(seed);
        Net::figure_list figures;
        for (std::size_t k = 0; k + 7 < net.edges().size(); k += 7) {
            Net::polyarc_type chain;
            for (std::size_t i = k; i < k + 3; ++i) {
                if (const darc2* a = net.edges()[i].arc())
                    chain.arcs.push_back(*a);
                else
                    chain.arcs.push_back(corner(net.edges()[i].point0()));
                chain.arcs.push_back(corner(net.edges()[i].point1()));
            }
            figures.emplace_back(Net::composite_type(chain), static_cast<int>(k));
        }
        std::vector<Overlying> found;
        net.find_aux_overlyings(tolerance, figures, found);
        std::vector<unsigned> expected, got;
        for (const auto& figure : figures) {
            usrcl::geometric::dedge_list segments;
            usrcl::geometric::edges(figure.first, segments);
            Overlying unused;
            for (unsigned j = 0; j < net.edges().size(); ++j) {
                const Edge& e = net.edges()[j];
                for (const auto& segment : segments) {
                    const darc2* a = boost::get<darc2>(&segment);
                    const dline2* l = boost::get<dline2>(&segment);
                    if ((e.arc() && a &&
                         Net::arc_overlying(j, Net::no_edge(), *e.arc(), *a, tolerance, unused)) ||
                        (e.line() && l &&
                         Net::line_overlying(j, j, *e.line(), *l, tolerance, unused)))
                        expected.push_back(j);
                }
            }
        }
        for (const Overlying& o : found)
            got.push_back(o.edges()[0]);
        EXPECT_GT(expected.size(), 50u);
        EXPECT_EQ(got, expected);
    }
}

TEST(Net2Search, GapsMatchTestingEveryPairOfEnds) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const Net net = crowded_net(seed);
        std::vector<Net::breaking_type> found;
        net.find_breakings(0.8, found);
        std::vector<std::vector<double>> expected, got;
        for (unsigned i = 0; i < net.edges().size(); ++i) {
            for (unsigned j = i + 1; j < net.edges().size(); ++j) {
                for (unsigned v = 0; v < 4; ++v) {
                    Net::breaking_type b;
                    if (net.test_breaking(i, j, v / 2, v % 2, 0.8, b))
                        expected.push_back({double(i), double(j), b.params()[0], b.params()[1]});
                }
            }
        }
        for (const Net::breaking_type& b : found)
            got.push_back(
                {double(b.edges()[0]), double(b.edges()[1]), b.params()[0], b.params()[1]});
        EXPECT_GT(expected.size(), 10u);
        EXPECT_EQ(got, expected);
    }
}

TEST(Net2Search, SplittingLeavesNoCollisionAndKeepsEveryEdgeEnd) {
    const Net net = crowded_net(4);
    Net cut;
    net.split_collisions(0.001, cut);
    std::vector<Net::collision_type> left;
    cut.find_collisions(0.001, left);
    EXPECT_TRUE(left.empty());
    EXPECT_GT(cut.edges().size(), net.edges().size());
    // Every end point of the source is still an end point of some piece.
    std::vector<dpoint2> ends;
    for (const Edge& e : cut.edges()) {
        ends.push_back(e.point0());
        ends.push_back(e.point1());
    }
    for (const Edge& e : net.edges()) {
        for (const dpoint2& p : {e.point0(), e.point1()}) {
            bool present = false;
            for (const dpoint2& q : ends)
                present = present || near(p, q, 1e-6);
            EXPECT_TRUE(present);
        }
    }
}

TEST(Net2Search, ExtractedLoopsRunThroughPointsOfTheTracedNet) {
    Net net = crowded_net(5);
    net.split_collisions(0.001, net);
    std::vector<Net::polyarc_type> loops;
    Net marked, work, leftovers;
    net.extract_loops(loops, marked, work, leftovers);
    EXPECT_GT(loops.size(), 5u);
    EXPECT_LT(leftovers.edges().size(), net.edges().size());
    const Net::points_type& points = work.points();
    for (const Net::polyarc_type& loop : loops) {
        EXPECT_TRUE(loop.closed);
        EXPECT_GE(loop.arcs.size(), 2u);
        for (const darc2& v : loop) {
            bool on_net = false;
            for (const dpoint2& p : points)
                on_net = on_net || near(v.point0(), p, 0.001);
            EXPECT_TRUE(on_net);
        }
    }
}

} // namespace
