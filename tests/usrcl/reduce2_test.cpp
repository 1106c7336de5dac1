#include "usrcl/geometric2/composite2_transforms.h"
#include "usrcl/geometric2/contour_diagnosis.h"
#include "usrcl/geometric2/reduce2.h"

#include "chain_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace usrcl::geometric;
using namespace chain_fixtures;
const double pi = 3.141592653589793;

dpolyarc2 chain_of(const std::vector<darc2>& vertices, bool closed) {
    dpolyarc2 c(vertices.begin(), vertices.end(), closed, true, false);
    return c;
}

std::vector<int> edge_kinds(const dpolyarc2& chain) {
    dedge_list list;
    edges(chain, list);
    std::vector<int> r;
    for (const dedge2& e : list)
        r.push_back(e.which());
    return r;
}

// An arc of radius 10 about the origin from 0 to a, then chords along the same circle.
dpolyarc2 arc_then_chords(double a, int chords, double chord_angle) {
    const dpoint2 o(0, 0);
    dpolyarc2 c(darc2(o, 10, 0, a), false, false, false);
    for (int i = 1; i <= chords; ++i)
        c.arcs.push_back(corner(polar_point(o, 10.0, a + i * chord_angle)));
    return c;
}

TEST(Reduce2, ArcAbsorbsShortChordsOnItsCircle) {
    const double step = 0.0004 / 10; // chords of length 0.0004
    dpolyarc2 out;
    reduce2(arc_then_chords(pi / 4, 3, step), 0.001, 1.0, out);
    ASSERT_EQ(edge_kinds(out), std::vector<int>{0});
    const darc2& arc = out.arcs[0];
    EXPECT_NEAR(arc.angle1(), pi / 4 + 3 * step, 1e-9);
    EXPECT_EQ(arc.point1(), polar_point(dpoint2(0, 0), 10.0, arc.angle1())); // on the circle
}

TEST(Reduce2, GrowthStopsAtALongOrOffCircleChord) {
    const dpoint2 o(0, 0);
    const struct {
        const char* name;
        dpolyarc2 chain;
        std::size_t edges;
    } cases[] = {
        {"chord longer than tol", arc_then_chords(pi / 4, 1, 0.01), 2},
        {"chord end off the circle",
         [&] {
             dpolyarc2 c = arc_then_chords(pi / 4, 0, 0);
             c.arcs.push_back(corner(polar_point(o, 10.002, pi / 4 + 0.00004)));
             return c;
         }(),
         2},
    };
    for (const auto& c : cases) {
        dpolyarc2 out;
        reduce2(c.chain, 0.001, 1.0, out);
        dedge_list list;
        edges(out, list);
        EXPECT_EQ(list.size(), c.edges) << c.name;
    }
}

TEST(Reduce2, ChordFitting) {
    std::vector<dpoint2> straight;
    for (int i = 0; i <= 10; ++i)
        straight.push_back(dpoint2(i, 0));
    std::vector<dpoint2> zigzag;
    for (int i = 0; i <= 10; ++i)
        zigzag.push_back(dpoint2(i, i % 2 ? 0.002 : 0));
    const struct {
        const char* name;
        dpolyarc2 chain;
        std::size_t edges;
    } cases[] = {
        {"ten collinear segments", corners(straight, false), 1},
        {"zigzag 0.002 off the line", corners(zigzag, false), 10},
        {"clockwise flat arc longer than lim",
         chain_of({darc2(dpoint2(0, -1000), 1000, pi / 2, pi / 2 - 0.005)}, false), 1},
    };
    for (const auto& c : cases) {
        dpolyarc2 out;
        reduce2(c.chain, 0.001, 1.0, out);
        dedge_list list;
        edges(out, list);
        EXPECT_EQ(list.size(), c.edges) << c.name;
    }
    dpolyarc2 out;
    reduce2(cases[2].chain, 0.001, 1.0, out);
    EXPECT_EQ(edge_kinds(out), std::vector<int>{0}); // the long flat arc stays an arc
}

TEST(Reduce2, ArcMerging) {
    const dpoint2 o(0, 0);
    const darc2 q1(o, 1, 0, pi / 2), q2(o, 1, pi / 2, pi), q3(o, 1, pi, 3 * pi / 2),
        q4(o, 1, 3 * pi / 2, 2 * pi);
    dpolyarc2 out;
    reduce2(chain_of({q1, q2}, false), 0.001, 0.0, out);
    ASSERT_EQ(out.arcs.size(), 1u);
    EXPECT_NEAR(out.arcs[0].angle1() - out.arcs[0].angle0(), pi, 1e-12);

    reduce2(chain_of({q1, q2, q3, q4}, true), 0.001, 0.0, out);
    ASSERT_EQ(out.arcs.size(), 1u);
    EXPECT_EQ(out.arcs[0].angle0(), 0);
    EXPECT_EQ(out.arcs[0].angle1(), 2 * pi);
    EXPECT_TRUE(out.closed);

    // Counter-clockwise then clockwise on the same circle: the direction is set, they stay apart.
    reduce2(chain_of({q1, reverse(q1)}, false), 0.001, 0.0, out);
    EXPECT_EQ(out.arcs.size(), 2u);
}

