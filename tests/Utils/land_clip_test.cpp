// The clips of the land-contour passes: parameter regions and their difference, the inside test
// of keep-out strokes, later-pass chains cut at first-pass strokes (dropped inside, ends pulled
// back by the pen difference, joined again), chains cut by stroke bands, and repeated edges
// removed.

#include "Utils/band_clip.h"
#include "Utils/crossing_clip.h"
#include "Utils/duplicate_edges.h"

#include "usrcl/geometric2/arc2.h"
#include "usrcl/math/constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using mware::dpolyarc2;
using mware::dpolyarc2s_type;
using mware::keepout_index;
using usrcl::geometric::darc2;
using usrcl::geometric::dline2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::detail::region1;
using intervals = std::vector<std::pair<double, double>>;

constexpr double kPi = usrcl::math::pi<double>;

dpolyarc2 polyline(const std::vector<dpoint2>& points, bool closed) {
    dpolyarc2 chain;
    for (const dpoint2& p : points)
        chain.arcs.push_back(usrcl::geometric::corner(p));
    chain.closed = closed;
    return chain;
}

// The square from (x0, y0) to (x1, y1), counter-clockwise from its lower left corner.
dpolyarc2 square(double x0, double y0, double x1, double y1) {
    return polyline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true);
}

std::vector<dpoint2> corners_of(const dpolyarc2& chain) {
    std::vector<dpoint2> out;
    for (const darc2& v : chain.arcs)
        out.push_back(v.point0());
    return out;
}

void expect_near(const dpoint2& a, const dpoint2& b, const char* what) {
    EXPECT_NEAR(a.x(), b.x(), 1e-9) << what;
    EXPECT_NEAR(a.y(), b.y(), 1e-9) << what;
}

// A keep-out set of the given strokes on one side, owned with its chains.
struct strokes {
    strokes(std::vector<dpolyarc2> chains, double half_width, int side = 0,
            keepout_index::growth grow = keepout_index::growth::tolerance) {
        for (dpolyarc2& c : chains)
            clippers.push_back({std::move(c)});
        clippens.assign(clippers.size(), half_width);
        keepouts = mware::make_keepouts(clippers, clippens, side);
        index = std::make_unique<keepout_index>(keepouts, grow);
    }
    mware::dpolyarc2ss_type clippers;
    std::vector<double> clippens;
    mware::keepouts_type keepouts;
    std::unique_ptr<keepout_index> index;
};

TEST(Region1Subtract, SweepsTheEndsInOrder) {
    struct row {
        intervals a, b, expected;
    };
    const row rows[] = {
        {{{0, 1}}, {{0.2, 0.4}}, {{0, 0.2}, {0.4, 1}}},
        // An interval of b that begins where a begins leaves the point.
        {{{0, 1}}, {{0, 0.5}}, {{0, 0}, {0.5, 1}}},
        {{{0, 1}}, {{-1, 2}}, {}},
        {{{0, 1}}, {{1, 2}}, {{0, 1}}},
        {{{0, 1}}, {{-1, 0}}, {{0, 1}}},
        {{{0, 0.3}, {0.6, 1}}, {{0.2, 0.7}}, {{0, 0.2}, {0.7, 1}}},
        // A single parameter cuts the interval in two.
        {{{0, 1}}, {{0.5, 0.5}}, {{0, 0.5}, {0.5, 1}}},
    };
    for (const row& r : rows) {
        region1 a, b;
        a.intervals = r.a;
        b.intervals = r.b;
        usrcl::geometric::detail::region1_subtract(a, b, a);
        EXPECT_EQ(a.intervals, r.expected);
    }
}

TEST(KeepoutSide, NearestBoundaryLeftOfThePointDecides) {
    // A square with a square hole (clockwise): the ring counts as inside on the top side.
    dpolyarc2 hole;
    usrcl::geometric::reverse(square(3, 3, 7, 7), hole);
    const strokes top({square(0, 0, 10, 10), hole}, 0.1);
    const strokes bottom({square(0, 0, 10, 10), hole}, 0.1, 1);
    struct row {
        dpoint2 p;
        int top, bottom;
    };
    const row rows[] = {
        {{1, 5}, 1, -1},  // in the ring
        {{5, 5}, -1, 1},  // in the hole
        {{8, 5}, 1, -1},  // in the ring, right of the hole
        {{12, 5}, -1, 1}, // right of the square
        {{-2, 5}, 0, 0},  // nothing to the left
        {{5, 12}, 0, 0},  // above everything
    };
    for (const row& r : rows) {
        EXPECT_EQ(mware::keepout_side(*top.index, r.p), r.top) << r.p.x() << "," << r.p.y();
        EXPECT_EQ(mware::keepout_side(*bottom.index, r.p), r.bottom) << r.p.x() << "," << r.p.y();
    }
    // Far to the right the search widens until it meets the square.
    EXPECT_EQ(mware::keepout_side(*top.index, dpoint2(500, 5)), -1);
}

