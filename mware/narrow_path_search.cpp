#include "mware/narrow_path_search.h"

#include "mware/narrow_pass.h"
#include "platform/user_services.h"
#include "usrcl/utility/helper_queue.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <string>
#include <thread>
#include <vector>

namespace mware {

namespace {

using cutils::TNarrowInfomation;

void append_candidate(const TNarrowCandidates& from, std::size_t k, TNarrowCandidates& to) {
    to.area_boxes.push_back(from.area_boxes[k]);
    to.widths.push_back(from.widths[k]);
    to.segments.push_back(from.segments[k]);
    to.side_a.push_back(from.side_a[k]);
    to.side_b.push_back(from.side_b[k]);
}

// Every gap within one pattern, and of the gaps to other patterns only the narrowest.
void SelectContourGaps(const TNarrowCandidates& local, TNarrowCandidates& kept) {
    std::size_t narrowest = local.size();
    for (std::size_t k = 0; k < local.size(); ++k) {
        if (local.side_a[k].first == local.side_b[k].first)
            append_candidate(local, k, kept);
        else if (narrowest == local.size() || local.widths[k] < local.widths[narrowest])
            narrowest = k;
    }
    if (narrowest != local.size())
        append_candidate(local, narrowest, kept);
}

// Measures one edge pair by the edges' types; the line goes first in a line-arc pair.
void measure_edges(const TNarrowContours& layer, TNarrowEdge a, TNarrowEdge b, TNarrowBounds bounds,
                   TNarrowCandidates& out) {
    const bool arc_a = layer.is_arc(a.contour, a.edge);
    const bool arc_b = layer.is_arc(b.contour, b.edge);
    if (arc_a && arc_b)
        MeasureArcArcGap(layer, a, b, bounds, out);
    else if (arc_a)
        MeasureLineArcGap(layer, b, a, bounds, out);
    else if (arc_b)
        MeasureLineArcGap(layer, a, b, bounds, out);
    else
        MeasureLineLineGap(layer, a, b, bounds, out);
}

// The partners of contour j: a region's own stretches and the contours after it, another
// contour's followers only.
int first_partner(const TNarrowContours& layer, std::size_t j) {
    return layer.kinds[j] == kNarrowRegion ? static_cast<int>(j) : static_cast<int>(j) + 1;
}

// The gaps of edges [from, to) of contour j to the partners from `first` on, edge by edge: the
// edges near each edge come from the edge tree in contour and edge order.
void MeasureContourEdges(const TNarrowContours& layer, int j, int first, std::size_t from,
                         std::size_t to, TNarrowBounds bounds, TNarrowPairMarks& marks,
                         TNarrowCandidates& local, TNarrowSearchStats& stats) {
    std::vector<unsigned> near;
    // A hair beyond the bound: a gap of exactly the upper bound is not kept anyway.
    const double reach = bounds.upper + 1e-9;
    const auto& own = layer.own_boxes[j];
    for (std::size_t a = from; a < to; ++a) {
        edge_boxes::meeting(layer.edge_tree, narrow_tree_box(own[a], reach), near);
        for (unsigned n : near) {
            const auto [c, e] = layer.edge_refs[n];
            if (c < first || (c == j && e <= static_cast<int>(a)))
                continue;
            if (layer.cell_masks[c] == -1 || !marks.accepted(layer, j, c, bounds.upper))
                continue;
            ++stats.edge_pairs;
            measure_edges(layer, {j, static_cast<int>(a)}, {c, e}, bounds, local);
        }
    }
}

// The pass over contour j: its edges' gaps, then the ones it keeps.
void FindNarrowPathsOfContour(const TNarrowContours& layer, int j, TNarrowBounds bounds,
                              TNarrowPairMarks& marks, TNarrowCandidates& kept,
                              TNarrowSearchStats& stats) {
    TNarrowCandidates local;
    MeasureContourEdges(layer, j, first_partner(layer, static_cast<std::size_t>(j)), 0,
                        layer.own_boxes[j].size(), bounds, marks, local, stats);
    if (local.size() > 0)
        SelectContourGaps(local, kept);
}

std::string failure_text(int j, long handle) {
    return "Abnormal end catch in FindNarrowPathEx_Calc!\ni1 = " + std::to_string(j) +
           "\nObject Handle = " + std::to_string(handle) +
           "\nLumora will not be able to output results for Narrow Paths\n";
}

// Work for one thread: consecutive contours whole, their kept gaps in contour order; or a piece
// of one long contour, edges [edge_first, edge_end) of contour `first`, its gaps as measured
// (kept once all its pieces are joined). Also the contours whose pass failed (reported
// afterwards, in order) and anything else that went wrong.
struct contour_run {
    std::size_t first = 0;
    std::size_t end = 0;
    bool piece = false;
    std::size_t edge_first = 0;
    std::size_t edge_end = 0;
    TNarrowCandidates kept;
    std::size_t edge_pairs = 0;
    std::vector<int> failed;
    std::exception_ptr error;
    bool done = false;
};

// One contour's pass into its run; a pass that fails is noted and its contour skipped.
void search_contour(const TNarrowContours& layer, std::size_t j, TNarrowBounds bounds,
                    TNarrowPairMarks& marks, contour_run& run) {
    if (layer.cell_masks[j] == -1)
        return;
    TNarrowSearchStats stats;
    try {
        FindNarrowPathsOfContour(layer, static_cast<int>(j), bounds, marks, run.kept, stats);
    } catch (const std::exception&) {
        run.failed.push_back(static_cast<int>(j));
    }
    run.edge_pairs += stats.edge_pairs;
}

// A piece's edges measured into its run, as search_contour measures a whole contour.
void search_piece(const TNarrowContours& layer, TNarrowBounds bounds, TNarrowPairMarks& marks,
                  contour_run& run) {
    TNarrowSearchStats stats;
    try {
        MeasureContourEdges(layer, static_cast<int>(run.first), first_partner(layer, run.first),
                            run.edge_first, run.edge_end, bounds, marks, run.kept, stats);
    } catch (const std::exception&) {
        run.failed.push_back(static_cast<int>(run.first));
    }
    run.edge_pairs += stats.edge_pairs;
}

// A layer of fewer edges than this is searched on the calling thread alone: a few
// milliseconds, less than starting helpers would gain.
constexpr std::size_t kSharedSearchEdges = 4096;
// The runs each thread gets on average: a run small enough that a few slow contours (a pour's
// outline) do not leave the others idle at the end.
constexpr std::size_t kRunsPerThread = 16;
// The calling thread moves the bar and asks for cancel between its runs: even alone it takes
// the layer in this many runs at least, about one a percent.
constexpr std::size_t kLeastRuns = 100;

std::size_t edge_count(const TNarrowContours& layer) {
    std::size_t edges = 0;
    for (const auto& paths : layer.edge_paths)
        edges += paths.size();
    return edges;
}

// The contour's edges in pieces of about `per_piece`, as runs of their own.
void append_pieces(std::size_t j, std::size_t edges, std::size_t per_piece,
                   std::vector<contour_run>& runs) {
    const std::size_t pieces = (edges + per_piece - 1) / per_piece;
    for (std::size_t k = 0; k < pieces; ++k) {
        contour_run run;
        run.first = j;
        run.end = j + 1;
        run.piece = true;
        run.edge_first = edges * k / pieces;
        run.edge_end = edges * (k + 1) / pieces;
        runs.push_back(std::move(run));
    }
}

// The layer's work in runs of about equal edge counts, in contour order. Where helpers share
// it, a contour of more than two runs' edges (a pour's outline) is cut into pieces of its own,
// which would otherwise keep one thread busy long after the others end.
std::vector<contour_run> contour_runs(const TNarrowContours& layer, int helpers) {
    const std::size_t n = layer.size();
    const std::size_t threads = static_cast<std::size_t>(helpers) + 1;
    const std::size_t count = std::max(threads * kRunsPerThread, kLeastRuns);
    const std::size_t per_run = std::max<std::size_t>(1, edge_count(layer) / count);
    std::vector<contour_run> runs;
    contour_run open;
    std::size_t edges = 0;
    const auto close = [&](std::size_t end) {
        if (end > open.first) {
            open.end = end;
            runs.push_back(std::move(open));
        }
        open = contour_run();
        open.first = end;
        edges = 0;
    };
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t own = layer.edge_paths[j].size();
        if (helpers > 0 && own > 2 * per_run && layer.cell_masks[j] != -1) {
            close(j);
            append_pieces(j, own, per_run, runs);
            open.first = j + 1;
            continue;
        }
        edges += own;
        if (edges >= per_run)
            close(j + 1);
    }
    close(n);
    return runs;
}

void append_candidates(const TNarrowCandidates& from, TNarrowCandidates& to) {
    for (std::size_t k = 0; k < from.size(); ++k)
        append_candidate(from, k, to);
}

TNarrowInfomation record_of(const TNarrowCandidates& kept, std::size_t k) {
    TNarrowInfomation r;
    r.gap_width = kept.widths[k];
    const cutils::TutilsLine& box = kept.area_boxes[k];
    r.area_min_x = box.corners[0].x;
    r.area_min_y = box.corners[0].y;
    r.area_max_x = box.corners[1].x;
    r.area_max_y = box.corners[1].y;
    r.side_a_handle = static_cast<std::int32_t>(kept.side_a[k].first);
    r.side_a_index = kept.side_a[k].second;
    r.side_b_handle = static_cast<std::int32_t>(kept.side_b[k].first);
    r.side_b_index = kept.side_b[k].second;
    r.gap_segment[0] = kept.segments[k].points[0];
    r.gap_segment[1] = kept.segments[k].points[1];
    return r;
}

} // namespace

