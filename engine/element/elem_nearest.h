#pragma once

// The point of an element nearest to a given point, and whether a point lies on an element.
//
// Two sets with the same aim: the nearest-point set keeps results on segments and arcs; the
// closest-point set clips to the element only when asked (`clip`) and also walks paths.

#include "engine/element/elem_records.h"

// out = (px, py) first; lines, arcs and circles move it onto the element, other kinds keep it.
[[nodiscard]] int32_t elem_nearest_point(const elem_t* e, double px, double py, pt_t* out);
void line_nearest_point(const line_t* line, pt_t p, pt_t* out);
void arc_nearest_point(const arc_t* arc, pt_t p, pt_t* out);
void circle_nearest_point(const circle_t* circle, pt_t p, pt_t* out);

[[nodiscard]] int32_t elem_closest_point(int clip, const elem_t* e, double x, double y, pt_t* out);
[[nodiscard]] int32_t line_closest_point(int clip, const line_t* line, double x, double y,
                                         pt_t* out);
void arc_closest_point(int clip, const arc_t* arc, double x, double y, pt_t* out);
void circle_closest_point(const circle_t* circle, double x, double y, pt_t* out);

// 1 when the element passes within 1e-6 of the point.
int32_t elem_has_point(const elem_t* e, double px, double py);
// 1 when the point lies within 1e-6 of the segment or circumference (for arcs: the kernel's
// pt_on_arc).
int32_t pt_on_seg(const line_t* line, pt_t p);
int32_t pt_on_circle_edge(const circle_t* circle, pt_t p);

// The nearest and closest points of each kind, for the kinds' operation table
// (engine/element/elem_kind_ops.h); `out` comes as the given point.
namespace kind_nearest {
void line(const void* data, pt_t p, pt_t* out);
void arc(const void* data, pt_t p, pt_t* out);
void circle(const void* data, pt_t p, pt_t* out);
} // namespace kind_nearest

namespace kind_closest {
int32_t point(const void* data, int clip, double x, double y, pt_t* out);
int32_t line(const void* data, int clip, double x, double y, pt_t* out);
int32_t arc(const void* data, int clip, double x, double y, pt_t* out);
int32_t circle(const void* data, int clip, double x, double y, pt_t* out);
int32_t path(const void* data, int clip, double x, double y, pt_t* out);
} // namespace kind_closest
