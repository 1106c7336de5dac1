/*
 * Checks point-in-outline, element-in-outline and close-point merging against results worked out
 * by hand and, for random polygons, against exact arithmetic. The same corner lists are turned
 * into one closed polyarc and into separate edge paths, so a table row must give the same answer
 * through both representations. Expected results on boundaries are part of the contract: a bottom
 * or right edge belongs to the inside, a top or left edge does not. That makes outcomes at
 * vertices and joints definite instead of dependent on which edge is met first.
 */
#include "Utils/inside_tests.h"

#include "Utils/utils_math.h"

#include "support/exact_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cutils::kPi;
using cutils::kTwoPi;
using cutils::TutilsLine;
using cutils::TutilsPath;
using cutils::TutilsVertex;
using usrcl::geometric::darc2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::dpolyarc2;

dpolyarc2 polygon(std::vector<dpoint2> corners) {
    std::vector<darc2> arcs;
    for (const dpoint2& p : corners)
        arcs.push_back(usrcl::geometric::corner(p));
    return dpolyarc2(arcs.begin(), arcs.end(), true, true, false);
}

// The closed polygon as edge paths of two vertices each.
std::vector<TutilsPath> edge_paths(const std::vector<dpoint2>& corners) {
    // The modulo pairs the last corner with the first, so n corners give n edges and the outline
    // closes: for kSquare, i = 3 yields (0, 4) to (0, 0). Without that edge, the left side would
    // be missing from the crossings' count.
    std::vector<TutilsPath> paths;
    for (size_t i = 0; i < corners.size(); ++i) {
        const dpoint2& a = corners[i];
        const dpoint2& b = corners[(i + 1) % corners.size()];
        paths.emplace_back(true, std::vector<TutilsVertex>{TutilsVertex(a.x(), a.y()),
                                                           TutilsVertex(b.x(), b.y())});
    }
    return paths;
}

// These outlines all fit the box from (0, 0) to (4, 4), which the tests pass as the extent; a
// changed corner must stay inside it or the extent must change too.
const std::vector<dpoint2> kSquare = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
const std::vector<dpoint2> kDiamond = {{2, 0}, {4, 2}, {2, 4}, {0, 2}};
// A W: the notch vertex (2, 1) touches the ray y = 1 from above.
const std::vector<dpoint2> kNotched = {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};

// The outline is held by pointer, so it must refer to something that outlives the test run, as the
// namespace-level constants do.
struct PointCase {
    const char* name;
    const std::vector<dpoint2>* outline;
    double px, py;
    int result;
};

class PointInOutline : public testing::TestWithParam<PointCase> {};