bool ReadNarrowContours(mware_basis& db, int board_handle, int layer_handle, TNarrowContours& layer,
                        quarter_grid& grid) {
    std::vector<unsigned> counts;
    std::vector<long> groups;
    if (!db.GetLayerPolygonOutlineSegments(board_handle, layer_handle, layer.contours,
                                           layer.source_segments, layer.handles, counts, groups,
                                           layer.kinds))
        return false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!db.GetLayerExtents(x0, y0, x1, y1, board_handle, layer_handle, false))
        return false;
    make_quarter_grid(x0, y0, x1, y1, grid);
    return true;
}

bool LoadNarrowContours(mware_basis& db, int board_handle, int layer_handle,
                        TNarrowContours& layer) {
    quarter_grid grid;
    if (!ReadNarrowContours(db, board_handle, layer_handle, layer, grid))
        return false;
    PrepareNarrowContours(layer, grid);
    return true;
}

bool SearchNarrowContours(const TNarrowContours& layer, TNarrowBounds bounds,
                          TNarrowCandidates& kept, TNarrowSearchStats* stats, int helpers) {
    platform::UserServices& services = platform::user_services();
    TNarrowSearchStats local_stats;
    TNarrowSearchStats& counted = stats != nullptr ? *stats : local_stats;
    const std::size_t n = layer.size();
    counted.contours = n;
    TNarrowProgress progress(services, true);
    progress.position(50, "Finding Narrow path...");
    progress.position(0, "");

    const std::thread::id caller = std::this_thread::get_id();
    TNarrowMarksPool marks(n);
    std::atomic<bool> cancelled{false};
    std::atomic<std::size_t> searched{0};
    // A run's own progress and cancel: the calling thread moves the bar and asks the user
    // between its runs; helpers only see the answer.
    const auto search_run = [&](contour_run& run) {
        if (cancelled.load(std::memory_order_relaxed))
            return;
        if (std::this_thread::get_id() == caller &&
            progress.contour(searched.load(std::memory_order_relaxed), n)) {
            cancelled.store(true, std::memory_order_relaxed);
            return;
        }
        try {
            TNarrowMarksPool::lease lease(marks);
            if (run.piece)
                search_piece(layer, bounds, lease.marks(), run);
            else
                for (std::size_t j = run.first; j < run.end; ++j)
                    search_contour(layer, j, bounds, lease.marks(), run);
            run.done = true;
        } catch (...) {
            run.error = std::current_exception();
        }
        if (!run.piece || run.edge_end == layer.edge_paths[run.first].size())
            searched.fetch_add(run.end - run.first, std::memory_order_relaxed);
    };
    const int helper_count = NarrowHelperCount(edge_count(layer), kSharedSearchEdges, helpers);
    usrcl::utility::helper_queue<contour_run> queue(helper_count, search_run);
    for (contour_run& run : contour_runs(layer, helper_count))
        queue.push(std::move(run));
    // The runs in contour order, as one thread makes them; after a cancel, those before the
    // first run left undone. A long contour's pieces are joined before it keeps its gaps.
    const auto report = [&](const std::vector<int>& failed) {
        for (const int j : failed)
            services.message_box(failure_text(j, layer.handles[static_cast<std::size_t>(j)].first),
                                 "", platform::MB_OK);
    };
    TNarrowCandidates pieces;
    bool piece_failed = false;
    for (contour_run& run : queue.finish()) {
        if (run.error)
            std::rethrow_exception(run.error);
        if (!run.done)
            break;
        counted.edge_pairs += run.edge_pairs;
        if (!run.piece) {
            report(run.failed);
            append_candidates(run.kept, kept);
            continue;
        }
        append_candidates(run.kept, pieces);
        piece_failed = piece_failed || !run.failed.empty();
        if (run.edge_end < layer.edge_paths[run.first].size())
            continue;
        if (piece_failed)
            report({static_cast<int>(run.first)});
        else if (pieces.size() > 0)
            SelectContourGaps(pieces, kept);
        pieces = TNarrowCandidates();
        piece_failed = false;
    }
    marks.count(counted);
    counted.kept_gaps = kept.size();
    return !cancelled.load();
}

