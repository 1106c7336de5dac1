// The trace of rows given by their runs (read on the painting thread before the rows are freed)
// against the trace of the rows themselves, on rasters whose rows repeat for long stretches:
// a row whose runs each meet only their own pair of the row before only extends the chains, and
// a row of a different count, a one-column run or a gap that closes takes the whole step.

#include "engine/element/angles.h"
#include "engine/layers/apt_init.h"
#include "tests/engine/raster/raster_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A rectangle w x h, or with h = 0 a disc of diameter w, or with h < 0 a ring of outer diameter w
// and inner diameter -h.
struct Flash {
    double x, y, w, h;
};

int32_t flash_apt(apt_t* apt, const Flash& f) {
    if (f.h > 0)
        return apt_init_rect(apt, f.w, f.h);
    return f.h == 0 ? apt_init_round(apt, f.w) : apt_init_donut(apt, f.w, -f.h);
}

// The flashes' union painted (both passes), then traced row by row or from the rows' runs.
struct TracedFlashes {
    RasterCanvas canvas;
    std::vector<pt_t> at;
    std::vector<apt_t> apts;

    TracedFlashes(double cell, const std::vector<Flash>& flashes)
        : canvas(cell, {-1, -1, 3, 3}), at(flashes.size()), apts(flashes.size()) {
        for (size_t i = 0; i < flashes.size(); ++i) {
            at[i] = {flashes[i].x, flashes[i].y};
            EXPECT_EQ(0, flash_apt(&apts[i], flashes[i]));
        }
        auto paint = [&] {
            for (size_t i = 0; i < at.size(); ++i) {
                elem_t flash{ELEM_POINT, &at[i]};
                EXPECT_EQ(0, rpaint_elem_apt(&canvas.ctx, &flash, &apts[i], 0));
            }
        };
        paint();
        rast_merge_planes(&canvas.grid);
        EXPECT_EQ(0, rctx_begin_tagging(&canvas.ctx));
        paint();
    }
    ~TracedFlashes() {
        for (apt_t& apt : apts)
            apt_free(&apt);
    }

    // Bands of `band` rows, each traced from its rows or from the runs read out of them.
    void trace(bool from_runs, int32_t band, loops_t* out) {
        rtov_ctx_t tracer;
        ASSERT_EQ(0, rtov_ctx_init(&tracer));
        ASSERT_EQ(0, loops_init(out));
        const rast_t* grid = &canvas.grid;
        ASSERT_EQ(0, rtov_begin(&tracer, grid, out, 0));
        const int32_t rows = grid->current->rows;
        for (int32_t from = 0; from < rows; from += band) {
            const int32_t to = std::min(from + band, rows);
            if (!from_runs) {
                rtov_rows_quiet(&tracer, grid, from, to);
                continue;
            }
            rtov_band_runs_t runs;
            runs.from = from;
            runs.starts.push_back(0);
            for (int32_t r = from; r < to; ++r) {
                rtov_row_runs(grid->current->row[r], &runs.runs);
                runs.starts.push_back(static_cast<ptrdiff_t>(runs.runs.size()));
            }
            rtov_runs_quiet(&tracer, grid, runs);
        }
        rtov_rings_t ready;
        rtov_take_ready(&tracer, &ready);
        rtov_assemble(&tracer, grid, &ready, out);
        EXPECT_EQ(0, rtov_end(&tracer, grid, out, 0));
        EXPECT_EQ(0, rtov_ctx_term(&tracer));
    }
};

std::vector<std::vector<pt_t>> polylines(const loops_t& loops) {
    std::vector<std::vector<pt_t>> all;
    for (const loop_t* loop = loops.head; loop; loop = loop->next)
        all.push_back(loop_polyline(loop));
    return all;
}

struct RunsCase {
    const char* name;
    double cell;
    std::vector<Flash> flashes;
    int32_t loops;
    double area; // net, of loops that turn either way
    double tolerance = 1e-9;
};

class TraceFromRuns : public ::testing::TestWithParam<RunsCase> {};

