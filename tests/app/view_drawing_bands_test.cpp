// The document drawn in bands on several threads: the bands cover the area once, every band is
// drawn, a cancel or a failure in any band reaches the caller, and corpus boards drawn in bands
// show the same pixels as the drawing made in one pass on one thread.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "app/view_band_patterns.h"
#include "app/view_document_drawing.h"
#include "app/view_drawing_bands.h"
#include "mware/database_fixture.h"
#include "support/gerber_document.h"
#include "view_corpus_drawing.h"

namespace {

TEST(SplitIntoBands, BandsCoverTheAreaRowByRowAndStayAboveTheLeastHeight) {
    struct Case {
        QRect area;
        int count, min_height;
        int bands;
    };
    const Case cases[] = {
        {QRect(0, 0, 1920, 1080), 16, 48, 16},
        {QRect(0, 0, 960, 540), 16, 48, 11},
        {QRect(5, 7, 30, 1000), 3, 10, 3},
        {QRect(0, 100, 1920, 60), 16, 48, 1}, // lower than two bands
        {QRect(0, 0, 10, 1), 8, 1, 1},
        {QRect(0, 0, 10, 0), 8, 1, 0},
    };
    for (const Case& c : cases) {
        const std::vector<QRect> bands = view::SplitIntoBands(c.area, c.count, c.min_height);
        ASSERT_EQ(static_cast<int>(bands.size()), c.bands) << c.area.height();
        int top = c.area.top();
        for (const QRect& band : bands) {
            EXPECT_EQ(band.top(), top);
            EXPECT_EQ(band.left(), c.area.left());
            EXPECT_EQ(band.width(), c.area.width());
            if (bands.size() > 1) {
                EXPECT_GE(band.height(), c.min_height);
            }
            top += band.height();
        }
        if (!bands.empty()) {
            EXPECT_EQ(top, c.area.top() + c.area.height());
        }
    }
}

// Weighted bands: the same count as the even split, whole rows top to bottom, none lower than
// the least height, and each holding about an even share of the weight where the rows allow.
TEST(SplitIntoBands, WeightedBandsHoldEvenSharesOfTheWeight) {
    struct Case {
        const char* what;
        std::vector<double> weights;
        int count, min_height;
        std::vector<int> heights;
    };
    const auto rows = [](int n, const std::function<double(int)>& w) {
        std::vector<double> out;
        for (int i = 0; i < n; ++i)
            out.push_back(w(i));
        return out;
    };
    const Case cases[] = {
        {"even weight", rows(400, [](int) { return 1.0; }), 4, 10, {100, 100, 100, 100}},
        {"no weight", rows(400, [](int) { return 0.0; }), 4, 10, {100, 100, 100, 100}},
        {"wrong row count", rows(399, [](int) { return 1.0; }), 4, 10, {100, 100, 100, 100}},
        {"lower half only", rows(400, [](int i) { return i < 200 ? 0.0 : 1.0; }), 4, 10,
         {250, 50, 50, 50}},
        {"upper rows crowded", rows(400, [](int i) { return i < 100 ? 9.0 : 1.0; }), 4, 10,
         {34, 33, 33, 300}},
        {"one crowded row", rows(400, [](int i) { return i == 390 ? 100.0 : 0.0; }), 4, 10,
         {370, 10, 10, 10}},
        {"least height wins", rows(400, [](int i) { return i == 0 ? 100.0 : 0.0; }), 4, 30,
         {30, 30, 30, 310}},
    };
    for (const Case& c : cases) {
        const QRect area(3, 20, 100, 400);
        const std::vector<QRect> bands =
            view::SplitIntoBands(area, c.count, c.min_height, c.weights);
        std::vector<int> heights;
        int top = area.top();
        for (const QRect& band : bands) {
            EXPECT_EQ(band.top(), top) << c.what;
            EXPECT_EQ(band.left(), area.left()) << c.what;
            EXPECT_EQ(band.width(), area.width()) << c.what;
            heights.push_back(band.height());
            top += band.height();
        }
        EXPECT_EQ(heights, c.heights) << c.what;
    }
}

// Patterns by the rows they cover: weighed row by row, and sorted into every band they reach
// in the layer's order, none into a band they miss; one without rows goes nowhere.
TEST(BandPatterns, PatternsGoToTheBandsTheirRowsMeetInOrder) {
    view::BandPatterns patterns;
    const int layer = 0;
    patterns.AddLayer(&layer, {{0, 9}, {1, 0}, {5, 25}, {-40, -30}, {18, 40}, {30, 60}});
    const std::vector<double> weights = patterns.RowWeights(QRect(0, 0, 10, 40));
    ASSERT_EQ(weights.size(), 40u);
    EXPECT_EQ(weights[0], 1);
    EXPECT_EQ(weights[7], 2);
    EXPECT_EQ(weights[20], 2);
    EXPECT_EQ(weights[39], 2);
    patterns.Split({QRect(0, 0, 10, 10), QRect(0, 10, 10, 10), QRect(0, 20, 10, 20)});
    using list = std::vector<std::uint32_t>;
    EXPECT_EQ(*patterns.Of(&layer, 0), list({0, 2}));
    EXPECT_EQ(*patterns.Of(&layer, 1), list({2, 4}));
    EXPECT_EQ(*patterns.Of(&layer, 2), list({2, 4, 5}));
    const int other = 0;
    EXPECT_EQ(patterns.Of(&other, 0), nullptr);
}

// Bands sorting out their own patterns at once, in any order, get what one split gives them.
TEST(BandPatterns, BandsSortingOutTheirOwnPatternsAtOnceGetWhatOneSplitGives) {
    const int layers[2] = {};
    const std::vector<view::BandPatterns::Rows> rows[2] = {
        {{0, 9}, {1, 0}, {5, 25}, {-40, -30}, {18, 40}, {30, 60}}, {{39, 39}, {0, 100}, {12, 12}}};
    const std::vector<QRect> bands = view::SplitIntoBands(QRect(0, 0, 10, 40), 5, 1);
    view::BandPatterns split, sorted;
    for (int l = 0; l < 2; ++l) {
        split.AddLayer(&layers[l], rows[l]);
        sorted.AddLayer(&layers[l], rows[l]);
    }
    split.Split(bands);
    sorted.Prepare(bands);
    view::RunOnBandThreads(bands.size(), [&](std::size_t b) { sorted.Sort(bands.size() - 1 - b); });
    for (int l = 0; l < 2; ++l)
        for (std::size_t b = 0; b < bands.size(); ++b)
            EXPECT_EQ(*sorted.Of(&layers[l], b), *split.Of(&layers[l], b))
                << "layer " << l << " band " << b;
    EXPECT_EQ(*sorted.Of(&layers[1], 0), std::vector<std::uint32_t>({1}));
}

// Every index is worked once before the call returns; a failing one reaches the caller.
TEST(RunOnBandThreads, EveryIndexIsWorkedOnceAndAFailureReachesTheCaller) {
    for (const std::size_t count : {1u, 3u, 40u}) {
        std::vector<std::atomic<int>> worked(count);
        view::RunOnBandThreads(count, [&](std::size_t i) { ++worked[i]; });
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(worked[i].load(), 1) << "index " << i << " of " << count;
    }
    EXPECT_THROW(view::RunOnBandThreads(8,
                                        [](std::size_t i) {
                                            if (i == 5)
                                                throw std::runtime_error("piece failed");
                                        }),
                 std::runtime_error);
}

TEST(DrawBands, EveryBandIsDrawnOnceBeforeTheCallReturns) {
    const std::vector<QRect> bands = view::SplitIntoBands(QRect(0, 0, 100, 400), 20, 1);
    std::mutex lock;
    std::vector<int> drawn;
    const bool whole = view::DrawBands(
        bands,
        [&](const QRect& band, const std::atomic<bool>&) {
            const std::lock_guard<std::mutex> guard(lock);
            drawn.push_back(band.top());
            return true;
        },
        [] { return true; });
    EXPECT_TRUE(whole);
    std::sort(drawn.begin(), drawn.end());
    ASSERT_EQ(drawn.size(), bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i)
        EXPECT_EQ(drawn[i], bands[i].top());
}

TEST(DrawBands, TheCallersNoStopsEveryBandAndIsReported) {
    const std::vector<QRect> bands = view::SplitIntoBands(QRect(0, 0, 100, 400), 8, 1);
    std::atomic<int> started{0};
    std::atomic<int> stopped{0};
    // Each band goes on until told to stop: only the caller's answer ends the drawing. The
    // caller says no once a band runs, so that a loaded machine that starts its threads late
    // still has a band to stop.
    const bool whole = view::DrawBands(
        bands,
        [&](const QRect&, const std::atomic<bool>& stop) {
            ++started;
            while (!stop)
                std::this_thread::yield();
            ++stopped;
            return false;
        },
        [&] { return started.load() == 0; });
    EXPECT_FALSE(whole);
    EXPECT_GE(stopped.load(), 1);
}

TEST(DrawBands, ABandThatFailsStopsTheOthersAndTheFailureReachesTheCaller) {
    const std::vector<QRect> bands = view::SplitIntoBands(QRect(0, 0, 100, 400), 8, 1);
    const auto draw = [](const QRect& band, const std::atomic<bool>& stop) {
        if (band.top() == 0)
            throw std::runtime_error("band failed");
        while (!stop)
            std::this_thread::yield();
        return false;
    };
    EXPECT_THROW(view::DrawBands(bands, draw, {}), std::runtime_error);
}

using BandedDocumentDrawing = view_test::CorpusDrawing;

// Each band gathers only the figures that reach it, so its one-pixel lines go to Qt in other
// batches than in the one pass; where such lines meet, Qt may set a single pixel otherwise: a
// few pixels of a picture (3 of half a million on hellboard, none on the KiCad board), never
// whole edges.
constexpr int kEdgePixels = 8;

TEST_F(BandedDocumentDrawing, CorpusBoardsMatchTheOneThreadDrawingInEveryStyle) {
    ForEachCorpusBoard([&](const auto& files, const auto& windows) {
        for (const int style : {0, 1, 2}) {
            db.draw_style = style;
            for (const Usrvcl::rect2& window : windows) {
                box.SetWindowRect(window);
                const QImage reference = Draw(&view::DrawDocumentOneThread);
                const std::string what =
                    files.front().filename().string() + " style " + std::to_string(style);
                // The first banded frame of a view traces what bands share, the second every
                // figure for the frames after, the third replays them all.
                for (int frame = 1; frame <= 3; ++frame)
                    EXPECT_LE(view_test::DifferingPixels(Draw(&view::DrawDocumentWhole), reference),
                              kEdgePixels)
                        << what << " frame " << frame;
                view::ForgetDocumentImage();
                EXPECT_LE(view_test::DifferingPixels(Draw(&view::DrawDocument), reference),
                          kEdgePixels)
                    << what;
            }
        }
    });
}

// A turned view (the view turned about a pixel, as the view's rotation command turns it) is
// drawn in bands as in one pass: each band draws the figures the turn brings into its rows.
TEST_F(BandedDocumentDrawing, TurnedViewsMatchTheOneThreadDrawing) {
    ForEachCorpusBoard([&](const auto& files, const auto& windows) {
        for (const int style : {0, 1, 2}) {
            db.draw_style = style;
            for (const double degrees : {30.0, 90.0, 200.0}) {
                box.SetWindowRect(windows.front());
                box.SetRotate(Usrvcl::point2(kWidth / 2.0, kHeight / 2.0), degrees * M_PI / 180);
                const QImage reference = Draw(&view::DrawDocumentOneThread);
                const std::string what = files.front().filename().string() + " style " +
                                         std::to_string(style) + " turned " +
                                         std::to_string(degrees);
                EXPECT_LE(view_test::DifferingPixels(Draw(&view::DrawDocumentWhole), reference),
                          kEdgePixels)
                    << what;
                // The turned drawing is not the plain one.
                box.ResetRotate();
                EXPECT_GT(view_test::DifferingPixels(Draw(&view::DrawDocumentOneThread), reference),
                          1000)
                    << what;
            }
        }
    });
}

// A copper pour of many corners, a wavy outline crossing every band, filled as the first
// figure of its area (a run of one polarity) and after another: each band fills its rows from
// the pour's corners looked up by runs (the pour is shared by the bands), the one pass from all
// of them, and every pixel of an area is decided alone.
TEST_F(BandedDocumentDrawing, APourFirstInItsAreaFillsThePixelsOfTheOnePass) {
    constexpr int kWaves = 40, kCorners = 400;
    std::vector<db_test::point> outline;
    for (int i = 0; i < kCorners; ++i) {
        const double turn = 2 * M_PI * i / kCorners;
        const double radius = 40 + 3 * std::sin(kWaves * turn);
        outline.emplace_back(50 + 1.6 * radius * std::cos(turn), 27 + 0.6 * radius * std::sin(turn));
    }
    const auto square = [](double x0, double y0, double x1, double y1, bool clear) {
        return db_test::corners({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, true, true, clear);
    };
    struct Case {
        const char* name;
        bool pour_first, translucent;
    };
    for (const Case& c : {Case{"pour first", true, false}, Case{"pour second", false, false},
                          Case{"pour first, translucent", true, true}}) {
        restart();
        db.grid_shown = false;
        db.origin_mark_shown = false;
        db.draw_style = 2;
        mware::db_cad2::layer_type& copper = layer(1, 1);
        copper.prop().draw_style = c.translucent ? 7 : 0;
        db.fill_alpha = 128;
        if (!c.pour_first)
            add(1, 1, square(10, 20, 14, 24, false));
        add(1, 1, db_test::corners(outline, true, true));
        add(1, 1, square(40, 20, 60, 34, true));
        add(1, 1, square(45, 25, 55, 29, false));
        box.SetWindowRect(Usrvcl::rect2(Usrvcl::point2(0, 0), Usrvcl::point2(100, 54)));
        const QImage reference = Draw(&view::DrawDocumentOneThread);
        for (int frame = 1; frame <= 3; ++frame)
            EXPECT_EQ(view_test::DifferingPixels(Draw(&view::DrawDocumentWhole), reference), 0)
                << c.name << " frame " << frame;
    }
}

// A pour of so many corners that a band coming while another traces its shared pen outline
// or area waits for that trace instead of tracing it again, drawn with a round pen in every
// style across every band: each band shows the pixels of the one pass, frame after frame.
TEST_F(BandedDocumentDrawing, ALargePourSharedByEveryBandDrawsThePixelsOfTheOnePass) {
    constexpr int kWaves = 60, kCorners = 1500;
    std::vector<db_test::point> outline;
    for (int i = 0; i < kCorners; ++i) {
        const double turn = 2 * M_PI * i / kCorners;
        const double radius = 40 + 2 * std::sin(kWaves * turn);
        outline.emplace_back(50 + 1.6 * radius * std::cos(turn), 27 + 0.6 * radius * std::sin(turn));
    }
    for (const int style : {0, 1, 2}) {
        restart();
        db.grid_shown = false;
        db.origin_mark_shown = false;
        db.draw_style = style;
        ASSERT_FALSE(db.main_model.boards().front().pens().empty());
        db.main_model.boards().front().pens()[0].figure() =
            usrcl::geometric::circle2<double>(db_test::point(0, 0), 0.4, true, false);
        add(1, 1, db_test::corners(outline, true, true), 0);
        box.SetWindowRect(Usrvcl::rect2(Usrvcl::point2(0, 0), Usrvcl::point2(100, 54)));
        const QImage reference = Draw(&view::DrawDocumentOneThread);
        QImage background = reference;
        background.fill(reference.pixel(0, 0));
        EXPECT_GT(view_test::DifferingPixels(reference, background), 2000) << "style " << style;
        for (int frame = 1; frame <= 3; ++frame)
            EXPECT_EQ(view_test::DifferingPixels(Draw(&view::DrawDocumentWhole), reference), 0)
                << "style " << style << " frame " << frame;
    }
}

} // namespace
