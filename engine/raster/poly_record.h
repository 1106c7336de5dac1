#pragma once

// The polygon record of the corner repair: the scan fill paints edges inclusively, one extra
// cell at the right end of every run and one extra row at the top of a shape. With the record
// on, every dark polygon's elements are kept as it is painted; the replay fills each of them
// again, and instead of painting, marks the extra cells of every run in the corner buffer
// (corner_repair.h), which are then cleared from the grid.

#include "engine/raster/corner_repair.h"
#include "engine/raster/poly_scan_fill.h"

#include <cstdint>
#include <vector>

struct poly_rec_t {
    int32_t off = 1;  // 1: nothing is recorded (and the replay does nothing)
    int32_t idle = 1; // 0 while the record replays
    std::vector<std::vector<elem_t>> records; // own copies, one entry per dark polygon
    int32_t current = -1;                     // the entry being recorded, -1 for none
};

void poly_rec_on(poly_rec_t* rec);
void poly_rec_off(poly_rec_t* rec);
void poly_rec_set(poly_rec_t* rec, int32_t off);
// Forgets every record (the switch stays).
void poly_rec_clear(poly_rec_t* rec);
// A polygon begun with value 1 opens an entry; value 0 leaves none current.
void poly_rec_begin(poly_rec_t* rec, int32_t value);
[[nodiscard]] int32_t poly_rec_elem(poly_rec_t* rec, const elem_t* e);
void poly_rec_end(poly_rec_t* rec);
int32_t poly_rec_replaying(const poly_rec_t* rec);

// The recording painters: the scan fill with the polygon recorded.
[[nodiscard]] int32_t rpaint_poly_begin(poly_fill_t* p, poly_rec_t* rec, rast_t* grid,
                                        int32_t value);
[[nodiscard]] int32_t rpaint_poly_elem(poly_fill_t* p, poly_rec_t* rec, const elem_t* e);
[[nodiscard]] int32_t rpaint_poly_end(poly_fill_t* p, poly_rec_t* rec);

// The trim: every recorded polygon filled again, its runs' extra cells marked in the context's
// corner buffer and cleared from the grid's current plane. Nothing while the record is off.
[[nodiscard]] int32_t poly_rec_replay(poly_rec_t* rec, rpaint_t* ctx, rast_t* grid);
// One run of a replayed fill (grid row y, absolute columns a .. b inside the grid): the end
// cell of a run that ends there with nothing set after it, and the cells under gaps of the row
// above that the row below covers, widened by a column each side.
void poly_trim_run(rpaint_t* ctx, const rast_t* grid, int32_t y, int32_t a, int32_t b);
