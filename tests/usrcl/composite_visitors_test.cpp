/*
 * Runs the visitors that walk a nested dcomposite2: some measure it (edges, arcs, rect_hull), the
 * others build a new figure or a list of chains from it. The tests share a few constant shapes and
 * one nested figure that holds them. Results come back through an output argument; what a list or
 * figure held before is replaced, while rect_hull leaves its box alone when nothing has an extent.
 * Transformed figures come out as one flat group, so the tests address shapes by position: kinds()
 * shows which alternative sits where, and member() fetches it.
 */
#include "usrcl/geometric2/chain_area.h"
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/geometric2/composite2_transforms.h"

#include "chain_fixtures.h"

#include "point_expectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace usrcl::geometric;
using point_expectations::expect_near;
using namespace chain_fixtures;
using group = dcomposite2::group_type;
const double pi = 3.141592653589793;

const dcircle2 circle(dpoint2(10, 0), 1, true, false);
const dflush2 flash(dpoint2(5, 5), 0.25, false);
const dtext2 text(dpoint2(1, 0), "AB", 2, 1, -1, 0, 0, 0, 0, dpoint2(1, 0), 0);
const std::vector<dpoint2> triangle = {{0, 0}, {4, 0}, {0, 3}};
const dpolygon2 polygon(triangle.begin(), triangle.end(), true, false, false);

// A figure with every alternative, nested: [square, [circle, [text]], polygon, flash, aux].
dcomposite2 every_alternative() {
    // The text sits two groups deep, so a visitor that stops at the first or second level loses it
    // and the counts below come out short.
    return dcomposite2(group{square(0, 0, 1), dcomposite2(group{circle, dcomposite2(group{text})}),
                             polygon, flash, daux2(boost::any(7), dpoint2(-3, -3))});
}

// Throws boost::bad_get when the figure is a bare shape and not a group. The reference points into
// the figure, which has to outlive it.
const group& members(const dcomposite2& figure) {
    return boost::get<group>(figure.variant);
}

// The numbers are positions in the variant's list of alternatives: 1 circle, 2 chain, 3 polygon, 4
// flash, 5 text, 6 aux. Reordering that list changes every expected vector in these tests.
std::vector<int> kinds(const dcomposite2& figure) {
    std::vector<int> r;
    for (const auto& m : members(figure))
        r.push_back(m.variant.which());
    return r;
}

// Fails by exception both ways: at() for a position past the end, boost::get for a shape of
// another type than S.
template <class S> const S& member(const dcomposite2& figure, std::size_t i) {
    return boost::get<S>(members(figure).at(i).variant);
}

TEST(CompositeEdges, ChainsAndPolygonsOnly) {
    // Starts with five stale edges, so the empty result shows that the list is cleared, and that a
    // circle yields no edge.
    dedge_list list(5);
    edges(dcomposite2(circle), list);
    EXPECT_TRUE(list.empty());
    edges(dcomposite2(group{square(0, 0, 1), circle}), list);
    ASSERT_EQ(list.size(), 4u);
    for (const dedge2& e : list)
        EXPECT_EQ(e.which(), 1);
    edges(every_alternative(), list);
    EXPECT_EQ(list.size(), 7u); // four square sides, three triangle sides

    // Another edge allocator gives the same list.
    std::vector<dedge2, usrcl::utility::log_allocator<dedge2>> logged;
    edges(every_alternative(), logged);
    EXPECT_EQ(logged.size(), 7u);
}

TEST(CompositeEdges, ArcsOfChains) {
    dpolyarc2 chain(corner(dpoint2(0, 0)), false, false, false);
    // A clockwise half turn from (1, 0) to (3, 0). The corners before and after it are entries of
    // the chain too, but have no radius and are left out of the result, as is the free-standing
    // circle.
    const darc2 arc(dpoint2(2, 0), 1, pi, 0);
    chain.arcs.push_back(arc);
    chain.arcs.push_back(corner(dpoint2(4, 0)));
    std::vector<darc2> out;
    arcs(dcomposite2(group{chain, circle}), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], arc);
}

