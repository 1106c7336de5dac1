// The sweep of a band's kept paths against the same paths filled into their planes, merged and
// read back: on figures whose runs start and end at shared columns (a pad flashed twice, tracks
// joined at their round ends, a pad over a square of its width), lie one column apart, fill
// two dark planes, are cut by a clear plane or a clearing figure, or reach past the grid, every
// row's runs and their tags must be the same, with and without tags. Where the sweep leaves out
// the rows of glides, the rows it keeps must be those runs and the trace the same loops.
#include "engine/raster/row_sweep.h"

#include "engine/element/loop.h"
#include "engine/layers/apt_init.h"
#include "engine/raster/crossing_step.h"
#include "engine/raster/elem_paint.h"
#include "engine/raster/path_paint.h"
#include "engine/raster/raster_grid.h"
#include "tests/engine/raster/raster_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double CELL = 0.01;    // mm
constexpr double EDGE = 2.0;     // the grid's box: -EDGE .. EDGE on both axes
constexpr double ONE_COL = CELL; // runs of figures this far apart lie one column apart

// A flash (from == to) or a track of a round (height 0) or rectangular aperture, painted into
// a plane, setting its cells or clearing them.
struct figure_t {
    int32_t plane;
    pt_t from, to;
    double width, height;
    int32_t clears;
};

struct sweep_case_t {
    const char* name;
    std::vector<uint32_t> planes; // their polarities
    std::vector<figure_t> figures;
};

std::ostream& operator<<(std::ostream& out, const sweep_case_t& c) {
    return out << c.name;
}

figure_t flash(int32_t plane, double x, double y, double width, double height = 0) {
    return {plane, {x, y}, {x, y}, width, height, 0};
}

figure_t track(int32_t plane, pt_t from, pt_t to, double width) {
    return {plane, from, to, width, 0, 0};
}

figure_t rect_track(int32_t plane, pt_t from, pt_t to, double width, double height) {
    return {plane, from, to, width, height, 0};
}

figure_t clearing(figure_t f) {
    f.clears = 1;
    return f;
}

// `count` squares side by side `pitch` apart on one row, from right to left, each flashed
// `copies` times, and a round pad of their height over every third: their edges all enter the
// sweep on the same row, in the reverse order of their columns (too far from it to be put in
// order one by one), with keys that tie (the same column and side).
std::vector<figure_t> row_of_squares(int32_t count, double pitch, int32_t copies) {
    std::vector<figure_t> figures;
    for (int32_t i = 0; i < count; ++i) {
        const double x = EDGE - 0.2 - i * pitch;
        for (int32_t k = 0; k < copies; ++k)
            figures.push_back(flash(0, x, 0.1, 0.12, 0.12));
        if (i % 3 == 0)
            figures.push_back(flash(0, x, 0.1, 0.12));
    }
    return figures;
}

// Thin tracks crossing at very shallow slopes, whose sides move by tens of columns from row to
// row and so pass one another between two rows, far apart on both, and small pads away from
// them whose edges enter on those rows: a side's crossing passes others among the entering ones.
std::vector<figure_t> shallow_tracks_crossing(int32_t count) {
    std::vector<figure_t> figures;
    for (int32_t i = 0; i < count; ++i) {
        const double rise = 0.3 * (i - 0.5 * (count - 1)) / count;
        figures.push_back(track(0, {-1.8, -rise}, {1.8, rise}, 0.08));
    }
    for (int32_t k = -3; k <= 3; ++k)
        figures.push_back(flash(0, 0.45 * k + 0.2, 0.02 * k, 0.03));
    return figures;
}

// `count` tall pads side by side, whose upright sides keep their columns over most rows (fixed
// crossings, in runs of the list between the moving ones), and thin tracks crossing the row of
// them at shallow slopes either way, whose sides pass a pad's upright side every few rows: a
// moving crossing passes the first of a run of fixed ones, which falls out of order with it and
// is put back in its place, the run after it in order again.
std::vector<figure_t> tall_pads_crossed(int32_t count) {
    std::vector<figure_t> figures;
    for (int32_t i = 0; i < count; ++i)
        figures.push_back(flash(0, -1.4 + 0.35 * i, 0.05 * (i % 3), 0.12, 2.6 + 0.1 * (i % 2)));
    figures.push_back(track(0, {-1.8, -0.9}, {1.8, 0.3}, 0.04));
    figures.push_back(track(0, {-1.7, 1.1}, {1.7, 0.2}, 0.06));
    figures.push_back(rect_track(0, {-1.6, -1.4}, {1.6, -0.7}, 0.05, 0.05));
    return figures;
}

// A pour drawn as overlapping strokes (wide tracks side by side, each over the next, and upright
// ones across them) with pads and a track on it, a pad flashed twice and a square flashed in
// `square_plane` over one of plane 0 at the same place: inside the pour's union runs paths start
// and end on most rows, neighbours share columns on some, the list keeps its order over stretches
// of rows and, with the square in a second plane, two planes end runs at one column.
std::vector<figure_t> stroked_pour(int32_t square_plane) {
    std::vector<figure_t> figures;
    for (int32_t i = 0; i < 8; ++i) {
        const double y = -1.2 + 0.3 * i;
        figures.push_back(track(0, {-1.5, y}, {1.5, y + 0.02 * (i % 3)}, 0.36));
    }
    for (int32_t j = 0; j < 4; ++j)
        figures.push_back(track(0, {-1.0 + 0.7 * j, -1.3}, {-1.0 + 0.7 * j, 1.0}, 0.2));
    figures.push_back(flash(0, 0.35, 0.2, 0.4));
    figures.push_back(flash(0, 0.35, 0.2, 0.4));
    figures.push_back(flash(0, -0.3, -0.5, 0.3, 0.3));
    figures.push_back(flash(square_plane, -0.3, -0.5, 0.3, 0.3));
    figures.push_back(track(0, {0.5, -0.9}, {1.2, 0.4}, 0.1));
    return figures;
}

const sweep_case_t SWEEP_CASES[] = {
    {"PadsApart", {SPAN_DARK}, {flash(0, -1, -1, 0.5), flash(0, 1, 0.3, 0.6, 0.4)}},
    {"OnePadFlashedTwice", {SPAN_DARK}, {flash(0, 0.2, 0.1, 0.8), flash(0, 0.2, 0.1, 0.8)}},
    {"TracksJoinedAtTheirRoundEnds",
     {SPAN_DARK},
     {track(0, {-1.5, -0.5}, {0, 0}, 0.3), track(0, {0, 0}, {1.2, 0.9}, 0.3),
      track(0, {1.2, 0.9}, {1.2, -1.0}, 0.3)}},
    {"APadOverASquareOfItsWidth", {SPAN_DARK}, {flash(0, 0, 0, 1.0, 1.0), flash(0, 0, 0, 1.0)}},
    {"SquaresOneColumnApart",
     {SPAN_DARK},
     {flash(0, -0.25, 0, 0.5, 0.5), flash(0, 0.25 + ONE_COL, 0, 0.5, 0.5)}},
    {"SquaresTwoColumnsApart",
     {SPAN_DARK},
     {flash(0, -0.25, 0, 0.5, 0.5), flash(0, 0.25 + 2 * ONE_COL, 0, 0.5, 0.5)}},
    {"OnePadInTwoDarkPlanes",
     {SPAN_DARK, SPAN_DARK},
     {flash(0, 0.3, 0.3, 0.9), flash(1, 0.3, 0.3, 0.9), flash(1, -0.6, 0.3, 0.9)}},
    {"AClearPlaneCutsAPad",
     {SPAN_DARK, SPAN_CLEAR},
     {flash(0, 0, 0, 1.5), flash(1, 0.2, 0, 0.5), flash(0, 1.0, 1.0, 0.4)}},
    {"AClearingFigureCutsATrack",
     {SPAN_DARK},
     {track(0, {-1, -1}, {1, 1}, 0.6), clearing(flash(0, 0, 0, 0.3)), flash(0, 0, 0, 0.1)}},
    {"FiguresPastTheGrid",
     {SPAN_DARK},
     {flash(0, -EDGE, 0, 0.8), flash(0, EDGE - 0.1, 0.5, 0.8, 0.3),
      track(0, {-1, EDGE}, {1, EDGE}, 0.4)}},
    // Slanted sides whose crossings fall on half columns (x + 0.005 on rows of 0.01 at slopes
    // 1 and 1/2), where rounding half away from zero is decided by the crossing's exact x.
    {"SlantedSidesOnHalfColumns",
     {SPAN_DARK},
     {rect_track(0, {0.005, -1.5}, {1.505, 0.0}, 0.2, 0.2),
      rect_track(0, {-1.495, -1.0}, {-0.495, 1.0}, 0.2, 0.2)}},
    {"ARowOfSquaresFlashedTwice", {SPAN_DARK}, row_of_squares(18, 0.2, 2)},
    // Long straight sides with no edge entering or leaving for many rows: glides.
    {"SlantedTracksAndASquare",
     {SPAN_DARK},
     {track(0, {-1.5, -1.6}, {-0.5, 1.6}, 0.3), track(0, {0.2, -1.6}, {1.6, 1.5}, 0.4),
      flash(0, 0.9, -1.0, 0.4, 0.4)}},
    // Large round pads, whose sides are walked in short edges: glides go on past the rows where
    // one edge ends and the next takes over, across bands, and to the grid's bounds.
    {"LargeRoundPadsAndARoundTrack",
     {SPAN_DARK},
     {flash(0, -0.8, -0.6, 1.6), flash(0, 1.0, 1.0, 1.2), track(0, {0.4, -1.5}, {1.5, -0.6}, 0.5)}},
    // Round tracks crossing at shallow angles and round pads over their crossing: where one of
    // a side's short edges ends and the next goes on in its place, that crossing passes those of
    // the other figures' sides on some rows, and the list is put in order again.
    {"RoundTracksCrossingAtShallowAngles",
     {SPAN_DARK},
     {track(0, {-1.5, -1.2}, {1.5, 1.0}, 0.6), track(0, {-1.5, 1.0}, {1.5, -1.1}, 0.5),
      flash(0, 0.05, -0.05, 0.9), flash(0, 0.3, 0.1, 0.7)}},
    // A track taller than the glides' slots of rows (256) beside a large round pad: its sides
    // end on a row whose slot the pad's short edges share where they end 256 rows before, so
    // a glide through the pad takes those out of the slot's list and leaves the sides in it.
    {"ATallTrackBesideALargeRoundPad",
     {SPAN_DARK},
     {track(0, {-1.8, -1.95}, {-1.8, 1.95}, 0.2), flash(0, 0.3, 0.0, 3.6)}},
    // A large round pad over more rows than a path needs to have its edges indexed by blocks of
    // rows (three blocks of 128, and 64 vertices): a band's entries of it come block by block,
    // and its sides' short edges begin in other blocks than the ones they go on from.
    {"ALargeRoundPadIndexedByBlocksOfRows", {SPAN_DARK}, {flash(0, 0.02, -0.03, 3.9)}},
    {"RoundPadsReachingTheGridsBounds",
     {SPAN_DARK},
     {flash(0, -EDGE + 0.6, 0.2, 1.2), flash(0, EDGE - 0.7, -EDGE + 0.7, 1.4)}},
    // Tracks and a pad that begin and end inside a large round pad, as tracks under a pour: their
    // edges enter and leave inside the pad's run, which they leave as it was, and a glide goes on
    // across the rows where they enter.
    {"TracksBeginningInsideALargePad",
     {SPAN_DARK},
     {flash(0, 0, 0, 3.4), track(0, {-0.9, -0.8}, {-0.3, -0.2}, 0.15),
      track(0, {0.3, 0.6}, {0.9, 0.2}, 0.15), flash(0, 0.5, -0.7, 0.3)}},
    // A small round pad that begins inside a large one near its right side, where the large
    // pad's side curves in: a few rows higher the large pad's crossing passes the small pad's,
    // so a glide across the row where the small pad enters must end before they meet.
    {"APadEnteringInsideALargePadAndLeavingIt",
     {SPAN_DARK},
     {flash(0, 0, 0, 3.0), flash(0, 1.05, 0.95, 0.3)}},
    {"ShallowTracksCrossingAmongSmallPads", {SPAN_DARK}, shallow_tracks_crossing(3)},
    // Upright sides (a crossing fixed at one column over its edge's rows) passed by the sides of
    // shallow tracks from row to row, among them a rectangular track's, whose upright sides go
    // on in its slanted ones, and a round track's, whose upright sides go on in its round ends'
    // short edges: a fixed crossing both falls out of order with a moving one and hands its
    // place on to one that moves (and back).
    {"ShallowSidesPassingUprightOnes",
     {SPAN_DARK},
     {flash(0, -0.5, 0.0, 0.3, 0.6), flash(0, 0.1, 0.05, 0.25, 0.8), flash(0, 0.7, -0.05, 0.3, 0.5),
      rect_track(0, {-1.2, -0.4}, {1.3, 0.3}, 0.05, 0.05),
      track(0, {-1.0, 0.5}, {1.2, -0.45}, 0.04), track(0, {1.5, -1.2}, {1.5, 1.2}, 0.2)}},
    // Tall pads' upright sides in runs of fixed crossings, passed by shallow tracks' sides.
    {"ShallowTracksAcrossARowOfTallPads", {SPAN_DARK}, tall_pads_crossed(9)},
    {"APourOfOverlappingStrokes", {SPAN_DARK}, stroked_pour(0)},
    {"APourOfOverlappingStrokesWithASquareInASecondPlane", {SPAN_DARK, SPAN_DARK}, stroked_pour(1)},
    {"APourOfOverlappingStrokesCutByAClearPlane", {SPAN_DARK, SPAN_CLEAR}, stroked_pour(1)},
};

