#pragma once

// The paint context: the working record that every painter of one raster shares. It links the
// grid being painted, knows the painting pass (1 fills the geometry, 0 only tags the edges of
// the finished plane with their source elements), and holds the path under construction: its
// vertex list, its fill mode and the crossing rows of the fill.
//
// A context that carries tags gives every element its source tag while it fills: each vertex
// knows the element that reached it, each crossing the element of its edge, and the runs the
// fill paints take those tags into rows that keep them (span_plane_carry_tags). The merged
// plane then has its tags without a tagging pass.
//
// A context paints into one grid at a time (rctx_attach) and must not outlive it.

#include "engine/element/elem_records.h"
#include "engine/raster/fill_crossings.h"
#include "engine/raster/raster_grid.h"

#include <cstdint>
#include <vector>

// The vertices of a path: one or more closed loops one after the other (a hole is a loop of its
// own, turning against its outline), each closed by an edge from its last point to its first.
struct rast_vlist_t {
    pt_t* pt;
    int32_t* tag; // per point: the source of the edge that ends there (0 for a loop's first)
    int32_t count;
    int32_t capacity;
    box_t box;           // of the points; set by the first point
    int32_t source;      // the tag the next points get
    int32_t* loop_start; // first point of every loop after the first
    int32_t loop_breaks;
    int32_t loop_capacity;
    // The last point rast_vlist_add_all was given, as given, and the count it left the list
    // with; any other change to the list sets the count to -1. A run whose first point is that
    // point again, in the same loop (the usual join of one element to the next), drops it
    // without rounding it anew: its rounding is the given point's, which the list's last point
    // is, or lies within the drop's reach of.
    pt_t last_given;
    int32_t given_count;
};

// The fill of one closed path: its mode (1 set, 0 clear), its orientation (+1 walks the vertex
// list forward, otherwise backward), its rows and its crossings with them.
struct rpath_fill_t {
    int32_t orientation;
    int32_t mode;
    int32_t first_row;
    int32_t last_row;
    fill_crossings_t crossings;
    std::vector<int32_t> edges; // the edges of an indexed path that reach the rows filled
};

// An edge as it crosses the grid rows (rast_edge_crossings): the rows lower .. upper, each
// crossed at x0 + i (x1 - x0) / (upper - lower) on row lower + i (x1 on the last), or at x0 on
// every row when `steady`; a flat edge lying on the row line `lower` crosses it twice, at its
// least x (x0, rising) and its greatest (x1, falling). `falling`: the crossings are falling ones
// (the edge runs towards +y), painted as the negative column.
struct rast_edge_t {
    double x0, x1;
    int32_t lower, upper;
    int32_t tag; // the source of the edge's crossings (0 without tags)
    uint8_t falling;
    uint8_t steady;
    uint8_t flat;
};

// A closed path as its fill takes it (vertices with their tags, loop starts, box, fill mode and
// orientation), kept to be filled again (path_paint.h).
struct rpath_record_t {
    std::vector<pt_t> pt;
    std::vector<int32_t> tag;
    std::vector<int32_t> loop_start;
    box_t box;
    int32_t mode;
    int32_t orientation;
    // Its edges that cross rows, in the order the fill walks them, with the grid rows its fill
    // takes (first_row .. last_row, the crossings of the row below the first counted on it),
    // the column shift that keeps its crossings right of column 0, and whether its box is near
    // (rast_box_near): what a fill of its rows computes without walking its vertices again.
    std::vector<rast_edge_t> crossing_edges;
    // A long path's crossing edges listed by the blocks of rows they cross, so that filling a
    // band walks only the edges that reach it: block b's edges are block_edges[block_start[b]
    // .. block_start[b + 1]) (both empty: the fill walks every edge). Two flat lists rather
    // than a list per block: a path over a large pad reaches tens of blocks, each list its own
    // heap block. An edge is listed as its number e in the first block it reaches and marked,
    // as ~e (below 0), in the later ones (rpath_listed_edge), so that a walk over several
    // blocks takes each edge once without reading the edges.
    std::vector<int32_t> block_edges;
    std::vector<int32_t> block_start;
    int32_t block_base = 0; // the grid row block 0 begins on
    int32_t first_row = 0, last_row = -1;
    int32_t shift = 0;
    int32_t near = 0;
};

struct rstroke_t;
struct rpath_spares_t;

