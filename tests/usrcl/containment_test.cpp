#include "usrcl/geometric2/chain_relations.h"
#include "usrcl/geometric2/composite2_alternate.h"
#include "usrcl/geometric2/nesting.h"
#include "usrcl/geometric2/point_location.h"

#include "chain_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace usrcl::geometric;
using namespace chain_fixtures;
using group = dcomposite2::group_type;
const double pi = 3.141592653589793;

dpolyarc2 reversed(const dpolyarc2& c) {
    dpolyarc2 r;
    reverse(c, r);
    return r;
}

const dpolyarc2 unit_circle(darc2(dpoint2(0, 0), 1, -pi, pi), true, true, false);

// A closed zigzag of `teeth` short edges from (0, 0) to (10, 0), closed through y = -1 by three
// long edges.
dpolyarc2 comb(int teeth) {
    dpolyarc2 c(corner(dpoint2(0, 0)), true, true, false);
    for (int i = 1; i <= teeth; ++i)
        c.arcs.push_back(corner(dpoint2(10.0 * i / teeth, i % 2 == 0 ? 0.0 : 0.1)));
    c.arcs.push_back(corner(dpoint2(10, -1)));
    c.arcs.push_back(corner(dpoint2(0, -1)));
    return c;
}

TEST(PointLocation, LocatePointInTheUnitSquare) {
    const struct {
        const char* name;
        dpolyarc2 chain;
        dpoint2 q;
        int result;
        bool found;
    } cases[] = {
        {"inside", square(0, 0, 1), {0.5, 0.5}, 1, true},
        {"right of it", square(0, 0, 1), {2, 0.5}, -1, true},
        {"left of it: no crossing", square(0, 0, 1), {-1, 0.5}, -1, false},
        {"open square", square(0, 0, 1, false), {0.5, 0.5}, 0, false},
    };
    for (const auto& c : cases) {
        double best = 99;
        bool found = !c.found;
        EXPECT_EQ(locate_point(c.chain, c.q, best, found), c.result) << c.name;
        if (c.result != 0) {
            EXPECT_EQ(found, c.found) << c.name;
        }
    }
}

