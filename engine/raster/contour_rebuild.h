#pragma once

// The contour rebuild: a traced contour, a list of cell points each tagged with the source
// element whose outline produced it, turned back into exact geometry. The list is split into
// pieces that each follow one source element; each piece becomes that element cut to the piece
// (or its chord where the arc would be wrong or pointless); consecutive pieces meet at the
// intersection of their elements; collinear line pieces are merged. The loop then holds lines,
// arcs and circles of the artwork itself instead of a staircase of cells.
//
// Tolerances are tied to the grid: one cell is 1 / sy world units.

#include "engine/element/loop.h"
#include "engine/raster/raster_grid.h"
#include "engine/raster/run_tracer.h"

#include <cstddef>
#include <functional>
#include <vector>

// Corner sharpening, in place: where the source changes between two rows, the corner point is
// moved onto the scan line crossing of the source element.
void rbld_corners(const rast_t* grid, std::vector<rtov_cell_t>* list);
// Rebuilds the point list into the (new, empty) loop: 0, or ST_NO_MEMORY when a piece cannot be
// added (the loop then holds the pieces before it).
[[nodiscard]] int32_t rbld_contour(const rtov_ctx_t* ctx, const rast_t* grid,
                                   const std::vector<rtov_cell_t>& list, loop_t* loop);
// 1 when the arc piece from a to b is better drawn as its chord: a and b coincide, b lies
// before a along the arc, or both lie within t of each other and the arc is within 10 % of its
// chord. Points within `cell` of the arc's ends count as those ends. Other kinds: 0. The
// answer is the same either way round; bounds_first asks the bounds before the backward test
// where that test could raise nothing (cheaper where most pieces hold the bounds).
int32_t rbld_chord_test(const elem_t* elem, pt_t a, pt_t b, double t, double cell,
                        bool bounds_first = false);
// rbld_chord_test's answer for a piece from a to b along a whole circle (a full-turn arc of that
// centre, radius and way, dir >= 0 counter-clockwise, seamed anywhere) without making the arc:
// angle_a and angle_b are a's and b's arc tangents about the centre (std::atan2 of their
// offsets), read only where a and b lie apart. -1 where the arc could not be made as a plain
// full turn (a radius not above 0, or the centre or the radius beyond 1e300): ask the arc.
int32_t rbld_circle_chord_test(pt_t centre, double radius, int32_t dir, pt_t a, pt_t b,
                               double angle_a, double angle_b, double t);

// Runs job(0) .. job(count - 1), on several threads where it can, and returns once every one
// has run.
using rbld_fan_t = std::function<void(size_t count, const std::function<void(size_t)>& job)>;

// The same rebuilds of a long ring in up to `parts` parts, each pass's parts through `fan` (on
// threads of their own), cut where the serial rebuild starts afresh (ring_cuts.h) and joined in
// order: the same points, and the same loop, bit for bit. Where no cut fits (a ring of one
// source, a ring too short) the whole ring is rebuilt as before on the calling thread; in the
// segments mode the contour always is. At most three passes call the fan: the corners, the
// pieces, the pieces' corners and paths.
void rbld_corners_in_parts(const rast_t* grid, std::vector<rtov_cell_t>* list, size_t parts,
                           const rbld_fan_t& fan);
[[nodiscard]] int32_t rbld_contour_in_parts(const rtov_ctx_t* ctx, const rast_t* grid,
                                            const std::vector<rtov_cell_t>& list, loop_t* loop,
                                            size_t parts, const rbld_fan_t& fan);
// rtov_assemble_ring of one ring, its corners and its contour each rebuilt in parts.
[[nodiscard]] int32_t rbld_ring_in_parts(const rtov_ctx_t* ctx, const rast_t* grid,
                                         const std::vector<rtov_cell_t>& cells, size_t parts,
                                         const rbld_fan_t& fan, loops_t* out);
