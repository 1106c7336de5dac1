#pragma once

// The raster grid: world coordinates (millimetres) mapped onto integer cells, grid x = world x
// times sx and grid y = world y times sy, with planes of span rows (one row per grid row,
// columns counted from 1 at gx0) of which one is current. Every raster of the engine shares it:
// the outline trace, the raster offsets and the shape merge.
//
// Edge tags are 1-based indices into the grid's source table: the exact elements (own copies)
// whose outlines made the edges, so that the tracer can rebuild true contours from them.

#include "engine/element/elem_records.h"
#include "engine/raster/moved_sources.h"
#include "engine/raster/source_records.h"
#include "engine/raster/span_row.h"

#include <cstdint>

struct rast_sources_t {
    elem_t* elem;     // own copies (the plain ones' records in `records`)
    uint8_t* cleared; // per source: 1 when its figure took cells away from the plane
    int32_t count;
    int32_t capacity;
    // Above 0: the table is being replayed, and the next source added is the one already held
    // under this tag (painting the same figures again gives them the tags they had).
    int32_t replay;
    // Per group of RAST_SOURCE_GROUP slots: the sources of it released; a group all released
    // gives its slots' memory back (a board's sources pass as its rows are traced).
    uint16_t* released;
    // The records of the plain sources (lines, arcs, circles), in blocks of the table's own.
    rsrc_records_t records;
    // The blocks of the tables moved in (rast_sources_take), each freed with its last source.
    rsrc_moved_t moved;
};

constexpr int32_t RAST_SOURCE_GROUP = 1024;

// A band of rows: while it is on, the fills paint only the absolute rows lo .. hi-1, and note
// the rows every fill would have reached (reach_lo .. reach_hi, empty when reach_lo > reach_hi).
struct rast_band_t {
    int32_t on;
    int32_t lo, hi;
    int32_t reach_lo, reach_hi;
};

struct rast_t {
    double sx;    // grid units per world unit along x
    double sy;    // and along y
    double scale; // (sx + sy) / 2
    int32_t round_mode;
    double round_threshold;
    int32_t gx0, gy0, gx1, gy1; // columns gx0..gx1-1 and rows gy0..gy1-1 exist
    box_t world;                // world box the grid was sized for
    int32_t plane_count;
    int32_t plane_capacity;
    span_plane_t* planes;
    span_plane_t* current;
    int32_t clear_rule; // 1: a clear run removes its own edge columns too
    int32_t work_off;   // 1 = no work plane
    int32_t rows_off;   // 1 = the planes count their rows and make no records (rast_no_rows)
    span_plane_t work;
    span_plane_t* saved_plane;
    rast_sources_t sources;
    rast_band_t band;
};

// Life and size.
[[nodiscard]] int32_t rast_new(rast_t** out);
[[nodiscard]] int32_t rast_init(rast_t* grid);
void rast_term(rast_t* grid);
void rast_free(rast_t* grid);
[[nodiscard]] int32_t rast_setup(rast_t* grid, double sx, double sy, int32_t planes,
                                 const box_t* world);
[[nodiscard]] int32_t rast_size(rast_t* grid, double sx, double sy, int32_t planes, int32_t gx0,
                                int32_t gy0, int32_t gx1, int32_t gy1);
[[nodiscard]] int32_t rast_planes(rast_t* grid, int32_t n);
int32_t rast_rows(const rast_t* grid);
int32_t rast_cols(const rast_t* grid);

// Planes.
span_plane_t* rast_plane(rast_t* grid, int32_t i);
span_plane_t* rast_select(rast_t* grid, int32_t i);
span_plane_t* rast_select_polarity(rast_t* grid, int32_t i, uint32_t polarity);
[[nodiscard]] int32_t rast_set_polarity(rast_t* grid, int32_t i, uint32_t polarity);
[[nodiscard]] int32_t rast_clear_planes(rast_t* grid);
void rast_clear_rule_off(rast_t* grid);
void rast_clear_rule_on(rast_t* grid);
int32_t rast_clear_rule_is_off(const rast_t* grid);
// Merges every plane after the first dark one into it (dark adds, clear removes) and selects it;
// deferred painting is settled first.
void rast_merge_planes(rast_t* grid);
// The same for the rows from .. to-1 of the planes only (row for row what the whole merge gives).
void rast_merge_plane_rows(rast_t* grid, int32_t from, int32_t to);
// The plane the merges gather the planes into: the first dark one (plane 0 when none is dark).
int32_t rast_merge_target(const rast_t* grid);
// Frees the runs of the rows from .. to-1 of every plane (a band that has been read), and gives
// back the whole pages of their records.
void rast_release_rows(rast_t* grid, int32_t from, int32_t to);
// The same without giving the pages back (the caller gives them back later, many at once).
void rast_free_rows(rast_t* grid, int32_t from, int32_t to);