// A grid over the box with its planes and the paths of the figures kept, not filled (with
// `edges_only`, kept without their vertices: rpaint_t::edges_only).
struct band_paths_t {
    rast_t grid{};
    rpaint_t ctx{};
    std::vector<std::vector<rpath_record_t>> kept;

    band_paths_t(const sweep_case_t& c, int32_t carry_tags,
                 const box_t& box = box_t{-EDGE, -EDGE, EDGE, EDGE}, int32_t edges_only = 0) {
        EXPECT_EQ(0, rast_init(&grid));
        EXPECT_EQ(0, rpaint_init(&ctx));
        ctx.edges_only = edges_only;
        const auto planes = static_cast<int32_t>(c.planes.size());
        EXPECT_EQ(0, rast_setup(&grid, 1 / CELL, 1 / CELL, planes, &box));
        rctx_attach(&ctx, &grid);
        if (carry_tags)
            rctx_carry_tags(&ctx);
        kept.resize(c.planes.size());
        for (int32_t p = 0; p < planes; ++p)
            (void)rast_select_polarity(&grid, p, c.planes[static_cast<size_t>(p)]);
        for (const figure_t& f : c.figures)
            keep(f, c.planes[static_cast<size_t>(f.plane)]);
    }
    ~band_paths_t() {
        EXPECT_EQ(0, rpaint_term(&ctx));
        rast_term(&grid);
    }
    band_paths_t(const band_paths_t&) = delete;
    band_paths_t& operator=(const band_paths_t&) = delete;

    void keep(const figure_t& f, uint32_t polarity) {
        apt_t apt{};
        ASSERT_EQ(0, f.height > 0 ? apt_init_rect(&apt, f.width, f.height)
                                  : apt_init_round(&apt, f.width));
        (void)rast_select_polarity(&grid, f.plane, polarity);
        ctx.record = &kept[static_cast<size_t>(f.plane)];
        ctx.fill_off = 1;
        pt_t at = f.from;
        line_t line{f.from, f.to};
        const bool flashed = f.from.x == f.to.x && f.from.y == f.to.y;
        const elem_t elem = flashed ? elem_t{ELEM_POINT, &at} : elem_t{ELEM_LINE, &line};
        EXPECT_EQ(0, rpaint_elem_apt(&ctx, &elem, &apt, f.clears));
        ctx.record = nullptr;
        ctx.fill_off = 0;
        apt_free(&apt);
    }

    // The kept paths as the sweep's fills, plane by plane.
    std::vector<rsweep_fill_t> fills() {
        std::vector<rsweep_fill_t> all;
        for (size_t p = 0; p < kept.size(); ++p)
            all.push_back({static_cast<int32_t>(p), &kept[p]});
        return all;
    }

    // The runs of rows from .. to-1, swept (with `glides`, the rows of glides left out; without
    // `boxes_apart`, a glide checks the bounds of places whose paths' boxes lie apart too).
    rtov_band_runs_t swept(int32_t from, int32_t to, int32_t carry_tags, int32_t glides = 0,
                           bool boxes_apart = true) {
        const std::vector<rsweep_fill_t> fills = this->fills();
        rsweep_t sweep;
        sweep.leave_out_glides = glides;
        sweep.glide_boxes_apart = boxes_apart;
        rtov_band_runs_t out;
        EXPECT_EQ(
            0, rsweep_band(&sweep, &grid, fills.data(), fills.size(), from, to, carry_tags, &out));
        return out;
    }

    // The runs of every row, the paths filled into their planes in order and the planes merged.
    std::vector<std::vector<rtov_run_t>> filled() {
        for (size_t p = 0; p < kept.size(); ++p) {
            rast_select(&grid, static_cast<int32_t>(p));
            for (const rpath_record_t& path : kept[p])
                EXPECT_EQ(0, rpath_refill(&ctx, path));
        }
        rast_merge_plane_rows(&grid, 0, rast_rows(&grid));
        const span_plane_t* merged = rast_plane(&grid, rast_merge_target(&grid));
        std::vector<std::vector<rtov_run_t>> rows(static_cast<size_t>(rast_rows(&grid)));
        for (int32_t r = 0; r < rast_rows(&grid) && r < merged->rows; ++r)
            rtov_row_runs(merged->row[r], &rows[static_cast<size_t>(r)]);
        return rows;
    }
};

std::string runs_text(const rtov_run_t* first, const rtov_run_t* last) {
    std::string text;
    for (const rtov_run_t* r = first; r != last; ++r)
        text += std::to_string(r->x) + "/" + std::to_string(r->tag) + " ";
    return text;
}

class RowSweep : public ::testing::TestWithParam<sweep_case_t> {};

TEST_P(RowSweep, GivesTheRunsAndTagsTheFillsGive) {
    for (const int32_t carry_tags : {1, 0}) {
        band_paths_t band(GetParam(), carry_tags);
        const int32_t rows = rast_rows(&band.grid);
        // Bands of three sizes, so that paths begin, end and run through bands.
        const int32_t band_rows[] = {rows, 37, 1};
        std::vector<rtov_band_runs_t> bands_of;
        for (const int32_t step : band_rows)
            for (int32_t from = 0; from < rows; from += step)
                bands_of.push_back(band.swept(from, std::min(from + step, rows), carry_tags));
        const std::vector<std::vector<rtov_run_t>> filled = band.filled();
        size_t runs = 0;
        for (const rtov_band_runs_t& swept : bands_of) {
            const auto count = static_cast<int32_t>(swept.starts.size()) - 1;
            for (int32_t k = 0; k < count; ++k) {
                const std::vector<rtov_run_t>& want = filled[static_cast<size_t>(swept.from + k)];
                const rtov_run_t* got = swept.runs.data() + swept.starts[static_cast<size_t>(k)];
                const rtov_run_t* got_end =
                    swept.runs.data() + swept.starts[static_cast<size_t>(k) + 1];
                ASSERT_EQ(runs_text(want.data(), want.data() + want.size()),
                          runs_text(got, got_end))
                    << "row " << swept.from + k << " tags " << carry_tags;
                runs += want.size();
                for (const rtov_run_t& run : want)
                    EXPECT_TRUE(!carry_tags || run.tag > 0) << "row " << swept.from + k;
            }
        }
        EXPECT_GT(runs, 100u) << "the figures reach the grid";
    }
}

// The band's runs, row starts and glides as text, to compare two sweeps of the same rows.
std::string band_text(const rtov_band_runs_t& band) {
    std::string text = "from " + std::to_string(band.from) + " runs " +
                       runs_text(band.runs.data(), band.runs.data() + band.runs.size()) + "starts";
    for (const ptrdiff_t start : band.starts)
        text += " " + std::to_string(start);
    text += " glides";
    for (const rtov_glide_t& g : band.glides)
        text += " " + std::to_string(g.first) + "-" + std::to_string(g.last);
    return text;
}

// A filling helper's sweep and runs lists are used again from band to band: the sweep with its
// entries' room made ahead (reserve_entries_from, here for every band), the list still holding
// the runs of the band swept into it before. Bands of 37 rows from the last to the first, then
// of 7 from the first, so that the lists both grow and hold more than the next band needs:
// every band's runs, starts and glides must be those of a fresh sweep into a fresh list.
TEST_P(RowSweep, ASweepAndRunsListUsedAgainGiveTheRunsOfFreshOnes) {
    for (const int32_t glides : {0, 1}) {
        band_paths_t band(GetParam(), 1);
        const int32_t rows = rast_rows(&band.grid);
        std::vector<std::pair<int32_t, int32_t>> bands;
        for (int32_t from = (rows - 1) / 37 * 37; from >= 0; from -= 37)
            bands.emplace_back(from, std::min(from + 37, rows));
        for (int32_t from = 0; from < rows; from += 7)
            bands.emplace_back(from, std::min(from + 7, rows));
        const std::vector<rsweep_fill_t> fills = band.fills();
        rsweep_t kept;
        kept.leave_out_glides = glides;
        kept.reserve_entries_from = 1;
        rtov_band_runs_t reused;
        for (const auto& [from, to] : bands) {
            ASSERT_EQ(0, rsweep_band(&kept, &band.grid, fills.data(), fills.size(), from, to, 1,
                                     &reused));
            ASSERT_EQ(band_text(band.swept(from, to, 1, glides)), band_text(reused))
                << "rows " << from << " .. " << to - 1 << " glides " << glides;
        }
    }
}

// Paths kept with their edges only hold no vertex, tag or loop start, and sweep into the runs,
// tags and glides of the paths kept whole, band for band.
TEST_P(RowSweep, PathsKeptWithTheirEdgesOnlySweepAsWholeOnes) {
    for (const int32_t carry_tags : {1, 0}) {
        band_paths_t whole(GetParam(), carry_tags);
        band_paths_t edges(GetParam(), carry_tags, box_t{-EDGE, -EDGE, EDGE, EDGE}, 1);
        for (const std::vector<rpath_record_t>& plane : edges.kept)
            for (const rpath_record_t& path : plane) {
                EXPECT_TRUE(path.pt.empty());
                EXPECT_TRUE(path.tag.empty());
                EXPECT_TRUE(path.loop_start.empty());
                EXPECT_FALSE(path.crossing_edges.empty());
            }
        const int32_t rows = rast_rows(&whole.grid);
        for (const int32_t step : {rows, 37, 1})
            for (int32_t from = 0; from < rows; from += step) {
                const int32_t to = std::min(from + step, rows);
                for (const int32_t glides : {0, 1})
                    ASSERT_EQ(band_text(whole.swept(from, to, carry_tags, glides)),
                              band_text(edges.swept(from, to, carry_tags, glides)))
                        << "rows " << from << " .. " << to - 1 << " tags " << carry_tags
                        << " glides " << glides;
            }
    }
}

// The chains of the entries of the band swept last: each entry that goes on in another, by its
// path's place and its edge's number in that path, with both entries' rows, in one order.
std::string chains_text(const rsweep_t& sweep) {
    const auto edge_of = [&](const rsweep_entry_t& e) {
        return std::to_string(e.path) + ":" +
               std::to_string(
                   e.edge -
                   sweep.paths[static_cast<size_t>(e.path)].record->crossing_edges.data()) +
               " rows " + std::to_string(e.first) + "-" + std::to_string(e.last);
    };
    std::vector<std::string> chains;
    for (const rsweep_entry_t& e : sweep.entries)
        if (e.successor >= 0)
            chains.push_back(edge_of(e) + " -> " +
                             edge_of(sweep.entries[static_cast<size_t>(e.successor)]));
    std::sort(chains.begin(), chains.end());
    std::string text;
    for (const std::string& chain : chains)
        text += chain + "; ";
    return text;
}

// A long path's edges are indexed by blocks of rows, and a band's entries are made from the
// edges its blocks list, block by block, not in the order of the path's walk. They must chain
// (an entry going on in its edge's neighbour's) as the entries of the same paths walked whole
// do, and give the same runs, in bands of the whole grid, of 150 rows (which begin and end
// inside the blocks) and of 37, with one sweep used for every band.
TEST(RowSweepChains, IndexedPathsChainTheirEntriesAsPathsWalkedWhole) {
    size_t cases_indexed = 0;
    for (const sweep_case_t& c : SWEEP_CASES) {
        band_paths_t band(c, 1);
        std::vector<std::vector<rpath_record_t>> walked = band.kept;
        size_t indexed = 0;
        for (std::vector<rpath_record_t>& plane : walked)
            for (rpath_record_t& path : plane) {
                indexed += path.block_edges.empty() ? 0 : 1;
                path.block_edges.clear();
                path.block_start.clear();
            }
        if (indexed == 0)
            continue;
        ++cases_indexed;
        std::vector<rsweep_fill_t> fills, walked_fills;
        for (size_t p = 0; p < band.kept.size(); ++p) {
            fills.push_back({static_cast<int32_t>(p), &band.kept[p]});
            walked_fills.push_back({static_cast<int32_t>(p), &walked[p]});
        }
        rsweep_t sweep, walked_sweep;
        rtov_band_runs_t out, walked_out;
        size_t chains = 0;
        const int32_t rows = rast_rows(&band.grid);
        for (const int32_t step : {rows, 150, 37})
            for (int32_t from = 0; from < rows; from += step) {
                const int32_t to = std::min(from + step, rows);
                ASSERT_EQ(0, rsweep_band(&sweep, &band.grid, fills.data(), fills.size(), from, to,
                                         1, &out));
                ASSERT_EQ(0, rsweep_band(&walked_sweep, &band.grid, walked_fills.data(),
                                         walked_fills.size(), from, to, 1, &walked_out));
                const std::string text = chains_text(walked_sweep);
                ASSERT_EQ(text, chains_text(sweep))
                    << c.name << " rows " << from << " .. " << to - 1;
                ASSERT_EQ(band_text(walked_out), band_text(out))
                    << c.name << " rows " << from << " .. " << to - 1;
                chains += static_cast<size_t>(std::count(text.begin(), text.end(), ';'));
            }
        EXPECT_GT(chains, 100u) << c.name << ": the paths' edges go on in their neighbours";
    }
    EXPECT_GE(cases_indexed, 1u) << "figures long enough to have their edges indexed";
}