TEST(PointLocation, InsideWhateverTheOrientation) {
    const struct {
        const char* name;
        dpolyarc2 chain;
        dpoint2 q;
        bool inside;
    } cases[] = {
        {"counter-clockwise square", square(0, 0, 1), {0.5, 0.5}, true},
        {"clockwise square", reversed(square(0, 0, 1)), {0.5, 0.5}, true},
        {"clockwise square, outside", reversed(square(0, 0, 1)), {1.5, 0.5}, false},
        {"circle", unit_circle, {0.5, 0}, true},
        {"outside the circle", unit_circle, {1.5, 0}, false},
        {"circle, scan line through its top", unit_circle, {0, 1 - 1e-9}, true},
        // The scan line through the vertex shared by two edges counts it once.
        {"diamond through its left vertex",
         [] {
             dpolyarc2 d(corner(dpoint2(0, 0)), true, true, false);
             d.arcs.push_back(corner(dpoint2(1, -1)));
             d.arcs.push_back(corner(dpoint2(2, 0)));
             d.arcs.push_back(corner(dpoint2(1, 1)));
             return d;
         }(),
         {1, 0},
         true},
        {"open chain contains nothing", square(0, 0, 1, false), {0.5, 0.5}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inside(c.chain, c.q), c.inside) << c.name;
}

// A point level with a top or bottom vertex, or with an arc-line joint, is judged the same
// whichever vertex the chain starts at.
TEST(PointLocation, VertexLevelAnswersDoNotDependOnTheStartVertex) {
    const std::vector<dpoint2> diamond = {{2, 1}, {1, 2}, {0, 1}, {1, 0}};
    const struct {
        dpoint2 q;
        bool inside;
    } cases[] = {
        {{3, 0}, false},   // level with the bottom vertex, right of it
        {{-1, 0}, false},  // level with the bottom vertex, left of it
        {{3, 2}, false},   // level with the top vertex
        {{1.5, 1}, true},  // level with the side vertices, inside
        {{2.5, 1}, false}, // level with the side vertices, outside
    };
    for (std::size_t start = 0; start < diamond.size(); ++start) {
        std::vector<dpoint2> points;
        for (std::size_t i = 0; i < diamond.size(); ++i)
            points.push_back(diamond[(start + i) % diamond.size()]);
        const dpolyarc2 chain = corners(points, true);
        for (const auto& c : cases) {
            EXPECT_EQ(inside(chain, c.q), c.inside)
                << "start " << start << ", point " << c.q.x() << " " << c.q.y();
            EXPECT_EQ(inside(reversed(chain), c.q), c.inside) << "reversed, start " << start;
        }
    }
}

TEST(PointLocation, ArcLineJointNearTheScanLine) {
    // Lines up the sides of a box closed by a counter-clockwise arc over the top; the point lies
    // about 1 mm from the boundary, just below the level of the arc's ends.
    const double a0 = std::atan2(-4.0, 3.0);
    dpolyarc2 chain(corner(dpoint2(3, -5)), true, true, false);
    chain.arcs.push_back(darc2(dpoint2(0, 5), 5, a0, pi - a0));
    chain.arcs.push_back(corner(dpoint2(-3, -5)));
    for (const double y : {1.0 - 1e-13, 1.0, 1.0 + 1e-13, 0.5})
        EXPECT_TRUE(inside(chain, dpoint2(0, y))) << y;
    EXPECT_FALSE(inside(chain, dpoint2(4, 1.0 - 1e-13)));
}

TEST(ChainRelations, Contains) {
    dpolyarc2 flat_first(corner(dpoint2(0.25, 0.25)), true, true, false); // starts horizontally
    flat_first.arcs.push_back(corner(dpoint2(0.75, 0.25)));
    flat_first.arcs.push_back(corner(dpoint2(0.5, 0.75)));
    const struct {
        const char* name;
        dpolyarc2 a, b;
        bool contains;
    } cases[] = {
        {"small square in the unit square", square(0, 0, 1), square(0.25, 0.25, 0.5), true},
        {"roles reversed", square(0.25, 0.25, 0.5), square(0, 0, 1), false},
        {"judged by its first slanted edge", square(0, 0, 1), flat_first, true},
        {"circle in a square", square(-2, -2, 4), unit_circle, true},
        {"only horizontal edges", square(0, 0, 1),
         [] {
             dpolyarc2 h(corner(dpoint2(0.2, 0.5)), false, false, false);
             h.arcs.push_back(corner(dpoint2(0.8, 0.5)));
             return h;
         }(),
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(contains(c.a, c.b), c.contains) << c.name;
}

TEST(ChainRelations, Touches) {
    const struct {
        const char* name;
        dpolyarc2 a, b;
        bool touch;
    } cases[] = {
        {"shared corner", square(0, 0, 1), square(1, 1, 1), true},
        {"apart", square(0, 0, 1), square(2, 0, 1), false},
        {"collinear overlap alone", square(0, 0, 1),
         [] {
             dpolyarc2 l(corner(dpoint2(0.2, 0)), false, false, false);
             l.arcs.push_back(corner(dpoint2(0.8, 0)));
             return l;
         }(),
         false},
        {"circle crossing a square", square(0.5, -0.5, 2), unit_circle, true},
        {"circles crossing", unit_circle,
         dpolyarc2(darc2(dpoint2(1.5, 0), 1, -pi, pi), true, true, false), true},
        {"circle inside a square", square(-2, -2, 4), unit_circle, false},
        // The long closing edge starts left of every short one and is still met far right.
        {"long edge met past many short ones", comb(100), square(5, -1.2, 0.4), true},
        {"comb above a square it does not reach", comb(100), square(5, -3, 1), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(touches(c.a, c.b), c.touch) << c.name;
        EXPECT_EQ(touches(c.b, c.a), c.touch) << c.name << ", roles reversed";
    }
}

TEST(Nesting, DepthsAndContainers) {
    const std::vector<dpolyarc2> chains = {square(0, 0, 10), square(1, 1, 8), square(2, 2, 6),
                                           square(20, 0, 1)};
    nesting_result out;
    nesting(chains, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], std::make_pair(0u, 0u));
    EXPECT_EQ(out[1], std::make_pair(1u, 0u));
    EXPECT_EQ(out[2], std::make_pair(2u, 1u)); // the higher of its two containers
    EXPECT_EQ(out[3], std::make_pair(0u, 3u));

    // By pointer too; boxes that only share an edge are never compared.
    std::vector<const dpolyarc2*> pointers = {&chains[2], &chains[0]};
    nesting(pointers, out);
    EXPECT_EQ(out[0].first, 1u);
    const std::vector<dpolyarc2> side_by_side = {square(0, 0, 1), square(1, 0, 1)};
    nesting(side_by_side, out);
    EXPECT_EQ(out[0].first + out[1].first, 0u);
}

// The outline around the diamond starts level with the diamond's bottom vertex, right of it:
// from whichever vertex the diamond starts, the diamond is the hole's island, never its
// container.
TEST(Nesting, AnIslandNeverContainsTheOutlineAroundIt) {
    const std::vector<dpoint2> diamond = {{2, 1}, {1, 2}, {0, 1}, {1, 0}};
    const dpolyarc2 around = corners({{3, 0}, {3, 3}, {-1, 3}, {-1, -1}, {3, -1}}, true);
    for (std::size_t start = 0; start < diamond.size(); ++start) {
        std::vector<dpoint2> points;
        for (std::size_t i = 0; i < diamond.size(); ++i)
            points.push_back(diamond[(start + i) % diamond.size()]);
        const std::vector<dpolyarc2> chains = {corners(points, true), around};
        nesting_result out;
        nesting(chains, out);
        ASSERT_EQ(out.size(), 2u);
        EXPECT_EQ(out[0], std::make_pair(1u, 1u)) << "start " << start;
        EXPECT_EQ(out[1], std::make_pair(0u, 1u)) << "start " << start;
    }
}

// Outlines whose every side rises less than 0.001 are judged at their steepest side.
TEST(Nesting, MicrometreOutlinesNestToo) {
    const std::vector<dpolyarc2> chains = {square(0, 0, 0.004), square(0.001, 0.001, 0.002),
                                           square(0.0015, 0.0015, 0.0005), square(0.01, 0, 0.0005)};
    nesting_result out;
    nesting(chains, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], std::make_pair(0u, 0u));
    EXPECT_EQ(out[1], std::make_pair(1u, 0u));
    EXPECT_EQ(out[2], std::make_pair(2u, 1u));
    EXPECT_EQ(out[3], std::make_pair(0u, 3u));
}

TEST(Nesting, GroupedOutlinesShareADepth) {
    // Two overlapping outlines (their edges cross) and a hole inside both.
    const std::vector<dpolyarc2> chains = {square(0, 0, 4), square(2, 1, 4), square(2.5, 1.5, 1)};
    nesting_result out;
    nesting_grouped(chains, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].first, 0u);
    EXPECT_EQ(out[1].first, 0u);
    EXPECT_EQ(out[2].first, 1u);
}

TEST(Nesting, GroupsJoinedThroughALaterOutlineCountOnce) {
    // 0 and 1 lie apart; 2 crosses both and joins them into one group. 3 lies inside 1 alone,
    // 4 inside 0 and 2: each is inside the group once.
    const std::vector<dpolyarc2> chains = {square(0, 0, 4), square(10, 0, 4), square(3, 1, 8),
                                           square(12, 1, 1), square(3.5, 1.5, 0.25)};
    nesting_result out;
    nesting_grouped(chains, out);
    ASSERT_EQ(out.size(), 5u);
    const unsigned depths[] = {0, 0, 0, 1, 1};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(out[i].first, depths[i]) << "chain " << i;
}

TEST(Alternate, NestedSquaresAlternatePolarity) {
    dpolyarc2 line(corner(dpoint2(50, 50)), false, false, false);
    line.arcs.push_back(corner(dpoint2(60, 50)));
    dpolyarc2 inner = square(2, 2, 6);
    inner.filled = false;
    const dcomposite2 figure(group{inner, line, square(0, 0, 10), square(1, 1, 8)});
    dcomposite2 out;
    alternate(figure, out);
    const group& g = boost::get<group>(out.variant);
    ASSERT_EQ(g.size(), 4u);
    EXPECT_FALSE(boost::get<dpolyarc2>(g[0].variant).closed); // the kept line first
    const double expected_x[] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        const dpolyarc2& c = boost::get<dpolyarc2>(g[i + 1].variant);
        EXPECT_EQ(c.arcs[0].center.x(), expected_x[i]);
        EXPECT_TRUE(c.filled);
        EXPECT_EQ(c.negative, i == 1);
    }

    dcomposite2 grouped;
    alternate_grouped(dcomposite2(group{square(0, 0, 4), square(2, 1, 4),
                                        dcircle2(dpoint2(3, 2), 0.25, true, true)}),
                      grouped);
    const group& h = boost::get<group>(grouped.variant);
    ASSERT_EQ(h.size(), 3u);
    const dpolyarc2& hole = boost::get<dpolyarc2>(h[2].variant);
    EXPECT_TRUE(hole.negative);
    EXPECT_LT(hole.arcs[0].angle0(), hole.arcs[0].angle1()); // circles counter-clockwise
}

} // namespace