void SortNarrowResults(const TNarrowCandidates& kept,
                       std::list<cutils::TNarrowInfomation>& results) {
    std::vector<TNarrowInfomation> working;
    working.reserve(kept.size());
    for (std::size_t k = 0; k < kept.size(); ++k)
        if (kept.widths[k] > 0.0)
            working.push_back(record_of(kept, k));
    std::stable_sort(working.begin(), working.end(),
                     [](const TNarrowInfomation& a, const TNarrowInfomation& b) {
                         return a.gap_width < b.gap_width;
                     });
    results.clear();
    std::array<std::int32_t, 4> previous{0, 0, 0, 0};
    for (const TNarrowInfomation& r : working) {
        const std::array<std::int32_t, 4> key{r.side_a_handle, r.side_a_index, r.side_b_handle,
                                              r.side_b_index};
        if (key == previous && r.side_a_handle != r.side_b_handle)
            continue;
        results.push_back(r);
        previous = key;
    }
}

bool FindNarrowPathEx_Calc(mware_basis& db, const int& board_handle, const int& layer_handle,
                           const double& lower, const double& upper,
                           std::list<cutils::TNarrowInfomation>& results,
                           TNarrowSearchStats* stats) {
    TNarrowProgressWindow window(platform::user_services(), true);
    TNarrowContours layer;
    quarter_grid grid;
    return ReadNarrowContours(db, board_handle, layer_handle, layer, grid) &&
           FindNarrowPathInRead(layer, grid, lower, upper, results, stats);
}

bool FindNarrowPathInRead(TNarrowContours& layer, const quarter_grid& grid, double lower,
                          double upper, std::list<cutils::TNarrowInfomation>& results,
                          TNarrowSearchStats* stats) {
    PrepareNarrowContours(layer, grid);
    TNarrowCandidates kept;
    if (!SearchNarrowContours(layer, {lower, upper}, kept, stats) || kept.size() == 0)
        return false;
    SortNarrowResults(kept, results);
    return true;
}

} // namespace mware
