// The narrow-path search of a copper layer: gaps between tracks, pads, concentric arcs and within
// one outline just inside and just outside the bounds, the result order and the collapsing of
// repeats, cancel, the result file, a corpus copper layer, and the inside tests of a long
// outline asked of its near edges.

#include "database_fixture.h"
#include "narrow_figures.h"
#include "support/gerber_document.h"

#include "Utils/inside_tests.h"
#include "mware/narrow_contours.h"
#include "mware/narrow_path_search.h"
#include "platform/user_services.h"

#include <cmath>
#include <filesystem>
#include <list>
#include <random>

namespace {

using namespace db_test;
using cutils::TNarrowInfomation;

constexpr int artwork = 1, top = 1;
constexpr double lower = 0.1, upper = 0.5;

double segment_length(const TNarrowInfomation& r) {
    return std::hypot(r.gap_segment[1].x - r.gap_segment[0].x,
                      r.gap_segment[1].y - r.gap_segment[0].y);
}

class narrow_path_search : public database_fixture {
public:
    platform::ScriptedUserServices user;
    platform::ScopedUserServices installed{user};

    bool search(std::list<TNarrowInfomation>& results, double lo = lower, double hi = upper,
                mware::TNarrowSearchStats* stats = nullptr) {
        int board = artwork, layer_handle = top;
        return mware::FindNarrowPathEx_Calc(db, board, layer_handle, lo, hi, results, stats);
    }
};

// A gap of width g between two shapes; below the lower or above the upper bound gives nothing.
struct gap_case {
    const char* name;
    double gap;
};
const gap_case gap_cases[] = {
    {"below", 0.09}, {"just inside low", 0.11}, {"just inside high", 0.49}, {"above", 0.51}};

bool inside_bounds(double g) {
    return g > lower && g < upper;
}

TEST_F(narrow_path_search, ParallelTracks) {
    for (const gap_case& c : gap_cases) {
        restart();
        const long a = add(artwork, top, track(0, 0, 10, 0), round_pen);
        const long b = add(artwork, top, track(0, 0.4 + c.gap, 10, 0.4 + c.gap), round_pen);
        std::list<TNarrowInfomation> results;
        const bool found = search(results);
        ASSERT_EQ(found, inside_bounds(c.gap)) << c.name;
        if (!found)
            continue;
        ASSERT_EQ(results.size(), 1u) << c.name;
        const TNarrowInfomation& r = results.front();
        EXPECT_NEAR(r.gap_width, c.gap, 1e-9) << c.name;
        EXPECT_NEAR(segment_length(r), c.gap, 1e-9) << c.name;
        EXPECT_NEAR(std::fabs(r.gap_segment[1].y - r.gap_segment[0].y), c.gap, 1e-9);
        EXPECT_NEAR(std::min(r.gap_segment[0].y, r.gap_segment[1].y), 0.2, 1e-9);
        EXPECT_EQ(r.side_a_handle, a);
        EXPECT_EQ(r.side_b_handle, b);
        EXPECT_EQ(r.side_a_index, 0); // segment 0 of a single-segment stroke
        EXPECT_EQ(r.board_handle, 0);
        EXPECT_LE(r.area_min_y, 0.2);
        EXPECT_GE(r.area_max_y, 0.2 + c.gap);
    }
}

TEST_F(narrow_path_search, TrackBesideRoundAndRectangularPads) {
    for (const int pen : {round_pen, rectangle_pen}) {
        const double half_height = pen == round_pen ? 0.2 : 0.25;
        for (const gap_case& c : gap_cases) {
            restart();
            add(artwork, top, track(0, 0, 10, 0), round_pen);
            const long pad = add(artwork, top, flash(5, 0.2 + half_height + c.gap), pen);
            std::list<TNarrowInfomation> results;
            ASSERT_EQ(search(results), inside_bounds(c.gap)) << c.name << " pen " << pen;
            if (results.empty())
                continue;
            ASSERT_EQ(results.size(), 1u) << c.name;
            EXPECT_NEAR(results.front().gap_width, c.gap, 1e-9) << c.name << " pen " << pen;
            EXPECT_EQ(results.front().side_b_handle, pad);
            EXPECT_EQ(results.front().side_b_index, -1); // flashes carry no segment index
            // Side A (the track) at its top edge, under the pad.
            const cutils::TutilsVertex& on_track = results.front().gap_segment[0];
            EXPECT_NEAR(on_track.y, 0.2, 1e-9) << pen;
            EXPECT_GE(on_track.x, 4.5 - 1e-9);
            EXPECT_LE(on_track.x, 5.5 + 1e-9);
        }
    }
}

TEST_F(narrow_path_search, RingGapBetweenConcentricArcs) {
    for (const gap_case& c : gap_cases) {
        restart();
        add(artwork, top, arc_track(5.0, 0.0, M_PI / 2), round_pen);
        add(artwork, top, arc_track(5.4 + c.gap, 0.2, 1.2), round_pen);
        std::list<TNarrowInfomation> results;
        ASSERT_EQ(search(results), inside_bounds(c.gap)) << c.name;
        if (results.empty())
            continue;
        ASSERT_EQ(results.size(), 1u) << c.name;
        const TNarrowInfomation& r = results.front();
        EXPECT_NEAR(r.gap_width, c.gap, 1e-9) << c.name;
        // A radial crossing of the ring.
        EXPECT_NEAR(std::hypot(r.gap_segment[0].x, r.gap_segment[0].y), 5.2, 1e-9);
        EXPECT_NEAR(std::hypot(r.gap_segment[1].x, r.gap_segment[1].y), 5.2 + c.gap, 1e-9);
    }
}

TEST_F(narrow_path_search, RoundPadInsideARing) {
    // A pad of radius 0.2 in the hole of a filled ring, and the ring's arc against the pad.
    for (const gap_case& c : gap_cases) {
        restart();
        add(artwork, top, flash(0, 0), round_pen);
        add(artwork, top, arc_track(0.4 + c.gap, 0.0, 3 * M_PI / 2), round_pen);
        std::list<TNarrowInfomation> results;
        ASSERT_EQ(search(results), inside_bounds(c.gap)) << c.name;
        if (!results.empty()) {
            EXPECT_NEAR(results.front().gap_width, c.gap, 1e-9) << c.name;
        }
    }
}

TEST_F(narrow_path_search, OutlineComingNearItself) {
    // A filled U whose slot is g wide; the left prong is lower than the right one.
    for (const gap_case& c : gap_cases) {
        restart();
        const double h = c.gap / 2;
        const long u = add(
            artwork, top,
            corners(
                {{0, 0}, {10, 0}, {10, 7}, {5 + h, 7}, {5 + h, 2}, {5 - h, 2}, {5 - h, 6}, {0, 6}},
                true, true));
        std::list<TNarrowInfomation> results;
        ASSERT_EQ(search(results), inside_bounds(c.gap)) << c.name;
        if (results.empty())
            continue;
        for (const TNarrowInfomation& r : results) {
            EXPECT_NEAR(r.gap_width, c.gap, 1e-9) << c.name;
            EXPECT_EQ(r.side_a_handle, u);
            EXPECT_EQ(r.side_b_handle, u);
            EXPECT_EQ(r.side_a_index, -1);
            EXPECT_NEAR(std::fabs(r.gap_segment[0].x - r.gap_segment[1].x), c.gap, 1e-9);
        }
    }
}

TEST_F(narrow_path_search, ACopperNeckIsNoGap) {
    // A dumbbell whose neck is 0.3 of copper: the two sides of the neck face each other across
    // copper, not across a gap.
    add(artwork, top,
        corners({{0, 0},
                 {4, 0},
                 {4, 1.85},
                 {6, 1.85},
                 {6, 0},
                 {10, 0},
                 {10, 4},
                 {6, 4},
                 {6, 2.15},
                 {4, 2.15},
                 {4, 4},
                 {0, 4}},
                true, true));
    std::list<TNarrowInfomation> results;
    EXPECT_FALSE(search(results));
}

TEST_F(narrow_path_search, AChordAcrossACurveOfTheOutlineIsNoGap) {
    // A square with a round bite of radius 1 drawn as 32 short edges: chords over two to five of
    // them are 0.2 to 0.49 long, but a tool of that width passes there.
    std::vector<point> outline = {{0, 0}, {10, 0}, {10, 10}};
    for (int k = 0; k <= 32; ++k)
        outline.emplace_back(5 + std::cos(-M_PI * k / 32), 10 + std::sin(-M_PI * k / 32));
    outline.emplace_back(0, 10);
    add(artwork, top, corners(outline, true, true));
    std::list<TNarrowInfomation> results;
    EXPECT_FALSE(search(results));
}

TEST_F(narrow_path_search, OfTheGapsToOtherPatternsTheNarrowestOutsideCopperIsKept) {
    // Above a track, three pads at 0.3, 0.15 and 0.25; the 0.15 gap runs through a block of
    // copper that touches the track and stops 0.04 short of its pad. The track keeps the 0.25
    // gap: the narrower one is copper, the wider one is not the narrowest.
    const long track_a = add(artwork, top, track(0, 0, 10, 0), round_pen);
    add(artwork, top, flash(2, 0.7), round_pen);
    add(artwork, top, flash(8, 0.55), round_pen);
    add(artwork, top, corners({{7.5, 0.1}, {8.5, 0.1}, {8.5, 0.31}, {7.5, 0.31}}, true, true));
    const long pad_e = add(artwork, top, flash(5, 0.65), round_pen);
    std::list<TNarrowInfomation> results;
    ASSERT_TRUE(search(results));
    std::vector<TNarrowInfomation> of_track;
    for (const TNarrowInfomation& r : results) {
        EXPECT_GT(r.gap_width, 0.2) << "the gap through copper is kept";
        if (r.side_a_handle == track_a)
            of_track.push_back(r);
    }
    ASSERT_EQ(of_track.size(), 1u);
    EXPECT_NEAR(of_track[0].gap_width, 0.25, 1e-9);
    EXPECT_EQ(of_track[0].side_b_handle, pad_e);
}

TEST_F(narrow_path_search, PairFilter) {
    add(artwork, top, track(0, 0, 10, 10), round_pen);     // 0
    add(artwork, top, track(0, 10, 10, 0), round_pen);     // 1: crosses 0
    add(artwork, top, track(0.7, 0, 10.7, 10), round_pen); // 2: parallel to 0, 0.095 apart
    add(artwork, top, corners({{20, 0}, {30, 0}, {30, 10}, {25, 12}, {20, 10}}, true, true)); // 3
    add(artwork, top, corners({{22, 2}, {28, 2}, {28, 8}, {25, 9}, {22, 8}}, true, true));    // 4
    mware::TNarrowContours layer;
    ASSERT_TRUE(mware::LoadNarrowContours(db, artwork, top, layer));
    ASSERT_EQ(layer.size(), 5u);
    EXPECT_EQ(layer.kinds, (std::vector<int>{3, 3, 3, 0, 0}));
    EXPECT_FALSE(mware::CheckNarrowContourPair(layer, 0, 1, upper)); // touching strokes
    EXPECT_EQ(mware::GetSourceSegmentClearance(layer, 0, 1), 0.0);
    EXPECT_TRUE(mware::CheckNarrowContourPair(layer, 0, 2, upper)); // boxes overlap, clear apart
    EXPECT_NEAR(mware::GetSourceSegmentClearance(layer, 0, 2), 0.7 / std::sqrt(2.0) - 0.4, 1e-9);
    EXPECT_FALSE(mware::CheckNarrowContourPair(layer, 3, 4, upper)); // copper within copper
    EXPECT_TRUE(
        mware::CheckNarrowContourPair(layer, 4, 3, upper)); // the outer one's points lie outside
    EXPECT_TRUE(mware::CheckNarrowContourPair(layer, 3, 3, upper));  // a region against itself
    EXPECT_FALSE(mware::CheckNarrowContourPair(layer, 0, 3, upper)); // boxes too far apart
    EXPECT_EQ(mware::GetPolyarcRelation(layer, 3, 4), mware::kContourWithin);
    EXPECT_EQ(mware::GetPolyarcRelation(layer, 4, 3), mware::kContourOutside);
    EXPECT_EQ(mware::GetPolyarcRelation(layer, 0, 1), mware::kContoursCross);
    EXPECT_TRUE(mware::IsKindPairCandidate(0, 5));
    EXPECT_TRUE(mware::IsKindPairCandidate(1, 2));
    EXPECT_FALSE(mware::IsKindPairCandidate(1, 3));
    EXPECT_FALSE(mware::IsKindPairCandidate(5, 6));
    EXPECT_FALSE(mware::IsKindPairCandidate(0, 7));
}

TEST_F(narrow_path_search, ResultsNarrowestFirstAndRepeatsCollapse) {
    const double gaps[] = {0.3, 0.15, 0.45, 0.2};
    for (int i = 0; i < 4; ++i) {
        const double y = 10.0 * i;
        add(artwork, top, track(0, y, 10, y), round_pen);
        add(artwork, top, track(0, y + 0.4 + gaps[i], 10, y + 0.4 + gaps[i]), round_pen);
    }
    std::list<TNarrowInfomation> results;
    ASSERT_TRUE(search(results));
    std::vector<double> widths;
    for (const TNarrowInfomation& r : results)
        widths.push_back(r.gap_width);
    ASSERT_EQ(widths.size(), 4u);
    EXPECT_NEAR(widths[0], 0.15, 1e-9);
    EXPECT_NEAR(widths[1], 0.2, 1e-9);
    EXPECT_NEAR(widths[2], 0.3, 1e-9);
    EXPECT_NEAR(widths[3], 0.45, 1e-9);
}

TEST_F(narrow_path_search, NothingFoundOrCancelledLeavesTheListAlone) {
    std::list<TNarrowInfomation> results(2);
    results.front().gap_width = 7.0;
    EXPECT_FALSE(search(results)); // an empty layer
    add(artwork, top, track(0, 0, 10, 0), round_pen);
    EXPECT_FALSE(search(results)); // one track, no gap
    for (int i = 0; i < 200; ++i)
        add(artwork, top, track(0, 2.0 + 0.6 * i, 10, 2.0 + 0.6 * i), round_pen);
    user.cancel_at(60); // part way through the contours
    EXPECT_FALSE(search(results));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results.front().gap_width, 7.0);
}