// The loops traced from consecutive bands of runs, as polylines.
std::vector<std::vector<pt_t>> traced(const rast_t* grid,
                                      const std::vector<rtov_band_runs_t>& bands) {
    std::vector<std::vector<pt_t>> lines;
    rtov_ctx_t tracer;
    loops_t loops{};
    EXPECT_EQ(0, rtov_ctx_init(&tracer));
    EXPECT_EQ(0, loops_init(&loops));
    EXPECT_EQ(0, rtov_begin(&tracer, grid, &loops, 0));
    for (const rtov_band_runs_t& band : bands)
        rtov_runs_quiet(&tracer, grid, band);
    EXPECT_EQ(0, rtov_end(&tracer, grid, &loops, 0));
    for (const loop_t* loop = loops.head; loop; loop = loop->next)
        lines.push_back(loop_polyline(loop));
    EXPECT_EQ(0, loops_clear(&loops));
    EXPECT_EQ(0, rtov_ctx_term(&tracer));
    return lines;
}

// Sweeps the band's rows with glides, in bands of the whole grid, of 37 and of 7 rows: the rows
// kept must be the fills' runs, the rows left out empty, and the trace the loops of every row.
// Returns the rows left out in the bands of the whole grid.
int32_t expect_glides_change_no_loop(band_paths_t& band) {
    const int32_t rows = rast_rows(&band.grid);
    int32_t left_out_rows = 0;
    const std::vector<std::vector<rtov_run_t>> filled = band.filled();
    rtov_band_runs_t every{};
    every.starts.push_back(0);
    for (const std::vector<rtov_run_t>& row : filled) {
        every.runs.insert(every.runs.end(), row.begin(), row.end());
        every.starts.push_back(static_cast<ptrdiff_t>(every.runs.size()));
    }
    const std::vector<std::vector<pt_t>> want = traced(&band.grid, {every});
    for (const int32_t step : {rows, 37, 7}) {
        std::vector<rtov_band_runs_t> bands;
        for (int32_t from = 0; from < rows; from += step)
            bands.push_back(band.swept(from, std::min(from + step, rows), 1, 1));
        for (const rtov_band_runs_t& swept : bands) {
            std::vector<bool> left_out(swept.starts.size() - 1, false);
            for (const rtov_glide_t& g : swept.glides) {
                EXPECT_LE(2, g.first) << "a glide's first two rows are swept";
                EXPECT_LT(g.last + 1, static_cast<int32_t>(left_out.size())) << "and its last";
                if (g.first < 2 || g.last + 1 >= static_cast<int32_t>(left_out.size()))
                    return left_out_rows;
                for (int32_t k = g.first; k <= g.last; ++k)
                    left_out[static_cast<size_t>(k)] = true;
                left_out_rows += step == rows ? g.last - g.first + 1 : 0;
            }
            for (size_t k = 0; k < left_out.size(); ++k) {
                const rtov_run_t* got = swept.runs.data() + swept.starts[k];
                const rtov_run_t* got_end = swept.runs.data() + swept.starts[k + 1];
                const std::vector<rtov_run_t>& row = filled[static_cast<size_t>(swept.from) + k];
                const std::vector<rtov_run_t> none;
                const std::vector<rtov_run_t>& expect = left_out[k] ? none : row;
                const std::string expect_text =
                    runs_text(expect.data(), expect.data() + expect.size());
                const std::string got_text = runs_text(got, got_end);
                EXPECT_EQ(expect_text, got_text) << "row " << swept.from + static_cast<int32_t>(k);
                if (expect_text != got_text)
                    return left_out_rows;
            }
        }
        const std::vector<std::vector<pt_t>> got = traced(&band.grid, bands);
        EXPECT_EQ(want.size(), got.size()) << "bands of " << step;
        for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
            EXPECT_EQ(want[i].size(), got[i].size()) << "loop " << i;
            for (size_t j = 0; j < want[i].size() && j < got[i].size(); ++j) {
                EXPECT_EQ(want[i][j].x, got[i][j].x) << "loop " << i << " point " << j;
                EXPECT_EQ(want[i][j].y, got[i][j].y) << "loop " << i << " point " << j;
            }
        }
    }
    return left_out_rows;
}

// The figures' rows left out of glides: none inside the grid's rows, the rows kept the fills'
// runs, and the trace the loops of every row.
TEST_P(RowSweep, LeavesOutOnlyRowsThatChangeNoLoop) {
    band_paths_t band(GetParam(), 1);
    (void)expect_glides_change_no_loop(band);
}

// A board's outline, a frame of round tracks, as the offset grows it (its tracks widened by
// twice the offset), on a grid sized over the frame's own extent: its right and top sides fall
// on whole columns and rows, the grid's box edges. Its long sides glide at every offset, the
// loops those of every row.
TEST(RowSweepGlides, ABoardOutlineOnTheGridsBoxGlidesAtEveryOffset) {
    constexpr double SIDE = 1.6;  // the frame's centre lines: -SIDE .. SIDE
    constexpr double LINE = 0.05; // the outline's own track width
    for (const double offset : {0.0, 0.05, 0.1, 0.123, 0.2}) {
        const double width = LINE + 2 * offset;
        const double reach = SIDE + width / 2; // the frame's extent: -reach .. reach
        // The right and top sides moved onto whole columns and rows (the left and bottom ones
        // left where the width puts them).
        const double right = std::round(reach / CELL) * CELL;
        const double shift = right - reach;
        const pt_t corners[] = {{-SIDE + shift, -SIDE + shift},
                                {SIDE + shift, -SIDE + shift},
                                {SIDE + shift, SIDE + shift},
                                {-SIDE + shift, SIDE + shift}};
        sweep_case_t frame{"BoardOutline", {SPAN_DARK}, {}};
        for (size_t i = 0; i < std::size(corners); ++i)
            frame.figures.push_back(track(0, corners[i], corners[(i + 1) % 4], width));
        const box_t box{-reach + shift, -reach + shift, right, right};
        band_paths_t band(frame, 1, box);
        const int32_t rows = rast_rows(&band.grid);
        const int32_t left_out = expect_glides_change_no_loop(band);
        EXPECT_GT(left_out, rows / 2) << "offset " << offset;
    }
}

// A tall bar whose right side lies near the grid's last column, a fraction of a column on either
// side of it: the sweep rounds the side's crossings half away from zero, so up to half a column
// beyond the last column they still lie on it and the bar's rows glide; beyond that the bar's
// rows are made the fills' way and only rows above and below it are left out. Either way the
// loops are those of every row.
TEST(RowSweepGlides, ASideUpToHalfAColumnPastTheLastColumnGlides) {
    struct beyond_t {
        double columns; // the right side's place past the grid's last column
        bool glides;
    };
    const beyond_t cases[] = {{-1.0, true}, {-0.5, true},  {0.0, true},  {0.25, true},
                              {0.49, true}, {0.51, false}, {0.75, false}};
    for (const beyond_t& c : cases) {
        SCOPED_TRACE(c.columns);
        // The grid over -EDGE .. EDGE: its last column holds x = EDGE.
        const double right = EDGE + c.columns * CELL;
        const double width = 0.4;
        const sweep_case_t bar{
            "Bar",
            {SPAN_DARK},
            {rect_track(0, {right - width / 2, -1.5}, {right - width / 2, 1.5}, width, width)}};
        band_paths_t band(bar, 1);
        const int32_t rows = rast_rows(&band.grid);
        const int32_t left_out = expect_glides_change_no_loop(band);
        const auto bar_rows = static_cast<int32_t>(std::lround((3.0 + width) / CELL));
        if (c.glides)
            EXPECT_GT(left_out, rows / 2);
        else
            EXPECT_LE(left_out, rows - bar_rows);
    }
}

// Two parallel slanted tracks, the second the first moved along the row by a shift of a
// fraction of a column to several columns: on every row each crossing of the second lies the
// shift right of its twin of the first, inside the one union run where the tracks overlap. Glides
// need every two neighbouring crossings a column apart or more, so the tracks' rows are left out
// from a shift just above a column on, and kept everywhere just below it (the look refused on
// its first row).
TEST(RowSweepGlides, NeighboursUnderAColumnApartRefuseTheGlide) {
    struct shift_t {
        double columns; // the second track's shift along the row
        bool glides;
    };
    const shift_t cases[] = {{0.6, false}, {0.95, false}, {0.999, false},
                             {1.001, true}, {1.05, true},  {2.0, true},   {7.5, true}};
    for (const shift_t& c : cases) {
        SCOPED_TRACE(c.columns);
        const double dx = c.columns * CELL;
        const double width = 0.3;
        const sweep_case_t twins{"ShiftedTwinTracks",
                                 {SPAN_DARK},
                                 {track(0, {-0.8, -1.5}, {0.2, 1.5}, width),
                                  track(0, {-0.8 + dx, -1.5}, {0.2 + dx, 1.5}, width)}};
        band_paths_t band(twins, 1);
        const int32_t rows = rast_rows(&band.grid);
        const int32_t left_out = expect_glides_change_no_loop(band);
        // (The rows above and below the tracks glide either way.)
        const auto track_rows = static_cast<int32_t>(std::lround((3.0 + width) / CELL));
        if (c.glides)
            EXPECT_GT(left_out, rows - track_rows + track_rows / 2);
        else
            EXPECT_LE(left_out, rows - track_rows);
    }
}

// Two rectangular tracks slanted at opposite slopes whose facing sides close in on one another
// towards the top, to a gap of a few columns down to exactly one and a fraction under it, or
// pass it by a column: the facing sides' crossings, one run's end and the next one's start,
// change their distance by a column every few rows, so the glides over the tracks' rows end
// where the gap, the runs' apart bound or the neighbours' one would break, a few rows apart.
// Each way the rows kept are the fills' and the loops those of every row.
TEST(RowSweepGlides, SidesClosingInAtOppositeSlopesGlideUpToTheirBounds) {
    const double gaps[] = {4.0, 2.0, 1.0, 0.999, -1.0}; // at the top, in columns
    for (const double gap : gaps) {
        SCOPED_TRACE(gap);
        const double width = 0.2;
        // The facing sides 0.6 mm apart at the bottom.
        const double top = gap * CELL / 2 + width / 2;
        const sweep_case_t closing{
            "SidesClosingIn",
            {SPAN_DARK},
            {rect_track(0, {-0.3 - width / 2, -1.5}, {-top, 1.5}, width, width),
             rect_track(0, {0.3 + width / 2, -1.5}, {top, 1.5}, width, width)}};
        band_paths_t band(closing, 1);
        const int32_t rows = rast_rows(&band.grid);
        const int32_t left_out = expect_glides_change_no_loop(band);
        EXPECT_GT(left_out, rows / 2) << "the tracks' rows glide up to their bounds";
    }
}

// Whether some run of one row's union runs (start and end pairs) shares columns with some run
// of another's: each starts before the other ends.
bool runs_overlap(const std::vector<rtov_run_t>& one, const std::vector<rtov_run_t>& other) {
    for (size_t i = 0; i + 1 < one.size(); i += 2)
        for (size_t j = 0; j + 1 < other.size(); j += 2)
            if (one[i].x < other[j + 1].x && other[j].x < one[i + 1].x)
                return true;
    return false;
}

// A track thinner than a cell at a shallow slope: on each row its union run is a few columns
// long and moves along the row by more than that from one row to the next, so that no run
// overlaps the run of the row before and every row's run is a loop of its own. Its crossings
// stay columns apart on each row, alone and beside a twin moved a few columns along the row
// (whose ends then lie inside the union run), so only the bound on a run against its own of the
// row before keeps those rows from being left out.
TEST(RowSweepGlides, RunsMovingClearOfTheirOwnRowBeforeAreKept) {
    constexpr double WIDTH = 0.5 * CELL;    // under a cell: the run ~4.5 columns at this slope
    constexpr double RISE = 0.2;            // from -RISE to RISE over 3.6 mm: ~9 columns a row
    constexpr double TWIN_SHIFT = 3 * CELL; // inside the run, the union ~7.5 columns
    struct thin_t {
        const char* name;
        int32_t tracks;
    };
    const thin_t cases[] = {{"OneThinTrack", 1}, {"ThinTwinTracks", 2}};
    for (const thin_t& c : cases) {
        SCOPED_TRACE(c.name);
        sweep_case_t thin{c.name, {SPAN_DARK}, {}};
        for (int32_t t = 0; t < c.tracks; ++t) {
            const double dx = t * TWIN_SHIFT;
            thin.figures.push_back(track(0, {-1.8 + dx, -RISE}, {1.8 + dx, RISE}, WIDTH));
        }
        band_paths_t fills(thin, 1);
        const std::vector<std::vector<rtov_run_t>> filled = fills.filled();
        int32_t clear_rows = 0;
        for (size_t r = 1; r < filled.size(); ++r) {
            const std::vector<rtov_run_t>& row = filled[r];
            const std::vector<rtov_run_t>& before = filled[r - 1];
            if (!row.empty() && !before.empty())
                clear_rows += runs_overlap(row, before) ? 0 : 1;
        }
        EXPECT_GT(clear_rows, 20) << "the runs move clear of the row before's";
        band_paths_t band(thin, 1);
        (void)expect_glides_change_no_loop(band);
    }
}

// Whether absolute row r crosses edges of two of the paths that are the same edge (the same ends
// and rows, in one direction), whose crossings the sweep puts at one column.
bool crosses_shared_edges(const std::vector<rpath_record_t>& paths, int32_t r) {
    for (size_t p = 0; p < paths.size(); ++p)
        for (size_t q = p + 1; q < paths.size(); ++q)
            for (const rast_edge_t& e : paths[p].crossing_edges)
                for (const rast_edge_t& f : paths[q].crossing_edges)
                    if (!e.flat && e.lower <= r && r <= e.upper && e.x0 == f.x0 && e.x1 == f.x1 &&
                        e.lower == f.lower && e.upper == f.upper && e.falling == f.falling)
                        return true;
    return false;
}

