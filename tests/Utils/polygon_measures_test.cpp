/*
 * Checks measures taken on polygons and paths: whether a figure lies inside another, signed area,
 * stroke outlines and regular polygons. The inside test is compared with a slower reference that
 * adds up angles, first on fixed shapes and then on seeded random ones chosen to fall on edges,
 * corners and rounding limits. The other tests use shapes whose coordinates can be worked out by
 * hand. Outlines and regular polygons are appended to a vector that the caller owns.
 */
#include "Utils/polygon_measures.h"

#include "Utils/geom_arcs.h"
#include "Utils/utils_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using cutils::kPi;
using cutils::TutilsPath;
using cutils::TutilsVertex;
using usrcl::geometric::dpoint2;

using Polygon = std::vector<dpoint2>;

// The same square in both directions: the sum of angles changes sign with the direction, but the
// answer must not.
const Polygon kBox = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Polygon kBoxClockwise = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};

struct FigureCase {
    const char* name;
    Polygon tested;
    int plain, strict;
};

class FigureIn : public testing::TestWithParam<FigureCase> {};

TEST_P(FigureIn, CountsTheVerticesInsideInEitherOrientation) {
    const FigureCase& c = GetParam();
    for (const Polygon* box : {&kBox, &kBoxClockwise}) {
        EXPECT_EQ(cutils::geom_check_figure_in(c.tested, *box, false), c.plain);
        EXPECT_EQ(cutils::geom_check_figure_in(c.tested, *box, true), c.strict);
    }
}

// A vertex on an edge or corner does not count as properly inside, so it lowers "all" to "some".
// In strict mode one such vertex, or one outside, already turns the whole answer into "none", so
// strict gives either all or none here.
INSTANTIATE_TEST_SUITE_P(Polygons, FigureIn,
                         testing::Values(FigureCase{"inside",
                                                    {{1, 1}, {2, 1}, {2, 2}, {1, 2}},
                                                    cutils::kAllInside,
                                                    cutils::kAllInside},
                                         FigureCase{"one_vertex_out",
                                                    {{1, 1}, {2, 1}, {20, 20}, {1, 2}},
                                                    cutils::kSomeInside,
                                                    cutils::kNoneInside},
                                         FigureCase{"outside",
                                                    {{11, 1}, {12, 1}, {12, 2}},
                                                    cutils::kNoneInside,
                                                    cutils::kNoneInside},
                                         FigureCase{"vertex_on_an_edge",
                                                    {{0, 5}, {2, 1}, {2, 2}},
                                                    cutils::kSomeInside,
                                                    cutils::kNoneInside},
                                         FigureCase{"vertex_on_a_corner",
                                                    {{0, 0}, {2, 1}, {2, 2}},
                                                    cutils::kSomeInside,
                                                    cutils::kNoneInside}),
                         [](const auto& info) { return std::string(info.param.name); });

// The answer by the angles' sum itself, edge by edge with the arc tangent, as the test was first
// written: the count of whole turns that replaced it must agree with it on every vertex.
int figure_in_by_angles(const Polygon& tested, const Polygon& polygon, bool strict) {
    bool some_inside = false, all_inside = true;
    // An empty figure skips this loop and ends as kNoneInside, because no vertex has set
    // some_inside.
    for (const dpoint2& p : tested) {
        double sum = 0.0;
        bool on_edge = false;
        for (std::size_t j = 0; j < polygon.size(); ++j) {
            // Both directions are taken from the tested point, so the angle between them is how
            // far this edge turns as seen from there. The modulo adds the closing edge.
            const dpoint2 u = polygon[j] - p;
            const dpoint2 v = polygon[(j + 1) % polygon.size()] - p;
            const double dot = cutils::geom_dot(u.x(), u.y(), v.x(), v.y());
            const double cross = cutils::geom_cross(u.x(), u.y(), v.x(), v.y());
            // A zero cross with a positive dot means the point is in line with the edge but beyond
            // it, and the angle is 0. With a dot of zero or less the point lies between the ends
            // or on one of them, where the half turn has no definite sign, so the edge is left out
            // and noted.
            if (cross != 0.0 || dot > 0.0)
                sum += cutils::geom_direction_angle(dot, cross);
            else
                on_edge = true;
        }
        // The sum is near 0 outside and near a nonzero multiple of 2 * pi inside, so half a turn
        // separates the two with the widest margin. Self-crossing polygons may wind several times,
        // which still counts as inside.
        const bool inside = sum <= -kPi || sum >= kPi;
        if (strict && (on_edge || !inside))
            return cutils::kNoneInside;
        // An edge point rules out "all", but its remaining angles may still reach half a turn and
        // set some_inside below.
        if (on_edge || !inside)
            all_inside = false;
        some_inside = some_inside || inside;
    }
    if (!some_inside)
        return cutils::kNoneInside;
    return all_inside ? cutils::kAllInside : cutils::kSomeInside;
}