TEST(CompositeRectHull, UnitesEverythingWithAnExtent) {
    // The last row takes its low corner from the aux anchor (-3, -3), its right side from the
    // circle (10 + 1 = 11) and its top from the flash at y = 5.
    const struct {
        const char* name;
        dcomposite2 figure;
        bool have;
        drect2 box;
    } cases[] = {
        {"flash alone", group{flash}, true, {5, 5, 5, 5}},
        {"empty group", dcomposite2(), false, {}},
        {"empty chain", dpolyarc2(), false, {}},
        {"empty chain and circle", group{dpolyarc2(), circle}, true, {9, -1, 11, 1}},
        {"aux without anchor, then flash", group{daux2(), flash}, true, {5, 5, 5, 5}},
        {"every alternative", every_alternative(), true, {-3, -3, 11, 5}},
    };
    for (const auto& c : cases) {
        // A recognisable starting box: a row without an extent must return false and leave all
        // four sevens in place.
        drect2 box(7, 7, 7, 7);
        EXPECT_EQ(rect_hull(c.figure, box), c.have) << c.name;
        EXPECT_EQ(box, c.have ? c.box : drect2(7, 7, 7, 7)) << c.name;
    }
    drect2 box;
    edge_rect_hull(dedge2(darc2(dpoint2(0, 0), 2, 0, pi / 2)), box);
    expect_near(box.corner1(), dpoint2(2, 2));
    // The line runs from (3, 4) down to (0, 0); the box still comes out with its low corner first.
    edge_rect_hull(dedge2(dline2(3, 4, 0, 0)), box);
    EXPECT_EQ(box, drect2(0, 0, 3, 4));
}

TEST(CompositeTransforms, RotationTurnsEveryShape) {
    dcomposite2 out;
    // A quarter turn takes (x, y) to (-y, x): the circle's centre (10, 0) goes to (0, 10), the
    // flash (5, 5) to (-5, 5). The aux anchor stays where it was.
    rotate(every_alternative(), pi / 2, dpoint2(0, 0), out);
    // Flattened, in depth-first order; no shape is dropped.
    EXPECT_EQ(kinds(out), (std::vector<int>{2, 1, 5, 3, 4, 6}));
    expect_near(member<dcircle2>(out, 1).center, dpoint2(0, 10));
    expect_near(member<dpolygon2>(out, 3).points[1], dpoint2(0, 4));
    const dflush2& f = member<dflush2>(out, 4);
    expect_near(f.point, dpoint2(-5, 5));
    EXPECT_DOUBLE_EQ(f.angle, 0.25 + pi / 2);
    const dtext2& t = member<dtext2>(out, 2);
    expect_near(t.point(), dpoint2(0, 1));
    expect_near(t.align_point(), dpoint2(0, 1));
    // Texts hold their angle in degrees, while flashes and arcs use radians.
    EXPECT_NEAR(t.angle(), 90, 1e-12);
    expect_near(t.origin(), dpoint2(-2, 1)); // recomputed: the top-left corner, turned
    EXPECT_EQ(member<daux2>(out, 5).point(), dpoint2(-3, -3));

    // A chain's arcs turn with their centres; the angles grow by the turn.
    const dpolyarc2 arc_chain(darc2(dpoint2(1, 0), 1, 0, pi / 2), false, false, false);
    // The arc's end angle pi / 2 becomes 3 * pi / 2, so its end lies one radius below the new
    // centre: (-1, -1).
    rotate(dcomposite2(arc_chain), pi, dpoint2(0, 0), out);
    const darc2& a = member<dpolyarc2>(out, 0).arcs[0];
    expect_near(a.center, dpoint2(-1, 0));
    EXPECT_DOUBLE_EQ(a.angle0(), pi);
    expect_near(a.point1(), dpoint2(-1, -1));
}