// Two round tracks joined at one end, drawn in either order: their round ends there share the
// arcs on the joint's outer side, walked in the same edges, so on the rows of those arcs two
// crossings lie at one column at each end of the union run and the union pass gives them the
// later track's tag. A glide takes such a pair as one crossing while both keep those edges: some
// of those rows are left out (none were while two crossings at one column refused every look),
// the rows kept are the fills' runs and the trace the loops of every row. Where one round end
// stops on the circle between two of the other's points, the two part on the same arc's tag for
// the rows of that last edge (most rows on a wide track ending where the circle is steep), and
// the glide must end before them.
TEST(RowSweepGlides, TracksJoinedAtARoundEndGlideOverTheirSharedArcs) {
    struct joint_t {
        const char* name;
        pt_t from, joint, to;
        double width;
    };
    const joint_t cases[] = {
        {"OpenToTheLeft", {-1.4, -1.0}, {0.6, 0.0}, {-1.3, 1.1}, 0.4},
        {"OpenToTheRight", {1.4, -1.2}, {-0.5, 0.1}, {1.3, 1.0}, 0.4},
        {"SlantedSideways", {-1.5, -1.3}, {0.2, -0.1}, {-1.2, 1.4}, 0.4},
        {"Hairpin", {-1.5, -0.3}, {0.8, 0.0}, {-1.5, 0.35}, 0.4},
        {"WideDownIntoLeft", {0.25, 1.7}, {0.45, 0.1}, {-1.3, 0.0}, 1.2},
        {"WideUpIntoRight", {-0.3, -1.7}, {-0.45, -0.1}, {1.3, 0.05}, 1.2},
        {"WideOpenToTheLeft", {-1.3, -1.1}, {0.5, 0.0}, {-1.2, 1.2}, 1.0},
    };
    for (const joint_t& c : cases)
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (reversed ? " reversed" : ""));
            sweep_case_t joined{c.name, {SPAN_DARK}, {}};
            const figure_t first = track(0, c.from, c.joint, c.width);
            const figure_t second = track(0, c.joint, c.to, c.width);
            joined.figures = reversed ? std::vector<figure_t>{second, first}
                                      : std::vector<figure_t>{first, second};
            band_paths_t band(joined, 1);
            const rtov_band_runs_t swept = band.swept(0, rast_rows(&band.grid), 1, 1);
            int32_t left_out_shared = 0;
            for (const rtov_glide_t& g : swept.glides)
                for (int32_t k = g.first; k <= g.last; ++k)
                    left_out_shared +=
                        crosses_shared_edges(band.kept[0], band.grid.gy0 + swept.from + k) ? 1 : 0;
            int32_t shared_rows = 0;
            for (int32_t r = 0; r < rast_rows(&band.grid); ++r)
                shared_rows += crosses_shared_edges(band.kept[0], band.grid.gy0 + r) ? 1 : 0;
            EXPECT_GT(shared_rows, 20) << "the round ends share arcs over many rows";
            EXPECT_GE(3 * left_out_shared, shared_rows) << "a third of those rows left out or more";
            (void)expect_glides_change_no_loop(band);
        }
}

// Long straight sides leave most of their rows out.
TEST(RowSweepGlides, LongStraightSidesLeaveMostRowsOut) {
    const sweep_case_t* found = nullptr;
    for (const sweep_case_t& c : SWEEP_CASES)
        if (std::string(c.name) == "SlantedTracksAndASquare")
            found = &c;
    ASSERT_NE(nullptr, found);
    const sweep_case_t& tracks = *found;
    band_paths_t band(tracks, 1);
    const int32_t rows = rast_rows(&band.grid);
    const rtov_band_runs_t swept = band.swept(0, rows, 1, 1);
    int32_t left_out = 0;
    for (const rtov_glide_t& g : swept.glides)
        left_out += g.last - g.first + 1;
    EXPECT_GT(left_out, rows / 2) << tracks.name;
    EXPECT_TRUE(band.swept(0, rows, 0, 1).glides.empty()) << "untagged rows are all kept";
}

// Round pads' glides reach past the rows where their edges end: some edge of the figures ends
// on a row a glide leaves out, with the glide going on after it.
TEST(RowSweepGlides, RoundPadsGlidePastTheEndsOfTheirEdges) {
    const sweep_case_t* pads = nullptr;
    for (const sweep_case_t& c : SWEEP_CASES)
        if (std::string(c.name) == "LargeRoundPadsAndARoundTrack")
            pads = &c;
    ASSERT_NE(nullptr, pads);
    band_paths_t band(*pads, 1);
    const rtov_band_runs_t swept = band.swept(0, rast_rows(&band.grid), 1, 1);
    int32_t ends_inside = 0;
    for (const rtov_glide_t& g : swept.glides) {
        const int32_t first = band.grid.gy0 + swept.from + g.first;
        const int32_t last = band.grid.gy0 + swept.from + g.last;
        for (const rpath_record_t& path : band.kept[0])
            for (const rast_edge_t& edge : path.crossing_edges)
                ends_inside += !edge.flat && first <= edge.upper && edge.upper < last ? 1 : 0;
    }
    EXPECT_GT(ends_inside, 10);
}

// Glides go on across the rows where the paths of figures inside a large pad enter: some of those
// paths' first rows lie inside glides.
TEST(RowSweepGlides, GlidesGoOnAcrossTracksEnteringInsideAPad) {
    const sweep_case_t* inside = nullptr;
    for (const sweep_case_t& c : SWEEP_CASES)
        if (std::string(c.name) == "TracksBeginningInsideALargePad")
            inside = &c;
    ASSERT_NE(nullptr, inside);
    band_paths_t band(*inside, 1);
    const rtov_band_runs_t swept = band.swept(0, rast_rows(&band.grid), 1, 1);
    const std::vector<rpath_record_t>& paths = band.kept[0];
    ASSERT_GT(paths.size(), 1u);
    int32_t entering_inside = 0;
    // (The first path is the large pad's; the others begin inside it.)
    for (size_t p = 1; p < paths.size(); ++p) {
        int32_t lowest = INT32_MAX;
        for (const rast_edge_t& edge : paths[p].crossing_edges)
            lowest = edge.flat ? lowest : std::min(lowest, edge.lower);
        for (const rtov_glide_t& g : swept.glides) {
            const int32_t first = band.grid.gy0 + swept.from + g.first;
            const int32_t last = band.grid.gy0 + swept.from + g.last;
            entering_inside += first <= lowest && lowest <= last ? 1 : 0;
        }
    }
    EXPECT_GT(entering_inside, 0);
}

// Twenty upright round tracks side by side (forty crossings a row, a dense glide's places) below
// three large round pads (six): after the tracks' glides, the pads' rows glide as they do with the
// tracks left out, and every row kept is the fills' runs.
TEST(RowSweepGlides, ADenseGlideLeavesTheNextGlidesAsTheyAre) {
    constexpr int32_t TRACKS = 20;
    constexpr double PITCH = 0.18, TRACK_WIDTH = 0.08, PAD = 0.6;
    sweep_case_t large{"LargePads", {SPAN_DARK}, {}};
    for (const double x : {-1.0, 0.0, 1.0})
        large.figures.push_back(flash(0, x, 1.0, PAD));
    sweep_case_t both = large;
    both.name = "TracksBelowLargePads";
    for (int32_t i = 0; i < TRACKS; ++i) {
        const double x = -1.8 + PITCH * i;
        both.figures.push_back(track(0, {x, -1.8}, {x, -0.6}, TRACK_WIDTH));
    }
    band_paths_t with_tracks(both, 1);
    band_paths_t alone(large, 1);
    const int32_t rows = rast_rows(&with_tracks.grid);
    ASSERT_EQ(rows, rast_rows(&alone.grid));
    // The glides below the row between the tracks and the pads, and those above it.
    const auto middle = static_cast<int32_t>(std::lround(EDGE / CELL));
    const auto above = [&](const rtov_band_runs_t& swept, int32_t* below) {
        std::string text;
        for (const rtov_glide_t& g : swept.glides) {
            *below += g.last < middle ? 1 : 0;
            text += g.first > middle ? std::to_string(g.first) + ".." + std::to_string(g.last) + " "
                                     : "";
        }
        return text;
    };
    int32_t dense = 0, none = 0;
    const std::string after = above(with_tracks.swept(0, rows, 1, 1), &dense);
    const std::string expected = above(alone.swept(0, rows, 1, 1), &none);
    EXPECT_GT(dense, 0) << "the tracks' rows glide";
    EXPECT_EQ(0, none);
    EXPECT_FALSE(expected.empty()) << "the large pads' rows glide";
    EXPECT_EQ(expected, after);
    (void)expect_glides_change_no_loop(with_tracks);
}

// Sweeps the band's rows with glides, in bands of the whole grid, of 37 and of 7 rows, with the
// bounds of places whose paths' boxes lie apart left out and with every bound checked: the same
// runs, row starts and glides. Returns the rows left out in the bands of the whole grid.
int32_t expect_boxes_apart_glide_alike(band_paths_t& band) {
    const int32_t rows = rast_rows(&band.grid);
    int32_t left_out_rows = 0;
    for (const int32_t step : {rows, 37, 7})
        for (int32_t from = 0; from < rows; from += step) {
            const int32_t to = std::min(from + step, rows);
            const rtov_band_runs_t apart = band.swept(from, to, 1, 1, true);
            EXPECT_EQ(band_text(band.swept(from, to, 1, 1, false)), band_text(apart))
                << "rows " << from << " .. " << to - 1;
            for (const rtov_glide_t& g : apart.glides)
                left_out_rows += step == rows ? g.last - g.first + 1 : 0;
        }
    return left_out_rows;
}

// Every figure's glides are those of every bound checked.
TEST_P(RowSweep, GlidesOfPathsWhoseBoxesLieApartAreThoseOfEveryBoundChecked) {
    band_paths_t band(GetParam(), 1);
    (void)expect_boxes_apart_glide_alike(band);
}

// Two pads side by side, their boxes from half a column to eight columns apart (about where the
// bounds between them stop being asked), one a little higher than the other so that their
// sides' edges change on different rows: round, square, an oblong track beside a round pad, and
// round pads whose rows overlap only in part (a pad's side near the other's top). The glides
// are those of every bound checked, and the rows glide.
TEST(RowSweepGlides, PadsAFewColumnsApartGlideAsWithEveryBoundChecked) {
    struct pair_case_t {
        const char* name;
        double width;        // the left pad's, round or square
        bool square;         // both pads square, or the left one round
        double right_height; // the right one's, 0: round like the left one
        double rise;         // the right pad's centre above the left one's
    };
    const pair_case_t cases[] = {
        {"RoundPads", 0.6, false, 0, 0.07},
        {"SquarePads", 0.5, true, 0, 0.05},
        {"AnOblongBesideARoundPad", 0.6, false, 0.9, 0.1},
        {"RoundPadsOverlappingInPartOfTheirRows", 0.8, false, 0, 0.55},
    };
    const double gaps[] = {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 6, 8};
    for (const pair_case_t& c : cases)
        for (const double gap : gaps) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(gap) + " columns apart");
            const double right = c.right_height > 0 ? 0.4 : c.width;
            const double left_x = -c.width / 2 - gap * ONE_COL / 2;
            const double right_x = right / 2 + gap * ONE_COL / 2;
            sweep_case_t pair{c.name, {SPAN_DARK}, {}};
            pair.figures.push_back(flash(0, left_x, 0, c.width, c.square ? c.width : 0));
            if (c.right_height > 0)
                pair.figures.push_back(rect_track(0, {right_x, c.rise - c.right_height / 2},
                                                  {right_x, c.rise + c.right_height / 2}, right,
                                                  0));
            else
                pair.figures.push_back(flash(0, right_x, c.rise, right, c.square ? right : 0));
            band_paths_t band(pair, 1);
            EXPECT_GT(expect_boxes_apart_glide_alike(band), 0);
        }
}

// A pad's own two sides, one union run, from a column to eighty columns wide (the narrow ones
// where their spans do not stand apart; the wide ones with rows near their tops and bottoms that
// are narrower than a column): round, square and oblong pads, a round pad off the cells' grid
// and an oblong track slanted so that both its sides move the same way, each beside a wide round
// pad so that the sides change inside chained glides. The glides are those of every bound
// checked. (Spans that merely do not overlap taken as apart fail on the lone round pads.)
TEST(RowSweepGlides, APadsOwnSidesGlideAsWithEveryBoundChecked) {
    struct side_case_t {
        const char* name;
        double height; // 0: round
        double run;    // a track's run along x, over its height: 0 a flash
        double nudge;  // the pad's centre off the cells' grid, in columns
    };
    const side_case_t cases[] = {
        {"RoundPad", 0, 0, 0},        {"RoundPadOffTheGrid", 0, 0, 0.37},  {"SquarePad", -1, 0, 0},
        {"TallOblong", 0.5, 0, 0.21}, {"SlantedOblongTrack", 0, 0.3, 0.5},
    };
    const double widths[] = {1, 1.5, 2, 2.5, 3, 3.5, 4, 5, 6, 8, 12, 20, 40, 60, 80};
    for (const side_case_t& c : cases)
        for (const double columns : widths) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(columns) + " columns wide");
            const double width = columns * ONE_COL;
            const double x = -0.5 + c.nudge * ONE_COL;
            sweep_case_t pads{c.name, {SPAN_DARK}, {flash(0, 0.6, 0.05, 1.2)}};
            if (c.run > 0)
                pads.figures.push_back(
                    track(0, {x - c.run / 2, -0.4}, {x + c.run / 2, 0.4}, width));
            else if (c.height > 0)
                pads.figures.push_back(
                    rect_track(0, {x, -c.height / 2}, {x, c.height / 2}, width, 0));
            else
                pads.figures.push_back(flash(0, x, 0, width, c.height < 0 ? width : 0));
            band_paths_t band(pads, 1);
            EXPECT_GT(expect_boxes_apart_glide_alike(band), 0);
        }
    // Lone round pads off the cells' grid whose sides, near their tops and bottoms, come within a
    // column of each other on rows whose edges' spans still do not overlap.
    const figure_t lone[] = {flash(0, -1.61925, 0.770118, 0.341506),
                             flash(0, 0.875997, -0.0754312, 0.631018),
                             flash(0, 0.0123, 0.0377, 0.5031)};
    for (const figure_t& pad : lone) {
        SCOPED_TRACE("a lone round pad " + std::to_string(pad.width) + " wide");
        band_paths_t band(sweep_case_t{"LoneRoundPad", {SPAN_DARK}, {pad}}, 1);
        EXPECT_GT(expect_boxes_apart_glide_alike(band), 0);
    }
}

