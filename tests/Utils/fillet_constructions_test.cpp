// Corner shapes of two picked elements: the four candidates of every pair of kinds, which end of
// each element they keep, and the crossings of an arc with a circle.

#include "Utils/fillet_constructions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

namespace geo = usrcl::geometric;
using point = geo::dpoint2;
using line = geo::dline2;
using arc = geo::darc2;

constexpr double kEps = 1e-9;
constexpr double kPi = M_PI;

point start_of(const line& l) {
    return l.point0();
}
point start_of(const arc& a) {
    return a.point0();
}
point end_of(const line& l) {
    return l.point1();
}
point end_of(const arc& a) {
    return a.point1();
}

// An arc element of a candidate lies on the circle it was cut from.
void expect_on_source(const line&, const line&, const std::string&) {}
void expect_on_source(const arc& cut, const arc& source, const std::string& name) {
    EXPECT_NEAR(geo::norm(cut.center - source.center), 0, kEps) << name;
    EXPECT_EQ(cut.radius, source.radius) << name;
}

void expect_near(const point& a, const point& b, const std::string& name) {
    EXPECT_NEAR(a.x(), b.x(), 1e-7) << name;
    EXPECT_NEAR(a.y(), b.y(), 1e-7) << name;
}

double sweep(const arc& a) {
    return a.angle1() - a.angle0();
}

// The four constructions in their order: 0 the tangent fillet, 1 and 2 the arcs about the
// corner, 3 the far tangent arc.
const std::vector<int> kAllFour{0, 1, 2, 3};

// What every candidate list must show: the constructions `made` (a tangent arc whose centre
// the arc's sense cannot place is left out), each a chain from the first element's kept end
// through a corner arc of the radius to the second element's kept end, the elements on their
// own circles, the two arcs about the corner point together a full turn, in opposite senses.
template <class First, class Second>
void expect_candidates(const std::vector<cutils::TFilletCandidate<First, Second>>& list,
                       const First& first, const Second& second, const point& kept1,
                       const point& kept2, const point& corner, double radius,
                       const std::string& name, const std::vector<int>& made = kAllFour) {
    ASSERT_EQ(list.size(), made.size()) << name;
    std::vector<arc> about_corner;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& c = list[i];
        const std::string at = name + " candidate " + std::to_string(made[i]);
        expect_near(start_of(c.first), kept1, at + " start");
        expect_near(end_of(c.first), c.corner.point0(), at + " first join");
        expect_near(c.corner.point1(), start_of(c.second), at + " second join");
        expect_near(end_of(c.second), kept2, at + " end");
        EXPECT_EQ(c.corner.radius, radius) << at;
        EXPECT_LE(std::fabs(sweep(c.corner)), 2 * kPi + kEps) << at;
        expect_on_source(c.first, first, at + " first");
        expect_on_source(c.second, second, at + " second");
        if (made[i] == 1 || made[i] == 2)
            about_corner.push_back(c.corner);
    }
    ASSERT_EQ(about_corner.size(), 2u) << name;
    expect_near(about_corner[0].center, corner, name + " corner arc 1");
    expect_near(about_corner[1].center, corner, name + " corner arc 2");
    EXPECT_NEAR(std::fabs(sweep(about_corner[0])) + std::fabs(sweep(about_corner[1])), 2 * kPi,
                1e-9)
        << name;
    EXPECT_LT(sweep(about_corner[0]) * sweep(about_corner[1]), 0) << name;
}

TEST(FilletLineLine, RightAngleGivesTheFilletTheArcsAboutTheCornerAndTheFarArc) {
    std::vector<cutils::TLineLineFillet> out;
    const line a(point(0, 0), point(10, 0)), b(point(10, 0), point(10, 10));
    ASSERT_TRUE(cutils::fillet_line_line(a, b, point(2, 0), point(10, 8), 2, out));
    expect_candidates(out, a, b, point(0, 0), point(10, 10), point(10, 0), 2, "L");
    // The tangent fillet inside the corner, tangent points R from the corner on the arms.
    expect_near(out[0].corner.center, point(8, 2), "inner centre");
    expect_near(out[0].first.point1(), point(8, 0), "inner T1");
    expect_near(out[0].second.point0(), point(10, 2), "inner T2");
    EXPECT_NEAR(sweep(out[0].corner), kPi / 2, kEps);
    // About the corner: the quarter, then the three-quarter arc.
    EXPECT_NEAR(sweep(out[1].corner), -kPi / 2, kEps);
    EXPECT_NEAR(sweep(out[2].corner), 3 * kPi / 2, kEps);
    // Across the corner, tangent on both lines' extensions.
    expect_near(out[3].corner.center, point(12, -2), "far centre");
    expect_near(out[3].first.point1(), point(12, 0), "far T1");
    expect_near(out[3].second.point0(), point(10, -2), "far T2");
    EXPECT_NEAR(sweep(out[3].corner), -3 * kPi / 2, kEps);
}