TEST_F(narrow_path_search, ResultsRoundTripThroughTheResultFile) {
    add(artwork, top, track(0, 0, 10, 0), round_pen);
    add(artwork, top, track(0, 0.7, 10, 0.7), round_pen);
    add(artwork, top, flash(12, 0.2), round_pen);
    std::list<TNarrowInfomation> results;
    ASSERT_TRUE(search(results));
    cutils::TNarrowResultFile file;
    file.board_handle = artwork;
    file.layer_handle = top;
    file.records.assign(results.begin(), results.end());
    const std::string path = dir.file("gaps.nrw");
    cutils::SaveNarrowResultFile(path, file);
    cutils::TNarrowResultFile read;
    ASSERT_TRUE(cutils::LoadNarrowResultFile(path, read));
    ASSERT_EQ(read.records.size(), file.records.size());
    for (std::size_t k = 0; k < read.records.size(); ++k) {
        const TNarrowInfomation &a = file.records[k], &b = read.records[k];
        EXPECT_EQ(a.gap_width, b.gap_width);
        EXPECT_EQ(a.area_max_x, b.area_max_x);
        EXPECT_EQ(a.side_a_handle, b.side_a_handle);
        EXPECT_EQ(a.side_b_index, b.side_b_index);
        EXPECT_EQ(a.gap_segment[1].x, b.gap_segment[1].x);
        EXPECT_EQ(a.gap_segment[0].y, b.gap_segment[0].y);
        EXPECT_EQ(b.reserved_value, 0.0);
    }
}

