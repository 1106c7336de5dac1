#pragma once

// The first blocks of a band's rows, kept by the thread that freed them for the rows it paints
// next.
//
// A band's rows each take a first block of ROW_KEPT_EDGES edges (and one of tags) as the band
// is painted, and give them back when the band has been traced: two requests of the heap and
// two releases per row and plane, over the board's every row (on a 2 KB layer of a board of
// 50 000 rows, a quarter of the command's instructions). The blocks freed with a band are kept
// by the freeing thread (at most ROW_KEPT_MAX of each kind) and handed to the next band's rows
// instead. While allocation faults are set or an arena is current nothing is kept or taken, so
// the requests of the failure tests and the arena's blocks stay as they were.

#include "engine/raster/span_row.h"

#include <cstdint>

// The size, in edges, of the blocks kept: the first block of a band's row.
constexpr int32_t ROW_KEPT_EDGES = 128;
// Blocks kept per thread and kind (edges alone, edges with tags): the rows of a band of 1 024
// rows in four planes, 4 MB at most of the latter.
constexpr int32_t ROW_KEPT_MAX = 4096;

// A kept block (with a kept tag block when `tags`) given to a row that holds none; false when
// none is kept.
bool row_blocks_take(span_row_t* row, bool tags);
// The row's blocks kept when they are of the kept size and there is room (the row then holds
// none); false: they stay the row's to release.
bool row_blocks_keep(span_row_t* row);
// The blocks the calling thread keeps given back to the heap (a thread's are given back when it
// ends).
void row_blocks_release();