TEST(CompositeTransforms, TranslationMovesEveryShape) {
    dcomposite2 figure = every_alternative();
    translate(figure, dpoint2(1, 2), figure); // output may be the input
    EXPECT_EQ(kinds(figure), (std::vector<int>{2, 1, 5, 3, 4, 6}));
    // Entry 2 is the square's corner (1, 1), moved by (1, 2).
    EXPECT_EQ(member<dpolyarc2>(figure, 0).arcs[2].point0(), dpoint2(2, 3));
    EXPECT_EQ(member<dcircle2>(figure, 1).center, dpoint2(11, 2));
    const dtext2& t = member<dtext2>(figure, 2);
    EXPECT_EQ(t.point(), dpoint2(2, 2));
    EXPECT_EQ(t.origin(), dpoint2(2, 4));
    EXPECT_EQ(member<dpolygon2>(figure, 3).points[2], dpoint2(1, 5));
    EXPECT_EQ(member<dflush2>(figure, 4).point, dpoint2(6, 7));
    EXPECT_EQ(member<daux2>(figure, 5).point(), dpoint2(-3, -3));

    dcomposite2 single;
    // A zero shift is no shortcut: the bare circle is still wrapped in a group, so callers can
    // rely on getting one.
    translate(dcomposite2(circle), dpoint2(0, 0), single);
    EXPECT_EQ(kinds(single), std::vector<int>{1}); // a group of one circle
    translate(dcomposite2(), dpoint2(1, 1), single);
    EXPECT_TRUE(single.empty());
}

TEST(CompositeTransforms, InverseReversesChainsAndPolygons) {
    dcomposite2 out;
    inverse(dcomposite2(group{square(0, 0, 1), polygon, circle}), out);
    const dpolyarc2& sq = member<dpolyarc2>(out, 0);
    // Reversing the order of the corners flips the sign of the area from 1 to -1, while the
    // closed, filled and negative flags carry over. The polygon now starts with its former last
    // point, and the circle, having no order of points, is unchanged.
    EXPECT_DOUBLE_EQ(area(sq), -1);
    EXPECT_TRUE(sq.closed && sq.filled && !sq.negative);
    EXPECT_EQ(member<dpolygon2>(out, 1).points.front(), dpoint2(0, 3));
    EXPECT_EQ(member<dcircle2>(out, 2).center, circle.center);
}

TEST(CompositeTransforms, ApproximationGivesCornerChains) {
    dcomposite2 out;
    // With tolerance 1.0 the unit circle turns into seven corners. The polygon becomes a chain of
    // its three points, and the flash passes through as a flash.
    approximate(dcomposite2(group{circle, polygon, flash}), 1.0, out);
    EXPECT_EQ(kinds(out), (std::vector<int>{2, 2, 4}));
    const dpolyarc2& c = member<dpolyarc2>(out, 0);
    EXPECT_EQ(c.arcs.size(), 7u);
    EXPECT_TRUE(c.closed && c.filled);
    for (const darc2& v : c)
        EXPECT_EQ(v.radius, 0);
    EXPECT_EQ(member<dpolyarc2>(out, 1).arcs.size(), 3u);
}

TEST(CompositeTransforms, ChainsOfCirclesChainsAndPolygons) {
    std::vector<dpolyarc2> out(2);
    // The circle's last flag picks the direction: true gives a turn from pi down to -pi, false one
    // that starts at -pi, as the last check of this test shows.
    transform_to_polyarc2s(dcomposite2(dcircle2(dpoint2(0, 0), 1, true, true)), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].arcs[0].angle0(), pi);
    EXPECT_EQ(out[0].arcs[0].angle1(), -pi);
    EXPECT_TRUE(out[0].closed);
    transform_to_polyarc2s(dcomposite2(flash), out);
    EXPECT_TRUE(out.empty());
    transform_to_polyarc2s(every_alternative(), out);
    // Square, circle and polygon give one chain each, in depth-first order; text, flash and aux
    // give none.
    EXPECT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].arcs[0].angle0(), -pi);
}

} // namespace