TEST_F(narrow_path_search, CorpusCopperLayerGapsLieWithinTheBounds) {
    const std::string file = coldfire_copper("F_Cu");
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "corpus file missing: " << file;
    const loaded_layer copper = add_file_layer(db, props, file);
    ASSERT_NE(copper.board, 0);
    int board = copper.board, layer_handle = copper.layer;
    double lo = 0.1, hi = 0.3;
    std::list<TNarrowInfomation> results;
    mware::TNarrowSearchStats stats;
    ASSERT_TRUE(mware::FindNarrowPathEx_Calc(db, board, layer_handle, lo, hi, results, &stats));
    EXPECT_GT(stats.contours, 1000u);
    EXPECT_LT(stats.pairs_tested, stats.contours * 50); // near pairs only
    ASSERT_FALSE(results.empty());
    double previous = 0.0;
    for (const TNarrowInfomation& r : results) {
        EXPECT_GT(r.gap_width, lo);
        EXPECT_LT(r.gap_width, hi);
        EXPECT_GE(r.gap_width, previous);
        EXPECT_NEAR(segment_length(r), r.gap_width, 1e-6);
        previous = r.gap_width;
    }
    for (const auto& message : user.messages()) // no contour's pass failed
        EXPECT_EQ(message.text.find("Abnormal end"), std::string::npos) << message.text;
}