TEST(ClipAtCrossings, NoKeepoutsNoChange) {
    const strokes none({}, 0.1);
    dpolyarc2s_type result{polyline({{9, 9}}, false)};
    EXPECT_FALSE(mware::clip_at_crossings({square(0, 0, 2, 2)}, *none.index, 0.1, result));
    EXPECT_EQ(result.size(), 1u); // untouched
}

TEST(ClipAtCrossings, LineLosesTheStretchInsideAndEndsPullBackByThePenDifference) {
    const strokes first({square(0, 0, 10, 10)}, 0.1);
    struct row {
        double w;    // half width of the clipped pen
        double trim; // how far the ends stop short of the centre line
    };
    // Equal pens stop on the centre line; a narrower keep-out pen still pulls lines in.
    const row rows[] = {{0.1, 0.0}, {0.05, 0.05}, {0.15, 0.05}};
    for (const row& r : rows) {
        dpolyarc2s_type result;
        ASSERT_TRUE(mware::clip_at_crossings({polyline({{-5, 5}, {15, 5}}, false)}, *first.index,
                                             r.w, result));
        ASSERT_EQ(result.size(), 2u) << r.w;
        expect_near(result[0].arcs.front().point0(), {-5, 5}, "left start");
        expect_near(result[0].arcs.back().point1(), {-r.trim, 5}, "left end");
        expect_near(result[1].arcs.front().point0(), {10 + r.trim, 5}, "right start");
        expect_near(result[1].arcs.back().point1(), {15, 5}, "right end");
    }
}

TEST(ClipAtCrossings, WiderLaterToolLeavingObliquelyStopsClearOfTheFirstPass) {
    // A line leaving the square through x = 10 at 30 degrees to it: a tool 0.05 wider than the
    // first pass's must stop 0.05 from the centre line, 0.1 along the line.
    const strokes first({square(0, 0, 10, 10)}, 0.1);
    const double c = std::cos(kPi / 3), s = std::sin(kPi / 3);
    dpolyarc2s_type result;
    ASSERT_TRUE(mware::clip_at_crossings({polyline({{8, 3}, {8 + 10 * c, 3 + 10 * s}}, false)},
                                         *first.index, 0.15, result));
    ASSERT_EQ(result.size(), 1u);
    const dpoint2 crossing(10, 3 + 2 * s / c);
    expect_near(result[0].arcs.front().point0(), crossing + dpoint2(0.1 * c, 0.1 * s), "start");
    EXPECT_NEAR(result[0].arcs.front().point0().x(), 10.05, 1e-9);
}

TEST(ClipAtCrossings, WiderLaterToolsCutEndWalksOnUntilClearOfEveryStrokeNearIt) {
    // A tool 0.1 wider than the first pass's: each chain leaves the stroke at x = 10 going right
    // and then turns up. Pulled back within the crossed edge alone its end would stay 0.05 off
    // a first-pass centre line; it must stop 0.1 off every one, on the edge after the turn.
    struct row {
        const char* what;
        std::vector<dpoint2> stroke;
        std::vector<dpoint2> chain;
        dpoint2 start; // of the one chain left
    };
    const row rows[] = {
        // The trim eats the short crossed edge whole; the next edge ended 0.05 off x = 10.
        {"short crossed edge",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         {{9, 5}, {10.05, 5}, {10.5, 8}},
         {10.1, 5 + 3.0 / 9.0}},
        // The first pass turns at (10, 5): the trimmed end lay 0.05 above the stroke y = 5.
        {"first pass turning at the crossing",
         {{0, 0}, {20, 0}, {20, 5}, {10, 5}, {10, 15}, {0, 15}},
         {{9, 5.05}, {10.3, 5.05}, {10.5, 8}},
         {10.3 + 0.2 * 0.05 / 2.95, 5.1}},
    };
    for (const row& r : rows) {
        const strokes first({polyline(r.stroke, true)}, 0.1);
        dpolyarc2s_type result;
        ASSERT_TRUE(mware::clip_at_crossings({polyline(r.chain, false)}, *first.index, 0.2, result))
            << r.what;
        ASSERT_EQ(result.size(), 1u) << r.what;
        const dpoint2 start = result[0].arcs.front().point0();
        EXPECT_NEAR(start.x(), r.start.x(), 1e-5) << r.what;
        EXPECT_NEAR(start.y(), r.start.y(), 1e-5) << r.what;
        expect_near(result[0].arcs.back().point1(), r.chain.back(), r.what);
    }
}

