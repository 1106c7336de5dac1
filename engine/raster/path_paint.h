#pragma once

// Closed paths painted into a raster grid. A path is begun, its elements (lines, arcs, circles,
// rectangles, paths) are added, and ending it fills it into the grid's current plane: every
// edge becomes signed crossings per grid row (a rising column where the edge runs down, a
// falling one where it runs up), and the areas of positive winding are painted. In the tagging
// pass nothing is filled: each element's crossings find the matching edges of the finished
// plane and give them the element as their source tag.
//
// Row rule: an edge from y0 up to y1 crosses the rows rast_row_of_y(y0)+1 .. rast_row_of_y(y1);
// a flat edge lying exactly on a row line crosses that row at both ends.

#include "engine/element/loop.h"
#include "engine/raster/paint_context.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Begins a path: mode 1 sets the covered cells, 0 clears them.
[[nodiscard]] int32_t rpath_begin(rpaint_t* ctx, int32_t mode);
// The elements added next make a new closed loop of the path: an outline and its holes (turning
// the other way) painted as one path leave the holes clear.
[[nodiscard]] int32_t rpath_next_loop(rpaint_t* ctx);
// Ends the path: in the first pass fills it when it has more than two vertices.
[[nodiscard]] int32_t rpath_end(rpaint_t* ctx);
// Ends a path whose elements were added with `status`: a failed path is ended unpainted (no part
// of a figure is filled) and its failure returned; otherwise rpath_end.
[[nodiscard]] int32_t rpath_end_after(rpaint_t* ctx, int32_t status);
// Fills a path kept while it was first ended (rpaint_t::record) into the current plane again,
// as ending it did: for figures painted a band of rows at a time, whose later bands need not
// build their paths again. 0, or ST_NO_MEMORY.
[[nodiscard]] int32_t rpath_refill(rpaint_t* ctx, const rpath_record_t& path);
// The edge an entry of a path's block index names, marked or not (rpath_record_t::block_edges).
int32_t rpath_listed_edge(int32_t listed);
// The crossing edges of a path's block index (rpath_record_t::block_edges) that may cross the
// rows lo .. hi, in the fill's order (only for a path that has an index).
void rpath_indexed_edges(const rpath_record_t& path, int32_t lo, int32_t hi,
                         std::vector<int32_t>* out);
// The same edges, each once, block by block (in the fill's order within a block) rather than
// sorted: for a caller to which the order of one path's edges makes no difference (the sweep,
// whose keys tell a path's crossings apart), spared the sort of a band's many blocks.
void rpath_indexed_edges_once(const rpath_record_t& path, int32_t lo, int32_t hi,
                              std::vector<int32_t>* out);
// At least as many as the edges rpath_indexed_edges_once gives for rows lo .. hi (their listings
// in the blocks those rows reach, marked or not), without walking the blocks' lists.
size_t rpath_indexed_edges_bound(const rpath_record_t& path, int32_t lo, int32_t hi);
// The rows the fill of a path of this box reaches, noted in the grid's band as the fill notes
// them (rast_band_t::reach_lo, reach_hi), for a path kept and filled elsewhere.
void rpath_note_reach(rpaint_t* ctx, const box_t& box);
// Adds an element to the current path (a rectangle as its four sides, a path part by part).
[[nodiscard]] int32_t rast_path_elem(rpaint_t* ctx, const elem_t* elem);
[[nodiscard]] int32_t rast_path_prim(rpaint_t* ctx, const elem_t* elem);
// The cell a path's arcs are measured by for their chords (rpath_arc_surely_chord).
inline double rpath_chord_cell(const rast_t* grid) {
    return 1.0 / grid->sy;
}

