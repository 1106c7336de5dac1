#pragma once

// Operations on whole paths: box, ends, middle point, closure and orientation, the part at an
// index or nearest to a point, moves, rotations, scalings and mirrors of the vertices, turning
// a path around and moving its first or last end; and a pool of 16 scratch paths with
// pre-linked vertex arrays. Removed vertices are never touched; transforms refresh the cached
// box.

#include "engine/element/path.h"

#include <cstdint>

// Union of the parts' boxes, all 0 without parts; null arguments give 0xF001.
[[nodiscard]] int32_t epath_box(epath_t* path, box_t* out);
// The head and tail nodes' points as they are; (0, 0) twice without nodes.
void epath_ends(const epath_t* path, pt_t* start, pt_t* end);
// The middle point of the part with index (part count) / 2; (0, 0) without parts.
void epath_mid_point(epath_t* path, pt_t* out);
// 1 when the parts form one chain (joints within 1e-6) whose last end meets its first start.
int epath_is_closed(epath_t* path);
// +1 counter-clockwise, -1 clockwise, 0 undecided.
int epath_orientation(epath_t* path);
// A static copy of the part with that index (from 0), or null.
elem_t* epath_part_at(epath_t* path, int32_t index);
elem_t* epath_elem_part_at(const elem_t* path_elem, int32_t index);
// The nearest part closer than tol + 1e-6 (a later part within 1e-6 of the best wins); a part
// closer than 1e-6 is returned at once as the walk's temporary. Null when none.
elem_t* epath_part_near(epath_t* path, pt_t p, double tol);
elem_t* epath_elem_part_near(const elem_t* path_elem, pt_t p, double tol);
// Points, lines, arcs and circles copied into static records (one per kind); other kinds give
// a static element of kind 0.
elem_t* epart_static_copy(const elem_t* elem);

void epath_move(epath_t* path, double dx, double dy);
void epath_rotate(epath_t* path, double cx, double cy, double angle);
void epath_scale(epath_t* path, double cx, double cy, double sx, double sy);
void epath_scale_uniform(epath_t* path, double cx, double cy, double s);
// Mirrors swap the arc directions of the vertex kinds.
void epath_mirror_x(epath_t* path, double x0);
void epath_mirror_y(epath_t* path, double y0);
void epath_reverse(epath_t* path);
// Move the start of the first part (the end of the last part), refitting an arc whose radius no
// longer fits. A path without parts is left alone.
[[nodiscard]] int32_t epath_set_start(epath_t* path, double x, double y);
[[nodiscard]] int32_t epath_set_end(epath_t* path, double x, double y);
// Arc direction of a vertex kind exchanged (8 with 32, 16 with 64); other bits kept.
uint32_t epath_vflag_reverse(uint32_t flags);
// Walking a path backwards, each vertex takes the kind the vertex before it (in the new order)
// passes on: a centre of one sense passes the end of the other, an end the centre of the other,
// a lone point a start, a line end or start its own kind.
inline uint32_t epath_kind_passed_back(uint32_t former) {
    switch (former) {
    case VTX_CW_CENTRE:
        return VTX_CCW_END;
    case VTX_CW_END:
        return VTX_CCW_CENTRE;
    case VTX_CCW_CENTRE:
        return VTX_CW_END;
    case VTX_CCW_END:
        return VTX_CW_CENTRE;
    case VTX_POINT:
        return VTX_START;
    default:
        return former;
    }
}

// n > 0: the next of 16 scratch paths with n vertex nodes linked in array order (an empty path
// when memory runs out, 0x1001 recorded). n = 0 frees the pool and gives null.
epath_t* epath_pool_get(int32_t n);