TEST_P(TraceFromRuns, GivesTheLoopsOfTheRowsWithTheirExactAreas) {
    const RunsCase& c = GetParam();
    TracedFlashes scene(c.cell, c.flashes);
    loops_t rows{}, runs{};
    for (int32_t band : {7, 64, 100000}) {
        scene.trace(false, band, &rows);
        scene.trace(true, band, &runs);
        ASSERT_EQ(rows.count, c.loops) << "band " << band;
        ASSERT_EQ(runs.count, rows.count) << "band " << band;
        const auto a = polylines(rows), b = polylines(runs);
        for (size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(a[i].size(), b[i].size()) << "loop " << i << ", band " << band;
            for (size_t k = 0; k < a[i].size(); ++k) {
                EXPECT_EQ(a[i][k].x, b[i][k].x);
                EXPECT_EQ(a[i][k].y, b[i][k].y);
            }
        }
        double area = 0;
        for (loop_t* loop = runs.head; loop; loop = loop->next)
            area += signed_area(loop);
        EXPECT_NEAR(area, c.area, c.tolerance) << "band " << band;
        expect_sound_loops(&runs);
        EXPECT_EQ(0, loops_clear(&rows));
        EXPECT_EQ(0, loops_clear(&runs));
    }
}

// Rectangles on the cell lines: long stretches of equal rows, broken where a rectangle begins or
// ends beside another, where two meet edge to edge (a gap closing), where a frame's inside opens
// and closes (a hole), and where a bar is one cell wide.
INSTANTIATE_TEST_SUITE_P(
    Rasters, TraceFromRuns,
    ::testing::Values(
        RunsCase{"one_bar", 0.01, {{0.5, 0.5, 0.4, 1.0}}, 1, 0.4},
        RunsCase{"side_by_side_ending_apart",
                 0.01,
                 {{0.2, 0.5, 0.2, 1.0}, {0.6, 0.3, 0.2, 0.6}, {1.0, 0.9, 0.2, 0.4}},
                 3,
                 0.2 + 0.12 + 0.08},
        RunsCase{"meeting_edge_to_edge", 0.01, {{0.2, 0.5, 0.2, 1.0}, {0.4, 0.7, 0.2, 0.6}}, 1,
                 0.2 + 0.12},
        RunsCase{"frame_round_a_hole",
                 0.01,
                 {{0.5, 0.1, 1.0, 0.2}, {0.5, 0.9, 1.0, 0.2}, {0.1, 0.5, 0.2, 0.6},
                  {0.9, 0.5, 0.2, 0.6}},
                 2,
                 1.0 - 0.36},
        RunsCase{"one_cell_wide_bar", 0.01, {{0.505, 0.5, 0.01, 0.6}, {0.8, 0.5, 0.2, 0.6}}, 2,
                 0.006 + 0.12},
        // Round outlines: their runs move on every row, which only extends the chains, except
        // where a disc begins or ends, a ring's hole opens and closes, or two discs meet.
        RunsCase{"disc", 0.01, {{1.0, 1.0, 1.0, 0}}, 1, K_PI * 0.25, 1e-6},
        // The ring's hole is the aperture's own outline, which keeps within half a cell of
        // its circle.
        RunsCase{"ring", 0.01, {{1.0, 1.0, 1.6, -0.8}}, 2, K_PI * (0.64 - 0.16),
                 0.005 * K_PI * 0.8},
        RunsCase{"discs_side_by_side", 0.01, {{0.5, 1.0, 0.8, 0}, {1.5, 1.2, 0.8, 0}}, 2,
                 2 * K_PI * 0.16, 1e-6}),
    [](const ::testing::TestParamInfo<RunsCase>& info) { return std::string(info.param.name); });