// The kept gaps of two searches, field by field, bit for bit.
void expect_same_gaps(const mware::TNarrowCandidates& a, const mware::TNarrowCandidates& b,
                      std::size_t count) {
    ASSERT_GE(a.size(), count);
    ASSERT_GE(b.size(), count);
    for (std::size_t k = 0; k < count; ++k) {
        ASSERT_EQ(a.widths[k], b.widths[k]) << k;
        ASSERT_EQ(a.side_a[k], b.side_a[k]) << k;
        ASSERT_EQ(a.side_b[k], b.side_b[k]) << k;
        for (int e = 0; e < 2; ++e) {
            ASSERT_EQ(a.segments[k].points[e].x, b.segments[k].points[e].x) << k;
            ASSERT_EQ(a.segments[k].points[e].y, b.segments[k].points[e].y) << k;
            ASSERT_EQ(a.area_boxes[k].corners[e].x, b.area_boxes[k].corners[e].x) << k;
            ASSERT_EQ(a.area_boxes[k].corners[e].y, b.area_boxes[k].corners[e].y) << k;
        }
    }
}

// The counts of two searches; those of the pair filter only where no contour was searched in
// pieces (each piece asks the filter of its partners again).
void expect_same_counts(const mware::TNarrowSearchStats& a, const mware::TNarrowSearchStats& b,
                        bool same_pairs) {
    EXPECT_EQ(a.contours, b.contours);
    if (same_pairs) {
        EXPECT_EQ(a.pairs_tested, b.pairs_tested);
        EXPECT_EQ(a.pairs_accepted, b.pairs_accepted);
    }
    EXPECT_EQ(a.edge_pairs, b.edge_pairs);
    EXPECT_EQ(a.kept_gaps, b.kept_gaps);
}

