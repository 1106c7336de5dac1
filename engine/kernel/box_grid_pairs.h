#pragma once

// Every pair of boxes that meet, found through a uniform grid over their common extent. Each
// box is entered in the cells it covers and a pair is looked at only in the one cell holding
// the lower-left corner of the two boxes' overlap, so each meeting pair is visited once. Unlike
// the sweep, the work does not grow with the number of long items a sweep line crosses (the
// long edges of a board-wide copper pour), and the visiting order is the grid's, not sorted.
//
// Boxes meet when they overlap or touch (closed intervals on both axes); callers grow them by
// their tolerance first. A box that would cover very many cells is kept out of the cell lists
// and tested against the boxes of the cells it covers instead, and against the other such boxes.

#include "engine/element/elem_records.h"

#include <cstdint>

// The pair callback: -3 ends the run with -3, any other value goes on.
using grid_pair_fn = int32_t (*)(void* user, int32_t a, int32_t b);

// Visits every meeting pair (a, b), a != b, once. 0, -3 from the callback, or 0x1001 when the
// grid cannot be allocated.
[[nodiscard]] int32_t grid_pairs_run(const box_t* boxes, int32_t count, grid_pair_fn visit,
                                     void* user);

// Every meeting pair (a, b), a < b, of the boxes of a closed chain (box i follows box i - 1, the
// first follows the last) that are not its neighbours (b = a + 1, or a = 0 and b = count - 1),
// once. Meant for the segments of a contour: its neighbours always meet, so the caller tests
// them in one pass of its own. The chain is cut into runs of a few consecutive boxes; the pairs
// inside a run are tested directly and only the runs' boxes go through the grid, a far smaller
// one than over the boxes themselves. Boxes must have min <= max or be NaN (meeting nothing).
// 0, -3 from the callback, or 0x1001 when memory runs out.
[[nodiscard]] int32_t chain_pairs_run(const box_t* boxes, int32_t count, grid_pair_fn visit,
                                      void* user);