// A polygon of 3 to 40 corners on a coarse grid (so that tested points fall on its edges, its
// corners and the lines through them), in either orientation, self-crossing as often as not.
Polygon grid_polygon(std::mt19937_64& random) {
    // Halved below, the cells span -3 to 3. With up to 40 corners on 169 grid positions, repeated
    // corners and overlapping edges can occur as well.
    std::uniform_int_distribution<int> corners(3, 40), cell(-6, 6);
    Polygon polygon(static_cast<std::size_t>(corners(random)));
    for (dpoint2& corner : polygon)
        corner = dpoint2(cell(random) * 0.5, cell(random) * 0.5);
    return polygon;
}

// Points on the grid, just off it by a few units of the last place (where a cross product's
// rounding decides a half turn's side), and anywhere.
dpoint2 tested_point(std::mt19937_64& random) {
    // One cell wider on each side than the polygons' grid, so that some points fall outside every
    // possible polygon.
    std::uniform_int_distribution<int> cell(-7, 7), kind(0, 2), ulps(-4, 4);
    std::uniform_real_distribution<double> anywhere(-4.0, 4.0);
    const double x = cell(random) * 0.5, y = cell(random) * 0.5;
    switch (kind(random)) {
    case 0:
        return dpoint2(x, y);
    case 1: {
        // The sign of k gives the direction and its size the number of steps, so k = -3 moves
        // three representable values down. Starting from 0, the first step lands on the smallest
        // subnormal.
        double nx = x, ny = y;
        for (int k = ulps(random); k != 0; k += k > 0 ? -1 : 1)
            ny = std::nextafter(ny, k > 0 ? 1e9 : -1e9);
        for (int k = ulps(random); k != 0; k += k > 0 ? -1 : 1)
            nx = std::nextafter(nx, k > 0 ? 1e9 : -1e9);
        return dpoint2(nx, ny);
    }
    default:
        return dpoint2(anywhere(random), anywhere(random));
    }
}

TEST(FigureInByTurns, AgreesWithTheAnglesSumOnGridPolygons) {
    // The fixed seed repeats the same sequence on each run with the same standard library, so the
    // round number in a failure message is enough to find the polygon again.
    std::mt19937_64 random(20270104);
    for (int round = 0; round < 4000; ++round) {
        const Polygon polygon = grid_polygon(random);
        Polygon tested(3);
        for (dpoint2& p : tested)
            p = tested_point(random);
        for (bool strict : {false, true})
            ASSERT_EQ(cutils::geom_check_figure_in(tested, polygon, strict),
                      figure_in_by_angles(tested, polygon, strict))
                << "round " << round << (strict ? " strict" : "");
        // Each point on its own, so that one vertex's answer cannot hide another's.
        for (const dpoint2& p : tested)
            ASSERT_EQ(cutils::geom_check_figure_in({p}, polygon, false),
                      figure_in_by_angles({p}, polygon, false))
                << "round " << round << " point " << p.x() << " " << p.y();
    }
}

TEST(FigureInByTurns, AgreesNextToACornerWhereAnAngleUnderflows) {
    // A few units of the smallest subnormal off a corner: both edges there give no angle, so
    // the sum is no whole number of turns, and only the sum itself answers.
    const double tiny = std::numeric_limits<double>::denorm_min();
    const Polygon square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    // The corner (2, 0) turns more than half a turn as seen from next to it.
    const Polygon star = {{-2, -0.5}, {2.5, -1.5}, {2, 0}, {-2.5, 1.5}, {-2, 1}};
    // The square offers a corner of a quarter turn, the star one that bends inwards, so both kinds
    // are tried from just above and just below.
    for (const Polygon* polygon : {&square, &star})
        for (double dx : {-4 * tiny, 0.0, 4 * tiny})
            for (double dy : {-4 * tiny, 4 * tiny}) {
                const Polygon tested = {{2 + dx, dy}};
                EXPECT_EQ(cutils::geom_check_figure_in(tested, *polygon, false),
                          figure_in_by_angles(tested, *polygon, false))
                    << dx << " " << dy;
            }
}

