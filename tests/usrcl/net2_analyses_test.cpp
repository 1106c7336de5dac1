// The reporting analyses of the planar net: duplicate, overlying, floating and arc edges and the
// gaps between free ends.

#include "net2_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace net2_fixtures;
using Overlying = Net::overlying_type;
using Breaking = Net::breaking_type;

// Duplicates -------------------------------------------------------------------------------

struct DuplicateCase {
    const char* name;
    // The last argument of line() and arc() is a tag stored as the edge's payload. It identifies
    // an edge after removal, when the indices of the later edges have changed.
    Edges edges;
    std::vector<int> kept_tags;                    // tags of the target's edges, in order
    std::vector<std::pair<unsigned, int>> dropped; // (kept index, tag of the dropped edge)
};

// A repeat is an edge between the same two points along the same path, in either direction.
// Sharing both ends is not enough: the arcs from 0 to pi and from 0 to -pi both join (1, 0) to
// (-1, 0), yet both stay, and so does the straight line between those points.
TEST(Net2Duplicates, DropsRepeatsOfEarlierEdgesBetweenTheSamePoints) {
    // In the last case edge 1 is dropped, so the edge tagged 3 moves from index 2 to index 1. The
    // record for tag 4 must therefore name 1, its survivor's place in the target, and not 2, its
    // place in the source.
    const DuplicateCase cases[] = {
        {"empty net", {}, {}, {}},
        {"a line and its reverse", {line(0, 0, 1, 0, 1), line(1, 0, 0, 0, 2)}, {1}, {{0, 2}}},
        {"three copies",
         {line(0, 0, 1, 0, 1), line(0, 0, 1, 0, 2), line(0, 0, 1, 0, 3)},
         {1},
         {{0, 2}, {0, 3}}},
        {"arcs bulging to opposite sides",
         {arc(0, 0, 1, 0, pi, 1), arc(0, 0, 1, 0, -pi, 2)},
         {1, 2},
         {}},
        {"an arc and a line with the same ends",
         {arc(0, 0, 1, 0, pi, 1), line(1, 0, -1, 0, 2)},
         {1, 2},
         {}},
        {"an arc and its reverse", {arc(0, 0, 1, 0, pi, 1), arc(0, 0, 1, pi, 0, 2)}, {1}, {{0, 2}}},
        {"ends 0.0005 apart", {line(0, 0, 1, 0, 1), line(0, 0.0005, 1, 0, 2)}, {1}, {{0, 2}}},
        {"indices refer to the new edge vector",
         {line(0, 0, 1, 0, 1), line(0, 0, 1, 0, 2), line(5, 5, 6, 6, 3), line(6, 6, 5, 5, 4)},
         {1, 3},
         {{0, 2}, {1, 4}}},
    };
    for (const DuplicateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Net net(c.edges);
        Net target;
        std::vector<Overlying> dropped;
        net.remove_duplicates(target, dropped);
        std::vector<int> tags;
        for (const Edge& e : target.edges())
            tags.push_back(e.data());
        EXPECT_EQ(tags, c.kept_tags);
        // The sizes have to agree before the loop below indexes both vectors with the same k, so a
        // mismatch ends the test here.
        ASSERT_EQ(dropped.size(), c.dropped.size());
        for (std::size_t k = 0; k < dropped.size(); ++k) {
            EXPECT_EQ(dropped[k].kind(), Overlying::nok_equal);
            // A dropped edge has no index in the target. Both index slots therefore name the edge
            // that was kept, and the dropped edge itself travels in the record, where its tag can
            // still be read.
            EXPECT_EQ(dropped[k].edges()[0], c.dropped[k].first);
            EXPECT_EQ(dropped[k].edges()[1], c.dropped[k].first);
            EXPECT_EQ(dropped[k].edge().data(), c.dropped[k].second);
        }
    }
}

// Passing the net as its own target must not disturb the edges while they are still being read.
// The second line is the first one reversed, so two of the three edges remain, and all three
// points are still in use.
TEST(Net2Duplicates, TheSourceMayBeTheTarget) {
    Net net = net_of({line(0, 0, 1, 0), line(1, 0, 0, 0), line(1, 0, 2, 0)});
    ASSERT_EQ(net.points().size(), 3u);
    std::vector<Overlying> dropped;
    net.remove_duplicates(net, dropped);
    EXPECT_EQ(net.edges().size(), 2u);
    EXPECT_EQ(net.pathss().size(), 3u);
    // The connectivity has to be rebuilt along with the edge vector. Two surviving edges meet at
    // (1, 0), where three edges met before the removal; a stale entry would still hold the dropped
    // one.
    EXPECT_EQ(net.pathss()[1].size(), 2u);
}