// An odd number of crossings left of the point means inside. In kSquare, (2, 2) has only x = 0 to
// its left, while (5, 2) has x = 0 and x = 4 and is outside.
TEST_P(PointInOutline, DecidesByTheParityOfCrossingsOnTheLeft) {
    const PointCase& c = GetParam();
    EXPECT_EQ(cutils::is_point_in_polyarc(polygon(*c.outline), c.px, c.py), c.result);
    const TutilsLine extent(0, 0, 4, 4);
    const std::vector<TutilsPath> paths = edge_paths(*c.outline);
    EXPECT_EQ(cutils::is_point_in_paths(paths, extent, c.px, c.py), c.result);
    // The same edges by reference, in the other order: the crossings' count has no order.
    cutils::TutilsPathRefs refs;
    // The references point into paths, which must stay alive and unchanged while refs is used.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it)
        refs.push_back(&*it);
    EXPECT_EQ(cutils::is_point_in_paths(refs, extent, c.px, c.py), c.result) << "by reference";
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, PointInOutline,
    testing::Values(
        PointCase{"square_centre", &kSquare, 2, 2, cutils::kPointInside},
        PointCase{"square_right_of", &kSquare, 5, 2, cutils::kPointOutside},
        PointCase{"square_above", &kSquare, 2, 5, cutils::kPointOutside},
        PointCase{"square_bottom_edge", &kSquare, 2, 0, cutils::kPointInside},
        PointCase{"square_top_edge", &kSquare, 2, 4, cutils::kPointOutside},
        PointCase{"diamond_centre_through_two_vertices", &kDiamond, 2, 2, cutils::kPointInside},
        PointCase{"diamond_left_of_its_left_vertex", &kDiamond, -1, 2, cutils::kPointOutside},
        PointCase{"beside_the_top_vertex", &kDiamond, 3, 4, cutils::kPointOutside},
        PointCase{"right_lobe_on_the_notch_ray", &kNotched, 3, 1, cutils::kPointInside},
        PointCase{"notch_below_the_lobes", &kNotched, 2, 2, cutils::kPointOutside},
        PointCase{"left_lobe", &kNotched, 1, 2, cutils::kPointInside}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointInOutline, FullCircleAndHalfDisc) {
    const dpolyarc2 circle(darc2(dpoint2(0, 0), 2, 0, kTwoPi), true, true, false);
    EXPECT_EQ(cutils::is_point_in_polyarc(circle, 0.5, 0.5), cutils::kPointInside);
    // 1.9² + 0.7² = 4.1 exceeds the squared radius 4, so the point lies in the circle's bounding
    // box but not in the circle.
    EXPECT_EQ(cutils::is_point_in_polyarc(circle, 1.9, 0.7), cutils::kPointOutside);
    EXPECT_EQ(cutils::is_point_in_polyarc(circle, 0, -2), cutils::kPointOutside)
        << "the ray touches the bottom";

    // Upper half disc: the arc from 0 to pi and the closing diameter.
    const dpolyarc2 half(darc2(dpoint2(0, 0), 2, 0, kPi), true, true, false);
    EXPECT_EQ(cutils::is_point_in_polyarc(half, 0, 1), cutils::kPointInside);
    // Just above the diameter the ray meets the arc very close to its end at (-2, 0), where arc
    // and closing line must not both be counted.
    EXPECT_EQ(cutils::is_point_in_polyarc(half, 0, 0.000001), cutils::kPointInside);
    EXPECT_EQ(cutils::is_point_in_polyarc(half, 0, -0.5), cutils::kPointOutside);
    EXPECT_EQ(cutils::is_point_in_polyarc(half, 2.5, 1), cutils::kPointOutside);
    // The same half disc stored clockwise.
    const dpolyarc2 reversed(darc2(dpoint2(0, 0), 2, kPi, 0), true, true, false);
    EXPECT_EQ(cutils::is_point_in_polyarc(reversed, 0, 1), cutils::kPointInside);
}

TEST(PointInOutline, ArcLineJointJustAboveTheRay) {
    // Sides up to y = 1 closed by a counter-clockwise arc about (0, 5) over the top: a point
    // about 1 mm inside, just below the level of the joints, is inside.
    const double a0 = std::atan2(-4.0, 3.0);
    dpolyarc2 loop(usrcl::geometric::corner(dpoint2(3, -5)), true, true, false);
    loop.arcs.push_back(darc2(dpoint2(0, 5), 5, a0, kPi - a0));
    loop.arcs.push_back(usrcl::geometric::corner(dpoint2(-3, -5)));
    for (const double y : {0.9999999999999, 1.0, 1.0000000000001, 0.5})
        EXPECT_EQ(cutils::is_point_in_polyarc(loop, 0, y), cutils::kPointInside) << y;
    EXPECT_EQ(cutils::is_point_in_polyarc(loop, 4, 0.9999999999999), cutils::kPointOutside);
}

TEST(PointInOutline, ArcAndLineEdgePathsJoinOnTheRay) {
    // A slot: two half circles joined by two straight sides; the ray y = 1 meets both joints
    // of the upper side.
    std::vector<TutilsPath> slot;
    // The edges do not run head to tail: this side ends at (10, 1), while the next arc starts at
    // (10, -1). The result must not depend on edge direction.
    slot.emplace_back(true, std::vector<TutilsVertex>{TutilsVertex(0, 1), TutilsVertex(10, 1)});
    slot.emplace_back(true, std::vector<TutilsVertex>{TutilsVertex(10, 0, 1, -kPi / 2, kPi / 2)});
    slot.emplace_back(true, std::vector<TutilsVertex>{TutilsVertex(10, -1), TutilsVertex(0, -1)});
    slot.emplace_back(true, std::vector<TutilsVertex>{TutilsVertex(0, 0, 1, kPi / 2, 3 * kPi / 2)});
    const TutilsLine extent(-1, -1, 11, 1);
    EXPECT_EQ(cutils::is_point_in_paths(slot, extent, 5, 0), cutils::kPointInside);
    EXPECT_EQ(cutils::is_point_in_paths(slot, extent, 10.5, 0.5), cutils::kPointInside);
    EXPECT_EQ(cutils::is_point_in_paths(slot, extent, 12, 0), cutils::kPointOutside);
    EXPECT_EQ(cutils::is_point_in_paths(slot, extent, 5, 1), cutils::kPointOutside)
        << "on the top side";
    EXPECT_EQ(cutils::is_point_in_paths(slot, extent, 5, -1), cutils::kPointInside)
        << "on the bottom side";
    // Without edges there are no crossings, so a point within the extent is still outside.
    EXPECT_EQ(cutils::is_point_in_paths(std::vector<TutilsPath>{}, extent, 5, 0),
              cutils::kPointOutside);
    EXPECT_EQ(cutils::is_point_in_paths(cutils::TutilsPathRefs{}, extent, 5, 0),
              cutils::kPointOutside);
}

// An element is a line given by two end points, or an arc given as centre, start angle, end angle
// and radius. TutilsVertex takes the radius before the angles instead.
struct ElementCase {
    const char* name;
    TutilsLine element;
    int result;
};

class ElementInPaths : public testing::TestWithParam<ElementCase> {};

TEST_P(ElementInPaths, CrossingOrBothEndsInside) {
    const ElementCase& c = GetParam();
    const TutilsLine extent(0, 0, 4, 4);
    // The table stores the flagged result; the first call, with the flag off, expects plain
    // kElementInside in its place. Crossing and outside results are the same for both calls.
    const int unflagged =
        c.result == cutils::kElementInsideFlagged ? cutils::kElementInside : c.result;
    EXPECT_EQ(cutils::check_element_in_paths(edge_paths(kSquare), extent, false, c.element, true),
              unflagged);
    EXPECT_EQ(cutils::check_element_in_paths(edge_paths(kSquare), extent, true, c.element, false),
              c.result);
}

// Touching an edge is not a crossing, so the end point decides: (4, 2) counts as inside, (0, 2) as
// outside. The arc "arc_leaving" has both ends inside, yet reaches x = 4.5 and crosses x = 4. The
// radius 3 of "arc_around_the_square" clears the corners, which are 2.83 from its centre.
INSTANTIATE_TEST_SUITE_P(
    Square, ElementInPaths,
    testing::Values(
        ElementCase{"leaving", TutilsLine(2, 2, 6, 2), cutils::kElementCrosses},
        ElementCase{"inside", TutilsLine(1, 1, 3, 2), cutils::kElementInsideFlagged},
        ElementCase{"outside", TutilsLine(5, 5, 7, 6), cutils::kElementOutside},
        ElementCase{"ending_on_the_right_edge", TutilsLine(2, 2, 4, 2),
                    cutils::kElementInsideFlagged},
        ElementCase{"ending_on_the_left_edge", TutilsLine(2, 2, 0, 2), cutils::kElementOutside},
        ElementCase{"arc_inside", TutilsLine(2, 2, 0, kPi, 1), cutils::kElementInsideFlagged},
        ElementCase{"arc_leaving", TutilsLine(3, 2, -kPi / 2, kPi / 2, 1.5),
                    cutils::kElementCrosses},
        ElementCase{"arc_around_the_square", TutilsLine(2, 2, 0, kPi, 3), cutils::kElementOutside},
        ElementCase{"arc_around_a_corner_outside", TutilsLine(4, 4, 0, kPi / 2, 1),
                    cutils::kElementOutside}),
    [](const auto& info) { return std::string(info.param.name); });

// (0.001, 0.001) is 0.0014 from the kept (0, 0) but goes because its predecessor, itself removed,
// is only 0.0007 away. A run of closely spaced points can thus collapse into its first point
// however long it is.
TEST(MergeClosePoints, ComparesEachPointWithItsPredecessorInTheInput) {
    std::list<std::pair<double, double>> points = {{0, 0},   {0.0005, 0.0005}, {0.001, 0.001},
                                                   {0.5, 0}, {0.5, 0.0009},    {3, 3}};
    cutils::merge_close_points(points);
    EXPECT_EQ(points, (std::list<std::pair<double, double>>{{0, 0}, {0.5, 0}, {3, 3}}));
    std::list<std::pair<double, double>> empty;
    cutils::merge_close_points(empty);
    EXPECT_TRUE(empty.empty());
}

} // namespace