TEST(FigureInByTurns, AgreesWhereACrossProductRoundsAgainstItsSign) {
    // A long thin edge past the point: the cross of its two directions is some 1e-17 of their
    // dot, of either sign, where the arc tangent's half turn may differ from the cross's sign.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> offset(-3e-16, 3e-16), along(0.1, 5.0);
    for (int round = 0; round < 20000; ++round) {
        const double a = along(random), b = along(random);
        // The three far sides turn through about half a turn as seen from the point. The long
        // bottom edge adds or takes away another half, so its sign alone decides between inside
        // and outside.
        const Polygon polygon = {{-a, offset(random)}, {b, offset(random)}, {b, 2.0}, {-a, 2.0}};
        const Polygon tested = {{offset(random), offset(random)}};
        ASSERT_EQ(cutils::geom_check_figure_in(tested, polygon, false),
                  figure_in_by_angles(tested, polygon, false))
            << "round " << round;
    }
}

// Half the base times the height gives 4 * 3 / 2 = 6, positive for counterclockwise order. A path
// without vertices has area 0.
TEST(PathArea, IsSignedByTheOrderOfTheVertices) {
    const TutilsPath ccw(true, {TutilsVertex(0, 0), TutilsVertex(4, 0), TutilsVertex(4, 3)});
    const TutilsPath cw(true, {TutilsVertex(4, 3), TutilsVertex(4, 0), TutilsVertex(0, 0)});
    EXPECT_DOUBLE_EQ(cutils::geom_path_area(ccw), 6.0);
    EXPECT_DOUBLE_EQ(cutils::geom_path_area(cw), -6.0);
    EXPECT_EQ(cutils::geom_path_area(TutilsPath()), 0.0);
    // The arc is centred on (4, 0), the same place as the plain corner above, so its radius and
    // sweep must leave the 6 unchanged.
    const TutilsPath with_arc(
        true, {TutilsVertex(0, 0), TutilsVertex(4, 0, 1, 0, kPi), TutilsVertex(4, 3)});
    EXPECT_DOUBLE_EQ(cutils::geom_path_area(with_arc), 6.0) << "an arc counts with its centre";
}

// Three points give two outlines: no stroke runs from the last point back to the first.
TEST(StrokeOutlines, GiveOneClosedOutlinePerSegment) {
    std::vector<TutilsPath> outlines(1);
    cutils::geom_stroke_outlines(TutilsPath(true, {TutilsVertex(1, 1)}), 0.5, outlines);
    EXPECT_EQ(outlines.size(), 1u) << "a single point strokes nothing";

    outlines.clear();
    cutils::geom_stroke_outlines(
        TutilsPath(true, {TutilsVertex(0, 0), TutilsVertex(10, 0), TutilsVertex(10, 5)}), 2.0,
        outlines);
    ASSERT_EQ(outlines.size(), 2u);
    for (const TutilsPath& o : outlines) {
        ASSERT_GE(o.vertices.size(), 3u);
        const TutilsVertex& first = o.vertices.front();
        const TutilsVertex& last = o.vertices.back();
        // An arc vertex stores its centre, so its start point has to be worked out from the radius
        // and start angle before it can be compared with the closing vertex.
        const double sx =
            first.arc ? first.x + first.radius * std::cos(first.start_angle) : first.x;
        const double sy =
            first.arc ? first.y + first.radius * std::sin(first.start_angle) : first.y;
        EXPECT_NEAR(last.x, sx, 1e-12) << "ends with a copy of its start point";
        EXPECT_NEAR(last.y, sy, 1e-12);
        EXPECT_FALSE(last.arc);
    }
    // The first outline: round caps of radius 1 about (0, 0) and (10, 0).
    ASSERT_TRUE(outlines[0].vertices[0].arc);
    // The width of 2 is split evenly between the two sides, which makes the cap radius 1.
    EXPECT_EQ(outlines[0].vertices[0].radius, 1.0);
    EXPECT_EQ(outlines[0].vertices[0].x, 0.0);
    EXPECT_EQ(outlines[0].vertices[1].x, 10.0);
}

