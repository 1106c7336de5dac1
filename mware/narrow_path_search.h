#pragma once

// The narrow-path search of a copper layer: places where two copper outlines, or two stretches
// of one outline, come closer than an upper gap bound but stay farther apart than a lower one,
// so that a tool path through the gap needs a thinner tool. The narrow-path view command and
// the clearance check of the isolation conversion run it; both get the results narrowest first.
//
// The layer's outline contours (the database's outline query) are prepared into edges and box
// trees (narrow_contours.h); each contour is measured only against the contours and edges the
// trees find within the upper bound, so the work grows with the number of close edge pairs, not
// with the square of the layer's size. Progress and cancel go through the user services.

#include "Utils/narrow_infomation.h"
#include "mware/mware_basis.h"
#include "mware/narrow_contours.h"
#include "mware/narrow_gaps.h"

#include <cstddef>
#include <list>

namespace mware {

// What one search looked at, for benches and tests.
struct TNarrowSearchStats {
    std::size_t contours = 0;
    std::size_t pairs_tested = 0;   // contour pairs given to the pair filter (a long contour
                                    // searched in pieces on helpers: once a piece)
    std::size_t pairs_accepted = 0; // of them, pairs measured edge by edge
    std::size_t edge_pairs = 0;     // edge pairs measured
    std::size_t kept_gaps = 0;      // gaps kept before sorting
};

// What the search reads of the document: the layer's outline contours and the grid of its
// extents. False when the layer gives no contour or has no extents. The rest of the search
// reads only `layer` and `grid`, so it may run on another thread while the document changes
// elsewhere.
bool ReadNarrowContours(mware_basis& db, int board_handle, int layer_handle, TNarrowContours& layer,
                        quarter_grid& grid);

// The layer's contours read and prepared for the search: false when the layer gives no contour
// or has no extents.
bool LoadNarrowContours(mware_basis& db, int board_handle, int layer_handle,
                        TNarrowContours& layer);

// Runs the pass over every contour and appends the kept gaps. False when the user cancelled;
// `kept` then holds what was found so far (the gaps of the contours up to some contour). A
// contour whose pass fails is reported and skipped. A large layer's contours are searched in
// runs on helper threads beside the calling thread, as many as `helpers` (-1: as the process's
// processors allow, up to seven), a long contour's edges in pieces of their own, with the gaps
// kept and the failures reported in contour order as one thread finds them; progress and
// cancel stay on the calling thread.
bool SearchNarrowContours(const TNarrowContours& layer, TNarrowBounds bounds,
                          TNarrowCandidates& kept, TNarrowSearchStats* stats = nullptr,
                          int helpers = -1);

// The kept gaps of width above 0 as result records, narrowest first (found order on equal
// widths); of consecutive records for the same pair of different patterns only the first stays.
void SortNarrowResults(const TNarrowCandidates& kept,
                       std::list<cutils::TNarrowInfomation>& results);

// The whole search. True when it ran to its end and kept at least one gap; `results` is then
// replaced (it may come out empty when every width was 0 or less). False, results untouched,
// when the layer has no contour or extents, on cancel, or when no gap was kept.
bool FindNarrowPathEx_Calc(mware_basis& db, const int& board_handle, const int& layer_handle,
                           const double& lower, const double& upper,
                           std::list<cutils::TNarrowInfomation>& results,
                           TNarrowSearchStats* stats = nullptr);

// The whole search after ReadNarrowContours, without the progress window: the contours
// prepared, searched and sorted. Answers as FindNarrowPathEx_Calc.
bool FindNarrowPathInRead(TNarrowContours& layer, const quarter_grid& grid, double lower,
                          double upper, std::list<cutils::TNarrowInfomation>& results,
                          TNarrowSearchStats* stats = nullptr);

} // namespace mware