// Against exact arithmetic: random simple polygons at unit and board scale, probed at random
// points and level with their vertices; points nearer the boundary than rounding can tell are
// left out. (The outline's edges merge corners within 0.001 mm, so micrometre polygons are not
// the outline they were given.)
TEST(PointInOutline, MatchesExactArithmetic) {
    const int cases = exact::case_count(400);
    for (const exact::scale& s : exact::scales()) {
        if (s.extent < 1.0)
            continue;
        // Seeding anew for each scale keeps the polygons of one scale independent of how many
        // draws another scale used.
        exact::generator g(4518u);
        for (int i = 0; i < cases; ++i) {
            const auto corners = g.star_polygon(s, 5 + g.below(12));
            std::vector<exact::point> exact_polygon;
            std::vector<dpoint2> points;
            for (const auto& c : corners) {
                exact_polygon.emplace_back(c.first, c.second);
                points.emplace_back(c.first, c.second);
            }
            const dpolyarc2 outline = polygon(points);
            for (int probe = 0; probe < 8; ++probe) {
                // Odd probes copy the height of a random corner exactly, so the ray's line passes
                // through a vertex, where double counting would show; even probes take a random
                // height.
                const double y = probe % 2
                                     ? corners[g.below(static_cast<int>(corners.size()))].second
                                     : g.coordinate(s);
                const double x = g.coordinate(s);
                const exact::point q(x, y);
                // The margin grows with the scale: at an extent of 100, points closer than 1e-7 to
                // the boundary are skipped.
                if (exact::root(exact::boundary_dist2(exact_polygon, q)) < 1e-9 * s.extent)
                    continue;
                const int truth =
                    exact::inside(exact_polygon, q) ? cutils::kPointInside : cutils::kPointOutside;
                ASSERT_EQ(cutils::is_point_in_polyarc(outline, x, y), truth)
                    << s.name << " case " << i << " probe " << probe;
            }
        }
    }
}