// The rings of `rows` traced in bands of `band` rows, with the rows of `glides` (counted from
// the first row) left out where a glide and the row after it lie inside one band; `four`: the
// rows checked four run ends at a time, as on a processor without wider lanes.
rtov_rings_t trace_rows(const rast_t* grid, const std::vector<std::vector<rtov_run_t>>& rows,
                        size_t band, const std::vector<rtov_glide_t>& glides, bool four = false) {
    rtov_ctx_t tracer;
    EXPECT_EQ(0, rtov_ctx_init(&tracer));
    if (four)
        tracer.wide_check = false;
    for (size_t from = 0; from < rows.size(); from += band) {
        const size_t to = std::min(from + band, rows.size());
        rtov_band_runs_t runs;
        runs.from = static_cast<int32_t>(from);
        runs.starts.push_back(0);
        for (size_t r = from; r < to; ++r) {
            runs.runs.insert(runs.runs.end(), rows[r].begin(), rows[r].end());
            runs.starts.push_back(static_cast<ptrdiff_t>(runs.runs.size()));
        }
        for (const rtov_glide_t& g : glides)
            if (static_cast<size_t>(g.first) >= from && static_cast<size_t>(g.last) + 1 < to)
                runs.glides.push_back({g.first - runs.from, g.last - runs.from});
        rtov_runs_quiet(&tracer, grid, runs);
    }
    rtov_rings_t rings;
    rtov_take_ready(&tracer, &rings);
    EXPECT_EQ(0, rtov_ctx_term(&tracer));
    return rings;
}

// Two traces' rings point for point.
void expect_same_rings(const rtov_rings_t& want, const rtov_rings_t& got, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (auto a = want.begin(), b = got.begin(); a != want.end(); ++a, ++b) {
        ASSERT_EQ(a->first, b->first) << what;
        ASSERT_EQ(a->second.size(), b->second.size()) << what << ", ring " << a->first;
        for (size_t k = 0; k < a->second.size(); ++k) {
            EXPECT_EQ(a->second[k].x, b->second[k].x) << what << ", ring " << a->first;
            EXPECT_EQ(a->second[k].y, b->second[k].y) << what << ", ring " << a->first;
            EXPECT_EQ(a->second[k].tag, b->second[k].tag) << what << ", ring " << a->first;
        }
    }
}

// Generated rows of runs whose ends wander by a few columns from row to row, now and then a run
// more or fewer, over sources 0 to 3: the rings of one band, where a row that only extends its
// chains lets the next read their last columns from its runs and leaves the chains' last points
// unwritten, are point for point those of bands of one row each, whose every row reads them
// through the chains; so are those of bands of 7 rows, whose last points are written at each
// band's end. Ends `apart` columns apart at first; a few columns apart, they often meet the row
// before's neighbours, where the check of a kept pair turns on whether a comparison is strict.
// `first_runs` runs at first, and at most 8 more: rows of 20 run ends and more are checked in
// blocks of eight as well as four.
struct WanderingRows {
    std::vector<std::vector<rtov_run_t>> rows;

    explicit WanderingRows(uint32_t seed, int32_t apart = 30, int32_t first_runs = 4) {
        std::mt19937 random(seed);
        auto pick = [&](int32_t lo, int32_t hi) {
            return std::uniform_int_distribution<int32_t>(lo, hi)(random);
        };
        std::vector<int32_t> ends;
        for (int32_t k = 0; k < 2 * first_runs; ++k)
            ends.push_back(40 + apart * k);
        const size_t most_ends = static_cast<size_t>(2 * first_runs + 16);
        std::vector<int32_t> tags(ends.size(), 1);
        for (int32_t row = 0; row < 400; ++row) {
            const int32_t event = pick(0, 24);
            if (event == 0 && ends.size() < most_ends) { // a run more, somewhere
                const int32_t at = pick(0, 300);
                ends.insert(ends.end(), {at, at + pick(1, 12)});
                tags.insert(tags.end(), {pick(0, 3), pick(0, 3)});
            } else if (event == 1 && ends.size() > 2) { // a run fewer
                const auto at =
                    static_cast<size_t>(pick(0, static_cast<int32_t>(ends.size() / 2) - 1));
                ends.erase(ends.begin() + 2 * at, ends.begin() + 2 * at + 2);
                tags.erase(tags.begin() + 2 * at, tags.begin() + 2 * at + 2);
            }
            for (size_t k = 0; k < ends.size(); ++k) {
                ends[k] = std::max(0, ends[k] + pick(-2, 2));
                if (pick(0, 15) == 0)
                    tags[k] = pick(0, 3);
            }
            // A painted row's ends rise strictly: each run at least a column wide and apart.
            std::vector<size_t> order(ends.size());
            for (size_t k = 0; k < order.size(); ++k)
                order[k] = k;
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t a, size_t b) { return ends[a] < ends[b]; });
            std::vector<int32_t> sorted_ends, sorted_tags;
            for (size_t k : order) {
                sorted_ends.push_back(
                    sorted_ends.empty() ? ends[k] : std::max(ends[k], sorted_ends.back() + 1));
                sorted_tags.push_back(tags[k]);
            }
            ends.swap(sorted_ends);
            tags.swap(sorted_tags);
            std::vector<rtov_run_t> runs;
            for (size_t k = 0; k < ends.size(); ++k)
                runs.push_back({ends[k], tags[k]});
            rows.push_back(runs);
        }
        rows.emplace_back(); // an empty row closes every ring
    }

    // The rings traced from bands of `band` rows (`four`: see trace_rows).
    rtov_rings_t trace(const rast_t* grid, size_t band, bool four = false) const {
        return trace_rows(grid, rows, band, {}, four);
    }
};