TEST(CrossingTrimRadius, GrowsWithTheShallownessOfAWiderToolsCrossing) {
    struct row {
        double r, sine, expected;
    };
    const row rows[] = {{-0.05, 1.0, -0.05}, {-0.05, 0.5, -0.1}, {-0.05, 0.01, -0.5},
                        {-0.05, 0.0, -0.5},  {0.1, 0.5, 0.1},    {0.0, 0.3, 0.0}};
    for (const row& r : rows)
        EXPECT_DOUBLE_EQ(mware::crossing_trim_radius(r.r, r.sine), r.expected) << r.r << " " << r.sine;
}

TEST(ClipAtCrossings, ClosedChainComesBackAsTheOpenStretchOutside) {
    const strokes first({square(0, 0, 10, 10)}, 0.1);
    dpolyarc2s_type result;
    ASSERT_TRUE(mware::clip_at_crossings({square(8, 2, 14, 8)}, *first.index, 0.1, result));
    ASSERT_EQ(result.size(), 1u);
    EXPECT_FALSE(result[0].closed);
    const std::vector<dpoint2> corners = corners_of(result[0]);
    const std::vector<dpoint2> expected = {{10, 2}, {14, 2}, {14, 8}, {10, 8}};
    ASSERT_EQ(corners.size(), expected.size()); // the corner at (14, 2) is kept once
    for (std::size_t i = 0; i < corners.size(); ++i)
        expect_near(corners[i], expected[i], "corner");
}

TEST(ClipAtCrossings, StretchThroughTheFirstVertexStaysSplit) {
    const strokes first({square(0, 0, 10, 10)}, 0.1);
    // Starts outside at (12, 5): the part left of x = 10 goes, the rest is two runs.
    const dpolyarc2 chain = polyline({{12, 5}, {12, 8}, {8, 8}, {8, 2}, {12, 2}}, true);
    dpolyarc2s_type result;
    ASSERT_TRUE(mware::clip_at_crossings({chain}, *first.index, 0.1, result));
    ASSERT_EQ(result.size(), 2u);
    expect_near(result[0].arcs.front().point0(), {12, 5}, "first run start");
    expect_near(result[0].arcs.back().point1(), {10, 8}, "first run end");
    expect_near(result[1].arcs.front().point0(), {10, 2}, "second run start");
    expect_near(result[1].arcs.back().point1(), {12, 5}, "second run end");
}

TEST(ClipAtCrossings, UncrossedEdgeInsideIsDropped) {
    const strokes first({square(0, 0, 10, 10)}, 0.1);
    dpolyarc2s_type result;
    ASSERT_TRUE(mware::clip_at_crossings({square(2, 2, 4, 4), square(20, 2, 24, 4)}, *first.index,
                                         0.1, result));
    ASSERT_EQ(result.size(), 1u);
    EXPECT_TRUE(result[0].closed); // the chain without crossings comes back whole
    expect_near(result[0].arcs.front().point0(), {20, 2}, "kept chain");
}

TEST(ClipAtCrossings, ArcIsCutAtTheStrokeAndTrimmedAlongItsCircle) {
    const strokes first({square(0, 0, 10, 10)}, 0.2);
    // Three quarters of a circle of radius 3 about (11, 5), both ends inside the square: it
    // crosses x = 10 where y = 5 -+ sqrt(8).
    const darc2 arc(dpoint2(11, 5), 3, -3 * kPi / 4, 3 * kPi / 4);
    dpolyarc2s_type result;
    ASSERT_TRUE(
        mware::clip_at_crossings({dpolyarc2(arc, false, false, false)}, *first.index, 0.1, result));
    ASSERT_EQ(result.size(), 1u);
    ASSERT_EQ(result[0].arcs.size(), 1u);
    const darc2& kept = result[0].arcs.front();
    EXPECT_EQ(kept.center, arc.center);
    // The ends stop 0.1 (0.2 - 0.1) from the crossings, along the circle's chord.
    EXPECT_NEAR(usrcl::geometric::norm(kept.point0() - dpoint2(10, 5 - std::sqrt(8.0))), 0.1, 1e-9);
    EXPECT_NEAR(usrcl::geometric::norm(kept.point1() - dpoint2(10, 5 + std::sqrt(8.0))), 0.1, 1e-9);
    EXPECT_GT(kept.point0().x(), 10.0);
}

