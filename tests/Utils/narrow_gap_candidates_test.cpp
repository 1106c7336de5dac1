// Candidate gaps between line and arc edges, and how a gap segment lies to an outline.

#include "Utils/exchange_crossings.h"
#include "Utils/geom_clearance.h"
#include "Utils/geom_nearest.h"
#include "Utils/inside_tests.h"
#include "Utils/narrow_gap_candidates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using cutils::TutilsLine;
using cutils::TutilsPath;
using cutils::TutilsVertex;

constexpr double kTurn = 6.283185307179586;

// Receives the results of the gap functions, a width and a segment for each candidate. Tests use a
// fresh one for each pair of edges, so that candidates of an earlier pair cannot decide the
// minimum.
struct gaps {
    std::vector<double> widths;
    std::vector<TutilsLine> segments;

    // Needs at least one width, since the end iterator of an empty vector must not be
    // dereferenced. Callers therefore check first that a gap was found.
    double narrowest() const { return *std::min_element(widths.begin(), widths.end()); }
};

// The radius comes third here but fifth in the vertex constructor, after both angles.
TutilsVertex arc(double cx, double cy, double r, double a0, double a1) {
    return TutilsVertex(cx, cy, a0, a1, r, true);
}

TEST(NarrowGapCandidates, ParallelLinesFacingEachOther) {
    gaps g;
    // Opposite directions, as the two sides of a gap along a closed outline run.
    ASSERT_TRUE(cutils::GetLineLineGaps(TutilsLine(0, 0, 10, 0), TutilsLine(10, 0.3, 0, 0.3), false,
                                        g.widths, g.segments));
    EXPECT_NEAR(g.narrowest(), 0.3, 1e-12);
    // Every candidate runs from the first line to the second.
    for (const TutilsLine& s : g.segments) {
        EXPECT_NEAR(s.points[0].y, 0.0, 1e-12);
        EXPECT_NEAR(s.points[1].y, 0.3, 1e-12);
    }
}

// The two lines cross at (5, 0). With the flag set, crossing edges yield no gap and the vectors
// stay empty; without it the same pair still yields candidates.
TEST(NarrowGapCandidates, CrossingRegionEdgesGiveNothing) {
    gaps g;
    const TutilsLine a(0, 0, 10, 0), b(5, -1, 5, 1);
    EXPECT_FALSE(cutils::GetLineLineGaps(a, b, true, g.widths, g.segments));
    EXPECT_TRUE(g.widths.empty());
    EXPECT_TRUE(cutils::GetLineLineGaps(a, b, false, g.widths, g.segments)); // strokes still do
}

TEST(NarrowGapCandidates, LineBesideAnArc) {
    struct Case {
        const char* name;
        TutilsVertex arc;
        bool found;
        double width;
    };
    // The circle's lowest point is at y = 1.0 - 0.5 = 0.5, and the half arc from pi to 2 pi
    // contains it. With the centre at x = 12 the foot of the perpendicular falls past the
    // segment's end at 10, so there is no candidate.
    const Case cases[] = {
        {"circle above", arc(5, 1.0, 0.5, 0, kTurn), true, 0.5},
        {"arc facing the line", arc(5, 1.0, 0.5, M_PI, 2 * M_PI), true, 0.5},
        {"centre beyond the segment", arc(12, 1.0, 0.5, 0, kTurn), false, 0},
    };
    for (const Case& c : cases) {
        gaps g;
        const bool found = cutils::GetLineArcGaps(TutilsLine(0, 0, 10, 0), c.arc, false, false,
                                                  g.widths, g.segments);
        ASSERT_EQ(found, c.found) << c.name;
        if (found) {
            EXPECT_NEAR(g.narrowest(), c.width, 1e-12) << c.name;
        }
    }
}

TEST(NarrowGapCandidates, ArcPairs) {
    struct Case {
        const char* name;
        TutilsVertex first, second;
        double width;
    };
    // The pads leave 1.3 - 0.5 - 0.5 = 0.3 and the concentric pairs the difference of their radii.
    // In the nested pair both sweeps cover only the right side, where the arcs reach x = 5.0 and
    // 0.5 + 4.0 = 4.5, hence 0.5. Several arcs have an end angle below the start angle, so both
    // directions are covered.
    const Case cases[] = {
        {"two pads", arc(0, 0, 0.5, 0, kTurn), arc(1.3, 0, 0.5, 0, kTurn), 0.3},
        {"concentric ring", arc(0, 0, 5.0, 0, 1.5), arc(0, 0, 5.25, 1.4, 0.2), 0.25},
        {"circle in an arc", arc(0, 0, 0.2, 0, kTurn), arc(0, 0, 0.6, 4.0, 0.0), 0.4},
        {"nested off centre", arc(0, 0, 5.0, -1.0, 1.0), arc(0.5, 0, 4.0, 1.0, -1.0), 0.5},
    };
    for (const Case& c : cases) {
        gaps g;
        ASSERT_TRUE(cutils::GetArcArcGaps(c.first, c.second, false, g.widths, g.segments))
            << c.name;
        EXPECT_NEAR(g.narrowest(), c.width, 1e-12) << c.name;
    }
    gaps g;
    // Two circles of radius 1 with centres 1.5 apart cut each other, and with the flag set that
    // rules out a gap.
    EXPECT_FALSE(cutils::GetArcArcGaps(arc(0, 0, 1, 0, kTurn), arc(1.5, 0, 1, 0, kTurn), true,
                                       g.widths, g.segments)); // crossing region outlines
}