// A layer of many short tracks, arcs and pads at seeded places, some of them crossing: enough
// edges for the search to share its contours with helpers.
void add_seeded_copper(narrow_path_search& test, int count) {
    std::mt19937_64 random(97);
    std::uniform_real_distribution<double> place(0.0, 40.0), step(0.3, 1.6), angle(0.0, 6.0);
    for (int i = 0; i < count; ++i) {
        const double x = place(random), y = place(random);
        switch (i % 3) {
        case 0:
            test.add(artwork, top, track(x, y, x + step(random), y + step(random) - 0.9),
                     round_pen);
            break;
        case 1:
            test.add(artwork, top, flash(x, y), i % 2 == 0 ? round_pen : rectangle_pen);
            break;
        default: {
            const double a0 = angle(random);
            test.add(artwork, top, arc_track(10.0 + x / 4, a0, a0 + 0.3), round_pen);
        }
        }
    }
}

// The layer searched by the calling thread alone and with seven helpers: the same gaps, bit for
// bit, at least `least` of them, and the same counts (the pair filter's only where no contour
// is searched in pieces).
void expect_helpers_keep_the_gaps(const mware::TNarrowContours& layer, mware::TNarrowBounds bounds,
                                  std::size_t least, bool same_pairs) {
    mware::TNarrowCandidates alone, shared;
    mware::TNarrowSearchStats alone_counts, shared_counts;
    ASSERT_TRUE(mware::SearchNarrowContours(layer, bounds, alone, &alone_counts, 0));
    ASSERT_TRUE(mware::SearchNarrowContours(layer, bounds, shared, &shared_counts, 7));
    ASSERT_GE(alone.size(), least);
    ASSERT_EQ(alone.size(), shared.size());
    expect_same_gaps(alone, shared, alone.size());
    expect_same_counts(alone_counts, shared_counts, same_pairs);
}

