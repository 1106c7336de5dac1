#pragma once

// A region grown outward by a round pen, as closed paths to fill instead of a stroke of the pen
// along every one of its elements.
//
// Each closed loop of the region is walked with the material on its left; every element is
// moved out by the pen's radius along its normal (lines parallel, arcs onto the concentric
// circle), and at each vertex the moved ends are joined by an arc of the pen's radius around
// the vertex, turning the way the loop turns there. The points of winding one or more of these
// cycles are the region grown by the pen (the region and the pen swept along its outline): at a
// convex corner the join is the rounded corner, at a concave corner it runs back inside what
// the neighbours cover, and holes, being loops turning the other way, shrink. Where a concave
// corner's two moved lines cross on both (region_corner_cut.h), they are cut there instead and
// the join left out: the loop they would close lies inside the copper they cover. Filling the
// cycles by positive winding paints what the region and the strokes painted together, each row
// crossed a few times instead of once per stroked element.
//
// This holds for one loop that does not cross itself (slits walked there and back allowed). A
// hole given as a loop of its own is not taken: where the pen closes it, its cycle turns inside
// out and its winding takes away from the outline's.

#include "engine/element/elem_records.h"
#include "engine/raster/raster_grid.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One element of a grown cycle; the first of each loop says so. The records of the three kinds
// share their room, the piece being one of them: a pour's growth makes and copies two pieces a
// part of its loop, 104 bytes each rather than 168 with a record of every kind.
struct rgrow_piece_t {
    int32_t kind; // ELEM_LINE, ELEM_ARC or ELEM_CIRCLE
    int32_t loop_start;
    union {
        line_t line;
        arc_t arc;
        circle_t circle;
    };
    elem_t elem() {
        switch (kind) {
        case ELEM_LINE:
            return {ELEM_LINE, &line};
        case ELEM_ARC:
            return {ELEM_ARC, &arc};
        default:
            return {ELEM_CIRCLE, &circle};
        }
    }
};

// An element of the region's loop with its ends and its unit tangents there (walking
// direction); a line's length as well.
struct rgrow_part_t {
    const elem_t* e;
    pt_t start, end;
    pt_t t_start, t_end;
    double length;
};

// The region's loop as its growth reads it: its elements and the side of the walk that is
// outward (+1 right, -1 left).
struct rgrow_loop_t {
    std::vector<rgrow_part_t> parts;
    double side = 0;
};

// The region's elements (one closed loop in either orientation, holes joined to it by slits)
// grown by `distance` into `out`. False, with `out` empty, when they are not one closed loop of
// lines, arcs and circles or enclose no area: the caller then strokes them. With the grid the
// pieces are painted into, a join its paths surely paint as its chord is that chord, a line.
bool rgrow_cycles(const elem_t* const* elems, int32_t count, double distance,
                  std::vector<rgrow_piece_t>* out, const rast_t* grid = nullptr);

// The growth in two steps, for a loop of many parts grown in stretches on several threads:
// the loop taken from the elements (false where rgrow_cycles is false for want of a loop), then
// the pieces of its parts from .. to-1 (each moved and the join after it, where that corner is
// not cut) appended to `out`, none marked as the loop's start (joins given as chords as
// rgrow_cycles gives them for the grid). The stretches 0 .. n one after the other, the first piece
// marked, are rgrow_cycles' pieces.
bool rgrow_prepare(const elem_t* const* elems, int32_t count, double distance, rgrow_loop_t* loop);
void rgrow_stretch(const rgrow_loop_t& loop, size_t from, size_t to, double distance,
                   const rast_t* grid, std::vector<rgrow_piece_t>* out);