// Overlying edges --------------------------------------------------------------------------

struct OverlyingCase {
    const char* name;
    Edge a, b;
    // When this is -1 the loop stops after checking that nothing was found, so the index and
    // covering fields of such a case are never read.
    int kind; // -1: no overlying
    // The expected order of the two indices. For nok_include the containing edge comes first even
    // if its index is higher, as in "long line after short", which expects 1, 0. The equal and
    // partial cases expect 0, 1.
    unsigned first, second;
    // The single edge that spans both, compared with its direction. For a partial overlap it runs
    // from the free end of edge 0 to the free end of edge 1: with edge 0 from 5 to 15 and edge 1
    // from 0 to 10, it goes from 15 to 0, against both.
    Edge covering;
};

// Direction counts here, because start is compared with start and end with end.
void expect_same_segment(const Edge& got, const Edge& want) {
    EXPECT_TRUE(near(got.point0(), want.point0(), 1e-9));
    EXPECT_TRUE(near(got.point1(), want.point1(), 1e-9));
    EXPECT_EQ(got.segment().which(), want.segment().which());
    // Ends alone cannot tell an arc from the one that bulges to the other side, so the angles are
    // compared too. The test for both arcs keeps a line from being dereferenced as an arc when the
    // kinds differ, which the check above has already reported.
    if (got.arc() && want.arc()) {
        EXPECT_NEAR(got.arc()->angle0(), want.arc()->angle0(), 1e-12);
        EXPECT_NEAR(got.arc()->angle1(), want.arc()->angle1(), 1e-12);
    }
}

TEST(Net2Overlyings, PairsOfEdgesOnEachOther) {
    const Edge none = line(0, 0, 0, 0);
    const OverlyingCase cases[] = {
        {"identical lines", line(0, 0, 10, 0), line(0, 0, 10, 0), Overlying::nok_equal, 0, 1,
         line(0, 0, 10, 0)},
        {"a line and its reverse", line(0, 0, 10, 0), line(10, 0, 0, 0), Overlying::nok_equal, 0, 1,
         line(0, 0, 10, 0)},
        {"short line inside long", line(0, 0, 10, 0), line(2, 0, 5, 0), Overlying::nok_include, 0,
         1, line(0, 0, 10, 0)},
        {"long line after short", line(2, 0, 5, 0), line(0, 0, 10, 0), Overlying::nok_include, 1, 0,
         line(0, 0, 10, 0)},
        {"same direction, a first", line(0, 0, 10, 0), line(5, 0, 15, 0), Overlying::nok_partial, 0,
         1, line(0, 0, 15, 0)},
        {"same direction, b first", line(5, 0, 15, 0), line(0, 0, 10, 0), Overlying::nok_partial, 0,
         1, line(15, 0, 0, 0)},
        {"opposite, overlapping at the starts", line(5, 0, 15, 0), line(10, 0, 0, 0),
         Overlying::nok_partial, 0, 1, line(15, 0, 0, 0)},
        {"opposite, overlapping at the ends", line(0, 0, 10, 0), line(15, 0, 5, 0),
         Overlying::nok_partial, 0, 1, line(0, 0, 15, 0)},
        {"lines meeting end to end", line(0, 0, 10, 0), line(10, 0, 15, 0), -1, 0, 0, none},
        {"overlap not longer than the tolerance", line(0, 0, 10, 0), line(9.9995, 0, 15, 0), -1, 0,
         0, none},
        {"line shorter than the tolerance", line(0, 0, 10, 0), line(3, 0, 3.0005, 0), -1, 0, 0,
         none},
        {"parallel lines apart", line(0, 0, 10, 0), line(0, 0.01, 10, 0.01), -1, 0, 0, none},
        {"an arc never overlies a line", arc(0, 0, 1, 0, pi), line(1, 0, -1, 0), -1, 0, 0, none},
        {"arcs overlapping in part", arc(0, 0, 1, 0, pi / 2), arc(0, 0, 1, pi / 4, pi),
         Overlying::nok_partial, 0, 1, arc(0, 0, 1, 0, pi)},
        {"the same with one arc clockwise", arc(0, 0, 1, 0, pi / 2), arc(0, 0, 1, pi, pi / 4),
         Overlying::nok_partial, 0, 1, arc(0, 0, 1, 0, pi)},
        {"arc inside arc", arc(0, 0, 1, pi / 4, pi / 2), arc(0, 0, 1, 0, pi),
         Overlying::nok_include, 1, 0, arc(0, 0, 1, 0, pi)},
        {"identical arcs", arc(0, 0, 1, 0, 1), arc(0, 0, 1, 0, 1), Overlying::nok_equal, 0, 1,
         arc(0, 0, 1, 0, 1)},
        {"arcs on opposite sides sharing both ends", arc(0, 0, 1, 0, pi), arc(0, 0, 1, pi, 2 * pi),
         -1, 0, 0, none},
        {"concentric arcs 0.002 apart", arc(0, 0, 1, 0, pi), arc(0, 0, 1.002, 0, pi), -1, 0, 0,
         none},
        {"arcs meeting end to end", arc(0, 0, 1, 0, pi / 2), arc(0, 0, 1, pi / 2, pi), -1, 0, 0,
         none},
    };
    for (const OverlyingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Net net = net_of({c.a, c.b});
        std::vector<Overlying> found;
        net.find_overlyings(0.001, found);
        if (c.kind < 0) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].kind(), c.kind);
        EXPECT_EQ(found[0].edges()[0], c.first);
        EXPECT_EQ(found[0].edges()[1], c.second);
        expect_same_segment(found[0].edge(), c.covering);
    }
}