struct rpaint_t {
    rast_t* grid;             // not owned
    int32_t first_pass;       // 1: fill; 0: tagging pass
    int32_t source;           // tag of the element being painted in the tagging pass
    int32_t open;             // a path has been begun and not yet ended
    int32_t carry_tags;       // 1: the fill gives the edges their source tags (no tagging pass)
    int32_t reversed_sources; // carrying tags: sources stored reversed (a clear array's)
    int32_t clearing;         // 1: the figures painted now take cells away (a clear array's)
    rast_vlist_t vlist;       // vertices of the current path (first pass) or element (tagging)
    rpath_fill_t fill;
    std::vector<rpath_record_t>* record; // not owned; non-null: every path filled is kept there
    // not owned; non-null: the records of the paths kept reuse those handed back there
    // (path_spares.h)
    rpath_spares_t* spares;
    // 1: a path ended is only kept (record) and its rows noted in the band, not filled; another
    // context fills it later (rpath_refill)
    int32_t fill_off;
    // 1: a path kept (record) holds its crossing edges, their index, box, mode and orientation,
    // but not its vertices, tags and loop starts: set where the kept paths are only swept
    // (row_sweep.h), which never reads them, so that their 20 bytes a vertex are not written;
    // such a path cannot be refilled (rpath_refill)
    int32_t edges_only;
    int32_t pinhole;    // above 0: the pinhole fill of paint_fills.h runs
    rpaint_t* fine;     // owned fine companion with its own grid (paint_fills.h), or null
    rstroke_t* strokes; // owned records of the pen painters (pen_stroke.h), made when first used
};

[[nodiscard]] int32_t rpaint_init(rpaint_t* ctx);
[[nodiscard]] int32_t rpaint_term(rpaint_t* ctx);
void rctx_attach(rpaint_t* ctx, rast_t* grid);
int32_t rctx_tagging(const rpaint_t* ctx);
void rctx_first_pass_on(rpaint_t* ctx);
// Ends the first pass: the tagging pass starts and the current plane's rows get their tags.
[[nodiscard]] int32_t rctx_begin_tagging(rpaint_t* ctx);
// The fill carries tags from now on: every plane of the attached grid keeps them.
void rctx_carry_tags(rpaint_t* ctx);
// 1 when the path being painted takes cells away from the finished plane: a clearing path
// (fill mode 0) of a figure that sets cells, or a setting path of a clear figure (`clearing`,
// or any path filled into a clear plane). The tracer lays the holes such paths make on their
// own rows, since clearing takes the rows of a figure's flat edges with it.
// Inline: every element of every path carrying tags asks it.
inline int32_t rctx_source_cleared(const rpaint_t* ctx) {
    bool clear_figure = ctx->clearing != 0;
    if (ctx->first_pass && ctx->grid && ctx->grid->current &&
        ctx->grid->current->polarity == SPAN_CLEAR)
        clear_figure = true;
    return (ctx->fill.mode == 0) != clear_figure ? 1 : 0;
}

// The vertex list: points rounded to 1e-5, a point within RAST_VLIST_REPEAT of the last one of
// its loop dropped.
constexpr double RAST_VLIST_REPEAT = 1e-6;
[[nodiscard]] int32_t rast_vlist_add(rast_vlist_t* list, pt_t p);
// The n points added in turn as rast_vlist_add adds each, the room made once.
[[nodiscard]] int32_t rast_vlist_add_all(rast_vlist_t* list, const pt_t* pts, int32_t n);
// The two points a and b added as rast_vlist_add_all adds them as a run (the same points, tags,
// box and last point given): a line's ends, the most common run, without the run's set-up.
[[nodiscard]] int32_t rast_vlist_add_two(rast_vlist_t* list, pt_t a, pt_t b);
void rast_vlist_reset(rast_vlist_t* list);
// Room for `more` points past the list's count, made as adding them makes it (ST_NO_MEMORY
// raised when it cannot be had); and a list of one's own given back.
[[nodiscard]] int32_t rast_vlist_reserve(rast_vlist_t* list, int32_t more);
void rast_vlist_free(rast_vlist_t* list);
// The points added next begin a new loop (nothing when the current loop has no point yet).
[[nodiscard]] int32_t rast_vlist_break(rast_vlist_t* list);
// The first point of loop k (0 .. loop_breaks) and the end of its points.
int32_t rast_vlist_loop_first(const rast_vlist_t* list, int32_t k);
int32_t rast_vlist_loop_end(const rast_vlist_t* list, int32_t k);