TEST_F(narrow_path_search, HelpersKeepTheGapsOneThreadFinds) {
    add_seeded_copper(*this, 2400);
    mware::TNarrowContours layer;
    ASSERT_TRUE(mware::LoadNarrowContours(db, artwork, top, layer));
    expect_helpers_keep_the_gaps(layer, {lower, upper}, 100, true);
}

TEST_F(narrow_path_search, HelpersKeepTheGapsOfALongOutlineSearchedInPieces) {
    // A pour whose top is a comb of 1 500 teeth, 0.3 mm apart and 0.15 mm wide: gaps between
    // its own teeth, and to the seeded copper above and below it, along 4 500 edges that the
    // helpers share in pieces.
    std::vector<point> pour = {{0.0, -5.0}, {45.0, -5.0}};
    for (int k = 1500; k-- > 0;) {
        const double x = 0.3 * k;
        pour.insert(pour.end(), {{x + 0.15, 1.0}, {x + 0.15, 2.0}, {x, 2.0}});
    }
    add(artwork, top, corners(pour, true, true));
    add_seeded_copper(*this, 2400);
    mware::TNarrowContours layer;
    ASSERT_TRUE(mware::LoadNarrowContours(db, artwork, top, layer));
    expect_helpers_keep_the_gaps(layer, {lower, upper}, 500, false);
}

TEST_F(narrow_path_search, ACancelledSharedSearchKeepsTheFirstContoursGaps) {
    add_seeded_copper(*this, 2400);
    mware::TNarrowContours layer;
    ASSERT_TRUE(mware::LoadNarrowContours(db, artwork, top, layer));
    mware::TNarrowCandidates whole, cut;
    ASSERT_TRUE(mware::SearchNarrowContours(layer, {lower, upper}, whole, nullptr, 0));
    user.cancel_at(1); // at the search's first report
    EXPECT_FALSE(mware::SearchNarrowContours(layer, {lower, upper}, cut, nullptr, 7));
    ASSERT_LE(cut.size(), whole.size());
    expect_same_gaps(whole, cut, cut.size());
}

TEST_F(narrow_path_search, HelpersKeepTheGapsOfACorpusLayer) {
    const std::string file = coldfire_copper("B_Cu");
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "corpus file missing: " << file;
    const loaded_layer copper = add_file_layer(db, props, file);
    ASSERT_NE(copper.board, 0);
    mware::TNarrowContours layer;
    ASSERT_TRUE(mware::LoadNarrowContours(db, copper.board, copper.layer, layer));
    expect_helpers_keep_the_gaps(layer, {0.1, 0.3}, 1, false);
}

} // namespace