// Random round and square pads, some overlapping, some a few columns apart, some in rows of
// their own, and a track or two: the glides are those of every bound checked.
TEST(RowSweepGlides, RandomPadsGlideAsWithEveryBoundChecked) {
    std::mt19937 rng(20270102);
    std::uniform_real_distribution<double> at(-1.6, 1.6), size(0.05, 0.9), unit(0, 1);
    std::uniform_int_distribution<int32_t> pads(3, 9), columns(0, 10);
    int32_t left_out = 0;
    for (int32_t round = 0; round < 30; ++round) {
        sweep_case_t c{"RandomPads", {SPAN_DARK}, {}};
        const int32_t count = pads(rng);
        double x = -1.8;
        for (int32_t i = 0; i < count && x < 1.6; ++i) {
            const double width = size(rng);
            const bool square = unit(rng) < 0.3;
            // Most pads a whole number of columns right of the last one's box, some anywhere.
            const double centre =
                unit(rng) < 0.7 ? x + width / 2 + columns(rng) * ONE_COL : at(rng);
            c.figures.push_back(flash(0, centre, at(rng) / 2, width, square ? width : 0));
            x = centre + width / 2;
        }
        if (unit(rng) < 0.4)
            c.figures.push_back(track(0, {at(rng), at(rng)}, {at(rng), at(rng)}, size(rng) / 4));
        SCOPED_TRACE("round " + std::to_string(round));
        band_paths_t band(c, 1);
        left_out += expect_boxes_apart_glide_alike(band);
    }
    EXPECT_GT(left_out, 0);
}

// The rings of the bands' rows traced one band after another, point for point with their sources.
rtov_rings_t traced_rings(const rast_t* grid, const std::vector<rtov_band_runs_t>& bands) {
    rtov_ctx_t tracer;
    EXPECT_EQ(0, rtov_ctx_init(&tracer));
    for (const rtov_band_runs_t& band : bands)
        rtov_runs_quiet(&tracer, grid, band);
    rtov_rings_t rings;
    rtov_take_ready(&tracer, &rings);
    EXPECT_EQ(0, rtov_ctx_term(&tracer));
    return rings;
}

// Two traces' rings, point for point with their sources.
void expect_same_rings(const rtov_rings_t& want, const rtov_rings_t& got) {
    ASSERT_EQ(want.size(), got.size());
    for (auto a = want.begin(), b = got.begin(); a != want.end(); ++a, ++b) {
        ASSERT_EQ(a->first, b->first);
        ASSERT_EQ(a->second.size(), b->second.size()) << "ring " << a->first;
        for (size_t k = 0; k < a->second.size(); ++k) {
            const rtov_cell_t& p = a->second[k];
            const rtov_cell_t& q = b->second[k];
            ASSERT_TRUE(p.x == q.x && p.y == q.y && p.tag == q.tag)
                << "ring " << a->first << " point " << k << ": " << q.x << "," << q.y << " tag "
                << q.tag << " instead of " << p.x << "," << p.y << " tag " << p.tag;
        }
    }
}

// What the glides of a sweep in bands of the whole grid left out: rows, and run ends taken on
// in another source inside them.
struct glided_t {
    int32_t rows = 0;
    int32_t changes = 0;
};

// Sweeps the band's rows with glides and without, in bands of the whole grid and of 37, 10 and
// 7 rows: every row the glides keep must hold the runs swept without them, and the rings traced
// from both must be the same, point for point with their sources.
glided_t expect_glides_trace_the_rings_of_every_row(band_paths_t& band) {
    const int32_t rows = rast_rows(&band.grid);
    glided_t glided;
    for (const int32_t step : {rows, 37, 10, 7}) {
        SCOPED_TRACE("bands of " + std::to_string(step) + " rows");
        std::vector<rtov_band_runs_t> with, without;
        for (int32_t from = 0; from < rows; from += step) {
            const int32_t to = std::min(from + step, rows);
            with.push_back(band.swept(from, to, 1, 1));
            without.push_back(band.swept(from, to, 1, 0));
            const rtov_band_runs_t& g = with.back();
            const rtov_band_runs_t& every = without.back();
            std::vector<bool> left_out(g.starts.size() - 1, false);
            int32_t changes = 0;
            for (const rtov_glide_t& glide : g.glides) {
                for (int32_t k = glide.first; k <= glide.last; ++k)
                    left_out[static_cast<size_t>(k)] = true;
                changes += glide.changes;
                if (step == rows)
                    glided.rows += glide.last - glide.first + 1;
            }
            EXPECT_EQ(static_cast<size_t>(changes), g.tag_changes.size());
            if (step == rows)
                glided.changes += changes;
            for (size_t k = 0; k < left_out.size(); ++k) {
                if (left_out[k])
                    continue;
                const std::string want = runs_text(every.runs.data() + every.starts[k],
                                                   every.runs.data() + every.starts[k + 1]);
                const std::string got =
                    runs_text(g.runs.data() + g.starts[k], g.runs.data() + g.starts[k + 1]);
                EXPECT_EQ(want, got) << "row " << from + static_cast<int32_t>(k);
                if (want != got)
                    return glided;
            }
        }
        expect_same_rings(traced_rings(&band.grid, without), traced_rings(&band.grid, with));
    }
    return glided;
}

// A pour (a wide rectangle) with round tracks and pads beside it, across its sides and under it:
// where a track's round end meets its side, a run end's crossing goes on in an edge of another
// source, and a glide goes on across that row, the tracer given the run end on either side of
// it. Upright and slanted tracks at either side of the pour and as the row's first and last runs,
// the pour painted first or last (the sources' order), and the tracks moved by a few rows so
// that their ends fall on a band's first rows, its last or inside it. The rings are those of
// every row swept.
TEST(RowSweepGlides, RunEndsTakenOnInAnotherSourceTraceTheRingsOfEveryRow) {
    struct tag_case_t {
        const char* name;
        std::vector<figure_t> figures; // after the pour
        bool changes;                  // whether the glides take some run end on in another source
    };
    const figure_t pour = flash(0, 0.3, 0.1, 1.6, 2.8);
    const double row = CELL;
    std::vector<tag_case_t> cases;
    for (const int32_t shift : {0, 1, 3, 6, 9}) {
        const double dy = shift * row;
        cases.push_back({"UprightTracksEitherSide",
                         {track(0, {-1.2, -0.9 + dy}, {-1.2, 1.0 + dy}, 0.4),
                          track(0, {1.6, -1.0 + dy}, {1.6, 0.7 + dy}, 0.3)},
                         true});
        cases.push_back({"SlantedTracksEitherSide",
                         {track(0, {-1.6, -1.1 + dy}, {-0.9, 1.2 + dy}, 0.3),
                          track(0, {1.7, -1.3 + dy}, {1.35, 0.9 + dy}, 0.25)},
                         true});
        cases.push_back({"TracksAcrossThePoursSides",
                         {track(0, {-1.5, -0.6 + dy}, {-0.1, 0.4 + dy}, 0.2),
                          track(0, {1.8, 1.2 + dy}, {0.6, -0.4 + dy}, 0.15)},
                         false});
        cases.push_back(
            {"PadsAndTracksUnderThePour",
             {track(0, {-0.2, -0.9 + dy}, {0.1, 0.9 + dy}, 0.2), flash(0, 0.6, 0.3 + dy, 0.4),
              track(0, {-1.3, -1.5 + dy}, {-1.3, 1.5 + dy}, 0.1)},
             false});
        cases.push_back({"ARoundPadBesideThePour",
                         {flash(0, -1.3, 0.2 + dy, 0.9), flash(0, 1.65, -0.5 + dy, 0.5)},
                         false});
    }
    for (const tag_case_t& c : cases)
        for (const bool pour_last : {false, true}) {
            SCOPED_TRACE(std::string(c.name) +
                         (pour_last ? ", the pour last" : ", the pour first"));
            sweep_case_t board{c.name, {SPAN_DARK}, {}};
            if (!pour_last)
                board.figures.push_back(pour);
            board.figures.insert(board.figures.end(), c.figures.begin(), c.figures.end());
            if (pour_last)
                board.figures.push_back(pour);
            band_paths_t band(board, 1);
            const glided_t glided = expect_glides_trace_the_rings_of_every_row(band);
            EXPECT_GT(glided.rows, 0);
            if (c.changes) {
                EXPECT_GT(glided.changes, 0) << "some glide goes on across a change of source";
            }
        }
}

// Random boards of a pour, round and square pads and round tracks at any angle, some beside the
// pour, some across its sides, some under it: the rings of the glides that go on across changes
// of source are those of every row swept.
TEST(RowSweepGlides, RandomBoardsWithChangesOfSourceTraceTheRingsOfEveryRow) {
    std::mt19937 rng(20270103);
    std::uniform_real_distribution<double> at(-1.7, 1.7), size(0.05, 0.6), unit(0, 1);
    std::uniform_int_distribution<int32_t> figures(2, 8);
    glided_t total;
    for (int32_t round = 0; round < 24; ++round) {
        sweep_case_t c{"RandomBoard", {SPAN_DARK}, {}};
        const figure_t pour = flash(0, at(rng) / 3, at(rng) / 3, 1 + unit(rng), 1 + unit(rng));
        const int32_t count = figures(rng);
        for (int32_t i = 0; i < count; ++i) {
            const double width = size(rng);
            const double kind = unit(rng);
            const pt_t from{at(rng), at(rng)};
            if (kind < 0.6) {
                // Upright now and then, so that a side's crossing stays on one column.
                const pt_t to{unit(rng) < 0.3 ? from.x : at(rng), at(rng)};
                c.figures.push_back(track(0, from, to, width / 2));
            } else {
                c.figures.push_back(flash(0, from.x, from.y, width, kind < 0.8 ? 0 : width));
            }
        }
        c.figures.insert(c.figures.begin() + static_cast<ptrdiff_t>(unit(rng) * c.figures.size()),
                         pour);
        SCOPED_TRACE("round " + std::to_string(round));
        band_paths_t band(c, 1);
        const glided_t glided = expect_glides_trace_the_rings_of_every_row(band);
        total.rows += glided.rows;
        total.changes += glided.changes;
    }
    EXPECT_GT(total.rows, 0);
    EXPECT_GT(total.changes, 0) << "some glide goes on across a change of source";
}

// After a band is swept, its entries in `order` by their first rows, those of one row in the
// order they were made, `starts` each band row's first place in that order, and the counts left
// at 0 for the next band: what a stable sort of the entries by first row gives.
void expect_entries_in_row_order(const rsweep_t& s, const rast_t& grid, int32_t from, int32_t to) {
    const int32_t band_lo = grid.gy0 + from;
    const auto n = s.entries.size();
    std::vector<int32_t> want(n);
    for (size_t i = 0; i < n; ++i)
        want[i] = static_cast<int32_t>(i);
    std::stable_sort(want.begin(), want.end(), [&](int32_t a, int32_t b) {
        return s.entries[static_cast<size_t>(a)].first < s.entries[static_cast<size_t>(b)].first;
    });
    ASSERT_EQ(want, s.order);
    for (int32_t k = 0; k <= to - from; ++k) {
        const auto before =
            std::count_if(s.entries.begin(), s.entries.end(),
                          [&](const rsweep_entry_t& e) { return e.first - band_lo < k; });
        ASSERT_EQ(before, s.starts[static_cast<size_t>(k)]) << "band row " << k;
    }
    EXPECT_EQ(static_cast<std::ptrdiff_t>(s.row_counts.size()),
              std::count(s.row_counts.begin(), s.row_counts.end(), 0));
}

// Every figure of the sweep's table, then `rounds` random boards of round and square pads and a
// track.
std::vector<sweep_case_t> table_and_random_pad_boards(std::mt19937* rng, int32_t rounds) {
    std::uniform_real_distribution<double> at(-1.6, 1.6), size(0.05, 0.9), unit(0, 1);
    std::uniform_int_distribution<int32_t> pads(3, 9);
    std::vector<sweep_case_t> cases(std::begin(SWEEP_CASES), std::end(SWEEP_CASES));
    for (int32_t round = 0; round < rounds; ++round) {
        sweep_case_t c{"RandomBoard", {SPAN_DARK}, {}};
        for (int32_t i = pads(*rng); i > 0; --i) {
            const double width = size(*rng);
            c.figures.push_back(flash(0, at(*rng), at(*rng), width, unit(*rng) < 0.3 ? width : 0));
        }
        c.figures.push_back(track(0, {at(*rng), at(*rng)}, {at(*rng), at(*rng)}, size(*rng) / 4));
        cases.push_back(c);
    }
    return cases;
}

