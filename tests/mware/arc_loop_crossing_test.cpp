// Whether an arc of one chain crosses another chain: only real arcs of the first chain count,
// against the straight joins and real arcs of the second within both pieces; the join before the
// second chain's first vertex, its closing join and joins under 0.001 are not tried.

#include "mware/arc_loop_crossing.h"

#include "usrcl/math/constants.h"

#include <gtest/gtest.h>

namespace {

using chain = mware::arc_loop_chain;
using arc = usrcl::geometric::arc2<double>;
using point = usrcl::geometric::point2<double>;

constexpr double turn = 2 * usrcl::math::pi<double>;

chain circle(double x, double y, double r) {
    return chain(arc(point(x, y), r, 0.0, turn), true, false, false);
}

chain polyline(const std::vector<point>& points, bool closed = false) {
    chain::arcs_type vertices;
    for (const point& p : points)
        vertices.push_back(arc(p, 0.0, 0.0, 0.0));
    return chain(vertices, closed, false, false);
}

TEST(ArcLoopCrossing, ArcsOfTheFirstChainAgainstTheSecond) {
    struct row {
        const char* name;
        chain p;
        chain q;
        bool crosses;
    };
    const chain unit = circle(0, 0, 1);
    const row rows[] = {
        {"corners only", polyline({{-2, 0}, {2, 0}, {2, 2}}), polyline({{0, -1}, {0, 3}}), false},
        {"edge through the circle", unit, polyline({{-2, 0.5}, {2, 0.5}}), true},
        {"only the edge's extension", unit, polyline({{2, 0.5}, {4, 0.5}}), false},
        {"edge touching", unit, polyline({{-2, 1}, {2, 1}}), true},
        {"concentric circles", unit, circle(0, 0, 2), false},
        {"circles cutting", unit, circle(1.5, 0, 1), true},
        {"circle inside another", unit, circle(0.2, 0, 3), false},
        {"edge under 0.001", unit, polyline({{0.9996, 0}, {1.0004, 0}}), false},
        {"second join crossing", unit, polyline({{0.5, 2}, {-0.5, 2}, {0, -0.5}}, true), true},
        {"only the closing edge", unit, polyline({{-3, 0}, {-3, 3}, {3, 3}, {3, 0}}, true), false},
        {"empty first chain", chain(), unit, false},
        {"an arc of the second chain", polyline({{0, 0}, {1, 0}}), unit, false},
    };
    for (const row& r : rows)
        EXPECT_EQ(mware::arcs_cross_polyarc2(r.p, r.q), r.crosses) << r.name;
}

TEST(ArcLoopCrossing, ArcsMeetOnlyWithinTheirSweeps) {
    const chain upper(arc(point(0, 0), 1.0, 0.0, turn / 2), false, false, false);
    const chain lower_right(arc(point(1.5, 0), 1.0, turn / 2, turn), false, false, false);
    const chain upper_right(arc(point(1.5, 0), 1.0, 0.0, turn / 2), false, false, false);
    EXPECT_FALSE(mware::arcs_cross_polyarc2(upper, lower_right));
    EXPECT_TRUE(mware::arcs_cross_polyarc2(upper, upper_right));
}

} // namespace