TEST(Net2Overlyings, CoveringEdgesCarryAFreshPayloadAndNoFlags) {
    // Both tags differ from 0, so a payload copied from either edge could not pass for the fresh
    // one expected below.
    Edge a = line(0, 0, 10, 0, 5);
    Edge b = line(5, 0, 15, 0, 6);
    // Marking one source edge gives the covering edge a flag it could wrongly inherit; with no
    // flag set, the check on mark() would prove little.
    b.set_mark(true);
    std::vector<Overlying> found;
    net_of({a, b}).find_overlyings(0.001, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].edge().data(), 0);
    EXPECT_FALSE(found[0].edge().mark());
    EXPECT_FALSE(found[0].edge().aux());
}

// The two lines are identical and would be reported as nok_equal without the flag, so the
// auxiliary flag on one of them is the only reason for the empty result.
TEST(Net2Overlyings, AuxiliaryEdgesAreNeverPaired) {
    Edge a = line(0, 0, 10, 0);
    a.set_aux(true);
    std::vector<Overlying> found;
    net_of({a, line(0, 0, 10, 0)}).find_overlyings(0.001, found);
    EXPECT_TRUE(found.empty());
}

TEST(Net2Overlyings, PairsComeOutInIndexOrder) {
    // Edge 2 overlies edge 0 and edge 1 lies far away; a line far left joins in last.
    Net net = net_of({line(0, 0, 10, 0), line(0, 5, 1, 5), line(2, 0, 3, 0), line(-20, 5, -10, 5),
                      line(-15, 5, -12, 5)});
    // The pair farthest to the left has the highest indices, 3 and 4. Records listed by position
    // from the left would begin with it, whereas index order begins with edges 0 and 2.
    std::vector<Overlying> found;
    net.find_overlyings(0.001, found);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].edges()[0], 0u);
    EXPECT_EQ(found[0].edges()[1], 2u);
    EXPECT_EQ(found[1].edges()[0], 3u);
    EXPECT_EQ(found[1].edges()[1], 4u);
}

// The open chain of corners through the points, as an auxiliary figure.
Net::composite_type aux_polyline(std::initializer_list<dpoint2> points) {
    Net::polyarc_type chain;
    for (const dpoint2& p : points)
        chain.arcs.push_back(usrcl::geometric::corner(p));
    return Net::composite_type(chain);
}

