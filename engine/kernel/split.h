#pragma once

// Cutting lines, arcs and circles at points that lie on them (nothing checks that they do):
// into two parts meeting at a point, the part between two points, or the element on the same
// carrier with new ends. Results are temporaries from the rotating pools (64 slots per record
// kind); results of other kinds refer to the input's own record.

#include "engine/element/kernel_base.h"

#include <cstdint>

void elem_split_at(uint32_t flags, void* data, pt_t p, elem_t* first, elem_t* second);
// As elem_split_at, but a circle is cut at its own start point and at p.
void elem_split_at_keep_start(uint32_t flags, void* data, pt_t p, elem_t* first, elem_t* second);
void elem_part_between(uint32_t flags, void* data, pt_t p1, pt_t p2, elem_t* out);
// The element on the same carrier from p1 to p2; an arc that becomes flat becomes a line.
void elem_with_ends(uint32_t flags, void* data, pt_t p1, pt_t p2, elem_t* out);

void line_split_at(line_t line, pt_t p, line_t* first, line_t* second);
void arc_split_at(arc_t arc, pt_t p, arc_t* first, arc_t* second);
void circle_split_at(circle_t circle, pt_t p, arc_t* first, arc_t* second);
void circle_split_at_start(circle_t circle, pt_t p, arc_t* first, arc_t* second);
void line_part_between(pt_t p1, pt_t p2, line_t* out);
void arc_part_between(arc_t arc, pt_t p1, pt_t p2, arc_t* out);
void circle_part_between(circle_t circle, pt_t p1, pt_t p2, arc_t* out);
void line_with_ends(pt_t p1, pt_t p2, line_t* out);
void arc_with_ends(arc_t arc, pt_t p1, pt_t p2, arc_t* out);
void circle_with_ends(circle_t circle, pt_t p1, pt_t p2, arc_t* out);
// 1 when the arc's circle departs from the chord p1-p2 by less than 1.0001e-6 over its middle.
int arc_flat_between(const arc_t& arc, pt_t p1, pt_t p2);

// The kinds' cuts, the split columns of the kernel's operation table (kern_kind_ops.h):
// elem_split_at, elem_part_between and elem_with_ends of a line, an arc and a circle.
namespace kind_split {
void line(uint32_t flags, const void* data, pt_t p, elem_t* first, elem_t* second);
void arc(uint32_t flags, const void* data, pt_t p, elem_t* first, elem_t* second);
void circle(uint32_t flags, const void* data, pt_t p, elem_t* first, elem_t* second);
void line_part(uint32_t flags, const void* data, pt_t p1, pt_t p2, elem_t* out);
void arc_part(uint32_t flags, const void* data, pt_t p1, pt_t p2, elem_t* out);
void circle_part(uint32_t flags, const void* data, pt_t p1, pt_t p2, elem_t* out);
void line_ends(uint32_t flags, const void* data, pt_t p1, pt_t p2, elem_t* out);
void arc_ends(uint32_t flags, const void* data, pt_t p1, pt_t p2, elem_t* out);
void circle_ends(uint32_t flags, const void* data, pt_t p1, pt_t p2, elem_t* out);
} // namespace kind_split
