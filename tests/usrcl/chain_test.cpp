#include "usrcl/geometric2/chain_area.h"
#include "usrcl/geometric2/chain_cleanup.h"
#include "usrcl/geometric2/chain_conversion.h"
#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/geometric2/polygon2.h"

#include "chain_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using namespace usrcl::geometric;
using namespace chain_fixtures;
const double pi = 3.141592653589793;

std::vector<dpoint2> vertex_points(const dpolyarc2& chain) {
    std::vector<dpoint2> r;
    for (const darc2& a : chain)
        r.push_back(a.point0());
    return r;
}

int count_lines(const dedge_list& list) {
    int n = 0;
    for (const dedge2& e : list)
        n += e.which() == 1;
    return n;
}

const std::vector<dpoint2> unit_square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

TEST(Polyarc2, EdgesOfClosedAndOpenChains) {
    const struct {
        const char* name;
        dpolyarc2 chain;
        size_t edges;
    } cases[] = {
        {"closed square", corners(unit_square, true), 4},
        {"closed square with its first point repeated",
         corners({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, true), 4},
        {"open square", corners(unit_square, false), 3},
        {"end 0.0005 from the start", corners({{0, 0}, {1, 0}, {1, 1}, {0, 0.0005}}, true), 3},
        {"end 0.002 from the start", corners({{0, 0}, {1, 0}, {1, 1}, {0, 0.002}}, true), 4},
        {"no vertex", dpolyarc2(), 0},
        {"one corner, closed", corners({{2, 2}}, true), 0},
    };
    for (const auto& c : cases) {
        dedge_list list(3); // replaced, never appended to
        edges(c.chain, list);
        EXPECT_EQ(list.size(), c.edges) << c.name;
        EXPECT_EQ(count_lines(list), static_cast<int>(c.edges)) << c.name;
    }
}

TEST(Polyarc2, EdgesJoinArcsWithLines) {
    // A half disc: the arc from (1,0) over the top to (-1,0), closed by the diameter.
    const dpolyarc2 half(darc2(dpoint2(0, 0), 1, 0, pi), true, true, false);
    dedge_list list;
    edges(half, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].which(), 0);
    const dline2& closing = boost::get<dline2>(list[1]);
    EXPECT_EQ(closing.point0(), half.arcs[0].point1());
    EXPECT_EQ(closing.point1(), half.arcs[0].point0());

    dpoint2 d0, d1;
    ASSERT_TRUE(end_directions(half, d0, d1));
    EXPECT_NEAR(d0.x(), 0, 1e-15);
    EXPECT_NEAR(d0.y(), 1, 1e-15);
    EXPECT_NEAR(d1.x(), 2, 1e-15); // the closing line, not normalised
    EXPECT_FALSE(end_directions(dpolyarc2(), d0, d1));
}

TEST(Polygon2, EdgesAlwaysCloseAClosedPolygon) {
    const dpolygon2 single(unit_square.begin(), unit_square.begin() + 1, true, false, false);
    dedge_list list;
    edges(single, list);
    ASSERT_EQ(list.size(), 1u);
    const dline2& l = boost::get<dline2>(list[0]);
    EXPECT_EQ(l.point0(), l.point1());
    edges(dpolygon2(unit_square.begin(), unit_square.end(), false, false, false), list);
    EXPECT_EQ(list.size(), 3u);
    edges(dpolygon2(unit_square.begin(), unit_square.end(), true, false, false), list);
    EXPECT_EQ(list.size(), 4u);
}

TEST(Chains, HullsOfEmptyChainsLeaveTheOutput) {
    drect2 box(1, 2, 3, 4);
    EXPECT_FALSE(rect_hull(dpolyarc2(), box));
    EXPECT_FALSE(rect_hull(dpolygon2(), box));
    EXPECT_EQ(box, drect2(1, 2, 3, 4));

    dpolyarc2 chain = corners({{0, 0}, {2, 0}}, false);
    chain.arcs.push_back(darc2(dpoint2(2, 1), 1, -pi / 2, pi / 2)); // bulges to x = 3
    ASSERT_TRUE(rect_hull(chain, box));
    EXPECT_NEAR(box.corner1().x(), 3, 1e-15);
    EXPECT_NEAR(box.corner1().y(), 2, 1e-15);
    const dpolygon2 poly(unit_square.begin(), unit_square.end(), true, false, false);
    ASSERT_TRUE(rect_hull(poly, box));
    EXPECT_EQ(box, drect2(0, 0, 1, 1));
}