TEST(TrimLineEnds, PullsInByTheRadius) {
    dline2 out;
    ASSERT_TRUE(mware::trim_line_ends(dline2(0, 0, 10, 0), 1.0, true, true, out));
    expect_near(out.point0(), {1, 0}, "start");
    expect_near(out.point1(), {9, 0}, "end");
    ASSERT_TRUE(mware::trim_line_ends(dline2(0, 0, 10, 0), -1.0, false, true, out));
    expect_near(out.point0(), {0, 0}, "start kept");
    expect_near(out.point1(), {9, 0}, "end");
    EXPECT_FALSE(mware::trim_line_ends(dline2(0, 0, 1, 0), 0.6, true, true, out));
}

TEST(ClipByBands, LineLosesTheStretchUnderAParallelStroke) {
    const strokes second({polyline({{2, 0.05}, {6, 0.05}}, false)}, 0.1, 0,
                         keepout_index::growth::stroke);
    dpolyarc2s_type result;
    ASSERT_TRUE(
        mware::clip_by_bands({polyline({{0, 0}, {10, 0}}, false)}, *second.index, 0.1, {}, result));
    ASSERT_EQ(result.size(), 2u);
    expect_near(result[0].arcs.back().point1(), {2, 0}, "before the stroke");
    expect_near(result[1].arcs.front().point0(), {6, 0}, "after the stroke");
}

TEST(ClipByBands, FarStrokeOrWholeRemovalReportsNoChange) {
    const strokes far({polyline({{2, 5}, {6, 5}}, false)}, 0.1, 0, keepout_index::growth::stroke);
    dpolyarc2s_type result;
    EXPECT_FALSE(
        mware::clip_by_bands({polyline({{0, 0}, {10, 0}}, false)}, *far.index, 0.1, {}, result));
    EXPECT_EQ(result.size(), 1u);
    // One edge cut in two, another removed whole: as many intervals as edges.
    const strokes over({polyline({{2, 0}, {4, 0}}, false), polyline({{-1, 10}, {11, 10}}, false)},
                       0.1, 0, keepout_index::growth::stroke);
    EXPECT_FALSE(mware::clip_by_bands(
        {polyline({{0, 0}, {10, 0}}, false), polyline({{0, 10}, {10, 10}}, false)}, *over.index,
        0.1, {}, result));
    EXPECT_EQ(result.size(), 2u);
}

TEST(ClipByBands, EndCapsRemoveAroundTheStrokeEnds) {
    // A keep-out arc touching the line at (5, 0): a line against an arc loses only end caps.
    const strokes arc({dpolyarc2(darc2(dpoint2(5, 3), 3, -kPi / 2, 0), false, false, false)}, 0.3,
                      0, keepout_index::growth::stroke);
    dpolyarc2s_type result;
    EXPECT_FALSE(
        mware::clip_by_bands({polyline({{0, 0}, {10, 0}}, false)}, *arc.index, 0.1, {}, result));
    mware::band_clip_switches caps;
    caps.end_caps = true;
    ASSERT_TRUE(
        mware::clip_by_bands({polyline({{0, 0}, {10, 0}}, false)}, *arc.index, 0.1, caps, result));
    ASSERT_EQ(result.size(), 2u);
    expect_near(result[0].arcs.back().point1(), {4.8, 0}, "cap start");
    expect_near(result[1].arcs.front().point0(), {5.2, 0}, "cap end");
}

TEST(ArcBand, ConcentricArcsInsideTheBand) {
    struct row {
        double clip_radius, keep_start, tolerance;
        bool parallel;
        intervals expected;
    };
    const double delta = 0.5;
    const row rows[] = {
        {5.05, 0.0, 0.0, false, {{0, 0}}},                   // start events tie: A first
        {5.05, delta, 0.0, false, {{0, delta / (2 * kPi)}}}, // shifted start
        {5.05, 0.0, 0.01, true, {}},                         // parallel: emptied
        {5.5, 0.0, 0.0, false, {{0, 1}}},                    // outside the band
    };
    for (const row& r : rows) {
        const darc2 clip(dpoint2(0, 0), r.clip_radius, 0, 2 * kPi);
        const darc2 keep(dpoint2(0, 0), 5, r.keep_start, r.keep_start + 2 * kPi);
        region1 region(0, 1);
        if (r.parallel)
            mware::subtract_arc_band_parallel(clip, keep, 0.1, r.tolerance, region);
        else
            mware::subtract_arc_band(clip, keep, 0.1, region);
        ASSERT_EQ(region.intervals.size(), r.expected.size()) << r.clip_radius;
        for (std::size_t i = 0; i < r.expected.size(); ++i) {
            EXPECT_NEAR(region.intervals[i].first, r.expected[i].first, 1e-12);
            EXPECT_NEAR(region.intervals[i].second, r.expected[i].second, 1e-12);
        }
    }
}

