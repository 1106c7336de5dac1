#include "usrcl/geometric2/mirror_figure.h"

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

bool mirror(const dcomposite2& figure, double axis_y, dcomposite2& out) {
    return mware::mirror_figure(axis_y, 0.0, figure, out);
}

dpoint2 at(const darc2& a, double angle) {
    return dpoint2(a.center.x() + a.radius * std::cos(angle),
                   a.center.y() + a.radius * std::sin(angle));
}

TEST(MirrorFigure, CircleBecomesAClockwiseFullArc) {
    dcomposite2 out;
    ASSERT_TRUE(mirror(dcircle2(dpoint2(5, 3), 2, true, true), 1, out));
    const dpolyarc2& chain = boost::get<dpolyarc2>(out.variant);
    ASSERT_EQ(chain.arcs.size(), 1u);
    expect_near(chain.arcs[0].center, dpoint2(5, -1));
    EXPECT_EQ(chain.arcs[0].radius, 2);
    EXPECT_EQ(chain.arcs[0].angle0(), 2 * pi);
    EXPECT_EQ(chain.arcs[0].angle1(), 0);
    EXPECT_TRUE(chain.closed && chain.filled && chain.negative);
}

TEST(MirrorFigure, ChainVerticesKeepTheirEndsAndTurnTheirSense) {
    const struct {
        const char* name;
        darc2 arc;
        double axis_y;
        dpoint2 start, end;
        bool clockwise;
    } cases[] = {
        {"quarter arc about y = 0", darc2(dpoint2(0, 0), 1, 0, pi / 2), 0, dpoint2(1, 0),
         dpoint2(0, -1), true},
        {"clockwise arc about y = 2", darc2(dpoint2(0, 0), 1, pi / 2, 0), 2, dpoint2(0, 3),
         dpoint2(1, 4), false},
    };
    for (const auto& c : cases) {
        dcomposite2 out;
        ASSERT_TRUE(mirror(dpolyarc2(c.arc, false, false, false), c.axis_y, out)) << c.name;
        const darc2& r = boost::get<dpolyarc2>(out.variant).arcs[0];
        expect_near(at(r, r.angle0()), c.start);
        expect_near(at(r, r.angle1()), c.end);
        EXPECT_EQ(r.angle0() > r.angle1(), c.clockwise) << c.name;
    }

    // Corners keep their angles; full circles swap them; the flags stay.
    dpolyarc2::arcs_type v;
    v.push_back(darc2(dpoint2(1, 1), 0, 0.3, 0.7));
    v.push_back(darc2(dpoint2(4, 1), 1, 0, 2 * pi));
    dcomposite2 out;
    ASSERT_TRUE(mirror(dpolyarc2(v, true, true, false), 0, out));
    const dpolyarc2& chain = boost::get<dpolyarc2>(out.variant);
    expect_near(chain.arcs[0].center, dpoint2(1, -1));
    EXPECT_EQ(chain.arcs[0].angle0(), 0.3);
    EXPECT_EQ(chain.arcs[0].angle1(), 0.7);
    EXPECT_EQ(chain.arcs[1].angle0(), 2 * pi);
    EXPECT_EQ(chain.arcs[1].angle1(), 0);
    EXPECT_TRUE(chain.closed && chain.filled && !chain.negative);
}

TEST(MirrorFigure, FlashesAndTextsTurnTheOtherWay) {
    dcomposite2 out;
    ASSERT_TRUE(mirror(dflush2(dpoint2(2, 3), pi / 6, true), 1, out));
    const dflush2& f = boost::get<dflush2>(out.variant);
    expect_near(f.point, dpoint2(2, -1));
    EXPECT_NEAR(f.angle, 11 * pi / 6, 1e-12);
    EXPECT_TRUE(f.negative);

    const dtext2 label(dpoint2(2, 4), "AB", 2, 1, 3, 30, 5, 1, 2, dpoint2(3, 5), 7);
    dcomposite2 text;
    ASSERT_TRUE(mirror(label, 1, text));
    const dtext2& t = boost::get<dtext2>(text.variant);
    expect_near(t.point(), dpoint2(2, -2));
    expect_near(t.align_point(), dpoint2(3, -3));
    EXPECT_EQ(t.angle(), -30);
    EXPECT_EQ(t.text(), "AB");
    EXPECT_EQ(t.flags(), 5);
    EXPECT_EQ(t.valign(), 1);
    EXPECT_EQ(t.halign(), 2);
    EXPECT_EQ(t.extra(), 0);
}

TEST(MirrorFigure, PolygonsAndMarksHaveNoMirrorAndGroupsMirrorEachMember) {
    const std::vector<dpoint2> pts = {{1, 0}, {2, 0}, {2, 1}};
    dcomposite2 nothing;
    EXPECT_FALSE(mirror(dpolygon2(pts.begin(), pts.end(), true, false, false), 0, nothing));
    EXPECT_TRUE(nothing.empty());
    EXPECT_FALSE(mirror(dcomposite2(daux2()), 0, nothing));
    EXPECT_TRUE(nothing.empty());

    // Chains append to what the group made so far.
    const dcomposite2 figure(group{square(0, 0, 1), square(2, 2, 1)});
    dcomposite2 out;
    ASSERT_TRUE(mirror(figure, 0, out));
    const group& g = boost::get<group>(out.variant);
    ASSERT_EQ(g.size(), 2u);
    expect_near(boost::get<dpolyarc2>(g[1].variant).arcs[0].center, dpoint2(2, -2));
}

} // namespace