TEST(FilletLineLine, ThePicksChooseTheArmsThatRemain) {
    const line x1(point(-5, -5), point(5, 5)), x2(point(-5, 5), point(5, -5));
    const struct {
        const char* name;
        line a, b;
        point pick1, pick2, kept1, kept2, corner;
    } cases[] = {
        {"L drawn the other way", line(point(10, 0), point(0, 0)), line(point(10, 10), point(10, 0)),
         point(2, 0), point(10, 8), point(0, 0), point(10, 10), point(10, 0)},
        {"X lower arms", x1, x2, point(-4, -4), point(4, -4), point(-5, -5), point(5, -5),
         point(0, 0)},
        {"X right arms", x1, x2, point(4, 4), point(4, -4), point(5, 5), point(5, -5), point(0, 0)},
        {"X upper arms", x1, x2, point(3, 3), point(-3, 3), point(5, 5), point(-5, 5), point(0, 0)},
        {"meeting only when lengthened", line(point(0, 0), point(6, 0)),
         line(point(10, 4), point(10, 10)), point(1, 0), point(10, 9), point(0, 0), point(10, 10),
         point(10, 0)},
    };
    for (const auto& c : cases) {
        std::vector<cutils::TLineLineFillet> out;
        ASSERT_TRUE(cutils::fillet_line_line(c.a, c.b, c.pick1, c.pick2, 1, out)) << c.name;
        expect_candidates(out, c.a, c.b, c.kept1, c.kept2, c.corner, 1.0, c.name);
        // A right-angled corner: the fillet's tangent points lie R from the corner.
        EXPECT_NEAR(geo::norm(out[0].first.point1() - c.corner), 1, 1e-9) << c.name;
        EXPECT_NEAR(geo::norm(out[0].second.point0() - c.corner), 1, 1e-9) << c.name;
    }
}

TEST(FilletLineLine, ARadiusLongerThanAnArmRunsTheTrimmedLineBackwards) {
    std::vector<cutils::TLineLineFillet> out;
    const line a(point(7, 0), point(10, 0)), b(point(10, 0), point(10, 10));
    ASSERT_TRUE(cutils::fillet_line_line(a, b, point(8, 0), point(10, 8), 5, out));
    ASSERT_EQ(out.size(), 4u);
    expect_near(out[0].first.point0(), point(7, 0), "kept end");
    expect_near(out[0].first.point1(), point(5, 0), "tangent point beyond the far end");
}

TEST(FilletLineLine, ParallelOrPointLinesHaveNoCorner) {
    const struct {
        const char* name;
        line a, b;
    } cases[] = {{"parallel", line(point(0, 0), point(10, 0)), line(point(0, 5), point(10, 5))},
                 {"one line", line(point(0, 0), point(10, 0)), line(point(3, 0), point(8, 0))},
                 {"a point", line(point(1, 1), point(1, 1)), line(point(0, 5), point(10, 0))}};
    for (const auto& c : cases) {
        std::vector<cutils::TLineLineFillet> out;
        EXPECT_FALSE(cutils::fillet_line_line(c.a, c.b, point(1, 0), point(9, 5), 1, out))
            << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }
}

// Arc of radius 5 about the origin from 0 to 90 degrees; the vertical line x = 4 crosses its
// circle at (4, 3) (on the arc, parameter 0.41) and (4, -3) (off it).
const arc kQuarter(point(0, 0), 5, 0, kPi / 2);
const line kUpright(point(4, -10), point(4, 10));

point on_quarter(double degrees) {
    return geo::polar_point(point(0, 0), 5.0, degrees * kPi / 180);
}

