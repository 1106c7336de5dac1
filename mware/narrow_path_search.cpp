#include "mware/narrow_path_search.h"

#include "mware/narrow_pass.h"
#include "platform/user_services.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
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

// The pass over contour j against the partners from `first` on, edge by edge: the edges near
// each edge come from the edge tree in contour and edge order.
void FindNarrowPathsOfContour(const TNarrowContours& layer, int j, int first, TNarrowBounds bounds,
                              TNarrowPairMarks& marks, TNarrowCandidates& kept,
                              TNarrowSearchStats& stats) {
    TNarrowCandidates local;
    std::vector<unsigned> near;
    // A hair beyond the bound: a gap of exactly the upper bound is not kept anyway.
    const double reach = bounds.upper + 1e-9;
    const auto& own = layer.own_boxes[j];
    for (std::size_t a = 0; a < own.size(); ++a) {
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
    if (local.size() > 0)
        SelectContourGaps(local, kept);
}

std::string failure_text(int j, long handle) {
    return "Abnormal end catch in FindNarrowPathEx_Calc!\ni1 = " + std::to_string(j) +
           "\nObject Handle = " + std::to_string(handle) +
           "\nLumora will not be able to output results for Narrow Paths\n";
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

bool LoadNarrowContours(mware_basis& db, int board_handle, int layer_handle,
                        TNarrowContours& layer) {
    std::vector<unsigned> counts;
    std::vector<long> groups;
    if (!db.GetLayerPolygonOutlineSegments(board_handle, layer_handle, layer.contours,
                                           layer.source_segments, layer.handles, counts, groups,
                                           layer.kinds))
        return false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!db.GetLayerExtents(x0, y0, x1, y1, board_handle, layer_handle, false))
        return false;
    quarter_grid grid;
    make_quarter_grid(x0, y0, x1, y1, grid);
    PrepareNarrowContours(layer, grid);
    return true;
}

bool SearchNarrowContours(const TNarrowContours& layer, TNarrowBounds bounds,
                          TNarrowCandidates& kept, TNarrowSearchStats* stats) {
    platform::UserServices& services = platform::user_services();
    TNarrowSearchStats local_stats;
    TNarrowSearchStats& counted = stats != nullptr ? *stats : local_stats;
    const std::size_t n = layer.size();
    counted.contours = n;
    TNarrowProgress progress(services, true);
    progress.position(50, "Finding Narrow path...");
    progress.position(0, "");
    TNarrowPairMarks marks(n);
    bool cancelled = false;
    for (std::size_t j = 0; j < n && !cancelled; ++j) {
        if (layer.cell_masks[j] == -1)
            continue;
        const int first =
            layer.kinds[j] == kNarrowRegion ? static_cast<int>(j) : static_cast<int>(j) + 1;
        if (progress.contour(j, n)) {
            cancelled = true;
            continue;
        }
        try {
            FindNarrowPathsOfContour(layer, static_cast<int>(j), first, bounds, marks, kept,
                                     counted);
        } catch (const std::exception&) {
            services.message_box(failure_text(static_cast<int>(j), layer.handles[j].first), "",
                                 platform::MB_OK);
        }
    }
    counted.pairs_tested = marks.tested;
    counted.pairs_accepted = marks.accepted_pairs;
    counted.kept_gaps = kept.size();
    return !cancelled;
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
    if (!LoadNarrowContours(db, board_handle, layer_handle, layer))
        return false;
    TNarrowCandidates kept;
    if (!SearchNarrowContours(layer, {lower, upper}, kept, stats) || kept.size() == 0)
        return false;
    SortNarrowResults(kept, results);
    return true;
}

} // namespace mware
