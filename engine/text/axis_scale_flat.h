#pragma once

// Scaling elements and paths by unequal factors along x and y. Under such a scale an arc or a
// circle is no longer round: it becomes the chain of scaled chords that approximates the
// stretched curve; every other element is scaled as it is.
//
// The flattening settings are process-wide: `flat_factor` (default 0.01) times the curve's
// radius is the arc tolerance the chords are merged within, and `flat_step` (default 1 degree)
// the largest angle step of the cut. They stay as last set; epath_scale_xy resets them first.

#include "engine/element/elem_records.h"
#include "engine/text/axis_scale.h"
#include "engine/text/tol_set.h"

#include <cstdint>

struct epath_t;
struct uelist_t;

// Appends the element scaled by the record to the list: an arc or circle whose factors differ
// by 1e-6 or more as its flattened chain (elem_scale_flat), anything else as one scaled copy.
// Null arguments give 0xF001.
[[nodiscard]] int32_t elem_scale_xy_append(const elem_t* elem, const xscale_t* scale,
                                           elist_t* list);
// The flattening branch: the scaled chords of an arc or circle appended to the list.
[[nodiscard]] int32_t elem_scale_flat(const elem_t* elem, const xscale_t* scale, elist_t* list);
// The defaults, with arc_tol = flat_factor * radius (1 for kinds without one) and line_tol a
// tenth of that.
[[nodiscard]] int32_t scale_flat_tol(const elem_t* elem, tol_t* out);
// Appends a copy of every element of the tagged list to the element list.
[[nodiscard]] int32_t elist_append_nodes(const uelist_t* from, elist_t* to);

void elem_scale_reset();
void elem_scale_set_factor(double factor);
void elem_scale_set_step(double step_deg);

// Scales the path about (cx, cy). Nearly equal factors scale the vertices (epath_scale_uniform);
// otherwise the path is rebuilt part by part, arcs and circles flattened.
[[nodiscard]] int32_t epath_scale_xy(epath_t* path, double cx, double cy, double sx, double sy);