// One sweep used for bands of random sizes over every figure of the table and over random
// boards of pads and tracks: each band's entries put in order as a stable sort puts them, and
// its runs, row starts and glides those of a fresh sweep.
TEST(RowSweepOrder, ABandsEntriesLieInTheOrderOfTheirFirstRows) {
    std::mt19937 rng(20270102);
    std::uniform_int_distribution<int32_t> band_rows(1, 120);
    const std::vector<sweep_case_t> cases = table_and_random_pad_boards(&rng, 20);
    for (const sweep_case_t& c : cases) {
        SCOPED_TRACE(c.name);
        band_paths_t band(c, 1);
        const std::vector<rsweep_fill_t> fills = band.fills();
        rsweep_t kept;
        kept.leave_out_glides = 1;
        const int32_t rows = rast_rows(&band.grid);
        for (int32_t from = 0; from < rows;) {
            const int32_t to = std::min(from + band_rows(rng), rows);
            rtov_band_runs_t out;
            ASSERT_EQ(
                0, rsweep_band(&kept, &band.grid, fills.data(), fills.size(), from, to, 1, &out));
            expect_entries_in_row_order(kept, band.grid, from, to);
            ASSERT_EQ(band_text(band.swept(from, to, 1, 1)), band_text(out))
                << "rows " << from << " .. " << to - 1;
            from = to;
        }
    }
}

// A band's moving entries stepped where the sweep reads them: each one stepped holds the step
// made as it was added, and each one left unstepped lies wholly on rows a glide left out.
struct steps_left_t {
    int32_t stepped = 0;
    int32_t unstepped = 0;
};

steps_left_t expect_steps_as_added_or_left_in_glides(const rsweep_t& s, const rast_t& grid,
                                                     int32_t from, const rtov_band_runs_t& out) {
    const int32_t band_lo = grid.gy0 + from;
    const rstep_grid_t steps = rstep_grid(&grid);
    steps_left_t left;
    for (const rsweep_entry_t& e : s.entries) {
        if (e.fixed)
            continue;
        const rstep_t made = rstep_of_edge(steps, *e.edge, e.offset, e.first, e.last);
        if (e.x.at == made.at && e.x.step == made.step) {
            ++left.stepped;
            continue;
        }
        EXPECT_EQ(RSTEP_ALWAYS_DOUBT.at, e.x.at) << "entry from row " << e.first;
        EXPECT_EQ(RSTEP_ALWAYS_DOUBT.step, e.x.step) << "entry from row " << e.first;
        const int32_t first = e.first - band_lo, last = e.last - band_lo;
        EXPECT_TRUE(
            std::any_of(out.glides.begin(), out.glides.end(),
                        [&](const rtov_glide_t& g) { return g.first <= first && last <= g.last; }))
            << "an entry over band rows " << first << " .. " << last
            << " left unstepped, not all of them left out";
        ++left.unstepped;
    }
    return left;
}

// Every figure of the table and random boards of pads and a track, in bands of random sizes,
// swept once with every moving entry stepped as it is added and once with each stepped where
// the sweep reads it: the same runs, row starts and glides as a fresh sweep's either way (a step
// made wrong, or too late, changes a column), the entries stepped hold the steps made as they
// were added, and only entries wholly on the rows of glides are left unstepped, some of them.
TEST(RowSweepSteps, EntriesSteppedWhereReadSweepAsThoseSteppedAsAdded) {
    std::mt19937 rng(20270103);
    std::uniform_int_distribution<int32_t> band_rows(1, 160);
    const std::vector<sweep_case_t> cases = table_and_random_pad_boards(&rng, 20);
    steps_left_t total;
    for (const sweep_case_t& c : cases) {
        SCOPED_TRACE(c.name);
        band_paths_t band(c, 1);
        const std::vector<rsweep_fill_t> fills = band.fills();
        const int32_t rows = rast_rows(&band.grid);
        for (int32_t from = 0; from < rows;) {
            const int32_t to = std::min(from + band_rows(rng), rows);
            const std::string fresh = band_text(band.swept(from, to, 1, 1));
            for (const bool when_read : {false, true}) {
                rsweep_t sweep;
                sweep.leave_out_glides = 1;
                // As if its bands so far had read none of their entries, or every one.
                sweep.entries_made = 1;
                sweep.entries_read = when_read ? 0 : 1;
                rtov_band_runs_t out;
                ASSERT_EQ(0, rsweep_band(&sweep, &band.grid, fills.data(), fills.size(), from, to,
                                         1, &out));
                ASSERT_EQ(fresh, band_text(out))
                    << "rows " << from << " .. " << to - 1 << (when_read ? ", when read" : "");
                const steps_left_t left =
                    expect_steps_as_added_or_left_in_glides(sweep, band.grid, from, out);
                if (!when_read)
                    EXPECT_EQ(0, left.unstepped);
                else {
                    total.stepped += left.stepped;
                    total.unstepped += left.unstepped;
                }
            }
            from = to;
        }
    }
    EXPECT_GT(total.stepped, 0);
    EXPECT_GT(total.unstepped, 0) << "some glide leaves its entries unstepped";
}

// Round pads of `width` on a square of `count` by `count`, `pitch` apart: a small board of
// flashes, whose sides the sweep glides over.
std::vector<figure_t> square_of_round_pads(int32_t count, double pitch, double width) {
    std::vector<figure_t> figures;
    const double first = -0.5 * pitch * (count - 1);
    for (int32_t i = 0; i < count; ++i)
        for (int32_t j = 0; j < count; ++j)
            figures.push_back(flash(0, first + i * pitch, first + j * pitch, width));
    return figures;
}

// The entries a sweep's bands read, counted as they are swept: over a small board of round pads
// most bands leave most of their rows out, and the sweep goes on to step its entries where they
// are read; a pour of overlapping strokes, swept row by row, reads most of its entries and goes
// on stepping them as they are added.
TEST(RowSweepSteps, ASweepStepsWhereReadAfterBandsThatReadFewOfTheirEntries) {
    const sweep_case_t* pour = nullptr;
    for (const sweep_case_t& c : SWEEP_CASES)
        if (std::string(c.name) == "APourOfOverlappingStrokes")
            pour = &c;
    ASSERT_NE(nullptr, pour);
    const std::pair<sweep_case_t, bool> cases[] = {
        {{"RoundPads", {SPAN_DARK}, square_of_round_pads(2, 1.95, 1.8)}, true},
        {*pour, false},
    };
    for (const auto& [c, when_read] : cases) {
        SCOPED_TRACE(c.name);
        band_paths_t band(c, 1);
        const std::vector<rsweep_fill_t> fills = band.fills();
        rsweep_t sweep;
        sweep.leave_out_glides = 1;
        const int32_t rows = rast_rows(&band.grid);
        constexpr int32_t BAND_ROWS = 200;
        for (int32_t from = 0; from < rows; from += BAND_ROWS) {
            rtov_band_runs_t out;
            ASSERT_EQ(0, rsweep_band(&sweep, &band.grid, fills.data(), fills.size(), from,
                                     std::min(from + BAND_ROWS, rows), 1, &out));
        }
        ASSERT_GT(sweep.entries_made, 0u);
        EXPECT_EQ(when_read, rsweep_steps_when_read(sweep))
            << sweep.entries_read << " of " << sweep.entries_made << " entries read";
    }
}

// The half-column figure's slanted sides do cross rows on half columns, so the sweep above
// meets the crossings whose rounding its columns leave to the edge's own x.
TEST(RowSweepColumns, HalfColumnFigureCrossesRowsOnHalfColumns) {
    const sweep_case_t* half = nullptr;
    for (const sweep_case_t& c : SWEEP_CASES)
        if (std::string(c.name) == "SlantedSidesOnHalfColumns")
            half = &c;
    ASSERT_NE(nullptr, half);
    band_paths_t band(*half, 1);
    int32_t on_half = 0;
    for (const rpath_record_t& path : band.kept[0])
        for (const rast_edge_t& edge : path.crossing_edges) {
            if (edge.flat || edge.steady)
                continue;
            for (int32_t i = 0; i <= edge.upper - edge.lower; ++i) {
                const double cells = rast_edge_x(edge, i) * band.grid.sx;
                on_half += std::fabs(cells - std::floor(cells) - 0.5) < 1e-6 ? 1 : 0;
            }
        }
    EXPECT_GT(on_half, 100);
}

// The union pass as it was made crossing by crossing in one loop, whichever of a union run's
// inside and the gaps between union runs the crossing lies in: the behaviour the pass keeps.
bool union_crossing_by_crossing(rsweep_t* s, int32_t last, std::vector<rtov_run_t>* runs) {
    const std::vector<rsweep_active_t>& active = s->active;
    if (!active.empty() && (active.front().column() == 0 ||
                            static_cast<uint32_t>(active.back().column()) > uint32_t(last)))
        return false;
    // Of two crossings at one column, the later path's: false where their planes differ.
    const auto later = [s](const rsweep_active_t** end, const rsweep_active_t* other) {
        if (s->paths[size_t(other->path)].plane != s->paths[size_t((*end)->path)].plane)
            return false;
        if (other->path > (*end)->path)
            *end = other;
        return true;
    };
    const rsweep_active_t none{uint64_t{UINT32_MAX} << 32, 0, 0, 0, nullptr};
    std::vector<rtov_run_t> ends;
    int32_t cover = 0;
    int32_t union_end = -RSWEEP_JOIN_GAP;
    const rsweep_active_t* start = &none;
    const rsweep_active_t* inner = &none;
    bool made = true;
    for (const rsweep_active_t& a : active) {
        int32_t& w = s->winding[size_t(a.path)];
        if (!(a.key & FILL_CROSS_FALLING)) {
            if (w++ != 0)
                continue;
            if (cover++ == 0) {
                made = a.column() - union_end >= RSWEEP_JOIN_GAP;
                start = &a;
                inner = &none;
            } else if (a.column() == start->column()) {
                made = later(&start, &a);
            }
        } else if (w-- == 1) {
            const rsweep_active_t* end = &a;
            if (a.column() == inner->column())
                made = later(&end, inner);
            if (--cover > 0) {
                inner = end;
            } else {
                union_end = a.column();
                ends.push_back({start->column(), start->tag});
                ends.push_back({end->column(), end->tag});
            }
        }
        if (!made)
            break;
    }
    for (const rsweep_active_t& a : active)
        s->winding[size_t(a.path)] = 0;
    if (!made || cover != 0)
        return false;
    runs->insert(runs->end(), ends.begin(), ends.end());
    return true;
}

// A row of random crossings: up to `most_paths` paths, of one plane or of two, each with one to
// three loops between random columns of 1 .. last (overlapping, nested as holes or as windings
// of two, wound either way), at times a crossing left out or placed outside the columns, each
// crossing's tag its path's and its place; the list in order of the keys the sweep gives them.
struct random_row_t {
    std::vector<rsweep_path_t> paths;
    std::vector<rsweep_active_t> active;
};

random_row_t random_row(std::mt19937* random, int32_t last, int32_t most_paths) {
    const auto pick = [random](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(*random);
    };
    const auto chance = [&pick](int32_t percent) { return pick(1, 100) <= percent; };
    random_row_t row;
    const bool two_planes = chance(25);
    const int32_t paths = pick(1, most_paths);
    for (int32_t p = 0; p < paths; ++p) {
        row.paths.push_back({nullptr, two_planes ? pick(0, 1) : 0, 0, 0, 0});
        uint32_t seq = 0;
        const auto add = [&](int32_t column, bool falling) {
            if (chance(1))
                return; // the path's winding left off 0
            if (chance(1))
                column = chance(50) ? 0 : last + 1;
            const uint32_t low = falling ? uint32_t(FILL_CROSS_FALLING) | seq
                                         : uint32_t(FILL_CROSS_FALLING) - 1 - seq;
            ++seq;
            row.active.push_back(
                {(uint64_t(uint32_t(column)) << 32) | low, 1000 * p + int32_t(seq), 0, p, nullptr});
        };
        for (int32_t loops = pick(1, 3); loops > 0; --loops) {
            int32_t a = pick(1, last);
            int32_t b = pick(1, last);
            if (a > b)
                std::swap(a, b);
            const bool reversed = chance(15); // wound the other way: falling first
            add(a, reversed);
            add(b, !reversed);
        }
    }
    std::stable_sort(
        row.active.begin(), row.active.end(),
        [](const rsweep_active_t& x, const rsweep_active_t& y) { return x.key < y.key; });
    return row;
}

// The sweep's list and paths set to the row's, every winding at 0, as the pass finds them.
void sweep_row(const random_row_t& row, rsweep_t* s) {
    s->paths = row.paths;
    s->active = row.active;
    s->winding.assign(row.paths.size() + 1, 0);
}

// A random row (random_row) swept into `s` (sweep_row), every path in plane 0 where `one_plane`.
void sweep_random_row(std::mt19937* random, int32_t last, int32_t most_paths, bool one_plane,
                      rsweep_t* s) {
    random_row_t row = random_row(random, last, most_paths);
    if (one_plane)
        for (rsweep_path_t& p : row.paths)
            p.plane = 0;
    sweep_row(row, s);
}

