// The hatching's one sweep of y-monotone pieces (Utils/scanline_fill.h) against the scan-line
// crossings computed figure by figure (tests/Utils/scan_crossings_reference.h): the Part's own
// edge cases for the reference, then corpus copper layers, where both give the same stretches
// on every scan line, for the area hatching's even-odd rule over closed keep-outs and for the
// per-tool lines' winding rule over strokes widened by the tool and their pens.

#include "tests/Utils/scan_crossings_reference.h"

#include "Utils/copper_keepouts.h"
#include "Utils/gerber274x.h"
#include "Utils/hatch_tool_lines.h"
#include "Utils/inch_factor.h"
#include "Utils/scanline_fill.h"

#include "platform/user_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

namespace {

namespace fs = std::filesystem;
using scan_reference::crossings;
using usrcl::geometric::darc2;
using usrcl::geometric::dcomposite2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::drect2;
using polyarc = usrcl::geometric::polyarc2<double>;

std::vector<std::pair<double, int>> listed(const crossings& m) {
    return {m.begin(), m.end()};
}

polyarc chain_of(std::vector<dpoint2> pts, bool closed) {
    std::vector<darc2> v;
    for (const dpoint2& p : pts)
        v.push_back(usrcl::geometric::corner(p));
    return polyarc(v.begin(), v.end(), closed, closed, false);
}

TEST(ScanCrossingsReference, EdgeCasesOfTheCrossings) {
    const polyarc square = chain_of({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true);
    crossings m;
    scan_reference::intersection_polybean2_xline2_1(dcomposite2(square), true, 0, 0.5, false, m);
    EXPECT_EQ(listed(m), (std::vector<std::pair<double, int>>{{0, 1}, {1, -1}}));
    m.clear();
    scan_reference::intersection_polybean2_xline2_1(dcomposite2(square), true, 0, 0.5, true, m);
    EXPECT_EQ(listed(m), (std::vector<std::pair<double, int>>{{0, -1}, {1, 1}}));
    m.clear();
    scan_reference::intersection_polybean2_xline2_1(dcomposite2(square), false, 0.1, 0.5, false,
                                                    m);
    const auto sides = listed(m);
    ASSERT_EQ(sides.size(), 4u);
    const double want[] = {-0.1, 0.1, 0.9, 1.1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(sides[i].first, want[i], 1e-12);
        EXPECT_EQ(sides[i].second, i % 2 ? -1 : 1);
    }
    // A diamond's lowest vertex: two crossings of opposite sign at its x.
    m.clear();
    const polyarc diamond = chain_of({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, true);
    scan_reference::intersection_polybean2_xline2_1(dcomposite2(diamond), true, 0, -1, false, m);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m.begin()->first, 0);
    EXPECT_EQ(m.begin()->second + std::next(m.begin())->second, 0);
    // The top of a full circle drawn as one closed arc: no interior crossing.
    m.clear();
    const polyarc circle(darc2({0, 0}, 1, 0, 2 * M_PI), true, true, false);
    scan_reference::intersection_polybean2_xline2_1(dcomposite2(circle), true, 0, 1, false, m);
    EXPECT_TRUE(m.empty());
    // A horizontal stroke: from the left cap's left crossing to the right cap's right one.
    m.clear();
    const polyarc bar = chain_of({{0, 0}, {2, 0}}, false);
    scan_reference::intersection_polybean2_xline2_1(dcomposite2(bar), false, 0.5, 0.3, false, m);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_NEAR(m.begin()->first, -0.4, 1e-12);
    EXPECT_NEAR(std::prev(m.end())->first, 2.4, 1e-12);
    // A clear circle with a half width: a smaller disc entered with -1.
    m.clear();
    const dcomposite2::circle_type hole({0, 0}, 1, true, true);
    scan_reference::intersection_polybean2_xline2_1(dcomposite2(hole), true, 0.2, 0, false, m);
    EXPECT_EQ(listed(m), (std::vector<std::pair<double, int>>{{-0.8, -1}, {0.8, 1}}));
}

// Stretches kept on one scan line from its crossings: by parity, or where no keep-out covers
// the line (winding 0), within x0 .. x1.
cutils::xsegments even_odd(const crossings& m, double x0, double x1, double y) {
    cutils::xsegments out;
    for (auto it = m.begin(); it != m.end() && std::next(it) != m.end(); std::advance(it, 2))
        cutils::add_xsegment(std::max(it->first, x0), std::min(std::next(it)->first, x1), y, out);
    return out;
}

cutils::xsegments free_of(const crossings& m, double x0, double x1, double y) {
    cutils::xsegments out;
    int winding = 0;
    double start = x0;
    for (auto it = m.begin(); it != m.end();) {
        const double x = it->first;
        const bool was_free = winding == 0;
        for (; it != m.end() && it->first == x; ++it)
            winding += it->second;
        if (was_free && winding != 0)
            cutils::add_xsegment(std::max(start, x0), std::min(x, x1), y, out);
        else if (!was_free && winding == 0)
            start = x;
    }
    if (winding == 0)
        cutils::add_xsegment(std::max(start, x0), x1, y, out);
    return out;
}

struct CorpusLayer {
    cutils::TGerber274x set;
    std::vector<cutils::TGeometricDatasComposite> layers;
    drect2 board;
    bool load(const fs::path& file) {
        std::vector<cutils::TRegionPair> pairs;
        if (!fs::is_regular_file(file) || !set.LoadFromFile(file.string()))
            return false;
        set.ConvertGData();
        set.BuildGeometry(cutils::MillimetreFactor(set.Param().inch), layers, pairs, false);
        if (layers.empty())
            return false;
        bool have = false;
        auto extend = [&](const dpoint2& p) {
            board = have ? drect2(std::min(board.corner0().x(), p.x()),
                                  std::min(board.corner0().y(), p.y()),
                                  std::max(board.corner1().x(), p.x()),
                                  std::max(board.corner1().y(), p.y()))
                         : drect2(p, p);
            have = true;
        };
        for (const auto& f : layers[0].figures) {
            if (f.third.kind() == cutils::TComposite2Prim::kFlash)
                extend(f.third.flash().point);
            else if (f.third.kind() == cutils::TComposite2Prim::kChain)
                for (const auto& v : f.third.chain().arcs)
                    extend(v.point0());
        }
        usrcl::geometric::inflate(board, 2.0, 2.0, board);
        return have;
    }
};

fs::path corpus(const char* name) {
    return fs::path(QX_CORPUS_DIR) / "kicad" / name;
}

// Compares the stretches line by line; returns the number of lines compared.
int compare_lines(const cutils::xsegments& sweep, const cutils::xsegments& reference) {
    EXPECT_EQ(sweep.size(), reference.size());
    const size_t n = std::min(sweep.size(), reference.size());
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(sweep[i].point0().y(), reference[i].point0().y()) << "stretch " << i;
        EXPECT_NEAR(sweep[i].point0().x(), reference[i].point0().x(), 1e-9) << "stretch " << i;
        EXPECT_NEAR(sweep[i].point1().x(), reference[i].point1().x(), 1e-9) << "stretch " << i;
        if (::testing::Test::HasFailure())
            break;
    }
    return static_cast<int>(n);
}

// A seeded layer that moves the sweep's crossings about between its lines: tracks of a pen in
// every direction, arcs, pads, and a fan of long tracks that all cross in the middle, so that
// whole runs of crossings turn their order around between two lines.
cutils::keepouts_type seeded_strokes(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(0.0, 40.0), y(0.0, 30.0), unit(0.0, 1.0);
    cutils::keepouts_type keepouts;
    for (int i = 0; i < 300; ++i) {
        const dpoint2 a(x(random), y(random));
        const dpoint2 b = a + dpoint2(6.0 * unit(random) - 3.0, 6.0 * unit(random) - 3.0);
        keepouts.emplace_back(dcomposite2(chain_of({a, b, b + dpoint2(unit(random), 0.4)}, false)),
                              false, false, 0.05 + 0.2 * unit(random));
    }
    for (int i = 0; i < 60; ++i) {
        const polyarc arc(darc2(dpoint2(x(random), y(random)), 0.3 + 2.0 * unit(random),
                                6.0 * unit(random), 6.0 * unit(random) + 0.5 + 4.0 * unit(random)),
                          false, false, false);
        keepouts.emplace_back(dcomposite2(arc), false, false, 0.1);
    }
    for (int i = 0; i < 120; ++i)
        keepouts.emplace_back(
            dcomposite2(dcomposite2::circle_type(dpoint2(x(random), y(random)),
                                                 0.1 + 0.6 * unit(random), true, false)),
            true, false);
    const int fan = 200;
    for (int i = 0; i < fan; ++i)
        keepouts.emplace_back(
            dcomposite2(
                chain_of({{10.0 + 0.1 * i, 1.0}, {10.0 + 0.1 * (fan - 1 - i), 29.0}}, false)),
            false, false, 0.02);
    return keepouts;
}

TEST(ScanCrossingsSeeded, SweepKeepsItsCrossingsInOrderFromLineToLine) {
    const drect2 frame(-1.0, -1.0, 41.0, 31.0);
    const cutils::keepouts_type keepouts = seeded_strokes(7);
    const double r = 0.1;
    cutils::keepouts_type widened = cutils::widened_keepouts(keepouts, r, 0);
    polyarc open;
    cutils::rect_to_polyarc2(drect2(-2.0, -2.0, 42.0, 32.0), true, false, open);
    widened.emplace_back(dcomposite2(open), true, true);
    // Lines a few hundredths apart, where the crossings barely move, and lines farther apart
    // than most pieces are high.
    for (double dy : {0.013, 0.16, 0.37}) {
        cutils::xsegments sweep, reference;
        ASSERT_TRUE(
            cutils::scan_xsegments(widened, frame, dy, cutils::fill_rule::outside_keepouts, sweep));
        for (double y = frame.corner0().y(); y < frame.corner1().y(); y += dy) {
            crossings m;
            for (const cutils::keepout2& k : keepouts)
                scan_reference::intersection_polybean2_xline2_1(
                    k.figure(), k.figure_flag(), cutils::keepout_distance(k, r, 0), y, false, m);
            const cutils::xsegments line = free_of(m, frame.corner0().x(), frame.corner1().x(), y);
            reference.insert(reference.end(), line.begin(), line.end());
        }
        ASSERT_GT(reference.size(), 1000u) << dy;
        compare_lines(sweep, reference);
    }
}

// Sets of lines swept together, in runs on helpers or on the calling thread alone, give each
// set's stretches as a sweep of that set alone does.
TEST(ScanCrossingsSeeded, SetsOfLinesSweptTogetherGiveEachSetsOwnStretches) {
    const drect2 frame(-1.0, -1.0, 41.0, 31.0);
    const double r = 0.1, dy = 0.16;
    cutils::keepouts_type widened = cutils::widened_keepouts(seeded_strokes(3), r, 0.5);
    polyarc open;
    cutils::rect_to_polyarc2(drect2(-2.0, -2.0, 42.0, 32.0), true, false, open);
    widened.emplace_back(dcomposite2(open), true, true);
    const cutils::scan_pieces pieces = cutils::sorted_scan_pieces(widened);
    const std::vector<double> first_lines = {-1.0, -1.0 + dy / 4, -1.0 + dy / 2, -1.0 + 3 * dy / 4};
    for (int helpers : {0, 1, 5}) {
        std::vector<cutils::xsegments> sets;
        cutils::scan_xsegment_sets(pieces, frame, first_lines, dy,
                                   cutils::fill_rule::outside_keepouts, helpers, sets);
        ASSERT_EQ(sets.size(), first_lines.size());
        for (std::size_t j = 0; j < first_lines.size(); ++j) {
            cutils::xsegments alone;
            cutils::scan_xsegments(pieces, drect2(-1.0, first_lines[j], 41.0, 31.0), dy,
                                   cutils::fill_rule::outside_keepouts, alone);
            ASSERT_GT(alone.size(), 500u);
            EXPECT_EQ(sets[j], alone) << "set " << j << ", helpers " << helpers;
        }
    }
}

class ScanCrossingsCorpus : public ::testing::TestWithParam<const char*> {};

// The area hatching's rule: closed copper keep-outs grown by a clearance, counted by parity.
TEST_P(ScanCrossingsCorpus, SweepGivesTheEvenOddStretchesOfTheCrossings) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    CorpusLayer layer;
    if (!layer.load(corpus(GetParam())))
        GTEST_SKIP() << "corpus file missing: " << GetParam();
    for (double angle : {0.0, 0.5}) {
        cutils::keepouts_type keepouts;
        cutils::copper_keepouts(layer.layers[0], layer.set.Apertures(), 0.1, angle, keepouts);
        ASSERT_GT(keepouts.size(), 100u);
        drect2 frame;
        cutils::rotated_rect_hull(layer.board, angle, dpoint2(0, 0), frame);
        const double dy = 0.16;
        cutils::xsegments sweep, reference;
        ASSERT_TRUE(cutils::scan_xsegments(keepouts, frame, dy, cutils::fill_rule::even_odd,
                                           sweep));
        const double x0 = frame.corner0().x(), x1 = frame.corner1().x();
        for (double y = frame.corner0().y(); y < frame.corner1().y(); y += dy) {
            crossings m;
            for (const cutils::keepout2& k : keepouts)
                scan_reference::intersection_polybean2_xline2_1(k.figure(), k.figure_flag(), 0, y,
                                                                k.inverted(), m);
            const cutils::xsegments line = even_odd(m, x0, x1, y);
            reference.insert(reference.end(), line.begin(), line.end());
        }
        ASSERT_GT(reference.size(), 500u);
        RecordProperty(angle == 0 ? "stretches" : "stretches_turned",
                       compare_lines(sweep, reference));
    }
}