// The arc about (5, 0) runs clockwise from (0, 0) to (5, 5). If the running point stayed at the
// centre or the arc's start, the following segment to (10, 5) would be stroked from the wrong
// place.
TEST(StrokeOutlines, AnArcGivesABeanAndMovesTheRunningPointToItsEnd) {
    std::vector<TutilsPath> outlines;
    cutils::geom_stroke_outlines(
        TutilsPath(true,
                   {TutilsVertex(0, 0), TutilsVertex(5, 0, 5, kPi, kPi / 2), TutilsVertex(10, 5)}),
        1.0, outlines);
    ASSERT_EQ(outlines.size(), 2u);
    bool radii[2] = {false, false};
    // The width of 1 puts the sides at 5 + 0.5 and 5 - 0.5. Both are exact in binary, so they can
    // be compared with ==. The order of the vertices is left open.
    for (const TutilsVertex& v : outlines[0].vertices) {
        if (v.arc && v.radius == 5.5)
            radii[0] = true;
        if (v.arc && v.radius == 4.5)
            radii[1] = true;
    }
    EXPECT_TRUE(radii[0] && radii[1]) << "the arc's two sides";
    EXPECT_NEAR(outlines[1].vertices[0].x, 5, 1e-12) << "the segment starts at the arc's end";
    EXPECT_NEAR(outlines[1].vertices[0].y, 5, 1e-12);
}

// The shape of the aperture records: a list of polygons holding corner points.
struct Point {
    // The function under test is handed these local types, so it must work on the record type
    // generically. The member names and the order of the constructor's arguments are part of what
    // it relies on.
    double x, y, radius, start, end;
    Point(double x, double y, double r, double s, double e)
        : x(x), y(y), radius(r), start(s), end(e) {}
};
struct PolygonRecord {
    std::vector<Point> points;
};

struct RegularCase {
    const char* name;
    int count;
    double rotation;
    std::vector<std::pair<double, double>> points;
};

class RegularPolygon : public testing::TestWithParam<RegularCase> {};

// The size argument is a diameter: 2 puts the corners at distance 1 from the centre. The vector
// starts with one record to show that the new polygon goes behind it.
TEST_P(RegularPolygon, PutsTheCornersOnTheCircleFromTheRotation) {
    const RegularCase& c = GetParam();
    std::vector<PolygonRecord> polygons(1);
    EXPECT_TRUE(cutils::geom_regular_polygon(0, 0, 2, c.count, c.rotation, polygons));
    ASSERT_EQ(polygons.size(), 2u) << "appended";
    const std::vector<Point>& p = polygons[1].points;
    ASSERT_EQ(p.size(), c.points.size());
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_NEAR(p[i].x, c.points[i].first, 1e-12) << i;
        EXPECT_NEAR(p[i].y, c.points[i].second, 1e-12) << i;
        EXPECT_EQ(p[i].radius, 0.0);
    }
}

// The sine of 120 degrees, the height of a triangle's second corner on the unit circle.
const double kH = std::sqrt(3.0) / 2;

// Corners run counterclockwise from the rotation, which is in degrees. A count of 2 is raised to
// 3, as two corners enclose no area.
INSTANTIATE_TEST_SUITE_P(
    Apertures, RegularPolygon,
    testing::Values(RegularCase{"square", 4, 0, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}},
                    RegularCase{
                        "two_corners_make_a_triangle", 2, 0, {{1, 0}, {-0.5, kH}, {-0.5, -kH}}},
                    RegularCase{"turned_90", 4, 90, {{0, 1}, {-1, 0}, {0, -1}, {1, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Before turning, the first corner is (5 + 1, 0). A quarter turn about the origin takes it to (0,
// 6), whereas a turn about the centre would give (5, 1).
TEST(RegularPolygon, TurnsAboutTheOriginNotTheCentre) {
    std::vector<PolygonRecord> polygons;
    cutils::geom_regular_polygon(5, 0, 2, 4, 90, polygons);
    EXPECT_NEAR(polygons[0].points[0].x, 0, 1e-12);
    EXPECT_NEAR(polygons[0].points[0].y, 6, 1e-12);
}

} // namespace