TEST(FilletArcLine, TheCornerNearerTheArcPickAndTheKeptEnds) {
    const arc short_arc(point(0, 0), 5, 0, 0.5); // ends before (4, 3)
    const struct {
        const char* name;
        arc a;
        point arc_pick, line_pick, kept1, kept2, corner;
        std::vector<int> made;
    } cases[] = {
        // The crossing lies on the arc before the pick: the arc keeps its start.
        {"pick beyond the crossing", kQuarter, on_quarter(60), point(4, 8), point(5, 0),
         point(4, 10), point(4, 3), kAllFour},
        // ... and after the pick: the arc is turned round and keeps its end. Running clockwise
        // it asks for the fillet's centre on the line's side away from the circle and inside
        // the circle, where there is none.
        {"pick before the crossing", kQuarter, on_quarter(20), point(4, 8), point(0, 5),
         point(4, 10), point(4, 3), {1, 2, 3}},
        {"line kept below", kQuarter, on_quarter(60), point(4, -8), point(5, 0), point(4, -10),
         point(4, 3), {0, 1, 2}},
        // A crossing beyond the arc: the pick's half of the arc says which end stays.
        {"extended, second half picked", short_arc, on_quarter(20), point(4, 8), point(5, 0),
         point(4, 10), point(4, 3), kAllFour},
        {"extended, first half picked", short_arc, on_quarter(5), point(4, 8),
         short_arc.point1(), point(4, 10), point(4, 3), {1, 2, 3}},
    };
    for (const auto& c : cases) {
        std::vector<cutils::TArcLineFillet> out;
        ASSERT_TRUE(cutils::fillet_arc_line(c.a, kUpright, c.arc_pick, c.line_pick, 1, out))
            << c.name;
        expect_candidates(out, c.a, kUpright, c.kept1, c.kept2, c.corner, 1.0, c.name, c.made);
        // The tangent arcs touch the line and the arc's circle.
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (c.made[i] == 1 || c.made[i] == 2)
                continue;
            const point centre = out[i].corner.center;
            EXPECT_NEAR(std::fabs(centre.x() - 4), 1, 1e-9) << c.name << " " << i;
            const double d = geo::norm(centre);
            EXPECT_TRUE(std::fabs(d - 6) < 1e-9 || std::fabs(d - 4) < 1e-9)
                << c.name << " " << i << " " << d;
        }
    }
}

TEST(FilletLineArc, RunsFromTheLineAndTakesTheCrossingNearerTheLinePick) {
    const struct {
        const char* name;
        point line_pick, kept1, corner;
        std::vector<int> made;
    } cases[] = {{"upper crossing", point(4, 8), point(4, 10), point(4, 3), kAllFour},
                 // The line's pick below chooses the crossing off the arc: the arc is lengthened
                 // from its kept start, picked on its second half.
                 {"lower crossing", point(4, -8), point(4, -10), point(4, -3), {1, 2, 3}}};
    for (const auto& c : cases) {
        std::vector<cutils::TLineArcFillet> out;
        ASSERT_TRUE(cutils::fillet_line_arc(kUpright, kQuarter, c.line_pick, on_quarter(60), 1, out))
            << c.name;
        expect_candidates(out, kUpright, kQuarter, c.kept1, point(5, 0), c.corner, 1.0, c.name,
                          c.made);
    }
    // The same corner built from either side is the same chain, travelled the other way.
    std::vector<cutils::TLineArcFillet> line_first;
    std::vector<cutils::TArcLineFillet> arc_first;
    ASSERT_TRUE(cutils::fillet_line_arc(kUpright, kQuarter, point(4, 8), on_quarter(60), 1,
                                        line_first));
    ASSERT_TRUE(cutils::fillet_arc_line(kQuarter, kUpright, on_quarter(60), point(4, 8), 1,
                                        arc_first));
    ASSERT_EQ(line_first.size(), arc_first.size());
    for (std::size_t i = 0; i < line_first.size(); ++i) {
        expect_near(line_first[i].corner.point0(), arc_first[i].corner.point1(), "turned round");
        expect_near(line_first[i].corner.center, arc_first[i].corner.center, "same centre");
    }
}

TEST(FilletArcLine, ALineMissingTheCircleOrAnArcWithoutSweepHasNoCorner) {
    std::vector<cutils::TArcLineFillet> out;
    EXPECT_FALSE(cutils::fillet_arc_line(kQuarter, line(point(6, -10), point(6, 10)),
                                         on_quarter(45), point(6, 0), 1, out));
    EXPECT_FALSE(cutils::fillet_arc_line(arc(point(0, 0), 5, 1, 1), kUpright, on_quarter(45),
                                         point(4, 0), 1, out));
    std::vector<cutils::TLineArcFillet> reversed;
    EXPECT_FALSE(cutils::fillet_line_arc(line(point(4, 4), point(4, 4)), kQuarter, point(4, 4),
                                         on_quarter(45), 1, reversed));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(reversed.empty());
}

TEST(FilletArcArc, TwoCrossingCirclesGiveTheOuterFilletsAndTheCornerArcs) {
    // Circles of radius 5 about (0, 0) and (8, 0) cross at (4, 3) and (4, -3).
    const arc a(point(0, 0), 5, -kPi / 2, kPi / 2);
    const arc b(point(8, 0), 5, kPi / 2, 3 * kPi / 2);
    const point pick_a = geo::polar_point(point(0, 0), 5.0, kPi / 3);
    const point pick_b = geo::polar_point(point(8, 0), 5.0, 2 * kPi / 3);
    std::vector<cutils::TArcArcFillet> out;
    ASSERT_TRUE(cutils::fillet_arc_arc(a, b, pick_a, pick_b, 1, out));
    expect_candidates(out, a, b, point(0, -5), point(8, -5), point(4, 3), 1.0, "arcs");
    // Both tangent candidates touch both circles from outside, on either side of the centres.
    for (std::size_t i : {0u, 3u}) {
        EXPECT_NEAR(geo::norm(out[i].corner.center - a.center), 6, 1e-9) << i;
        EXPECT_NEAR(geo::norm(out[i].corner.center - b.center), 6, 1e-9) << i;
    }
    EXPECT_GT(out[0].corner.center.y(), 0);
    EXPECT_LT(out[3].corner.center.y(), 0);
}