TEST(TraceFromRuns, ReadsTheLastColumnsFromTheRowBeforeAsFromTheChains) {
    RasterCanvas canvas(0.01, {0, 0, 4, 5});
    struct Rows {
        uint32_t seed;
        int32_t apart;
        int32_t first_runs;
    };
    for (const Rows c : {Rows{1, 30, 4}, Rows{2, 30, 4}, Rows{3, 30, 4}, Rows{4, 30, 4},
                         Rows{5, 30, 4}, Rows{6, 3, 4}, Rows{7, 3, 4}, Rows{8, 4, 4},
                         Rows{9, 5, 4}, Rows{10, 3, 12}, Rows{11, 4, 13}, Rows{12, 5, 17},
                         Rows{13, 30, 12}}) {
        const uint32_t seed = c.seed;
        const WanderingRows rows(seed, c.apart, c.first_runs);
        const rtov_rings_t single = rows.trace(&canvas.grid, 1);
        ASSERT_GT(single.size(), 2u) << "seed " << seed;
        for (const size_t band : {size_t{7}, rows.rows.size()})
            for (const bool four : {false, true})
                expect_same_rings(single, rows.trace(&canvas.grid, band, four),
                                  "seed " + std::to_string(seed) + ", band " +
                                      std::to_string(band) + (four ? ", four at a time" : ""));
    }
}

// Rows of runs in steady columns, every run end on one source but for run ends a and b on a
// source each, which they trade from one row on (or a alone leaves the one source): the chains
// of both take new points there, so the rings of one band are point for point those of bands
// of one row each. A check that set a run end's source against another chain's, or left one out
// (as lanes taken in another order or from another place would), finds the new sources those
// of the chains and leaves the new points out. Every two of twenty run ends trade in turn, and
// of twenty-six, where the row's last block of eight lies otherwise over the blocks before.
TEST(TraceFromRuns, GivesNewPointsToRunEndsThatTradeTheirSources) {
    RasterCanvas canvas(0.01, {0, 0, 6, 4});
    constexpr int32_t rows_count = 8, traded_from = 4, pitch = 30, width = 15;
    for (const int32_t runs_count : {10, 13}) {
        const int32_t ends = 2 * runs_count;
        for (int32_t a = 0; a < ends; ++a) {
            for (int32_t b = a; b < ends; ++b) {
                std::vector<std::vector<rtov_run_t>> rows;
                for (int32_t r = 0; r < rows_count; ++r) {
                    const bool traded = r >= traded_from;
                    std::vector<rtov_run_t> runs;
                    for (int32_t k = 0; k < ends; ++k) {
                        int32_t source = 1;
                        if (a == b && k == a)
                            source = traded ? 2 : 1;
                        else if (k == a || k == b)
                            source = (k == a) == traded ? 3 : 2;
                        runs.push_back({20 + pitch * (k / 2) + width * (k % 2), source});
                    }
                    rows.push_back(runs);
                }
                rows.emplace_back(); // an empty row closes every ring
                const std::string what = std::to_string(ends) + " run ends, " + std::to_string(a) +
                                         " and " + std::to_string(b);
                const rtov_rings_t single = trace_rows(&canvas.grid, rows, 1, {});
                ASSERT_EQ(single.size(), static_cast<size_t>(runs_count)) << what;
                for (const bool four : {false, true})
                    expect_same_rings(single, trace_rows(&canvas.grid, rows, rows.size(), {}, four),
                                      what + (four ? ", four at a time" : ""));
            }
        }
    }
}