// The per-tool lines' rule: drawn tracks as strokes of their pens and round pads as discs,
// kept free by a tool of radius 0.1 mm; the sweep runs over the keep-outs widened by the tool
// and each pen (the band of points within that distance), the reference strokes the edges with
// that half width, and both keep the stretches no keep-out covers.
TEST_P(ScanCrossingsCorpus, SweepOverWidenedKeepoutsGivesTheFreeStretchesOfTheStrokes) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    CorpusLayer layer;
    if (!layer.load(corpus(GetParam())))
        GTEST_SKIP() << "corpus file missing: " << GetParam();
    cutils::keepouts_type keepouts;
    for (const auto& f : layer.layers[0].figures) {
        if (f.first < 0 || f.second)
            continue;
        const auto& ap = layer.set.Apertures().at(static_cast<std::size_t>(f.first));
        if (ap.kind != cutils::apCircle)
            continue;
        if (f.third.kind() == cutils::TComposite2Prim::kFlash)
            keepouts.emplace_back(
                dcomposite2(dcomposite2::circle_type(f.third.flash().point, ap.size1 / 2, true,
                                                     false)),
                true, false);
        else if (f.third.kind() == cutils::TComposite2Prim::kChain && !f.third.chain().filled)
            keepouts.emplace_back(dcomposite2(f.third.chain()), false, false, ap.size1 / 2);
    }
    ASSERT_GT(keepouts.size(), 100u);
    const double r = 0.1, dy = 0.16;
    const drect2& frame = layer.board;
    cutils::keepouts_type widened = cutils::widened_keepouts(keepouts, r, 0);
    polyarc open;
    cutils::rect_to_polyarc2(drect2(frame.corner0().x() - 1, frame.corner0().y() - 1,
                                    frame.corner1().x() + 1, frame.corner1().y() + 1),
                             true, false, open);
    widened.emplace_back(dcomposite2(open), true, true);
    cutils::xsegments sweep, reference;
    ASSERT_TRUE(cutils::scan_xsegments(widened, frame, dy, cutils::fill_rule::outside_keepouts,
                                       sweep));
    const double x0 = frame.corner0().x(), x1 = frame.corner1().x();
    for (double y = frame.corner0().y(); y < frame.corner1().y(); y += dy) {
        crossings m;
        for (const cutils::keepout2& k : keepouts)
            scan_reference::intersection_polybean2_xline2_1(
                k.figure(), k.figure_flag(), cutils::keepout_distance(k, r, 0), y, false, m);
        const cutils::xsegments line = free_of(m, x0, x1, y);
        reference.insert(reference.end(), line.begin(), line.end());
    }
    ASSERT_GT(reference.size(), 500u);
    RecordProperty("keepouts", static_cast<int>(keepouts.size()));
    RecordProperty("stretches", compare_lines(sweep, reference));
}

INSTANTIATE_TEST_SUITE_P(Kicad, ScanCrossingsCorpus,
                         ::testing::Values("pic_programmer/rs274x/pic_programmer-F_Cu.gbr",
                                           "kit-dev-coldfire-xilinx_5213/rs274x/"
                                           "kit-dev-coldfire-xilinx_5213-F_Cu.gbr"));

} // namespace