TEST(FilletArcArc, TheCornerArcsCutBothArcsShortOfTheCornerWhicheverWayTheyRun) {
    const arc b(point(8, 0), 5, kPi / 2, 3 * kPi / 2);
    const point corner(4, 3);
    const double before_corner_on_b = std::atan2(3.0, -4.0) - kPi / 2; // from (8, 5) to (4, 3)
    const struct {
        const char* name;
        arc a;
        double pick_degrees;
        point kept;
        double before_corner; // how far the kept part of A turns from its start to the corner
    } cases[] = {{"counter-clockwise", arc(point(0, 0), 5, -kPi / 2, kPi / 2), 60, point(0, -5),
                  std::atan2(3.0, 4.0) + kPi / 2},
                 {"clockwise", arc(point(0, 0), 5, kPi / 2, -kPi / 2), 10, point(0, 5),
                  kPi / 2 - std::atan2(3.0, 4.0)}};
    for (const auto& c : cases) {
        std::vector<cutils::TArcArcFillet> out;
        const point pick_a = geo::polar_point(point(0, 0), 5.0, c.pick_degrees * kPi / 180);
        const point pick_b = geo::polar_point(point(8, 0), 5.0, 2 * kPi / 3);
        ASSERT_TRUE(cutils::fillet_arc_arc(c.a, b, pick_a, pick_b, 1, out)) << c.name;
        expect_candidates(out, c.a, b, c.kept, point(8, -5), corner, 1.0, c.name);
        for (std::size_t i : {1u, 2u}) {
            EXPECT_NEAR(geo::norm(out[i].first.point1() - corner), 1, 1e-9) << c.name << i;
            EXPECT_LT(std::fabs(sweep(out[i].first)), c.before_corner) << c.name << i;
            EXPECT_NEAR(geo::norm(out[i].second.point0() - corner), 1, 1e-9) << c.name << i;
            EXPECT_LT(std::fabs(sweep(out[i].second)), kPi - before_corner_on_b) << c.name << i;
        }
    }
}

TEST(FilletArcArc, NestedOrSeparateCirclesHaveNoCorner) {
    const arc a(point(0, 0), 5, 0, kPi);
    std::vector<cutils::TArcArcFillet> out;
    EXPECT_FALSE(cutils::fillet_arc_arc(a, arc(point(1, 0), 2, 0, kPi), point(5, 0), point(3, 0),
                                        1, out));
    EXPECT_FALSE(cutils::fillet_arc_arc(a, arc(point(20, 0), 2, 0, kPi), point(5, 0),
                                        point(22, 0), 1, out));
    EXPECT_TRUE(out.empty());
}

TEST(ArcCircleCrossings, CrossingsNearTheArcsEndsAreItsEnds) {
    // The circle about (5, -3 + d) with radius 3 crosses the quarter's circle close to its start
    // (5, 0), the closer the smaller d.
    const struct {
        const char* name;
        double d;
        bool at_start;
    } cases[] = {{"on the start", 0, true},
                 {"within 0.0001", 5e-5, true},
                 {"farther", 1e-3, false}};
    for (const auto& c : cases) {
        point p1, p2;
        double t1 = -1, t2 = -1, g1 = 0, g2 = 0;
        ASSERT_TRUE(cutils::arc_circle_crossings(kQuarter, point(5, -3 + c.d), 3, p1, p2, t1, t2,
                                                 g1, g2))
            << c.name;
        const bool first_is_near = geo::norm(p1 - point(5, 0)) < geo::norm(p2 - point(5, 0));
        const double t = first_is_near ? t1 : t2;
        const double g = first_is_near ? g1 : g2;
        if (c.at_start)
            EXPECT_EQ(t, 0.0) << c.name;
        else
            EXPECT_GT(t, 0.0) << c.name;
        EXPECT_NEAR(g, std::atan2(3 - c.d, 0), 1e-3) << c.name; // seen from the circle's centre
    }
    point p1, p2;
    EXPECT_FALSE(cutils::arc_circle_crossings(kQuarter, point(20, 0), 3, p1, p2));
    double t1 = 0, t2 = 0, g1 = 0, g2 = 0;
    ASSERT_TRUE(cutils::arc_circle_crossings(kQuarter, point(0, 5), 1e-3, t1, t2, g1, g2));
    EXPECT_NEAR(t1, 1, 1e-3);
    EXPECT_NEAR(t2, 1, 1e-3);
}

} // namespace
