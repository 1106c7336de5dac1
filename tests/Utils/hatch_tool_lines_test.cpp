// Hatch lines of one tool: free stretches of the scan lines kept away from widened keep-outs,
// linked into zig-zag chains upward, downward, in bands and through midpoints, and turned back
// from the hatch frame.

#include "Utils/hatch_tool_lines.h"
#include "Utils/scanline_fill.h"

#include "usrcl/geometric2/arc2.h"
#include "usrcl/math/constants.h"

#include "support/one_processor.h"

#include <gtest/gtest.h>

#include <boost/variant.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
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

// A pad's contour as the isolation leaves it: a stadium around the segment (4, 3)-(6, 3),
// radius 0.25, closed counter-clockwise.
dcomposite2 stadium() {
    const double pi = usrcl::math::pi<double>;
    const darc2 vertices[] = {usrcl::geometric::corner(dpoint2(4, 2.75)),
                              darc2(dpoint2(6, 3), 0.25, -pi / 2, pi / 2),
                              darc2(dpoint2(4, 3), 0.25, pi / 2, 3 * pi / 2)};
    return dcomposite2(polyarc(std::begin(vertices), std::end(vertices), true, false, false));
}

// The least distance from the chains, walked in steps of 0.005, to the stadium's axis.
double least_axis_distance(const std::vector<std::vector<dpoint2>>& chains) {
    double least = 1e9;
    for (const auto& chain : chains)
        for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
            const dpoint2 p = chain[k], q = chain[k + 1];
            const int steps = std::max(1, static_cast<int>(usrcl::geometric::norm(q - p) / 0.005));
            for (int i = 0; i <= steps; ++i) {
                const dpoint2 at = p + (q - p) * (static_cast<double>(i) / steps);
                const double x = std::clamp(at.x(), 4.0, 6.0);
                least = std::min(least, std::hypot(at.x() - x, at.y() - 3.0));
            }
        }
    return least;
}

TEST(HatchToolLines, LinksBetweenScanLinesKeepTheToolDistanceAroundRoundKeepOuts) {
    // Tool radius 0.2 and a contour pen of half width 0.1 keep 0.2 from the contour line, so
    // 0.45 from the stadium's axis. A straight link between the ends of two scan lines on the
    // clearance circle cuts into it (by the sagitta of the chord); routed links hug the scan
    // lines and cross where the guide lines are free, within the sagitta of a guide step.
    const double r = 0.2, pitch = 0.26, clearance = 0.45;
    for (const double angle : {0.0, usrcl::math::pi<double> / 2.0, 0.5}) {
        keepouts_type list = region(angle);
        cutils::push_keepout(stadium(), 0, angle, true, false, list, 0.1);
        const auto routed = chains_of(cutils::hatch_tool_lines(
            list, r, 0.5, drect2(0, 0, 10, 4), angle, pitch, false, hatch_linking()));
        ASSERT_FALSE(routed.empty()) << angle;
        EXPECT_GE(least_axis_distance(routed), clearance - 0.002) << "angle " << angle;
        if (angle != 0.0)
            continue;
        // The same scan lines linked straight show the fault, with as many chains.
        drect2 frame;
        usrcl::geometric::inflate(drect2(0, 0, 10, 4), r, r, frame);
        cutils::xsegments segments;
        cutils::scan_xsegments(cutils::widened_keepouts(list, r, 0.5), frame, pitch,
                               cutils::fill_rule::outside_keepouts, segments);
        const auto straight =
            chains_of(cutils::infill_composite2_rect2_1(pitch, segments, hatch_linking()));
        EXPECT_LT(least_axis_distance(straight), clearance - 0.01);
        EXPECT_EQ(routed.size(), straight.size()) << "routing lifts the tool no more often";
    }
}

