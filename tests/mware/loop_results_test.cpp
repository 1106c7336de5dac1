// Result figures of the loop correction: duplicate loops, grouping by nesting, arcs, reduction.

#include "contour_figures.h"

#include "mware/loop_results.h"

#include <gtest/gtest.h>

namespace {

using namespace contour_test;
using mware::tagged_figures;

// Corners run counter-clockwise from (x, y). The reversal comes before the rotation, so start
// counts in the reversed list: square(0, 0, 10, true, 2) becomes (10,0), (0,0), (0,10), (10,10).
// start must lie within 0 to 4, or the rotation point falls outside the vector.
figure square(double x, double y, double s, bool clockwise, int start) {
    std::vector<point> corners{point(x, y), point(x + s, y), point(x + s, y + s), point(x, y + s)};
    if (clockwise)
        std::reverse(corners.begin(), corners.end());
    std::rotate(corners.begin(), corners.begin() + start, corners.end());
    return polyline(corners, true);
}

// One arc from angle 0. The default sweep brings it back to its start; a sweep of 2π - 0.02 at
// radius 5 leaves a gap of about 0.1, a hundred times the tolerance used below.
figure circle_loop(double cx, double cy, double r, double sweep = 2 * M_PI) {
    return figure(chain(arc(point(cx, cy), r, 0.0, sweep), true, false, false));
}

// The flags are matched to the loops by position, true for a loop that stays. Comparing whole
// vectors also checks that there is one flag for each loop.
std::vector<bool> keep_flags(const tagged_figures& loops, double tolerance, int level) {
    std::vector<bool> keep;
    mware::find_duplicate_loops(loops, tolerance, level, keep);
    return keep;
}

TEST(FindDuplicateLoops, MergesByLevelAndKind) {
    const figure big_square = square(0, 0, 10, false, 0);
    // The same outline as big_square but with five vertices, since (0, 0) is given again although
    // the polyline is closed.
    std::vector<point> five{point(0, 0), point(10, 0), point(10, 10), point(0, 10), point(0, 0)};
    struct Case {
        const char* name;
        tagged_figures loops;
        int level;
        std::vector<bool> keep;
    };
    // The first two cases differ in the level alone: a reversed and rotated copy merges at 2 but
    // not at 1, while nearly equal circles merge at 1 already. Where loops merge, the earlier ones
    // get false.
    const Case cases[] = {
        {"reversed square, level 2",
         {{big_square, -1}, {square(0, 0, 10, true, 2), -1}},
         2,
         {false, true}},
        {"reversed square, level 1",
         {{big_square, -1}, {square(0, 0, 10, true, 2), -1}},
         1,
         {true, true}},
        {"circles 0.0005 apart, level 1",
         {{circle_loop(0, 0, 5), -1}, {circle_loop(0.0005, 0, 5), -1}},
         1,
         {false, true}},
        {"not quite full arcs are chains",
         {{circle_loop(0, 0, 5, 2 * M_PI - 0.02), -1}, {circle_loop(0, 0, 5, 2 * M_PI - 0.02), -1}},
         1,
         {true, true}},
        {"circle figures never merge",
         {{figure(geo::circle2<double>(point(0, 0), 5, false, false)), -1},
          {figure(geo::circle2<double>(point(0, 0), 5, false, false)), -1}},
         2,
         {true, true}},
        {"three equal, the last survives",
         {{big_square, -1}, {big_square, -1}, {big_square, -1}},
         2,
         {false, false, true}},
        {"repeated first point is another chain",
         {{big_square, -1}, {polyline(five, true), -1}},
         2,
         {true, true}},
        {"apart", {{big_square, -1}, {square(20, 0, 10, false, 0), -1}}, 2, {true, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keep_flags(c.loops, 0.001, c.level), c.keep) << c.name;
}

TEST(GroupIntersectingLoops, CrossingLoopsShareALevel) {
    // Two crossing squares inside a third: one group at level 1, both holes.
    figure::group_type members{square(0, 0, 100, false, 0), square(10, 10, 20, false, 0),
                               square(20, 20, 20, false, 0), line(200, 0, 201, 0)};
    figure out;
    mware::group_intersecting_loops(figure(members), out);
    std::vector<figure> leaves;
    out.decompose(leaves);
    ASSERT_EQ(leaves.size(), 4u);
    // The line was the last member given, so the output doesn't follow the input order.
    EXPECT_FALSE(chain_of(leaves[0])->closed); // passed through, first
    EXPECT_FALSE(leaves[1].negative());
    // The squares 10 to 30 and 20 to 40 overlap, yet neither makes the other solid: both count as
    // holes of the 0 to 100 square.
    EXPECT_TRUE(leaves[2].negative());
    EXPECT_TRUE(leaves[3].negative());
}

TEST(CollectArcs, OnlyArcVertices) {
    // Starts with one arc in the list, so the empty result shows that old content is dropped, not
    // added to.
    std::vector<arc> arcs{arc(point(0, 0), 1, 0, 1)};
    mware::collect_arcs(square(0, 0, 1, false, 0), arcs);
    EXPECT_TRUE(arcs.empty());
    figure::group_type g{arc_figure(0, 0, 1, 0, 1), square(0, 0, 1, false, 0),
                         arc_figure(5, 5, 2, 0, -1)};
    mware::collect_arcs(figure(g), arcs);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[1].radius, 2.0);
}

TEST(ReduceFigures, PiecesKeepTheirTagsAndCirclesStay) {
    // A straight run of many short lines reduces to one chord.
    std::vector<point> run;
    // 21 points from x = 0 to x = 10, which makes 20 lines of length 0.5.
    for (int i = 0; i <= 20; ++i)
        run.push_back(point(i * 0.5, 0.0));
    figure::group_type g{polyline(run, false),
                         figure(geo::circle2<double>(point(0, 0), 1, true, false))};
    tagged_figures list{{figure(g), 7}};
    mware::reduce_figures(list, 1, 0.005, 0.1);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].second, 7);
    EXPECT_EQ(list[1].second, 7);
    // Two vertices are the two ends of the single chord.
    EXPECT_EQ(chain_of(list[0].first)->arcs.size(), 2u);
    // The pointer form of boost::get gives null for another type instead of throwing, so this
    // proves the circle wasn't turned into a chain.
    EXPECT_NE(boost::get<geo::circle2<double>>(&list[1].first.variant), nullptr);
}

TEST(ReduceChainArcs, ArcsOfOneCircleMergeLinesStay) {
    const arc v[] = {arc(point(0, 0), 1, 0, 1), arc(point(0, 0), 1, 1, 2),
                     geo::corner(point(-3, 3))};
    chain in(v, v + 3, false, false, false), out;
    mware::reduce_chain_arcs(in, 0.01, out);
    ASSERT_GE(out.arcs.size(), 2u);
    // The sweeps 0 to 1 and 1 to 2 join into one from 0 to 2.
    EXPECT_NEAR(out.arcs[0].angle1() - out.arcs[0].angle0(), 2.0, 1e-9);
    EXPECT_EQ(out.arcs.back().point1(), point(-3, 3));
}

} // namespace