namespace {

// A pour whose top is a comb of `teeth` teeth, 0.3 mm apart and 0.15 mm wide, from x = 0.
std::vector<point> comb_pour(int teeth) {
    std::vector<point> pour = {{0.0, -5.0}, {0.3 * teeth, -5.0}};
    for (int k = teeth; k-- > 0;) {
        const double x = 0.3 * k;
        pour.insert(pour.end(), {{x + 0.15, 1.0}, {x + 0.15, 2.0}, {x, 2.0}});
    }
    return pour;
}

// The contour of the most edges: the pour.
int longest_contour(const mware::TNarrowContours& layer) {
    int longest = 0;
    for (std::size_t i = 0; i < layer.size(); ++i)
        if (layer.edge_paths[i].size() > layer.edge_paths[static_cast<std::size_t>(longest)].size())
            longest = static_cast<int>(i);
    return longest;
}

} // namespace

TEST_F(narrow_path_search, ALongOutlineAnswersFromItsNearEdgesAsFromAllOfThem) {
    // Segments and points over the comb and the tracks beside it, many of them on the teeth's
    // sides and at the heights of their corners, where a ray meets vertices.
    add(artwork, top, corners(comb_pour(200), true, true));
    add_seeded_copper(*this, 600);
    mware::TNarrowContours layer;
    ASSERT_TRUE(mware::LoadNarrowContours(db, artwork, top, layer));
    const int pour = longest_contour(layer);
    ASSERT_TRUE(mware::NarrowAsksNearEdges(layer, pour));
    const std::vector<cutils::TutilsPath>& all = layer.edge_paths[static_cast<std::size_t>(pour)];
    const cutils::TutilsLine& box = layer.contour_boxes[static_cast<std::size_t>(pour)];
    std::mt19937_64 random(2027);
    std::uniform_int_distribution<int> column(-2, 404), row(0, 9);
    std::uniform_real_distribution<double> anywhere(-1.0, 62.0), height(-6.0, 3.0);
    const double heights[] = {-5.0, -1.0, 1.0, 1.5, 2.0, 2.5};
    const auto near_grid = [&]() {
        return row(random) < 6 ? point(0.15 * column(random), heights[row(random) % 6])
                               : point(anywhere(random), height(random));
    };
    int inside = 0, crossing = 0;
    for (int round = 0; round < 3000; ++round) {
        const point a = near_grid(), b = near_grid();
        const cutils::TutilsLine segment(a.x(), a.y(), b.x(), b.y());
        const int relation = cutils::segment_outline_relation(all, box, segment);
        ASSERT_EQ(mware::NarrowSegmentRelation(layer, pour, segment), relation)
            << "round " << round << ": (" << a.x() << ", " << a.y() << ") - (" << b.x() << ", "
            << b.y() << ")";
        const int point_relation = cutils::is_point_in_paths(all, box, a.x(), a.y());
        ASSERT_EQ(mware::NarrowPointRelation(layer, pour, a.x(), a.y()), point_relation)
            << "round " << round << ": (" << a.x() << ", " << a.y() << ")";
        inside += point_relation == cutils::kPointInside;
        crossing += relation == cutils::kSegmentCrossesOutline;
    }
    // Both answers came up often: the rounds told inside from outside and crossings from none.
    EXPECT_GT(inside, 300);
    EXPECT_GT(crossing, 300);
}