// Rows whose run ends slide along straight sides (a column every few rows, back and forth), a
// run end's source changing now and then: the rows between two changes, left out as a glide
// (the row after it extends every chain unchecked), give the rings of the rows traced one band
// a row, point for point. Around the glides the chains' last points are left unwritten, and a
// chain that takes a new point at a change has its last point written first.
struct SlidingRows {
    std::vector<std::vector<rtov_run_t>> rows;
    std::vector<rtov_glide_t> glides;

    explicit SlidingRows(int32_t changes_apart) {
        constexpr int32_t ends = 12, rows_count = 300, wave = 10;
        std::vector<int32_t> tags(ends, 1);
        int32_t last_change = 0;
        for (int32_t r = 0; r < rows_count; ++r) {
            if (r % changes_apart == 0) { // one run end's source changes
                tags[static_cast<size_t>((r / changes_apart) % ends)] = 1 + r % 3;
                // Left out: from two rows after the change before to two before this one.
                if (r - last_change > 5)
                    glides.push_back({last_change + 2, r - 3});
                last_change = r;
            }
            std::vector<rtov_run_t> runs;
            for (int32_t k = 0; k < ends; ++k) {
                const int32_t period = 3 + k % 5; // rows per column, one side each
                const int32_t phase = (r / period) % (2 * wave);
                const int32_t offset = phase < wave ? phase : 2 * wave - phase;
                runs.push_back({30 + 40 * k + (k % 2 ? -offset : offset), tags[size_t(k)]});
            }
            rows.push_back(runs);
        }
        rows.emplace_back(); // an empty row closes every ring
    }
};

TEST(TraceFromRuns, LeavesOutTheRowsOfGlidesAsIfTheyWereTraced) {
    RasterCanvas canvas(0.01, {0, 0, 6, 4});
    for (const int32_t apart : {9, 17, 40}) {
        const SlidingRows rows(apart);
        ASSERT_FALSE(rows.glides.empty());
        const rtov_rings_t single = trace_rows(&canvas.grid, rows.rows, 1, {});
        ASSERT_EQ(single.size(), 6u) << "changes " << apart << " rows apart";
        for (const size_t band : {size_t{64}, rows.rows.size()})
            expect_same_rings(single, trace_rows(&canvas.grid, rows.rows, band, rows.glides),
                              "changes " + std::to_string(apart) + " rows apart, band " +
                                  std::to_string(band));
    }
}

// SlidingRows' run ends with their sources changed on given rows (each change of one run end to
// a source, from its row on), and one glide over rows 20 .. 240 that holds some of them: each
// change on the glide's rows or on the row after them listed with the run end on the row before
// and on its own row, as a glide that goes on across an arc ending into a side lists it.
struct RetaggedRows {
    struct change_t {
        int32_t row, end, tag;
    };
    static constexpr int32_t FIRST = 20, LAST = 240;
    std::vector<std::vector<rtov_run_t>> rows;
    rtov_glide_t glide{FIRST, LAST};
    std::vector<rtov_tag_change_t> changes;

    explicit RetaggedRows(const std::vector<change_t>& retag) {
        constexpr int32_t ends = 12, rows_count = 300, wave = 10;
        std::vector<int32_t> tags(ends, 1);
        for (int32_t r = 0; r < rows_count; ++r) {
            for (const change_t& c : retag)
                if (c.row == r)
                    tags[static_cast<size_t>(c.end)] = c.tag;
            std::vector<rtov_run_t> runs;
            for (int32_t k = 0; k < ends; ++k) {
                const int32_t period = 3 + k % 5;
                const int32_t phase = (r / period) % (2 * wave);
                const int32_t offset = phase < wave ? phase : 2 * wave - phase;
                runs.push_back({30 + 40 * k + (k % 2 ? -offset : offset), tags[size_t(k)]});
            }
            rows.push_back(runs);
        }
        rows.emplace_back(); // an empty row closes every ring
        for (int32_t r = FIRST; r <= LAST + 1; ++r)
            for (size_t k = 0; k < static_cast<size_t>(ends); ++k) {
                const rtov_run_t& before = rows[static_cast<size_t>(r) - 1][k];
                const rtov_run_t& at = rows[static_cast<size_t>(r)][k];
                if (before.tag != at.tag)
                    changes.push_back({r, static_cast<int32_t>(k), before, at});
            }
        glide.changes = static_cast<int32_t>(changes.size());
    }

