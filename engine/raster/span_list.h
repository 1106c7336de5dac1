#pragma once

// Per-row spans of one painted shape and growable lists of column pairs.
//
// A span list holds, from its first grid row upward, the first and the last set cell of every
// row of a stroke, disc or box: the pen painters build one and the grid paints it whole
// (rast_paint_spans). A pair list collects the column runs a gap fill decides on while it
// walks a row, so that the row is changed only after its walk.

#include "engine/raster/span_row.h"

#include <cstdint>
#include <vector>

struct spanlist_t {
    int32_t first_row; // grid y of the first span
    int32_t last_row;  // grid y of the last span; first_row - 1 when the list is empty
    std::vector<int32_t> left;  // grid x of the first set cell of each row, in row order
    std::vector<int32_t> right; // grid x of the last set cell of each row
};

// Both rows 0, the lists emptied.
void spanlist_clear(spanlist_t* list);
// An empty list whose first row will be y.
void spanlist_begin(spanlist_t* list, int32_t y);
// Appends the next row's span left .. right.
void spanlist_add(spanlist_t* list, int32_t left, int32_t right);
int32_t spanlist_rows(const spanlist_t* list);
// Each row drawn as a line from (left factor, y factor) to (right factor, y factor) into the
// current debug drawing.
void spanlist_draw(const spanlist_t* list, double factor);

struct pairs_t {
    int32_t count;
    int32_t capacity;
    int32_t* pair; // two int32 per entry
};

void pairs_init(pairs_t* list);
// Empties the list, keeping its room.
void pairs_clear(pairs_t* list);
void pairs_free(pairs_t* list);
// Appends the pair (a, b): the room grows by 16 or by 256 pairs at a time. 0, or ST_NO_MEMORY
// (recorded; the list keeps what it held).
[[nodiscard]] int32_t pairs_add16(pairs_t* list, int32_t a, int32_t b);
[[nodiscard]] int32_t pairs_add256(pairs_t* list, int32_t a, int32_t b);
// Every pair added to the row as the run a .. b.
[[nodiscard]] int32_t pairs_paint(const pairs_t* list, span_row_t* row);

struct rast_t;

// Every row of the list painted into the grid's current plane (clipped to the grid): added,
// or cleared when `clear` is 1.
[[nodiscard]] int32_t rast_paint_spans(rast_t* grid, const spanlist_t* list, int32_t clear);
[[nodiscard]] int32_t rast_add_spans(rast_t* grid, const spanlist_t* list);
[[nodiscard]] int32_t rast_clear_spans(rast_t* grid, const spanlist_t* list);