namespace {

// A layer of the same contours as `from`, not yet prepared.
void copy_contours(const mware::TNarrowContours& from, mware::TNarrowContours& to) {
    to.contours = from.contours;
    to.source_segments = from.source_segments;
    to.handles = from.handles;
    to.kinds = from.kinds;
}

void expect_same_corners(const mware::edge_boxes::box& a, const mware::edge_boxes::box& b) {
    EXPECT_EQ(a.min_corner().get<0>(), b.min_corner().get<0>());
    EXPECT_EQ(a.min_corner().get<1>(), b.min_corner().get<1>());
    EXPECT_EQ(a.max_corner().get<0>(), b.max_corner().get<0>());
    EXPECT_EQ(a.max_corner().get<1>(), b.max_corner().get<1>());
}

// Contour i of two prepared layers, field by field, bit for bit.
void expect_same_contour(const mware::TNarrowContours& a, const mware::TNarrowContours& b,
                         std::size_t i) {
    ASSERT_EQ(a.edge_paths[i].size(), b.edge_paths[i].size()) << i;
    for (std::size_t k = 0; k < a.edge_paths[i].size(); ++k) {
        const auto &u = a.edge_paths[i][k].vertices, &v = b.edge_paths[i][k].vertices;
        ASSERT_EQ(u.size(), v.size()) << i << " " << k;
        for (std::size_t m = 0; m < u.size(); ++m) {
            EXPECT_EQ(u[m].x, v[m].x);
            EXPECT_EQ(u[m].y, v[m].y);
            EXPECT_EQ(u[m].start_angle, v[m].start_angle);
            EXPECT_EQ(u[m].end_angle, v[m].end_angle);
            EXPECT_EQ(u[m].radius, v[m].radius);
        }
        expect_same_corners(a.own_boxes[i][k], b.own_boxes[i][k]);
    }
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(a.contour_boxes[i].corners[c].x, b.contour_boxes[i].corners[c].x) << i;
        EXPECT_EQ(a.contour_boxes[i].corners[c].y, b.contour_boxes[i].corners[c].y) << i;
    }
    EXPECT_EQ(a.cell_masks[i], b.cell_masks[i]) << i;
    EXPECT_EQ(a.point_polygons[i], b.point_polygons[i]) << i;
    EXPECT_EQ(a.winding_rows[i] != nullptr, b.winding_rows[i] != nullptr) << i;
    ASSERT_EQ(a.own_edge_trees[i] != nullptr, b.own_edge_trees[i] != nullptr) << i;
    if (a.own_edge_trees[i] != nullptr) {
        EXPECT_EQ(a.own_edge_trees[i]->size(), b.own_edge_trees[i]->size()) << i;
    }
}

} // namespace

TEST_F(narrow_path_search, HelpersPrepareTheLayerAsOneThreadDoes) {
    // Pours of many edges (own edge trees, rows of windings) among short tracks, arcs and pads:
    // runs of very different lengths for the threads.
    add(artwork, top, corners(comb_pour(300), true, true));
    add_seeded_copper(*this, 2400);
    mware::TNarrowContours loaded;
    ASSERT_TRUE(mware::LoadNarrowContours(db, artwork, top, loaded));
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(db.GetLayerExtents(x0, y0, x1, y1, artwork, top, false));
    mware::quarter_grid grid;
    mware::make_quarter_grid(x0, y0, x1, y1, grid);
    mware::TNarrowContours alone, shared;
    copy_contours(loaded, alone);
    copy_contours(loaded, shared);
    mware::PrepareNarrowContours(alone, grid, 0);
    mware::PrepareNarrowContours(shared, grid, 5);
    ASSERT_EQ(alone.size(), shared.size());
    for (std::size_t i = 0; i < alone.size(); ++i)
        expect_same_contour(alone, shared, i);
    EXPECT_EQ(alone.edge_refs, shared.edge_refs);
    EXPECT_EQ(alone.edge_tree.size(), shared.edge_tree.size());
    EXPECT_EQ(alone.contour_tree.size(), shared.contour_tree.size());
    // And what the search finds in them.
    mware::TNarrowCandidates from_alone, from_shared;
    ASSERT_TRUE(mware::SearchNarrowContours(alone, {lower, upper}, from_alone, nullptr, 0));
    ASSERT_TRUE(mware::SearchNarrowContours(shared, {lower, upper}, from_shared, nullptr, 0));
    ASSERT_GE(from_alone.size(), 100u);
    ASSERT_EQ(from_alone.size(), from_shared.size());
    expect_same_gaps(from_alone, from_shared, from_alone.size());
}