// An active crossing's column is its key's high half, of any sign, whatever its low word, and
// its run end is that column with its tag.
TEST(RowSweepActive, TheColumnAndTheRunEndComeFromTheKey) {
    const int32_t columns[] = {1, 0, 2, 300, -1, -70000, INT32_MAX, INT32_MIN};
    const uint32_t lows[] = {0u, uint32_t(FILL_CROSS_FALLING) - 1, uint32_t(FILL_CROSS_FALLING),
                             uint32_t(FILL_CROSS_FALLING) | 5u, UINT32_MAX};
    const int32_t tags[] = {0, 7, -1, INT32_MAX};
    for (const int32_t column : columns)
        for (const uint32_t low : lows)
            for (const int32_t tag : tags) {
                const rsweep_active_t a{rsweep_key(column, low), tag, RSWEEP_MOVING, 3, nullptr};
                EXPECT_EQ(a.key, (uint64_t(uint32_t(column)) << 32) | low);
                EXPECT_EQ(a.column(), column);
                const rtov_run_t end = rsweep_run_end(&a);
                EXPECT_EQ(end.x, column);
                EXPECT_EQ(end.tag, tag);
            }
}

// Random rows made the fills' way: paths of a few crossings each, shifted by their records, at
// columns on either side of 0 (a rising crossing there keyed as falling) and past the grid's
// last, the list in order of its keys as the move keeps it. The crossings come by path, each
// path's in its fill's order, as a sort of the whole row by path and key gives them, every
// crossing once; and some rows hold a path's crossings out of that order in the list.
TEST(RowSweepFillOrder, ARowsCrossingsComeAsASortByPathAndKeyGivesThem) {
    std::mt19937 random(20270106);
    const auto pick = [&random](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(random);
    };
    int32_t out_of_order = 0;
    for (int32_t k = 0; k < 400; ++k) {
        const int32_t paths = pick(1, 24);
        std::vector<rpath_record_t> records(static_cast<size_t>(paths));
        std::vector<rsweep_entry_t> entries;
        std::vector<std::pair<int32_t, int32_t>> crossings; // path, column
        rsweep_t s;
        for (int32_t p = 0; p < paths; ++p) {
            records[size_t(p)].shift = pick(0, 3) == 0 ? 0 : pick(1, 40);
            s.paths.push_back({&records[size_t(p)], 0, 0, 0, 0});
            for (int32_t c = 2 * pick(1, 4); c > 0; --c)
                crossings.push_back({p, pick(-60, 300)});
        }
        entries.resize(crossings.size());
        for (size_t i = 0; i < crossings.size(); ++i) {
            const bool falling = pick(0, 1) == 1;
            rsweep_entry_t& e = entries[i];
            e.falling = falling;
            // Its place among its path's: one of its own (the row's index is one).
            e.low = uint32_t(i) ^ (uint32_t(FILL_CROSS_FALLING - 1) + uint32_t(falling));
            s.active.push_back({rsweep_key(crossings[i].second, e.low), int32_t(i), RSWEEP_MOVING,
                                crossings[i].first, &e});
        }
        std::sort(s.active.begin(), s.active.end(),
                  [](const rsweep_active_t& a, const rsweep_active_t& b) { return a.key < b.key; });
        rsweep_fill_order(&s);
        std::vector<fill_cross_t> want = s.crossings;
        std::sort(want.begin(), want.end(), [](const fill_cross_t& x, const fill_cross_t& y) {
            return x.row != y.row ? x.row < y.row : x.key < y.key;
        });
        ASSERT_EQ(crossings.size(), s.crossings.size()) << "row " << k;
        std::vector<bool> seen(crossings.size(), false);
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(want[i].key, s.crossings[i].key) << "row " << k << " place " << i;
            EXPECT_EQ(want[i].row, s.crossings[i].row) << "row " << k << " place " << i;
            EXPECT_EQ(want[i].tag, s.crossings[i].tag) << "row " << k << " place " << i;
            const auto tag = size_t(s.crossings[i].tag);
            ASSERT_LT(tag, seen.size()) << "row " << k;
            EXPECT_FALSE(seen[tag]) << "row " << k << " crossing " << tag;
            seen[tag] = true;
            EXPECT_EQ(crossings[tag].first, s.crossings[i].row) << "row " << k;
        }
        if (testing::Test::HasFailure())
            return; // the first row that differs tells it
        // Whether the list held some path's crossings out of the fill's order.
        std::vector<uint64_t> fill_key(crossings.size());
        for (const fill_cross_t& c : s.crossings)
            fill_key[size_t(c.tag)] = c.key;
        std::vector<uint64_t> path_last(size_t(paths), 0);
        bool unordered = false;
        for (const rsweep_active_t& a : s.active) {
            const uint64_t key = fill_key[size_t(a.tag)];
            unordered |= key < path_last[size_t(a.path)];
            path_last[size_t(a.path)] = key;
        }
        out_of_order += unordered ? 1 : 0;
    }
    EXPECT_GT(out_of_order, 40);
}

// A crossing made of an entry, or handed on to another (its edge's successor, or a glide's
// change of entry), holds that entry's tag, last row, address and the low word of its keys,
// whatever the entry it held before; a fixed one's fixed_last is its last row, a moving one's
// below every row; the column it had stays until it is moved.
TEST(RowSweepActive, ACrossingHoldsWhatItsEntryGivesTheMove) {
    struct entry_case_t {
        bool fixed;
        int32_t last;
        uint32_t low;
        int32_t tag;
    };
    const entry_case_t cases[] = {
        {false, 0, 0u, 0},
        {false, 917, uint32_t(FILL_CROSS_FALLING) | 5u, 7},
        {true, 40, uint32_t(FILL_CROSS_FALLING) - 1, -1},
        {true, INT32_MAX, UINT32_MAX, INT32_MAX},
    };
    std::vector<rsweep_entry_t> entries(std::size(cases));
    for (size_t i = 0; i < entries.size(); ++i) {
        rsweep_entry_t& e = entries[i];
        e.fixed = cases[i].fixed;
        e.last = cases[i].last;
        e.low = cases[i].low;
        e.tag = cases[i].tag;
        e.path = int32_t(i);
    }
    const auto expect_holds = [](const rsweep_active_t& a, const rsweep_entry_t& e,
                                 int32_t column) {
        EXPECT_EQ(a.at, &e);
        EXPECT_EQ(a.tag, e.tag);
        EXPECT_EQ(a.last, e.last);
        EXPECT_EQ(a.fixed_last, e.fixed ? e.last : RSWEEP_MOVING);
        EXPECT_EQ(a.key, rsweep_key(column, e.low));
    };
    for (const rsweep_entry_t& e : entries) {
        expect_holds(rsweep_active_of(e), e, 0);
        for (const rsweep_entry_t& before : entries) {
            rsweep_active_t a = rsweep_active_of(before);
            a.key = rsweep_key(-23, before.low);
            rsweep_take_entry(&a, e);
            expect_holds(a, e, -23);
        }
    }
}

// Random rows of many overlapping paths, with holes, windings of two and of either sign, shared
// columns, neighbours one column apart and two planes: the pass gives the runs, the answer and
// the windings the crossing-by-crossing form gives, and leaves the crossings as they were.
TEST(RowSweepUnion, TheUnionPassGivesWhatTheCrossingByCrossingFormGives) {
    std::mt19937 random(20270101);
    int32_t made = 0;
    int32_t refused = 0;
    for (const int32_t last : {8, 30, 300})
        for (const int32_t most_paths : {2, 6, 24})
            for (int32_t k = 0; k < 400; ++k) {
                const random_row_t row = random_row(&random, last, most_paths);
                rsweep_t s;
                sweep_row(row, &s);
                std::vector<rtov_run_t> want{{7, 7}};
                std::vector<rtov_run_t> got{{7, 7}};
                const bool expect = union_crossing_by_crossing(&s, last, &want);
                const bool answer = rsweep_union_pass(&s, last, &got);
                const std::string where = "last " + std::to_string(last) + " paths " +
                                          std::to_string(most_paths) + " row " + std::to_string(k);
                ASSERT_EQ(expect, answer) << where;
                ASSERT_EQ(runs_text(want.data(), want.data() + want.size()),
                          runs_text(got.data(), got.data() + got.size()))
                    << where;
                ASSERT_EQ(row.active.size(), s.active.size()) << where;
                for (size_t i = 0; i < row.active.size(); ++i)
                    ASSERT_EQ(row.active[i].key, s.active[i].key) << where;
                for (const int32_t w : s.winding)
                    ASSERT_EQ(0, w) << where;
                (answer ? made : refused) += 1;
            }
    // Both answers come often enough for the rows to test either.
    EXPECT_GT(made, 800);
    EXPECT_GT(refused, 800);
}

// Row `row` moved on as the sweep moves a list that keeps its order: every crossing's column
// moved by up to two columns either way with the order of the keys kept (neighbours coming to
// share a column, parting, or coming one column apart), at times onto column 0 or past the
// grid's last, and some tags changed (a crossing taken over by the entry it goes on in).
void move_keeping_order(std::mt19937* random, std::vector<rsweep_active_t>* row) {
    const auto pick = [random](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(*random);
    };
    int32_t column_before = 0;
    uint32_t low_before = 0;
    for (size_t i = 0; i < row->size(); ++i) {
        rsweep_active_t& a = (*row)[i];
        const auto low = static_cast<uint32_t>(a.key);
        // A key at the column before sorts after it only by a greater low word.
        const int32_t least = i == 0 ? 0 : column_before + (low >= low_before ? 0 : 1);
        const int32_t column = std::max(least, a.column() + pick(-2, 2));
        a.key = rsweep_key(column, low);
        if (pick(1, 10) == 1)
            a.tag += 100000;
        column_before = column;
        low_before = low;
    }
}

// The union pass on the moved row `s` against the crossing-by-crossing form: the same answer and
// runs, every winding back at 0 after it; returns the pass's answer.
bool expect_pass_as_crossing_by_crossing(rsweep_t* s, int32_t last, std::vector<rtov_run_t>* got,
                                         const std::string& where) {
    std::vector<rtov_run_t> want{{7, 7}};
    got->assign(1, {7, 7});
    const bool expect = union_crossing_by_crossing(s, last, &want);
    const bool answer = rsweep_union_pass(s, last, got);
    EXPECT_EQ(expect, answer) << where;
    EXPECT_EQ(runs_text(want.data(), want.data() + want.size()),
              runs_text(got->data(), got->data() + got->size()))
        << where;
    for (const int32_t w : s->winding)
        EXPECT_EQ(0, w) << where;
    return answer;
}

// Random rows (`rows` for each bound on columns and paths), each swept, then moved on six times by
// `move` and passed again, every pass checked against the crossing-by-crossing form and then by
// `check` (the row, the pass's answer, where it was); the first row that differs ends the run.
// With `one_plane` every path lies in one plane; a row is told so wherever its paths do.
template <class Move, class Check>
void pass_random_rows_moved_on(std::mt19937* random, bool one_plane, int32_t rows, Move move,
                               Check check) {
    for (const int32_t last : {30, 300})
        for (const int32_t most_paths : {2, 6, 24})
            for (int32_t k = 0; k < rows; ++k) {
                rsweep_t s;
                sweep_random_row(random, last, most_paths, one_plane, &s);
                s.one_plane = rsweep_one_plane(s.paths);
                if (one_plane) {
                    ASSERT_TRUE(s.one_plane);
                }
                std::vector<rtov_run_t> got;
                (void)rsweep_union_pass(&s, last, &got);
                for (int32_t step = 0; step < 6; ++step) {
                    move(&s);
                    const std::string where = "last " + std::to_string(last) + " paths " +
                                              std::to_string(most_paths) + " row " +
                                              std::to_string(k) + " step " + std::to_string(step);
                    const bool answer = expect_pass_as_crossing_by_crossing(&s, last, &got, where);
                    if (testing::Test::HasFailure())
                        return;
                    check(s, answer, where);
                    if (testing::Test::HasFailure())
                        return;
                }
            }
}

// Rows moved on one after another keeping their order, their union runs taken again from the
// row before's (rsweep_t::closes): the pass gives the runs, the answer and the windings that the
// crossing-by-crossing form gives on each, and leaves the crossings as they were. With
// `one_plane` every path lies in one plane and the sweep is told so (rsweep_t::one_plane, as a
// band of one plane sets it), so that a union run taken again checks ties at its ends alone;
// without, the sweep checks every tie as in a band of several planes.
void expect_union_runs_taken_again_as_crossing_by_crossing(uint32_t seed, bool one_plane) {
    std::mt19937 random(seed);
    int32_t taken_again = 0;
    int32_t made = 0;
    int32_t refused = 0;
    std::vector<rsweep_active_t> moved;
    const auto move = [&](rsweep_t* s) {
        taken_again += s->closes_in == s->active.data() ? 1 : 0;
        move_keeping_order(&random, &s->active);
        moved = s->active;
    };
    const auto check = [&](const rsweep_t& s, bool answer, const std::string& where) {
        ASSERT_EQ(moved.size(), s.active.size()) << where;
        for (size_t i = 0; i < moved.size(); ++i)
            ASSERT_EQ(moved[i].key, s.active[i].key) << where;
        (answer ? made : refused) += 1;
    };
    pass_random_rows_moved_on(&random, one_plane, 200, move, check);
    // The union runs were taken again on many rows, and both answers came often.
    EXPECT_GT(taken_again, 1000);
    EXPECT_GT(made, 1000);
    EXPECT_GT(refused, 500);
}

TEST(RowSweepUnion, UnionRunsTakenAgainGiveWhatTheCrossingByCrossingFormGives) {
    expect_union_runs_taken_again_as_crossing_by_crossing(20270102, false);
}

