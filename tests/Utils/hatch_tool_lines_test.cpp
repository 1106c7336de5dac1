// Hatch lines of one tool: free stretches of the scan lines kept away from widened keep-outs,
// linked into zig-zag chains upward, downward, in bands and through midpoints, and turned back
// from the hatch frame.

#include "Utils/hatch_tool_lines.h"

#include "usrcl/geometric2/arc2.h"
#include "usrcl/math/constants.h"

#include <gtest/gtest.h>

#include <boost/variant.hpp>

#include <cmath>
#include <vector>

namespace {

using cutils::hatch_linking;
using cutils::keepouts_type;
using usrcl::geometric::darc2;
using usrcl::geometric::dcomposite2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::drect2;
using polyarc = usrcl::geometric::polyarc2<double>;

std::vector<std::vector<dpoint2>> chains_of(const dcomposite2& figure) {
    std::vector<std::vector<dpoint2>> out;
    const auto* group = boost::get<dcomposite2::group_type>(&figure.variant);
    if (group == nullptr)
        return out;
    for (const auto& member : *group) {
        const auto& chain = boost::get<polyarc>(member.variant);
        EXPECT_FALSE(chain.closed);
        std::vector<dpoint2> points;
        for (const darc2& v : chain.arcs)
            points.push_back(v.point0());
        out.push_back(points);
    }
    return out;
}

dcomposite2 outline(const drect2& r) {
    polyarc chain;
    cutils::rect_to_polyarc2(r, false, false, chain);
    return dcomposite2(chain);
}

dcomposite2 open_line(const dpoint2& a, const dpoint2& b) {
    const darc2 ends[] = {usrcl::geometric::corner(a), usrcl::geometric::corner(b)};
    return dcomposite2(polyarc(std::begin(ends), std::end(ends), false, false, false));
}

void expect_point(const dpoint2& p, double x, double y) {
    EXPECT_NEAR(p.x(), x, 1e-9);
    EXPECT_NEAR(p.y(), y, 1e-9);
}

// The region 0..10 x 0..4 to fill, as the hatching of a process layer gives it.
keepouts_type region(double angle = 0.0) {
    keepouts_type list;
    cutils::push_keepout(outline(drect2(0, 0, 10, 4)), 0, angle, true, true, list);
    return list;
}

TEST(HatchToolLines, OneFreeStretchPerLineGivesOneBoustrophedonChain) {
    const auto chains = chains_of(cutils::hatch_tool_lines(region(), 0.5, 0.5, drect2(0, 0, 10, 4),
                                                           0.0, 1.0, false, hatch_linking()));
    ASSERT_EQ(chains.size(), 1u);
    const auto& c = chains[0];
    ASSERT_EQ(c.size(), 8u);
    const double expected[8][2] = {{0, 0.5}, {10, 0.5}, {10, 1.5}, {0, 1.5},
                                   {0, 2.5}, {10, 2.5}, {10, 3.5}, {0, 3.5}};
    for (int i = 0; i < 8; ++i)
        expect_point(c[i], expected[i][0], expected[i][1]);
}

TEST(HatchToolLines, DownwardLinkingStartsOnTheHighestLine) {
    hatch_linking down;
    down.downward = true;
    const auto chains = chains_of(
        cutils::hatch_tool_lines(region(), 0.5, 0.5, drect2(0, 0, 10, 4), 0.0, 1.0, false, down));
    ASSERT_EQ(chains.size(), 1u);
    expect_point(chains[0].front(), 0, 3.5);
    expect_point(chains[0].back(), 0, 0.5);
}

TEST(HatchToolLines, KeepsTheToolDistanceFromAStrokeAndItsPen) {
    keepouts_type list = region();
    // A track of half width 0.1 across the region: with r 0.5 and start factor 0.5 the centre
    // line keeps r + w - min(r, w) = 0.5 from the track's centre line.
    cutils::push_keepout(open_line(dpoint2(5, -1), dpoint2(5, 5)), 0, 0.0, false, false, list, 0.1);
    EXPECT_DOUBLE_EQ(cutils::keepout_distance(list.back(), 0.5, 0.5), 0.5);
    cutils::xsegments segments;
    cutils::infill_composite2_xline2(list, 0.5, 0.5, -0.5, 10.5, 2.0, true, segments);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_NEAR(segments[0].point0().x(), 0.0, 1e-9);
    EXPECT_NEAR(segments[0].point1().x(), 4.5, 1e-9);
    EXPECT_NEAR(segments[1].point0().x(), 5.5, 1e-9);
    EXPECT_NEAR(segments[1].point1().x(), 10.0, 1e-9);
}

TEST(HatchToolLines, DistanceTable) {
    struct Case {
        double w, r, s, expected;
    } cases[] = {
        {0.1, 0.5, 0.5, 0.5}, // overlap min(r, w) = w
        {1.0, 0.5, 0.5, 1.0}, // overlap r
        {0.1, 0.5, 0.0, 0.6}, // first tool of an aggressive pass: no overlap
        {0.0, 0.5, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        const cutils::keepout2 k(open_line(dpoint2(0, 0), dpoint2(1, 0)), false, false, c.w);
        EXPECT_DOUBLE_EQ(cutils::keepout_distance(k, c.r, c.s), c.expected) << c.w << " " << c.s;
    }
    const cutils::keepout2 inverted(open_line(dpoint2(0, 0), dpoint2(1, 0)), true, true, 1.0);
    EXPECT_EQ(cutils::keepout_distance(inverted, 0.5, 0.5), 0.0);
}

TEST(HatchToolLines, ClosedContourOfStoryOneKeepsItsInsideFree) {
    keepouts_type list = region();
    cutils::push_keepout(outline(drect2(3, 1, 7, 3)), 0, 0.0, true, false, list, 0.0);
    cutils::xsegments inside_flag;
    cutils::infill_composite2_xline2(list, 0.5, 0.5, -0.5, 10.5, 2.0, true, inside_flag);
    ASSERT_EQ(inside_flag.size(), 2u);
    EXPECT_NEAR(inside_flag[0].point1().x(), 2.5, 1e-9);
    EXPECT_NEAR(inside_flag[1].point0().x(), 7.5, 1e-9);

    // Without the figure flag only the band around the outline is kept free.
    keepouts_type ring = region();
    cutils::push_keepout(outline(drect2(3, 1, 7, 3)), 0, 0.0, false, false, ring, 0.0);
    cutils::xsegments band_only;
    cutils::infill_composite2_xline2(ring, 0.5, 0.5, -0.5, 10.5, 2.0, true, band_only);
    ASSERT_EQ(band_only.size(), 3u);
    EXPECT_NEAR(band_only[1].point0().x(), 3.5, 1e-9);
    EXPECT_NEAR(band_only[1].point1().x(), 6.5, 1e-9);
}

TEST(HatchToolLines, ArcKeepOutIsWidenedExactly) {
    keepouts_type list = region();
    // A half circle of radius 1 about (5, 2), upper half, drawn without pen.
    const darc2 arc(dpoint2(5, 2), 1.0, 0.0, usrcl::math::pi<double>);
    const darc2 vertices[] = {arc};
    cutils::push_keepout(
        dcomposite2(polyarc(std::begin(vertices), std::end(vertices), false, false, false)), 0, 0.0,
        false, false, list, 0.0);
    cutils::xsegments segments;
    cutils::infill_composite2_xline2(list, 0.5, 0.5, -0.5, 10.5, 3.0, true, segments);
    // At the arc's top (y 3) the band spans 5 -/+ sqrt(1.5^2 - 1) outside, the inner circle
    // of radius 0.5 lies below the line.
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_NEAR(segments[0].point1().x(), 5.0 - std::sqrt(1.25), 1e-9);
    EXPECT_NEAR(segments[1].point0().x(), 5.0 + std::sqrt(1.25), 1e-9);
}

TEST(HatchToolLines, WithoutRegionOnlyKeepOutsBlock) {
    keepouts_type list;
    cutils::push_keepout(open_line(dpoint2(5, -1), dpoint2(5, 5)), 0, 0.0, false, false, list, 0.0);
    cutils::xsegments segments;
    cutils::infill_composite2_xline2(list, 0.5, 0.5, 0.0, 10.0, 2.0, false, segments);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_NEAR(segments[0].point0().x(), 0.0, 1e-9);
    EXPECT_NEAR(segments[1].point1().x(), 10.0, 1e-9);
}

TEST(HatchToolLines, LinkingEdgeCases) {
    const hatch_linking plain;
    EXPECT_TRUE(chains_of(cutils::infill_composite2_rect2_1(1.0, {}, plain)).empty());

    // A segment shorter than 0.001 adds one vertex; a one-vertex chain gets a second 0.001 to
    // the right.
    cutils::xsegments tiny{{2.0, 0.0, 2.0005, 0.0}};
    auto chains = chains_of(cutils::infill_composite2_rect2_1(1.0, tiny, plain));
    ASSERT_EQ(chains.size(), 1u);
    ASSERT_EQ(chains[0].size(), 2u);
    expect_point(chains[0][1], 2.0015, 0.0);

    // A missing line (gap above 1.5 pitch) ends the chain.
    cutils::xsegments gap{{0, 0, 5, 0}, {0, 2, 5, 2}};
    EXPECT_EQ(chains_of(cutils::infill_composite2_rect2_1(1.0, gap, plain)).size(), 2u);

    // A band of width 2 ends a chain before it spans two pitches.
    cutils::xsegments tall{{0, 0, 5, 0}, {0, 1, 5, 1}, {0, 2, 5, 2}, {0, 3, 5, 3}};
    hatch_linking band;
    band.band = true;
    band.band_width = 2.0;
    chains = chains_of(cutils::infill_composite2_rect2_1(1.0, tall, band));
    ASSERT_EQ(chains.size(), 2u);
    expect_point(chains[1].front(), 0, 2);

    // The length filter drops chains whose scan length is not above epsilon.
    hatch_linking filter;
    filter.length_filter = true;
    filter.epsilon = 5.0;
    EXPECT_TRUE(chains_of(cutils::infill_composite2_rect2_1(1.0, {{0, 0, 5, 0}}, filter)).empty());
}

TEST(HatchToolLines, MidpointLinkingRunsThroughTheMiddles) {
    cutils::xsegments lines{{0, 0, 4, 0}, {1, 1, 5, 1}, {0, 2, 4, 2}, {6, 3, 8, 3}};
    const auto chains = chains_of(cutils::infill_midpoints_rect2(1.0, lines, hatch_linking()));
    // The fourth middle (7, 3) lies beyond 1.8 pitches of (2, 2) and starts a chain of its own.
    ASSERT_EQ(chains.size(), 2u);
    ASSERT_EQ(chains[0].size(), 3u);
    expect_point(chains[0][0], 2, 0);
    expect_point(chains[0][1], 3, 1);
    expect_point(chains[0][2], 2, 2);
    // One segment stays itself.
    const auto single = chains_of(cutils::infill_midpoints_rect2(1.0, {{0, 0, 4, 0}}, {}));
    ASSERT_EQ(single.size(), 1u);
    expect_point(single[0][1], 4, 0);
}

TEST(HatchToolLines, AtNinetyDegreesTheLinesRunAlongY) {
    const double angle = usrcl::math::pi<double> / 2.0;
    const auto chains = chains_of(cutils::hatch_tool_lines(
        region(angle), 0.5, 0.5, drect2(0, 0, 10, 4), angle, 1.0, false, hatch_linking()));
    ASSERT_FALSE(chains.empty());
    std::size_t vertical = 0;
    for (const auto& c : chains)
        for (std::size_t i = 0; i + 1 < c.size(); i += 2) {
            EXPECT_NEAR(c[i].x(), c[i + 1].x(), 1e-9);
            EXPECT_GE(c[i].x(), -1e-9);
            EXPECT_LE(c[i].x(), 10 + 1e-9);
            ++vertical;
        }
    EXPECT_EQ(vertical, 10u); // x = 0.5 ... 9.5
}

TEST(HatchToolLines, PitchThatCannotAdvanceGivesNothing) {
    EXPECT_TRUE(chains_of(cutils::hatch_tool_lines(region(), 0.0, 0.5, drect2(0, 0, 10, 4), 0.0,
                                                   0.0, false, hatch_linking()))
                    .empty());
}

} // namespace