// Bands of rows (rast_band_t), in grid rows counted from 0.
void rast_band_set(rast_t* grid, int32_t from, int32_t to);
void rast_band_off(rast_t* grid);
// Starts the noting of the rows reached afresh.
void rast_band_reach_reset(rast_t* grid);
// The row painting of every plane is deferred and done in batches (span_batch.h) until
// rast_settle: for painters that paint a whole raster before anything reads it.
[[nodiscard]] int32_t rast_defer(rast_t* grid);
// The deferral of the rows from .. to-1 only.
[[nodiscard]] int32_t rast_defer_rows(rast_t* grid, int32_t from, int32_t to);
[[nodiscard]] int32_t rast_settle(rast_t* grid);
[[nodiscard]] int32_t rast_tags_new(rast_t* grid);
void rast_tags_clear(rast_t* grid);

// Work plane.
void rast_work_init(rast_t* grid);
void rast_work_term(rast_t* grid);
void rast_no_work(rast_t* grid);
// The planes sized from now on count their rows and make no records for them
// (span_plane_count_rows): for a grid whose rows are swept band by band elsewhere (row_sweep.h).
void rast_no_rows(rast_t* grid);
[[nodiscard]] int32_t rast_work_size(rast_t* grid, int32_t rows);
void rast_work_clear(rast_t* grid);
void rast_use_work_plane(rast_t* grid);
void rast_use_main_plane(rast_t* grid);

// Source table: the tag of an element (1-based; 0 when it cannot be stored) and back.
int32_t rast_source_add(rast_t* grid, const elem_t* elem);
// The same, noting whether the element's figure clears cells (a clear figure painted into a
// dark plane, or any figure of a clear plane) rather than setting them.
int32_t rast_source_add_as(rast_t* grid, const elem_t* elem, int32_t cleared);
// The sources of `from` appended to the grid's table in their order (the first takes tag
// count + 1) with their cleared marks, their records taken over instead of copied (a plain one
// keeps its room, another its heap block): `from` is left with no source, its slots' room for
// rast_sources_free to give back. For a table of many sources made on another thread (an item
// painted ahead of the walk). The moved blocks stay a set of their own (moved_sources.h), freed
// once all its sources are released. 0, or ST_NO_MEMORY raised when the grid's table cannot grow
// (then nothing moves).
int32_t rast_sources_take(rast_t* grid, rast_sources_t* from);
const elem_t* rast_source(const rast_t* grid, int32_t tag);
// Replaying from a held tag (rast_sources_t::replay; 0 ends it): the sources added next take the
// held tags from that one up instead of being stored again.
void rast_sources_replay(rast_t* grid, int32_t tag);
// Frees the element of a source that nothing reads any more (its tag then names no element; its
// cleared mark stays).
void rast_source_release(rast_t* grid, int32_t tag);
// 1 when the tag names a source whose figure cleared cells; 0 for any other tag.
int32_t rast_source_cleared(const rast_t* grid, int32_t tag);
void rast_sources_clear(rast_t* grid);
// A table's sources and its memory freed (an empty table left).
void rast_sources_free(rast_sources_t* sources);

// Rounding and conversions.
int32_t rast_round(const rast_t* grid, double v);
int32_t rast_x_to_grid(const rast_t* grid, double x);
int32_t rast_y_to_grid(const rast_t* grid, double y);
double rast_col_x(const rast_t* grid, int32_t col); // absolute grid column to world x
double rast_rel_row_y(const rast_t* grid, int32_t row);
double rast_rel_col_x(const rast_t* grid, int32_t col);
// A length in cells at the mean, x or y scale: rounded above 99.999999 cells per millimetre,
// truncated on coarser grids (pen widths).
int32_t rast_len_cells(const rast_t* grid, double length);
int32_t rast_len_cells_x(const rast_t* grid, double length);
int32_t rast_len_cells_y(const rast_t* grid, double length);
int32_t rast_cells_square(const rast_t* grid);
// Angle step that flattens the arc with chords within a fifth of a cell.
double rast_arc_step(const rast_t* grid, const arc_t* arc);

// Painting by grid coordinates into the current plane (clipped to the grid): 0, or ST_NO_MEMORY
// (the row then as it was).
[[nodiscard]] int32_t rast_paint_row_run(rast_t* grid, int32_t paint, int32_t y, int32_t x0,
                                         int32_t x1);