TEST(LineBand, RemovesWhatRunsInsideTheBand) {
    struct row {
        dline2 clip;
        intervals expected;
    };
    const row rows[] = {
        {dline2(0, 0.05, 10, 0.05), {{0, 0.2}, {0.6, 1}}},   // inside the band, parallel
        {dline2(0, 0.5, 10, 0.5), {{0, 1}}},                 // parallel, outside the band
        {dline2(3, 0.05, 5, 0.05), {}},                      // wholly under the stroke
        {dline2(0, -1, 10, 1), {{0, 0.45}, {0.55, 1}}},      // crosses the band
        {dline2(0, 3, 10, 3), {{0, 1}}},                     // parallel, far on the left
        {dline2(0, -0.05, 10, -0.05), {{0, 0.2}, {0.6, 1}}}, // parallel, right, in the band
    };
    for (const row& r : rows) {
        region1 region(0, 1);
        mware::subtract_line_band(r.clip, dline2(2, 0, 6, 0), 0.1, region);
        ASSERT_EQ(region.intervals.size(), r.expected.size());
        for (std::size_t i = 0; i < r.expected.size(); ++i) {
            EXPECT_NEAR(region.intervals[i].first, r.expected[i].first, 1e-12);
            EXPECT_NEAR(region.intervals[i].second, r.expected[i].second, 1e-12);
        }
    }
}

TEST(RemoveDuplicateEdges, LaterRepeatsVanish) {
    struct row {
        const char* what;
        dpolyarc2s_type chains;
        std::vector<std::pair<dpoint2, dpoint2>> expected;
    };
    const dpolyarc2 a = polyline({{0, 0}, {10, 0}}, false);
    const row rows[] = {
        {"same line", {a, a}, {{{0, 0}, {10, 0}}}},
        {"reversed", {a, polyline({{10, 0}, {0, 0}}, false)}, {{{0, 0}, {10, 0}}}},
        {"three equal", {a, a, a}, {{{0, 0}, {10, 0}}}},
        {"shorter later", {a, polyline({{2, 0}, {5, 0}}, false)}, {{{0, 0}, {10, 0}}}},
        {"longer later",
         {polyline({{2, 0}, {5, 0}}, false), a},
         {{{2, 0}, {5, 0}}, {{0, 0}, {2, 0}}, {{5, 0}, {10, 0}}}},
        {"partly overlapping",
         {a, polyline({{8, 0}, {14, 0}}, false)},
         {{{0, 0}, {10, 0}}, {{10, 0}, {14, 0}}}},
        {"beside, not on",
         {a, polyline({{0, 0.01}, {10, 0.01}}, false)},
         {{{0, 0}, {10, 0}}, {{0, 0.01}, {10, 0.01}}}},
    };
    for (const row& r : rows) {
        dpolyarc2s_type result;
        mware::remove_duplicate_edges(r.chains, 0.001, result);
        ASSERT_EQ(result.size(), r.expected.size()) << r.what;
        for (std::size_t i = 0; i < result.size(); ++i) {
            expect_near(result[i].arcs.front().point0(), r.expected[i].first, r.what);
            expect_near(result[i].arcs.back().point1(), r.expected[i].second, r.what);
        }
    }
}

TEST(RemoveDuplicateEdges, ArcsOnlyWhenWhollyRepeated) {
    const darc2 arc(dpoint2(0, 0), 5, 0, kPi / 2);
    const darc2 back = usrcl::geometric::reverse(arc);
    const darc2 part(dpoint2(0, 0), 5, kPi / 4, kPi);
    dpolyarc2s_type result;
    EXPECT_TRUE(mware::remove_duplicate_edges(
        {dpolyarc2(arc, false, false, false), dpolyarc2(back, false, false, false)}, 0.001,
        result));
    EXPECT_EQ(result.size(), 1u);
    EXPECT_FALSE(mware::remove_duplicate_edges(
        {dpolyarc2(arc, false, false, false), dpolyarc2(part, false, false, false)}, 0.001,
        result));
    EXPECT_EQ(result.size(), 2u);
}

TEST(RemoveDuplicateEdges, NoEdgesLeavesTheResult) {
    dpolyarc2s_type result{polyline({{1, 1}, {2, 2}}, false)};
    EXPECT_FALSE(mware::remove_duplicate_edges({}, 0.001, result));
    EXPECT_EQ(result.size(), 1u);
}

} // namespace