// Whether every arc from a to b of this radius turning less than a sixth of a turn is painted as
// its chord (rast_path_prim) on a grid of this chord cell, whatever the rounding of its middle
// point: for a caller that can give the chord instead of making the arc. False where it is not
// sure. Inline: a region's every corner asks it, and most are answered by the first test.
inline bool rpath_arc_surely_chord(double cell, pt_t a, pt_t b, double radius) {
    // The path's own tests of an arc's ends (its box of two cells, its ends apart), asked as it
    // asks them.
    const double dx = a.x - b.x, dy = a.y - b.y;
    if (std::fabs(dx) > 2 * cell || std::fabs(dy) > 2 * cell ||
        (std::fabs(dx) < 1e-6 && std::fabs(dy) < 1e-6))
        return false;
    // Its middle point lies the arc's sagitta off the chord, r (1 - cos(phi / 2)), at most
    // c^2 / (4 r) for a chord c of a turn phi of half a turn or less: kept within half the cell
    // the test allows, the middle point's rounding cannot take it out. A chord below the radius
    // keeps the turn below a sixth of a turn.
    const double c2 = dx * dx + dy * dy;
    return radius > 0 && c2 <= radius * radius && c2 <= 2 * radius * cell;
}

// The points of a run of a path's elements (lines, arcs and circles) made before they are
// added: a long path's points made in stretches on several threads, then added in its order.
struct rpath_points_t {
    std::vector<pt_t> pt;    // the elements' points one after the other, as the path walks them
    std::vector<size_t> end; // per element: the end of its points in pt
    // The points rounded, each within 1e-6 of the one before dropped, as a path that begins
    // with the run takes them; each tagged with its element's number from 1 (the first point
    // 0: it is element 1's).
    rast_vlist_t kept{};
    int32_t failed = 0; // the kept points found no room (ST_NO_MEMORY)

    rpath_points_t() = default;
    ~rpath_points_t() { rast_vlist_free(&kept); }
    rpath_points_t(const rpath_points_t&) = delete;
    rpath_points_t& operator=(const rpath_points_t&) = delete;
};
// The element's points appended as rast_path_prim walks it; reads the grid only, so threads
// may make the points of several runs at once.
void rpath_points_add(const rast_t* grid, const elem_t* elem, rpath_points_t* made);
// Element k of the run, made from `elem` (rpath_points_add), added to the current path as
// rast_path_prim adds it: its source stored when the context carries tags, then its points.
[[nodiscard]] int32_t rpath_add_made(rpaint_t* ctx, const elem_t* elem, const rpath_points_t& made,
                                     size_t k);
// The run's n elements, made from `elems` (rpath_points_add), added as rpath_add_made adds them
// one after the other (the first failure returned): their sources in order, then their points,
// copied from the kept ones where the path's last point is far from their first.
[[nodiscard]] int32_t rpath_add_run(rpaint_t* ctx, const elem_t* elems, size_t n,
                                    const rpath_points_t& made);
// A loop as one path; a loop whose ends differ is closed with a line. clear: mode 0.
[[nodiscard]] int32_t rast_paint_loop(rpaint_t* ctx, const loop_t* loop, int32_t clear);

// Paints a run a..b (columns counted from 1) into grid row `row` of the current plane: mode 1
// adds, 0 clears. Rows outside the grid are ignored. 0, or ST_NO_MEMORY (the row as it was).
[[nodiscard]] int32_t rast_row_span(rast_t* grid, int32_t mode, int32_t row, int32_t a, int32_t b);
// The same with the tags of the run's two edges (kept where the plane carries tags).
[[nodiscard]] int32_t rast_row_span_tagged(rast_t* grid, int32_t mode, int32_t row, int32_t a,
                                           int32_t b, int32_t ta, int32_t tb);

// Signed crossings of the edge p-q, handed to fn(row, x, dir) with dir 1 for a rising edge
// (towards +y) and 0 for a falling one; a flat edge on a row line gives (min x, 0), (max x, 1).
// Only the crossings of the rows lo .. hi are made, each as the whole edge makes it. Near: p and
// q lie in a near box (rast_box_near), whose rows take the plain conversion.
template <bool Near = false, typename Fn>
void rast_edge_crossings(const rast_t* grid, pt_t p, pt_t q, Fn fn, int32_t lo = INT32_MIN,
                         int32_t hi = INT32_MAX);

#include "engine/raster/path_paint_edges.h"
