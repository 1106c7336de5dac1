#pragma once

// Rounding the defining coordinates of elements to the grid 1 / scale mm, so that points which
// should coincide do so exactly before contours are compared.

#include "engine/element/kernel_base.h"

#include <cstdint>

// v rounded half away from zero to a multiple of 1 / scale. Computed without an int32 cell
// count, so it stays exact for any coordinate a double holds.
double val_snap(double v, int32_t scale);
void pt_snap(pt_t* p, int32_t scale);
// By kind: points, lines, arcs (angles recomputed, not normalised; the radius stays), circles,
// rectangles (not the angle) and every vertex of a path; other kinds are left alone.
void elem_snap(elem_t* elem, int32_t scale);
// The same, but an arc's centre stays where it is.
void elem_snap_keep_centre(elem_t* elem, int32_t scale);

// The snap of each kind, for the kinds' operation table (engine/kernel/kern_kind_ops.h);
// keep_centre matters to arcs only.
namespace kind_snap {
void point(void* data, int32_t scale, bool keep_centre);
void line(void* data, int32_t scale, bool keep_centre);
void arc(void* data, int32_t scale, bool keep_centre);
void circle(void* data, int32_t scale, bool keep_centre);
void rect(void* data, int32_t scale, bool keep_centre);
void path(void* data, int32_t scale, bool keep_centre);
} // namespace kind_snap
