#pragma once

// Small predicates the contour merge uses while it sorts and compares many elements: extents
// (references to the smaller and larger end coordinates of a point, line or arc) with sort
// comparators and a sweep test, point-on-element tests with a tolerance, and the foot of the
// perpendicular from a point onto a line.

#include "engine/element/kernel_base.h"

#include <cstdint>

// References into the element's own record, valid while the record is unchanged. An arc's
// extent spans its end points only, not its bulge.
struct ext_t {
    const double* xlo;
    const double* xhi;
    const double* ylo;
    const double* yhi;
};

void ext_init(ext_t* ext);
// Kinds 1, 2 and 3; other kinds leave the extent as it was.
void ext_of_elem(const elem_t* elem, ext_t* out);
// Sort comparators: by xlo then ylo, or by ylo then xlo, values within 1e-10 counting as equal.
int ext_cmp_x(const ext_t* a, const ext_t* b);
int ext_cmp_y(const ext_t* a, const ext_t* b);
// Null references sort first; values within 1e-10 are equal.
int dref_cmp(const double* a, const double* b);
// For a sweep in x order: 2 when b (and every later extent) lies right of a, 1 when their y
// ranges lie apart, 0 when they may meet.
int ext_apart(const ext_t* a, const ext_t* b);

// Lines and arcs; other kinds: 0.
int pt_on_elem_tol(const elem_t* elem, pt_t p, double tol);
// The tolerance applies to the raw cross product, not to a distance.
int pt_on_line_tol(const line_t* line, pt_t p, double tol);
int pt_on_arc_tol(const arc_t* arc, pt_t p, double tol);
int arc_covers_pt_tol(const arc_t* arc, pt_t p, double tol);
// The extents and the point-on tests of the kinds that have them, the extent and on_tol columns
// of the kinds' operation table (elem_kind_ops.h).
namespace kind_extent {
void point(const void* data, ext_t* out);
void line(const void* data, ext_t* out);
void arc(const void* data, ext_t* out);
} // namespace kind_extent

namespace kind_on_tol {
int line(const void* data, pt_t p, double tol);
int arc(const void* data, pt_t p, double tol);
} // namespace kind_on_tol

// Lines only; for an arc the output stays as it was.
void pt_foot_on_elem(const elem_t* elem, pt_t p, pt_t* out);
// The foot on the line's carrier, not clipped to the segment.
void pt_foot_on_line(const line_t* line, pt_t p, pt_t* out);
