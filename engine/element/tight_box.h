#pragma once

// Tight boxes: the exact box of an arc (only the quadrant extremes it really passes), the
// integer box of a compact path, and a strict box overlap test.

#include "engine/element/ielem_records.h"

struct ipath_t;

// Points, lines, arcs and circles exactly; other kinds by elem_box. A null element gives the
// zero box.
[[nodiscard]] int32_t elem_tight_box(const elem_t* e, box_t* out);
void point_box(const pt_t* p, box_t* out);
void line_box(const line_t* l, box_t* out);
void arc_tight_box(const arc_t* a, box_t* out);
void circle_box(const circle_t* c, box_t* out);
// 0 for y >= cy and x >= cx, 1 for y >= cy and x < cx, 2 for y < cy and x <= cx, else 3.
int32_t arc_quadrant(pt_t p, pt_t centre);
// 1 when, inside the quadrant, q lies behind p going counter-clockwise (or they coincide).
int32_t arc_quadrant_wraps(int32_t quadrant, pt_t p, pt_t q);
// The integer box of every step of a compact path.
[[nodiscard]] int32_t ipath_ibox(const ipath_t* path, ibox_t* out);
// 1 when the boxes overlap by more than 1e-10; touching boxes do not.
int32_t box_overlaps(const box_t& a, const box_t& b);

// The exact boxes of the kinds that have one, for the kinds' operation table
// (engine/element/elem_kind_ops.h).
namespace kind_tight_box {
void point(const void* data, box_t* out);
void line(const void* data, box_t* out);
void arc(const void* data, box_t* out);
void circle(const void* data, box_t* out);
} // namespace kind_tight_box