// Only the direction from the centre counts, not the distance: (1, 1) is sqrt(2) away from the
// centre of a circle of radius 1, yet it lies on the sweep at 45 degrees. The centre has no
// direction and is refused.
TEST(NarrowGapCandidates, PointsOnTheSweep) {
    const TutilsVertex clockwise = arc(0, 0, 1, M_PI / 2, 0);
    EXPECT_TRUE(cutils::narrow_point_in_sweep(clockwise, 1, 1));
    EXPECT_TRUE(cutils::narrow_point_in_sweep(clockwise, 1, 0)); // an end
    EXPECT_FALSE(cutils::narrow_point_in_sweep(clockwise, -1, 1));
    EXPECT_FALSE(cutils::narrow_point_in_sweep(clockwise, 0, 0)); // the centre
}

// The square (0, 0)-(4, 4) as edge paths.
std::vector<TutilsPath> square() {
    // The first corner is repeated at the end, so that the edge from i to i + 1 also closes the
    // square at i = 3.
    const double p[5][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
    std::vector<TutilsPath> out;
    for (int i = 0; i < 4; ++i)
        out.emplace_back(true, std::vector<TutilsVertex>{TutilsVertex(p[i][0], p[i][1]),
                                                         TutilsVertex(p[i + 1][0], p[i + 1][1])});
    return out;
}

TEST(NarrowGapCandidates, SegmentAgainstAnOutline) {
    struct Case {
        const char* name;
        TutilsLine segment;
        int relation;
    };
    // An end lying on the outline counts as neither inside nor crossing. From the bottom edge
    // inwards therefore gives one end inside, and outwards gives outside.
    const Case cases[] = {
        {"inside", TutilsLine(1, 1, 3, 3), cutils::kSegmentInsideOutline},
        {"crossing", TutilsLine(1, 1, 6, 1), cutils::kSegmentCrossesOutline},
        {"outside", TutilsLine(5, 1, 6, 1), cutils::kSegmentOutsideOutline},
        {"from the bottom edge outwards", TutilsLine(2, 0, 2, -1), cutils::kSegmentOutsideOutline},
        {"from the top edge outwards", TutilsLine(2, 4, 2, 5), cutils::kSegmentOutsideOutline},
        {"from the bottom edge inwards", TutilsLine(2, 0, 2, 1), cutils::kSegmentOneEndInside},
    };
    const TutilsLine box(0, 0, 4, 4);
    const std::vector<TutilsPath> edges = square();
    // The references are pointers into edges, which must stay alive and unchanged in size while
    // they are used. Both overloads have to give the same relation.
    cutils::TutilsPathRefs refs;
    for (const TutilsPath& edge : edges)
        refs.push_back(&edge);
    for (const Case& c : cases) {
        EXPECT_EQ(cutils::segment_outline_relation(edges, box, c.segment), c.relation) << c.name;
        EXPECT_EQ(cutils::segment_outline_relation(refs, box, c.segment), c.relation)
            << c.name << ", the edges by reference";
    }
}

// A track from (1, 1) to (9, 3), half a millimetre wide: its half width across it.
constexpr double kTrackDx = 8, kTrackDy = 2;
// This and across_y are the unit normal to the left of the track's direction times the half width
// 0.25, about (-0.061, 0.243). Adding it to the centre line gives the upper side, subtracting it
// the lower one.
double across_x() {
    return -kTrackDy / std::hypot(kTrackDx, kTrackDy) * 0.25;
}
double across_y() {
    return kTrackDx / std::hypot(kTrackDx, kTrackDy) * 0.25;
}

// The track's outline: two lines and two half circles.
std::vector<TutilsPath> track_outline() {
    const double dx = kTrackDx, dy = kTrackDy;
    const double nx = across_x(), ny = across_y();
    const double along = std::atan2(dy, dx);
    const auto line = [](double x0, double y0, double x1, double y1) {
        return TutilsPath(true,
                          std::vector<TutilsVertex>{TutilsVertex(x0, y0), TutilsVertex(x1, y1)});
    };
    const auto half_circle = [&](double cx, double cy, double from) {
        return TutilsPath(true, std::vector<TutilsVertex>{
                                    arc(cx, cy, 0.25, from, std::fmod(from + kTurn / 2, kTurn))});
    };
    const double right = std::fmod(along - kTurn / 4 + kTurn, kTurn);
    return {line(1 - nx, 1 - ny, 9 - nx, 3 - ny), half_circle(9, 3, right),
            line(9 + nx, 3 + ny, 1 + nx, 1 + ny),
            half_circle(1, 1, std::fmod(right + kTurn / 2, kTurn))};
}

// The relation as every edge's tests give it, each edge asked: a strict crossing, then each end
// on the outline (within a millionth) or inside it.
int relation_asking_every_edge(const std::vector<TutilsPath>& paths, const TutilsLine& extent,
                               const TutilsLine& segment) {
    for (const TutilsPath& path : paths) {
        const std::vector<TutilsVertex>& v = path.vertices;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // A path with one vertex is an arc and one with two is a line; the size is the only thing
        // that tells them apart here. All paths are tried for a crossing before the ends are
        // looked at, because a crossing outranks where the ends lie.
        const bool crosses =
            v.size() == 1 ? cutils::test_line_arc_cross(segment, v[0], true, x1, y1, x2, y2) != 0
                          : cutils::segments_cross_inside(segment, v[0], v[1]);
        if (crosses)
            return cutils::kSegmentCrossesOutline;
    }
    int inside = 0;
    for (const TutilsVertex& end : segment.points) {
        bool on = false;
        for (const TutilsPath& path : paths) {
            const std::vector<TutilsVertex>& v = path.vertices;
            // Starts far above the limit of 1e-6, so an end does not count as on the edge unless a
            // distance call stores a small value.
            double d = 1.0;
            int code = 0;
            if (v.size() == 1)
                cutils::geom_point_arc_distance(v[0].x, v[0].y, v[0].radius, v[0].start_angle,
                                                v[0].end_angle, end.x, end.y, d);
            else
                d = cutils::geom_point_segment_distance(end.x, end.y, v[0].x, v[0].y, v[1].x,
                                                        v[1].y, code);
            on = on || d < 1e-6;
        }
        // An end on the outline adds nothing, whatever the inside test would say of it. That is
        // why a segment from an edge inwards reaches a count of 1 and not 2.
        if (!on)
            inside +=
                cutils::is_point_in_paths(paths, extent, end.x, end.y) == cutils::kPointInside;
    }
    return inside == 2   ? cutils::kSegmentInsideOutline
           : inside == 1 ? cutils::kSegmentOneEndInside
                         : cutils::kSegmentOutsideOutline;
}

// Compares segment_outline_relation with the plain reference above, which skips no edge, over
// 20000 segments. Any shortcut that passes over an edge must not change an answer.
TEST(NarrowGapCandidates, ASegmentLiesToAnOutlineAsEveryEdgeOfItSays) {
    // Short segments all about a track's outline, and long ones across the board: some cross
    // it, some end on it, most pass by within a fraction of a millimetre of some of its edges.
    const std::vector<TutilsPath> outline = track_outline();
    // The track reaches 0.25 beyond (1, 1) and (9, 3), so this box leaves at least 0.05 free on
    // each side.
    const TutilsLine extent(0.7, 0.7, 9.3, 3.3);
    // The fixed seed lets the same build repeat its segments, so a reported failure can be run
    // again.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> x(0.0, 10.0), y(0.0, 4.0), step(-0.6, 0.6);
    // Indexed by the relation code, so the codes have to stay within 0 to 3.
    int relations[4] = {0, 0, 0, 0};
    for (int k = 0; k < 20000; ++k) {
        const double x0 = x(random), y0 = y(random);
        const bool long_one = k % 10 == 0;
        TutilsLine segment(x0, y0, long_one ? x(random) : x0 + step(random),
                           long_one ? y(random) : y0 + step(random));
        if (k % 7 == 0) { // from a point of the outline's lower line
            // With x0 between 0 and 10, t stays between 0 and 0.8 and the start lies on the lower
            // line itself. x0 = 5 gives t = 0.4, which is 3.2 along x and 0.8 along y. Random
            // points would hardly ever hit the outline.
            const double t = 0.08 * x0;
            segment =
                TutilsLine(1 - across_x() + kTrackDx * t, 1 - across_y() + kTrackDy * t, x0, y0);
        }
        const int expected = relation_asking_every_edge(outline, extent, segment);
        ASSERT_EQ(cutils::segment_outline_relation(outline, extent, segment), expected)
            << segment.points[0].x << " " << segment.points[0].y << " -> " << segment.points[1].x
            << " " << segment.points[1].y;
        ++relations[expected];
    }
    // Agreement alone would prove little if some relation never came up, so each of the four must
    // have occurred.
    for (int code = 0; code < 4; ++code)
        EXPECT_GT(relations[code], 0) << "no segment of relation " << code;
}

} // namespace
