#include "usrcl/geometric2/move_rotate_figure.h"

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

// Turns about the origin by `angle`.
bool turn(const dcomposite2& figure, double angle, dcomposite2& out) {
    return mware::rotate_figure(0.0, 0.0, std::cos(angle), std::sin(angle), angle, figure, out);
}

const dtext2 label(dpoint2(2, 0), "AB", 2, 1, -1, 30, 0, 0, 0, dpoint2(2, 0), 0);

TEST(RotateFigure, Shapes) {
    dcomposite2 out;
    ASSERT_TRUE(turn(dcircle2(dpoint2(10, 0), 1, true, true), pi / 2, out));
    const dcircle2& c = boost::get<dcircle2>(out.variant); // a single shape stays single
    expect_near(c.center, dpoint2(0, 10));
    EXPECT_TRUE(c.filled && c.negative);

    const struct {
        const char* name;
        darc2 arc;
        double a0, a1;
    } arcs[] = {
        {"counter-clockwise quarter", darc2(dpoint2(0, 0), 1, 0, pi / 2), pi / 2, pi},
        {"clockwise quarter stays clockwise", darc2(dpoint2(0, 0), 1, pi / 2, 0), pi, pi / 2},
        {"full circle keeps its angles", darc2(dpoint2(0, 0), 1, 0, 2 * pi), 0, 2 * pi},
    };
    for (const auto& a : arcs) {
        dcomposite2 turned;
        ASSERT_TRUE(turn(dpolyarc2(a.arc, false, false, false), pi / 2, turned)) << a.name;
        const darc2& r = boost::get<dpolyarc2>(turned.variant).arcs[0];
        // The same start direction and the same signed sweep.
        EXPECT_NEAR(normalize_angle(r.angle0()), normalize_angle(a.a0), 1e-12) << a.name;
        EXPECT_NEAR(r.angle1() - r.angle0(), a.a1 - a.a0, 1e-12) << a.name;
    }

    const struct {
        double angle, by, expected;
    } flashes[] = {{3 * pi / 2, pi, pi / 2}, {0, -2 * pi, 0}, {pi, pi / 2, 3 * pi / 2}};
    for (const auto& f : flashes) {
        dcomposite2 turned;
        turn(dflush2(dpoint2(1, 0), f.angle, false), f.by, turned);
        EXPECT_NEAR(boost::get<dflush2>(turned.variant).angle, f.expected, 1e-12);
    }
}

TEST(RotateFigure, TextsTravelWithoutTurning) {
    dcomposite2 out;
    ASSERT_TRUE(turn(label, pi / 2, out));
    const dtext2& t = boost::get<dtext2>(out.variant);
    expect_near(t.point(), dpoint2(0, 2));
    expect_near(t.align_point(), dpoint2(0, 2));
    EXPECT_EQ(t.angle(), 30);
    EXPECT_EQ(t.extra(), 0);
}

TEST(RotateFigure, GroupsFlattenAndPolygonsAreKept) {
    const std::vector<dpoint2> pts = {{1, 0}, {2, 0}, {2, 1}};
    const dcomposite2 figure(group{
        square(0, 0, 1), dcomposite2(group{dcircle2(dpoint2(1, 0), 1, false, false)}),
        dflush2(dpoint2(1, 0), 0, false), dpolygon2(pts.begin(), pts.end(), true, false, false)});
    dcomposite2 out;
    ASSERT_TRUE(turn(figure, pi, out));
    const group& g = boost::get<group>(out.variant);
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].variant.which(), dcomposite2::polyarc_kind);
    EXPECT_EQ(g[1].variant.which(), dcomposite2::circle_kind);
    EXPECT_EQ(g[2].variant.which(), dcomposite2::flush_kind);
    expect_near(boost::get<dpolygon2>(g[3].variant).points[2], dpoint2(-2, -1));

    dcomposite2 single;
    turn(dcomposite2(group{dcircle2(dpoint2(1, 0), 1, false, false)}), pi, single);
    EXPECT_EQ(single.variant.which(), dcomposite2::circle_kind);
    dcomposite2 nothing;
    EXPECT_FALSE(turn(dcomposite2(daux2()), pi, nothing));
    EXPECT_TRUE(nothing.empty());
}

TEST(MoveFigure, EveryShapeMoves) {
    const std::vector<dpoint2> pts = {{0, 0}, {1, 0}};
    const dcomposite2 figure(group{square(0, 0, 1), dcircle2(dpoint2(1, 1), 1, false, false),
                                   dflush2(dpoint2(2, 2), 0.5, true), label,
                                   dpolygon2(pts.begin(), pts.end(), false, false, false)});
    dcomposite2 out;
    ASSERT_TRUE(mware::move_figure(1.0, 1.0, 4.0, 5.0, figure, out));
    const group& g = boost::get<group>(out.variant);
    ASSERT_EQ(g.size(), 5u);
    EXPECT_EQ(boost::get<dpolyarc2>(g[0].variant).arcs[2].point0(), dpoint2(4, 5));
    EXPECT_EQ(boost::get<dcircle2>(g[1].variant).center, dpoint2(4, 5));
    const dflush2& f = boost::get<dflush2>(g[2].variant);
    EXPECT_EQ(f.point, dpoint2(5, 6));
    EXPECT_EQ(f.angle, 0.5);
    const dtext2& t = boost::get<dtext2>(g[3].variant);
    EXPECT_EQ(t.point(), dpoint2(5, 4));
    EXPECT_EQ(t.align_point(), dpoint2(5, 4));
    EXPECT_EQ(boost::get<dpolygon2>(g[4].variant).points[1], dpoint2(4, 4));
}

TEST(GetPoint, InsertionPoints) {
    const std::vector<dpoint2> pts = {{0, 0}, {1, 0}};
    const dpolygon2 polygon(pts.begin(), pts.end(), false, false, false);
    const struct {
        const char* name;
        dcomposite2 figure;
        bool found;
        double x, y, angle;
    } cases[] = {
        {"circle", dcircle2(dpoint2(1, 2), 1, false, false), true, 1, 2, 0},
        {"one-vertex chain", dpolyarc2(corner(dpoint2(3, 4)), false, false, false), true, 3, 4, 0},
        {"two-vertex chain", corners(pts, false), false, 9, 9, 9},
        {"flash", dflush2(dpoint2(5, 6), 0.25, false), true, 5, 6, 0.25},
        {"text", label, true, 2, 0, 30},
        {"text then polygon", group{label, polygon}, false, 2, 0, 30},
        {"aux", daux2(), false, 9, 9, 0},
    };
    for (const auto& c : cases) {
        double x = 9, y = 9, angle = 9;
        EXPECT_EQ(mware::get_point(c.figure, x, y, angle), c.found) << c.name;
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.y) << c.name;
        EXPECT_EQ(angle, c.angle) << c.name;
    }
}

} // namespace
