#pragma once

// The run tracer: a painted raster traced back into closed contours. The rows are walked from
// the first to the last; the left and right ends of every run are followed from row to row as
// vertical chains of cell points, which are linked where runs appear, end, merge and split.
// Each closed ring of chains is then walked into one point list and rebuilt into exact lines
// and arcs of the tagged source elements (contour_rebuild.h). Outer contours come out
// counter-clockwise and holes clockwise.
//
// Rows are never turned into bitmaps: a row costs time in proportion to its runs, and points
// that one source made in a column are reduced to the first and the last.

#include "engine/element/loop.h"
#include "engine/raster/raster_grid.h"

#include <cstdint>
#include <deque>
#include <vector>

struct rtov_pt_t {
    int32_t tag; // source of the point (the grid's source table), 0 for none
    int32_t x;   // column
    int32_t y;   // row
    rtov_pt_t* next;
    rtov_pt_t* prev;
};

enum : uint32_t { RTOV_LEFT = 1, RTOV_RIGHT = 2, RTOV_VISITED = 0x400 };

struct rtov_chain_t {
    uint32_t flags; // side in the low byte, RTOV_VISITED
    int32_t dx, dy; // last step
    uint32_t count;
    rtov_pt_t* head;
    rtov_pt_t* tail;
    rtov_chain_t* next_side; // the chain the contour walk visits after this one
    rtov_chain_t* prev_side;
};

struct rtov_run_t {
    int32_t x;
    int32_t tag;
};

struct rtov_ctx_t {
    int32_t mode; // 1: every rebuilt piece its own segment; 0: one path element per loop
    std::deque<rtov_chain_t> chains;
    std::deque<rtov_pt_t> points;
    std::vector<rtov_chain_t*> active;   // chains of the last row's runs, left and right
    std::vector<rtov_chain_t*> previous; // copy of active at the start of a row
    std::vector<rtov_run_t> runs;        // run ends of the row being traced, two per run
};

[[nodiscard]] int32_t rtov_ctx_init(rtov_ctx_t* ctx);
[[nodiscard]] int32_t rtov_ctx_term(rtov_ctx_t* ctx);
void rtov_mode_segments(rtov_ctx_t* ctx);
void rtov_mode_path(rtov_ctx_t* ctx);
void rtov_log(const char* text);

// Traces the grid's current plane into `out` (emptied first). share > 0: a progress range of
// that many percent with one step per row; otherwise a cancel check per row. Returns 0, -3
// after a cancel (then no loop is assembled), or ST_NO_MEMORY when a loop cannot be assembled
// (the loops before it stay).
[[nodiscard]] int32_t rtov_trace(rtov_ctx_t* ctx, const rast_t* grid, loops_t* out, int32_t share);

// World point of a cell.
pt_t rtov_cell_world(const rast_t* grid, int32_t col, int32_t row);
// Appends a rebuilt piece to the loop: its own segment, or a part of the loop's path element.
[[nodiscard]] int32_t rtov_add_piece(const rtov_ctx_t* ctx, loop_t* loop, const elem_t* elem);