// Records come figure by figure, and within a figure ascending by edge whatever the order of
// the figure's segments; an edge is named once per segment it lies on.
TEST(Net2Overlyings, AuxiliaryRecordsComeFigureByFigureThenByEdge) {
    const Net net =
        net_of({line(0, 0, 10, 0), line(0, 5, 10, 5), arc(20, 0, 2, 0, pi), line(30, 0, 40, 0)});
    // Over edge 1, then edge 0.
    const auto down = aux_polyline({dpoint2(10, 5), dpoint2(0, 5), dpoint2(0, 0), dpoint2(10, 0)});
    // Twice over edge 0.
    const auto twice = aux_polyline({dpoint2(0, 0), dpoint2(10, 0), dpoint2(0, 0)});
    // Near edge 3 but not on it, and a half circle over the arc edge.
    Net::polyarc_type half(usrcl::geometric::darc2(dpoint2(20, 0), 2, 0, pi), false, false, false);
    // The offset of 0.01 is ten times the tolerance used in the search, so this figure contributes
    // nothing although it runs parallel to edge 3 along its whole length.
    const Net::composite_type beside = aux_polyline({dpoint2(30, 0.01), dpoint2(40, 0.01)});
    const Net::composite_type round(half);
    struct Case {
        const char* name;
        Net::figure_list figures;
        // The expected edge index of each record. The list ascends only within one figure: 2, 0, 0
        // is correct because the half circle over edge 2 comes before the figure that runs twice
        // over edge 0.
        std::vector<unsigned> edges;
    } cases[] = {
        {"edges in order within a figure", {{down, 1}}, {0, 1}},
        {"figures in their order", {{down, 1}, {twice, 2}}, {0, 1, 0, 0}},
        {"figures in the other order", {{twice, 2}, {down, 1}}, {0, 0, 0, 1}},
        {"near is not on; arcs on arcs", {{beside, 3}, {round, 4}, {twice, 2}}, {2, 0, 0}},
        {"no figures", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<Overlying> found;
        net.find_aux_overlyings(0.001, c.figures, found);
        std::vector<unsigned> edges;
        for (const Overlying& o : found)
            edges.push_back(o.edges()[0]);
        EXPECT_EQ(edges, c.edges) << c.name;
    }
}

TEST(Net2Overlyings, EdgesOnAuxiliaryFiguresAreFoundAndRemovedOnce) {
    // The figure's chain runs twice over the net's edge 1.
    Net::polyarc_type chain;
    for (const dpoint2& p : {dpoint2(0, 0), dpoint2(10, 0), dpoint2(0, 0)})
        chain.arcs.push_back(usrcl::geometric::corner(p));
    const Net::composite_type figure(chain);
    Net net = net_of({line(0, 5, 10, 5), line(2, 0, 6, 0), arc(0, 0, 1, 0, pi)});
    std::vector<Overlying> found;
    net.find_aux_overlyings(0.001, figure, found);
    // Edge 1, from 2 to 6, lies inside both the outward and the return segment of the figure,
    // which makes one record for each.
    ASSERT_EQ(found.size(), 2u);
    for (const Overlying& o : found) {
        EXPECT_EQ(o.kind(), Overlying::nok_aux);
        EXPECT_EQ(o.edges()[0], 1u);
    }
    // Two records name the same edge, and the net is both source and target. Edge 1 must go once
    // only: if the second record removed whatever had moved into index 1, the arc would be lost as
    // well.
    net.remove_aux_overlyings(found, net);
    ASSERT_EQ(net.edges().size(), 2u);
    EXPECT_TRUE(net.edges()[1].arc());

    std::vector<Overlying> none;
    // A default-constructed figure has nothing to lie on and yields no records.
    net.find_aux_overlyings(0.001, Net::composite_type(), none);
    EXPECT_TRUE(none.empty());
    Net::figure_list figures = {{figure, 1}, {figure, 2}};
    net_of({line(2, 0, 6, 0)}).find_aux_overlyings(0.001, figures, found);
    // Two figures with two segments each over the one line make four records. The vector still
    // held two from the earlier search, so a call that appended to it would leave six.
    EXPECT_EQ(found.size(), 4u);
}

// Gaps between free ends ---------------------------------------------------------------------

struct GapCase {
    const char* name;
    Edges edges;
    double limit;
    // The values v0 and v1 say which end of each edge borders the gap, 0 for its start and 1 for
    // its end. In {0, 1, 1, 0} the end of edge 0 at x = 10 faces the start of edge 1 at x = 10.05.
    std::vector<std::vector<double>> records; // i0, i1, v0, v1
};

// An end is free when no other edge shares its point. Ends 0.0005 apart merge into one point with
// two edges, so no gap is left. In the junction case the fourth line starts about 0.071 from (10,
// 0), within the limit, but three edges already meet there.
TEST(Net2Breakings, FreeEndsOfDifferentEdgesCloserThanTheLimit) {
    // With two short edges the farthest ends are about 0.014 apart, so all four combinations count
    // and come out ordered by v0, then v1. In the last case the gap at x = 5 precedes the one near
    // x = 0, because the order follows edge indices and not position.
    const GapCase cases[] = {
        {"a gap of 0.05 within 0.1",
         {line(0, 0, 10, 0), line(10.05, 0, 20, 0)},
         0.1,
         {{0, 1, 1, 0}}},
        {"a gap equal to the limit", {line(0, 0, 10, 0), line(10.05, 0, 20, 0)}, 0.05, {}},
        {"ends merged into one point", {line(0, 0, 10, 0), line(10.0005, 0, 20, 0)}, 0.1, {}},
        {"a junction is not free",
         {line(0, 0, 10, 0), line(10, 0, 10, 5), line(10, 0, 20, 0), line(10.05, 0.05, 10.05, 3)},
         0.1,
         {}},
        {"the two ends of one edge", {line(0, 0, 0.01, 0)}, 0.1, {}},
        {"two short edges, four close ends",
         {line(0, 0, 0.01, 0), line(0, 0.01, 0.01, 0.01)},
         0.1,
         {{0, 1, 0, 0}, {0, 1, 0, 1}, {0, 1, 1, 0}, {0, 1, 1, 1}}},
        {"pairs ascending by edge",
         {line(5, 0, 10, 0), line(-10, 0, -0.02, 0), line(0, 0, 4.98, 0)},
         0.1,
         {{0, 2, 0, 1}, {1, 2, 1, 0}}},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Net net(c.edges);
        std::vector<Breaking> found;
        net.find_breakings(c.limit, found);
        ASSERT_EQ(found.size(), c.records.size());
        for (std::size_t k = 0; k < found.size(); ++k) {
            EXPECT_EQ(found[k].edges()[0], c.records[k][0]);
            EXPECT_EQ(found[k].edges()[1], c.records[k][1]);
            EXPECT_EQ(found[k].params()[0], c.records[k][2]);
            EXPECT_EQ(found[k].params()[1], c.records[k][3]);
        }
    }
}

TEST(Net2Breakings, RecordsCarryTheMergedEndPoints) {
    const Net net = net_of({line(0, 0, 10, 0), line(10.05, 0, 20, 0)});
    std::vector<Breaking> found;
    net.find_breakings(0.1, found);
    ASSERT_EQ(found.size(), 1u);
    // Each point belongs to the edge in the same slot: (10, 0) is the end of edge 0 and (10.05, 0)
    // the start of edge 1.
    EXPECT_EQ(found[0].points()[0], dpoint2(10, 0));
    EXPECT_EQ(found[0].points()[1], dpoint2(10.05, 0));
}

// Floating and arc edges -------------------------------------------------------------------

TEST(Net2Floatings, IsolatedEdgesNotLongerThanTheLimit) {
    // A line exactly as long as the limit still counts, while a zero-length edge does not, however
    // large the limit. The short line of 0.1 is excluded because it shares the point (0.1, 0) with
    // another edge.
    struct Case {
        const char* name;
        Edges edges;
        double limit;
        std::vector<unsigned> floating;
    } cases[] = {
        {"isolated line at the limit", {line(0, 0, 0.5, 0)}, 0.5, {0}},
        {"isolated line above the limit", {line(0, 0, 0.5, 0)}, 0.4, {}},
        {"touching another edge", {line(0, 0, 0.1, 0), line(0.1, 0, 5, 0)}, 0.5, {}},
        {"zero-length edge", {line(3, 3, 3, 3)}, 0.5, {}},
        {"isolated clockwise arc", {arc(0, 0, 1, 1, 0.6)}, 0.4, {0}},
        {"isolated clockwise arc too long", {arc(0, 0, 1, 1, 0.6)}, 0.39, {}},
    };
    // The clockwise arc has radius 1 and turns from 1 to 0.6, so its length is 0.4. The limit of
    // 0.39 must reject it; a length taken with the sign of the sweep would be -0.4 and would pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Net::floating_type> found;
        Net(c.edges).find_floatings(c.limit, found);
        std::vector<unsigned> indices;
        for (const auto& f : found)
            indices.push_back(f.edge());
        EXPECT_EQ(indices, c.floating);
    }
}

TEST(Net2Floatings, ArcEdgesAreListedInOrder) {
    std::vector<Net::arc_edge_type> found;
    Net(square(0, 0, 1)).find_arc_edges(found);
    EXPECT_TRUE(found.empty());
    net_of({line(0, 0, 1, 0), arc(0, 0, 1, 0, 1), line(0, 0, 0, 1), arc(0, 0, 2, 0, 1)})
        .find_arc_edges(found);
    ASSERT_EQ(found.size(), 2u);
    // The indices count all edges of the net, lines included, so the two arcs are 1 and 3 and not
    // 0 and 1.
    EXPECT_EQ(found[0].edge(), 1u);
    EXPECT_EQ(found[1].edge(), 3u);
}

} // namespace