[[nodiscard]] int32_t rast_add_run(rast_t* grid, int32_t y, int32_t x0, int32_t x1);
[[nodiscard]] int32_t rast_clear_run(rast_t* grid, int32_t y, int32_t x0, int32_t x1);
// Paints (clear 0) or clears (clear 1) the run.
[[nodiscard]] int32_t rast_paint_run(rast_t* grid, int32_t y, int32_t x0, int32_t x1,
                                     int32_t clear);

// Queries.
void rast_state_at(const rast_t* grid, int32_t x, int32_t y, int32_t* s);
void rast_state_at_point(const rast_t* grid, const pt_t* p, int32_t* s);
void rast_fill_percent(const rast_t* grid, double* percent);
int64_t rast_cells(const rast_t* grid);
void rast_world_box(const rast_t* grid, box_t* out);

// The conversions every crossing of a painter takes, inline.

// v moved half a cell away from zero, with a 1e-10 guard: its integer part is v rounded half
// away from zero.
inline double rast_half_away(double v) {
    return v > 0 ? v + 0.5 + 1e-10 : v - 0.5 - 1e-10;
}

// Half away from zero with a 1e-10 guard, saturating at the int32 ends.
inline int32_t rast_round_half(double v) {
    const double r = rast_half_away(v);
    if (r >= 2147483647.0)
        return 2147483647;
    if (r <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int32_t>(r);
}

inline int32_t rast_round_x(const rast_t* grid, double x) { // round(x sx)
    return rast_round_half(x * grid->sx);
}

inline int32_t rast_round_y(const rast_t* grid, double y) { // round(y sy)
    return rast_round_half(y * grid->sy);
}

// Where the rows and columns of a stray far point (an arc of a huge radius in a damaged file)
// saturate: 2^29 cells, far beyond any grid.
inline constexpr double RAST_FAR_CELLS = 536870912.0;

// round(x sx) - gx0 + 1, the column saturating at +-RAST_FAR_CELLS so that columns relative to
// the grid's origin stay in int32.
inline int32_t rast_col_rel(const rast_t* grid, double x) {
    double r = rast_half_away(x * grid->sx);
    if (r >= RAST_FAR_CELLS)
        r = RAST_FAR_CELLS;
    else if (r <= -RAST_FAR_CELLS)
        r = -RAST_FAR_CELLS;
    return static_cast<int32_t>(r) - grid->gx0 + 1;
}

// Rows of crossings: an edge from y0 up to y1 crosses the rows row(y0)+1 .. row(y1); y = 0
// lies on row -1. A stray far point's row saturates like its column (RAST_FAR_CELLS), so that
// rows and their differences stay in int32.
inline int32_t rast_row_of_y(const rast_t* grid, double y) {
    double t = y * grid->sy + 1e-6;
    t = t < RAST_FAR_CELLS ? (t > -RAST_FAR_CELLS ? t : -RAST_FAR_CELLS) : RAST_FAR_CELLS;
    auto r = static_cast<int32_t>(t);
    return y > 0 ? r : r - 1;
}

// Whether a box lies within half the far range on both axes. The points of such a box, and the
// crossings of edges between them, never reach the saturation, so the fill of a path of that box
// takes the plain conversions below, decided once for the whole path instead of checked at
// every crossing. A box of a NaN or an infinity is not near.
inline bool rast_box_near(const rast_t* grid, const box_t& box) {
    constexpr double near = RAST_FAR_CELLS / 2;
    auto within = [](double v) { return v > -near && v < near; };
    return within(box.xmin * grid->sx) && within(box.xmax * grid->sx) &&
           within(box.ymin * grid->sy) && within(box.ymax * grid->sy);
}

// rast_col_rel and rast_row_of_y of a point of a near box (rast_box_near): the same values.
// The _at form takes the grid's scale and first column as values, for loops that must not read
// them from the grid again at every point.
inline int32_t rast_col_rel_near_at(double sx, int32_t gx0, double x) {
    return static_cast<int32_t>(rast_half_away(x * sx)) - gx0 + 1;
}

inline int32_t rast_col_rel_near(const rast_t* grid, double x) {
    return rast_col_rel_near_at(grid->sx, grid->gx0, x);
}

inline int32_t rast_row_of_y_near(const rast_t* grid, double y) {
    auto r = static_cast<int32_t>(y * grid->sy + 1e-6);
    return y > 0 ? r : r - 1;
}

inline double rast_row_y(const rast_t* grid, int32_t row) { // absolute grid row to world y
    return row / grid->sy;
}