TEST(Chains, SignedAreas) {
    dpolyarc2 reversed;
    reverse(corners(unit_square, true), reversed);
    const dpolyarc2 circle(darc2(dpoint2(5, 5), 1, -pi, pi), true, true, false);
    dpolyarc2 clockwise_circle;
    reverse(circle, clockwise_circle);
    const struct {
        const char* name;
        dpolyarc2 chain;
        double area;
    } cases[] = {
        {"counter-clockwise square", corners(unit_square, true), 1},
        {"reversed square", reversed, -1},
        {"full circle", circle, pi},
        {"clockwise full circle", clockwise_circle, -pi},
        {"two points", corners({{0, 0}, {1, 1}}, true), 0},
        {"no vertex", dpolyarc2(), 0},
        {"half disc", dpolyarc2(darc2(dpoint2(0, 0), 2, 0, pi), true, true, false), 2 * pi},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(area(c.chain), c.area, 1e-12) << c.name;
}

TEST(Chains, ReversalKeepsFlagsAndSwapsDirection) {
    const dpolyarc2 chain(darc2(dpoint2(0, 0), 1, 0, pi / 2), false, true, true);
    dpolyarc2 back;
    reverse(chain, back);
    ASSERT_EQ(back.arcs.size(), 1u);
    EXPECT_EQ(direction(back.arcs[0]), -1);
    EXPECT_EQ(back.arcs[0].point0(), chain.arcs[0].point1());
    EXPECT_EQ(back.arcs[0].point1(), chain.arcs[0].point0());
    EXPECT_FALSE(back.closed);
    EXPECT_TRUE(back.filled);
    EXPECT_TRUE(back.negative);

    const std::vector<dpoint2> tri = {{0, 0}, {1, 0}, {1, 1}};
    dpolygon2 poly(tri.begin(), tri.end(), true, false, false);
    reverse(poly, poly); // output may be the input
    EXPECT_EQ(std::vector<dpoint2>(poly.points.begin(), poly.points.end()),
              (std::vector<dpoint2>{{1, 1}, {1, 0}, {0, 0}}));
    EXPECT_TRUE(poly.closed);

    dpolyarc2 long_chain = corners({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, false);
    reverse(long_chain, long_chain);
    EXPECT_EQ(vertex_points(long_chain).front(), dpoint2(5, 0));
    EXPECT_EQ(vertex_points(long_chain).back(), dpoint2(0, 0));
}

TEST(Chains, RemoveDuplicateVertices) {
    const std::vector<dpoint2> points = {{0, 0}, {0.0005, 0}, {1, 0}, {1, 1}, {0, 0.0002}};
    const struct {
        bool closed;
        std::vector<dpoint2> kept;
    } cases[] = {
        {true, {{0, 0}, {1, 0}, {1, 1}}},
        {false, {{0, 0}, {1, 0}, {1, 1}, {0, 0.0002}}},
    };
    for (const auto& c : cases) {
        dpolyarc2 out;
        remove_duplicate_vertices(corners(points, c.closed), 0.001, out);
        EXPECT_EQ(vertex_points(out), c.kept) << (c.closed ? "closed" : "open");
        EXPECT_EQ(out.closed, c.closed);
    }

    // An arc is kept even when it starts on the previous end point.
    dpolyarc2 with_arc = corners({{1, 0}}, false);
    with_arc.arcs.push_back(darc2(dpoint2(0, 0), 1, 0, pi / 2));
    dpolyarc2 out;
    remove_duplicate_vertices(with_arc, 0.001, out);
    EXPECT_EQ(out.arcs.size(), 2u);
    remove_duplicate_vertices(dpolyarc2(), 0.001, out);
    EXPECT_TRUE(out.arcs.empty());
}

TEST(Chains, RebuildFromEdgesTravelsTheSamePath) {
    dpolyarc2 chain = corners({{0, 0}, {4, 0}}, true);
    chain.arcs.push_back(darc2(dpoint2(4, 2), 2, -pi / 2, pi / 2));
    chain.arcs.push_back(corner(dpoint2(0, 4)));
    chain.filled = true;
    dedge_list list;
    edges(chain, list);
    dpolyarc2 rebuilt;
    polyarc_from_edges(list, true, true, false, rebuilt);
    dedge_list again;
    edges(rebuilt, again);
    EXPECT_EQ(again, list);
    EXPECT_EQ(vertex_points(rebuilt).back(), dpoint2(0, 4)); // no repeated first point

    polyarc_from_edges(dedge_list{dline2(1, 2, 3, 4)}, false, false, false, rebuilt);
    EXPECT_EQ(vertex_points(rebuilt), (std::vector<dpoint2>{{1, 2}, {3, 4}}));
}

TEST(Chains, Conversions) {
    const dpolygon2 poly(unit_square.begin(), unit_square.end(), true, true, true);
    dpolyarc2 chain;
    to_polyarc2(poly, chain);
    EXPECT_EQ(vertex_points(chain), unit_square);
    EXPECT_TRUE(chain.closed && chain.filled && chain.negative);
    for (const darc2& a : chain)
        EXPECT_EQ(a.radius, 0);

    dpolygon2 box;
    to_polygon2(drect2(0, 0, 1, 1), true, false, box);
    EXPECT_EQ(std::vector<dpoint2>(box.points.begin(), box.points.end()), unit_square);
    EXPECT_TRUE(box.closed);

    dpolyarc2 arcs = corners({{-1, 0}}, false);
    arcs.arcs.push_back(darc2(dpoint2(0, 0), 1, 0, pi));
    dpolyarc2 flat;
    approximate(arcs, 1.0, flat);
    ASSERT_EQ(flat.arcs.size(), 6u); // the corner, then 5 points of the half circle
    EXPECT_EQ(flat.arcs[1].point0(), arcs.arcs[1].point0());
    EXPECT_EQ(flat.arcs[5].point0(), arcs.arcs[1].point1());
}

TEST(Chains, EndPointsOfEmptyChains) {
    dpoint2 p(1, 1);
    EXPECT_FALSE(point0(dpolyarc2(), p));
    EXPECT_FALSE(point1(dpolyarc2(), p));
    EXPECT_EQ(p, dpoint2(1, 1));
    const struct {
        dpoint2 (*get)(const dpolyarc2&);
        const char* message;
    } cases[] = {{&point0<double>, "geometric::point0<T,A>"},
                 {&point1<double>, "geometric::point1<T,A>"}};
    for (const auto& c : cases) {
        try {
            c.get(dpolyarc2());
            ADD_FAILURE() << c.message << " must throw";
        } catch (const std::range_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    const dpolyarc2 chain = corners({{1, 2}, {3, 4}}, false);
    EXPECT_EQ(point0(chain), dpoint2(1, 2));
    EXPECT_EQ(point1(chain), dpoint2(3, 4));
}

} // namespace