TEST(HatchToolLines, ALinkWhoseGuideLineIsBlockedEndsTheChain) {
    // Two stretches on the lines 0 and 1; the guide lines between are free only left of x 2,
    // so the right ends (x 5) link across at x 2; without any free guide they do not link.
    const cutils::xsegments lines{{0, 0, 5, 0}, {0, 1, 5, 1}};
    cutils::xsegments guides;
    for (int j = 1; j < cutils::kLinkGuides; ++j)
        guides.emplace_back(0.0, double(j) / cutils::kLinkGuides, 2.0,
                            double(j) / cutils::kLinkGuides);
    const auto routed =
        chains_of(cutils::infill_composite2_rect2_1(1.0, lines, hatch_linking(), &guides));
    ASSERT_EQ(routed.size(), 1u);
    const double expected[][2] = {{0, 0}, {5, 0}, {2, 0}, {2, 1}, {5, 1}, {0, 1}};
    ASSERT_EQ(routed[0].size(), std::size(expected));
    for (std::size_t i = 0; i < routed[0].size(); ++i)
        expect_point(routed[0][i], expected[i][0], expected[i][1]);

    guides.erase(guides.begin() + 1); // one guide line blocked end to end
    EXPECT_EQ(
        chains_of(cutils::infill_composite2_rect2_1(1.0, lines, hatch_linking(), &guides)).size(),
        2u);
}

TEST(HatchToolLines, PitchThatCannotAdvanceGivesNothing) {
    EXPECT_TRUE(chains_of(cutils::hatch_tool_lines(region(), 0.0, 0.5, drect2(0, 0, 10, 4), 0.0,
                                                   0.0, false, hatch_linking()))
                    .empty());
}

// A board of some two thousand tracks, pads and arcs in its region, so that the keep-outs are
// widened in several slices and the tool's four sets of lines swept on helpers.
keepouts_type seeded_board(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(1.0, 59.0), y(1.0, 39.0), unit(0.0, 1.0);
    keepouts_type list;
    cutils::push_keepout(outline(drect2(0, 0, 60, 40)), 0, 0.0, true, true, list);
    for (int i = 0; i < 1500; ++i) {
        const dpoint2 a(x(random), y(random));
        list.emplace_back(
            open_line(a, a + dpoint2(4.0 * unit(random) - 2.0, 4.0 * unit(random) - 2.0)), false,
            false, 0.05 + 0.1 * unit(random));
    }
    for (int i = 0; i < 400; ++i)
        list.emplace_back(
            dcomposite2(dcomposite2::circle_type(dpoint2(x(random), y(random)),
                                                 0.2 + 0.5 * unit(random), true, false)),
            true, false);
    for (int i = 0; i < 200; ++i) {
        const polyarc arc(darc2(dpoint2(x(random), y(random)), 0.5 + unit(random),
                                6.0 * unit(random), 6.0 * unit(random) + 1.0 + 3.0 * unit(random)),
                          false, false, false);
        list.emplace_back(dcomposite2(arc), false, false, 0.1);
    }
    return list;
}

// The hatch of `list` computed on a thread bound to one processor, where no helper starts.
dcomposite2 hatched_on_one_processor(const keepouts_type& list, const hatch_linking& linking) {
    dcomposite2 out;
    EXPECT_TRUE(testing_support::run_on_one_processor([&] {
        out = cutils::hatch_tool_lines(list, 0.1, 0.5, drect2(0, 0, 60, 40), 0.0, 0.16, false,
                                       linking);
    }));
    return out;
}

TEST(HatchToolLines, HelpersGiveTheChainsOfOneThreadPointForPoint) {
    const keepouts_type list = seeded_board(5);
    hatch_linking linking;
    linking.band = true;
    linking.band_width = 3.0;
    const auto alone = chains_of(hatched_on_one_processor(list, linking));
    const auto helped = chains_of(
        cutils::hatch_tool_lines(list, 0.1, 0.5, drect2(0, 0, 60, 40), 0.0, 0.16, false, linking));
    ASSERT_GT(alone.size(), 100u);
    ASSERT_EQ(helped.size(), alone.size());
    for (std::size_t i = 0; i < alone.size(); ++i) {
        ASSERT_EQ(helped[i].size(), alone[i].size()) << "chain " << i;
        for (std::size_t k = 0; k < alone[i].size(); ++k) {
            EXPECT_EQ(helped[i][k].x(), alone[i][k].x()) << "chain " << i << " point " << k;
            EXPECT_EQ(helped[i][k].y(), alone[i][k].y()) << "chain " << i << " point " << k;
        }
    }
}

} // namespace