TEST(RowSweepUnion, UnionRunsTakenAgainInOnePlaneGiveWhatTheCrossingByCrossingFormGives) {
    expect_union_runs_taken_again_as_crossing_by_crossing(20270103, true);
}

// A union run of four paths in one plane taken again on a row where its crossings came to meet:
// two paths' run ends meeting inside it change neither of its ends; two meeting at its close or
// two paths rising at its opening give that end the later path's tag, whichever comes first.
TEST(RowSweepUnion, AUnionRunTakenAgainInOnePlaneTakesTheLaterPathsTagAtATiedEnd) {
    // Paths 0 .. 3 over columns from .. to, their crossings' places among their paths' (the low
    // words' order at one column), tagged 10 * path + 1 rising and 10 * path + 2 falling.
    struct span_t {
        int32_t from, to;
        uint32_t rising_seq, falling_seq;
    };
    struct case_t {
        const char* name;
        span_t spans[4];
        const char* runs;
    };
    const case_t cases[] = {
        {"no tie", {{2, 20, 0, 1}, {4, 9, 0, 1}, {5, 12, 0, 1}, {6, 18, 0, 1}}, "2/1 20/2 "},
        {"a tie inside", {{2, 20, 0, 1}, {4, 9, 0, 1}, {5, 9, 0, 1}, {6, 18, 0, 1}}, "2/1 20/2 "},
        {"a tie at the close",
         {{2, 20, 0, 1}, {4, 9, 0, 1}, {5, 12, 0, 1}, {6, 20, 0, 3}},
         "2/1 20/32 "},
        {"a tie at the close, the later path first",
         {{2, 20, 0, 5}, {4, 9, 0, 1}, {5, 12, 0, 1}, {6, 20, 0, 3}},
         "2/1 20/32 "},
        {"a tie at the opening",
         {{2, 20, 0, 1}, {2, 9, 2, 3}, {5, 12, 0, 1}, {6, 18, 0, 1}},
         "2/11 20/2 "},
        {"a tie at the opening, the later path first",
         {{2, 20, 2, 3}, {2, 9, 0, 1}, {5, 12, 0, 1}, {6, 18, 0, 1}},
         "2/11 20/2 "},
    };
    for (const case_t& c : cases) {
        rsweep_t s;
        s.paths.assign(4, {nullptr, 0, 0, 0, 0});
        s.winding.assign(5, 0);
        s.one_plane = true;
        for (int32_t p = 0; p < 4; ++p) {
            const span_t& span = c.spans[p];
            const uint32_t rising = uint32_t(FILL_CROSS_FALLING) - 1 - span.rising_seq;
            const uint32_t falling = uint32_t(FILL_CROSS_FALLING) | span.falling_seq;
            s.active.push_back({rsweep_key(span.from, rising), 10 * p + 1, 0, p, nullptr});
            s.active.push_back({rsweep_key(span.to, falling), 10 * p + 2, 0, p, nullptr});
        }
        std::stable_sort(
            s.active.begin(), s.active.end(),
            [](const rsweep_active_t& x, const rsweep_active_t& y) { return x.key < y.key; });
        // The row before: the same crossings in the same order, none at one column (each moved
        // right by its place), its union runs kept for this list.
        const std::vector<rsweep_active_t> tied = s.active;
        for (size_t i = 0; i < s.active.size(); ++i)
            s.active[i].key = rsweep_key(tied[i].column() + int32_t(i), uint32_t(tied[i].key));
        std::vector<rtov_run_t> got;
        ASSERT_TRUE(rsweep_union_pass(&s, 100, &got)) << c.name;
        ASSERT_EQ(s.closes_in, s.active.data()) << c.name;
        for (size_t i = 0; i < s.active.size(); ++i)
            s.active[i].key = tied[i].key;
        got.clear();
        ASSERT_TRUE(rsweep_union_pass(&s, 100, &got)) << c.name;
        EXPECT_EQ(c.runs, runs_text(got.data(), got.data() + got.size())) << c.name;
        std::vector<rtov_run_t> want;
        ASSERT_TRUE(union_crossing_by_crossing(&s, 100, &want)) << c.name;
        EXPECT_EQ(runs_text(want.data(), want.data() + want.size()),
                  runs_text(got.data(), got.data() + got.size()))
            << c.name;
    }
}

// Whether the crossing moved from place `i` of the list down to place `j` leaves the union runs
// kept for it, read off the kept closes one by one: none lies among places j .. i - 1, and a
// falling crossing passed falling ones alone.
bool keeps_union_runs_by_each_close(const rsweep_t& s, const rsweep_active_t* list, size_t j,
                                    size_t i) {
    if (list[j].key & FILL_CROSS_FALLING)
        for (size_t k = j + 1; k <= i; ++k)
            if (!(list[k].key & FILL_CROSS_FALLING))
                return false;
    for (size_t k = 0; k < s.union_runs; ++k)
        if (s.closes[k] >= list + j && s.closes[k] < list + i)
            return false;
    return true;
}

// Row `row` moved on as the sweep moves a list in place: some crossings' columns moved by up to
// three either way, so that crossings pass one another, and the list put back in order as the
// move does it, each crossing whose key falls below the greatest before it moved down to its
// place. The union runs kept for the list are dropped where a pass may move their ends
// (rsweep_keeps_union_runs, asked as the move asks it: one cursor along the row's passes, each
// answer checked against the closes read one by one and against a fresh ask), as the move drops
// them; returns whether any pass kept them.
bool move_passing(std::mt19937* random, rsweep_t* s) {
    const auto pick = [random](int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(*random);
    };
    for (rsweep_active_t& a : s->active)
        if (pick(1, 4) == 1)
            a.key = rsweep_key(std::max(0, a.column() + pick(-3, 3)), uint32_t(a.key));
    rsweep_active_t* const list = s->active.data();
    uint64_t last_key = 0;
    bool passed = false;
    bool kept = false;
    rsweep_closes_cursor_t closes = rsweep_closes_cursor(s);
    for (size_t i = 0; i < s->active.size(); ++i) {
        if (!(list[i].key < last_key)) {
            last_key = list[i].key;
            continue;
        }
        const rsweep_active_t x = list[i];
        size_t j = i;
        for (; j > 0 && x.key < list[j - 1].key; --j)
            list[j] = list[j - 1];
        list[j] = x;
        if (s->closes_in != list) {
            passed = true;
            continue;
        }
        const bool keeps = rsweep_keeps_union_runs(&closes, list, j, i);
        EXPECT_EQ(keeps_union_runs_by_each_close(*s, list, j, i), keeps)
            << "pass " << i << " to " << j;
        EXPECT_EQ(rsweep_keeps_union_runs(s, list, j, i), keeps) << "pass " << i << " to " << j;
        passed |= !keeps;
        kept |= keeps;
    }
    if (passed)
        s->closes_in = nullptr;
    return kept && !passed;
}

// Rows moved on one after another with crossings passing one another: where the passes leave
// the union runs kept, the pass takes them again and gives the runs, the answer and the windings
// that the crossing-by-crossing form gives on each row.
void expect_passes_keeping_union_runs_as_crossing_by_crossing(uint32_t seed, bool one_plane) {
    std::mt19937 random(seed);
    int32_t kept_over_passes = 0;
    int32_t made = 0;
    const auto move = [&](rsweep_t* s) {
        const bool kept = move_passing(&random, s);
        kept_over_passes += kept && s->closes_in == s->active.data() ? 1 : 0;
    };
    const auto check = [&](const rsweep_t&, bool answer, const std::string&) {
        made += answer ? 1 : 0;
    };
    pass_random_rows_moved_on(&random, one_plane, 300, move, check);
    // Passes left the kept union runs to be taken again on many rows.
    EXPECT_GT(kept_over_passes, 300);
    EXPECT_GT(made, 1000);
}

TEST(RowSweepUnion, UnionRunsKeptOverPassesGiveWhatTheCrossingByCrossingFormGives) {
    expect_passes_keeping_union_runs_as_crossing_by_crossing(20270104, false);
}

TEST(RowSweepUnion, UnionRunsKeptOverPassesInOnePlaneGiveWhatTheCrossingByCrossingFormGives) {
    expect_passes_keeping_union_runs_as_crossing_by_crossing(20270105, true);
}

// Which passes keep a row's union runs: a row of two union runs, paths 0 and 1 in the first
// (0 over columns 2 .. 20, 1 over 5 .. 12 inside it) and path 2 alone in the second (30 .. 40),
// its list 0+ 1+ 1- 0- 2+ 2- (rising +, falling -), the first run closed at place 3, the second
// at 5; one crossing moved from place `from` down to place `to`.
// Sets up `s` as a sweep of one plane over `paths` paths, its list still empty, for the union
// pass's tables.
void set_one_plane(rsweep_t* s, size_t paths) {
    s->paths.assign(paths, {nullptr, 0, 0, 0, 0});
    s->winding.assign(paths + 1, 0);
    s->one_plane = true;
}

// A crossing of `path`'s own entry at `column` in the list, rising or falling.
rsweep_active_t crossing(int32_t path, int32_t column, bool falling) {
    const uint32_t low = falling ? uint32_t(FILL_CROSS_FALLING) : uint32_t(FILL_CROSS_FALLING) - 1;
    return rsweep_active_t{rsweep_key(column, low), path, 0, path, nullptr};
}

TEST(RowSweepUnion, APassKeepsTheUnionRunsWhereNoRunCanEndElsewhere) {
    struct case_t {
        const char* name;
        size_t to, from;
        bool keeps;
    };
    const case_t cases[] = {
        {"a rising crossing before its run's opening", 0, 1, true},
        {"a closing crossing before a falling one", 2, 3, true},
        {"a falling crossing before a rising one", 1, 2, false},
        {"a falling crossing before a falling and a rising one", 1, 3, false},
        {"a rising crossing before the run before's close", 3, 4, false},
        {"a lone run's close before its opening", 4, 5, false},
    };
    for (const case_t& c : cases) {
        rsweep_t s;
        set_one_plane(&s, 3);
        s.active = {crossing(0, 2, false), crossing(1, 5, false),  crossing(1, 12, true),
                    crossing(0, 20, true), crossing(2, 30, false), crossing(2, 40, true)};
        std::vector<rtov_run_t> got;
        ASSERT_TRUE(rsweep_union_pass(&s, 100, &got)) << c.name;
        ASSERT_EQ(s.closes_in, s.active.data()) << c.name;
        ASSERT_EQ(2u, s.union_runs) << c.name;
        std::rotate(s.active.begin() + ptrdiff_t(c.to), s.active.begin() + ptrdiff_t(c.from),
                    s.active.begin() + ptrdiff_t(c.from) + 1);
        EXPECT_EQ(c.keeps, rsweep_keeps_union_runs(&s, s.active.data(), c.to, c.from)) << c.name;
    }
}

// One cursor along a row's passes, as the move asks them: a row of two union runs, paths 0 and 1
// in the first (0 over columns 2 .. 20, 1 over 5 .. 12) and paths 2, 4 and 5 nested in the second
// (30 .. 40, 32 .. 38, 34 .. 36), its list 0+ 1+ 1- 0- 2+ 4+ 5+ 5- 4- 2-, the runs closed at
// places 3 and 9. Each sequence's passes are made in turn, every answer the cursor gives checked
// against the one asked alone; a close the cursor went past on an earlier pass still counts.
TEST(RowSweepUnion, TheClosesReadAlongARowsPassesAnswerAsEachPassAskedAlone) {
    struct pass_t {
        size_t from, to;
        bool keeps;
    };
    struct case_t {
        const char* name;
        std::vector<pass_t> passes;
    };
    const case_t cases[] = {
        {"a rise before its run's opening, then one past the run before's close",
         {{5, 4, true}, {6, 2, false}}},
        {"a rise before its run's opening, then a fall before a fall",
         {{5, 4, true}, {8, 7, true}}},
        {"a fall before a fall inside the first run, then a rise before the second's opening",
         {{3, 2, true}, {5, 4, true}}},
    };
    for (const case_t& c : cases) {
        rsweep_t s;
        set_one_plane(&s, 6);
        s.active = {crossing(0, 2, false),  crossing(1, 5, false),  crossing(1, 12, true),
                    crossing(0, 20, true),  crossing(2, 30, false), crossing(4, 32, false),
                    crossing(5, 34, false), crossing(5, 36, true),  crossing(4, 38, true),
                    crossing(2, 40, true)};
        std::vector<rtov_run_t> got;
        ASSERT_TRUE(rsweep_union_pass(&s, 100, &got)) << c.name;
        ASSERT_EQ(s.closes_in, s.active.data()) << c.name;
        ASSERT_EQ(2u, s.union_runs) << c.name;
        rsweep_closes_cursor_t closes = rsweep_closes_cursor(&s);
        for (const pass_t& p : c.passes) {
            std::rotate(s.active.begin() + ptrdiff_t(p.to), s.active.begin() + ptrdiff_t(p.from),
                        s.active.begin() + ptrdiff_t(p.from) + 1);
            const std::string pass = std::string(c.name) + ": from " + std::to_string(p.from) +
                                     " to " + std::to_string(p.to);
            EXPECT_EQ(p.keeps, rsweep_keeps_union_runs(&s, s.active.data(), p.to, p.from)) << pass;
            EXPECT_EQ(p.keeps, rsweep_keeps_union_runs(&closes, s.active.data(), p.to, p.from))
                << pass;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, RowSweep, ::testing::ValuesIn(SWEEP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