    // The rings traced in bands of `band` rows, the glide's rows left out where it and the row
    // after it lie inside one band.
    rtov_rings_t traced(const rast_t* grid, size_t band) const {
        rtov_ctx_t tracer;
        EXPECT_EQ(0, rtov_ctx_init(&tracer));
        for (size_t from = 0; from < rows.size(); from += band) {
            const size_t to = std::min(from + band, rows.size());
            rtov_band_runs_t runs;
            runs.from = static_cast<int32_t>(from);
            runs.starts.push_back(0);
            const bool inside =
                static_cast<size_t>(FIRST) >= from && static_cast<size_t>(LAST) + 1 < to;
            for (size_t r = from; r < to; ++r) {
                const bool left_out =
                    inside && r >= static_cast<size_t>(FIRST) && r <= static_cast<size_t>(LAST);
                if (!left_out)
                    runs.runs.insert(runs.runs.end(), rows[r].begin(), rows[r].end());
                runs.starts.push_back(static_cast<ptrdiff_t>(runs.runs.size()));
            }
            if (inside) {
                runs.glides.push_back({FIRST - runs.from, LAST - runs.from, glide.changes});
                for (const rtov_tag_change_t& c : changes)
                    runs.tag_changes.push_back({c.row - runs.from, c.end, c.before, c.at});
            }
            rtov_runs_quiet(&tracer, grid, runs);
        }
        rtov_rings_t rings;
        rtov_take_ready(&tracer, &rings);
        EXPECT_EQ(0, rtov_ctx_term(&tracer));
        return rings;
    }
};

// A glide across rows where run ends change source gives the rings of its rows traced one band a
// row, point for point with their sources: a change inside the glide, on its first row left out,
// on the row after it, on the last row traced before it (not listed), one run end's changes on
// rows next to each other and two rows apart (back to its first source), and two run ends'
// changes on one row.
TEST(TraceFromRuns, GlidesAcrossChangesOfSourceGiveTheRingsOfEveryRow) {
    using change_t = RetaggedRows::change_t;
    constexpr int32_t first = RetaggedRows::FIRST, last = RetaggedRows::LAST;
    const struct {
        const char* name;
        std::vector<change_t> changes;
    } cases[] = {
        {"InsideTheGlide", {{100, 3, 2}}},
        {"OnItsFirstRowLeftOut", {{first, 0, 2}}},
        {"OnTheRowAfterIt", {{last + 1, 11, 3}}},
        {"OnTheRowBeforeIt", {{first - 1, 4, 2}, {150, 4, 3}}},
        {"OnRowsNextToEachOther", {{60, 5, 2}, {61, 5, 3}, {62, 5, 1}}},
        {"TwoRowsApartAndBack", {{80, 6, 2}, {82, 6, 1}}},
        {"TwoRunEndsOnOneRow", {{120, 1, 2}, {120, 2, 3}, {last, 7, 2}, {last + 1, 7, 3}}},
    };
    RasterCanvas canvas(0.01, {0, 0, 6, 4});
    for (const auto& c : cases) {
        const RetaggedRows rows(c.changes);
        ASSERT_FALSE(rows.changes.empty()) << c.name;
        const rtov_rings_t single = rows.traced(&canvas.grid, 1);
        for (const size_t band : {size_t{64}, size_t{256}, rows.rows.size()})
            expect_same_rings(single, rows.traced(&canvas.grid, band),
                              std::string(c.name) + ", band " + std::to_string(band));
    }
}