// Arcs of two circles that meet exactly keep their ends as they were: a recomputed end would
// differ from its neighbour's in the last bits and leave a sliver of line between them.
TEST(Reduce2, ArcsThatAreNotMergedKeepTheirExactEnds) {
    const darc2 first(dpoint2(0, 0), 1, 0, pi / 2);
    const darc2 off(dpoint2(0, -0.5), 1.5, pi / 2, pi);
    const darc2 second(off.center, off.radius, off.angle0(), off.angle1(), first.point1(),
                       off.point1());
    dpolyarc2 out;
    reduce2(chain_of({first, second}, false), 0.001, 0.0, out);
    EXPECT_EQ(edge_kinds(out).size(), 2u);
    ASSERT_EQ(out.arcs.size(), 2u);
    EXPECT_EQ(out.arcs[0].point1(), out.arcs[1].point0());
    EXPECT_EQ(out.arcs[1].point0(), first.point1());
}

// What the chord fitting must give for a run of lines: from each start, the longest prefix
// whose inner vertices all lie within tol of the chord, tried from the longest down.
std::vector<dline2> chords_by_trying_every_end(const std::vector<dpoint2>& points, double tol) {
    std::vector<dline2> chords;
    for (std::size_t j = 0; j + 1 < points.size();) {
        std::size_t end = j + 1;
        for (std::size_t d = points.size() - 1; d > j + 1; --d) {
            const dline2 chord(points[j], points[d]);
            bool fits = true;
            for (std::size_t i = j + 1; i < d && fits; ++i) {
                dpoint2 nearest;
                fits = closest_point(chord, points[i], nearest) && norm(points[i] - nearest) <= tol;
            }
            if (fits) {
                end = d;
                break;
            }
        }
        chords.emplace_back(points[j], points[end]);
        j = end;
    }
    return chords;
}

TEST(Reduce2, ChordsAreTheLongestThatFitFromEachStart) {
    // Wandering runs of short lines: straight stretches, bends, steps well above the tolerance,
    // reversals and repeated points, from a fixed pseudo-random sequence.
    unsigned state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<double>((state >> 8) & 0xffff) / 65536.0;
    };
    const double tol = 0.001;
    for (int run = 0; run < 40; ++run) {
        std::vector<dpoint2> points = {dpoint2(0, 0)};
        double heading = 0.0;
        for (int i = 0; i < 300; ++i) {
            const double roll = next();
            if (roll < 0.05)
                heading += pi; // back over itself
            else if (roll < 0.15)
                heading += (next() - 0.5) * 2.0; // a corner
            else
                heading += (next() - 0.5) * 0.002 * run; // straight to gently curved
            const double step = roll > 0.97 ? 0.0 : 0.0005 + next() * 0.02 * (1 + run % 5);
            points.push_back(points.back() +
                             dpoint2(step * std::cos(heading), step * std::sin(heading)));
        }
        dpolyarc2 chain;
        for (const dpoint2& p : points)
            chain.arcs.push_back(corner(p));
        dpolyarc2 out;
        reduce2(chain, tol, 1.0, out);
        dedge_list got;
        edges(out, got);
        const std::vector<dline2> expected = chords_by_trying_every_end(points, tol);
        ASSERT_EQ(got.size(), expected.size()) << "run " << run;
        for (std::size_t e = 0; e < got.size(); ++e) {
            const dline2& line = boost::get<dline2>(got[e]);
            EXPECT_EQ(line.point0(), expected[e].point0()) << "run " << run << " chord " << e;
            EXPECT_EQ(line.point1(), expected[e].point1()) << "run " << run << " chord " << e;
        }
    }
}

TEST(Reduce2, OpenChainsDoNotWrapAround) {
    // An open chain whose last chord lies on the circle of its first arc, just before the
    // arc's start: the first and last edges are not neighbours, so the chord stays.
    const dpoint2 o(0, 0);
    dpolyarc2 c(darc2(o, 10, 0, pi / 2), false, false, false);
    c.arcs.push_back(corner(dpoint2(-20, 20)));
    c.arcs.push_back(corner(polar_point(o, 10.0, -0.00008)));
    c.arcs.push_back(corner(polar_point(o, 10.0, -0.00004)));
    dpolyarc2 out;
    reduce2(c, 0.001, 0.0, out);
    EXPECT_NEAR(out.arcs[0].angle0(), 0, 1e-15);
    dpolyarc2 closed = c;
    closed.closed = true;
    reduce2(closed, 0.001, 0.0, out);
    EXPECT_LT(out.arcs[0].angle0(), 0); // closed: the closing chords are the arc's neighbours
}

TEST(Reduce2, EmptyChainAndFigures) {
    dpolyarc2 empty(dpolyarc2::arcs_type(), true, false, true);
    dpolyarc2 out;
    reduce2(empty, 0.001, 1.0, out);
    EXPECT_TRUE(out.arcs.empty());
    EXPECT_TRUE(out.closed && out.negative);

    std::vector<dpoint2> straight = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    dcomposite2 figure(
        dcomposite2::group_type{corners(straight, false), dflush2(dpoint2(0, 0), 0, false)});
    dcomposite2 reduced;
    reduce2(figure, 0.001, 1.0, reduced);
    const auto& g = boost::get<dcomposite2::group_type>(reduced.variant);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(boost::get<dpolyarc2>(g[0].variant).arcs.size(), 2u);
    EXPECT_EQ(g[1].variant.which(), dcomposite2::flush_kind);
}

} // namespace