// A source the trace has passed is released at once where no point carries it, and otherwise
// once the last point that does goes: its chains closed into a ring, and the ring handed out.
TEST(TraceFromRuns, KeepsAPassedSourceWhilePointsCarryIt) {
    RasterCanvas canvas(0.01, {0, 0, 2, 2});
    constexpr int32_t left = 5, right = 6, never = 7;
    std::vector<std::vector<rtov_run_t>> rows;
    for (int32_t r = 0; r < 6; ++r) // one run whose sides slide along their sources
        rows.push_back({{20 + r, left}, {60 + r, right}});
    const auto band = [&](size_t from, size_t to) {
        rtov_band_runs_t runs;
        runs.from = static_cast<int32_t>(from);
        runs.starts.push_back(0);
        for (size_t r = from; r < to; ++r) {
            if (r < rows.size())
                runs.runs.insert(runs.runs.end(), rows[r].begin(), rows[r].end());
            runs.starts.push_back(static_cast<ptrdiff_t>(runs.runs.size()));
        }
        return runs;
    };
    rtov_ctx_t tracer;
    ASSERT_EQ(0, rtov_ctx_init(&tracer));
    rtov_runs_quiet(&tracer, &canvas.grid, band(0, 3));
    std::vector<int32_t> released;
    rtov_keep_source(&tracer, never, &released);
    rtov_keep_source(&tracer, left, &released);
    EXPECT_EQ(released, std::vector<int32_t>{never});
    rtov_runs_quiet(&tracer, &canvas.grid, band(3, 7)); // its last row empty: the ring closes
    released.clear();
    rtov_take_unneeded(&tracer, &released);
    EXPECT_TRUE(released.empty()) << "the closed ring, not handed out, still carries it";
    rtov_rings_t rings;
    rtov_take_ready(&tracer, &rings);
    ASSERT_EQ(rings.size(), 1u);
    rtov_take_unneeded(&tracer, &released);
    EXPECT_EQ(released, std::vector<int32_t>{left});
    EXPECT_EQ(0, rtov_ctx_term(&tracer));
}

// The run ends a row gives the tracer, with their tags: every edge of a row whose edges
// alternate (a painted row); for a row whose edges nest, the ends the walk by depth reads (a
// run opened at depth 0 is ended by the next edge met at depth 1, whatever its sign).
struct RowRunsCase {
    const char* name;
    std::vector<int32_t> edges, tags;
    std::vector<rtov_run_t> runs;
};

class RowRuns : public ::testing::TestWithParam<RowRunsCase> {};

TEST_P(RowRuns, AreThoseOfTheWalkByDepth) {
    const RowRunsCase& c = GetParam();
    for (const bool tagged : {true, false}) {
        std::vector<int32_t> edges = c.edges, tags = c.tags;
        span_row_t row{};
        row.count = row.capacity = static_cast<int32_t>(edges.size());
        row.edge = edges.data();
        row.tag = tagged ? tags.data() : nullptr;
        std::vector<rtov_run_t> runs{{99, 99}}; // what the list held before stays first
        rtov_row_runs(row, &runs);
        ASSERT_EQ(runs.size(), c.runs.size() + 1) << (tagged ? "tagged" : "untagged");
        EXPECT_EQ(runs[0].x, 99);
        for (size_t k = 0; k < c.runs.size(); ++k) {
            EXPECT_EQ(runs[k + 1].x, c.runs[k].x) << "end " << k;
            EXPECT_EQ(runs[k + 1].tag, tagged ? c.runs[k].tag : 0) << "end " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RowRuns,
    ::testing::Values(
        RowRunsCase{"empty", {}, {}, {}},
        RowRunsCase{"alternating", {3, -5, 8, -8, 10, -20}, {1, 2, 3, 4, 5, 6},
                    {{3, 1}, {5, 2}, {8, 3}, {8, 4}, {10, 5}, {20, 6}}},
        RowRunsCase{"nested", {3, 4, -6, -9, 12, -13}, {1, 2, 3, 4, 5, 6},
                    {{3, 1}, {4, 2}, {3, 1}, {9, 4}, {12, 5}, {13, 6}}},
        RowRunsCase{"nested_last", {2, -4, 6, 7, -7, -9}, {1, 2, 3, 4, 5, 6},
                    {{2, 1}, {4, 2}, {6, 3}, {7, 4}, {6, 3}, {9, 6}}}),
    [](const ::testing::TestParamInfo<RowRunsCase>& info) { return std::string(info.param.name); });

} // namespace
