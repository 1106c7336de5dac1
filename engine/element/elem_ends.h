#pragma once

// Where an element starts and ends, in which direction it leaves its start or arrives at its
// end, where its middle is, and the parts of a path.
//
// Directions are radians counter-clockwise from +x and are not normalised. The direction from
// the end back into the element is elem_end_dir; the element arrives at its end in the
// direction elem_end_dir + pi.

#include "engine/element/elem_records.h"

// Both outputs are cleared first; unknown kinds give 0xF001 and (0, 0).
[[nodiscard]] int32_t elem_ends(uint32_t flags, const void* data, pt_t* start, pt_t* end);
[[nodiscard]] int32_t elem_start(uint32_t flags, const void* data, pt_t* out);
[[nodiscard]] int32_t elem_end(uint32_t flags, const void* data, pt_t* out);
// elem_ends for the walks over every segment of a loaded contour: a line's ends are read in
// place, without the call; other kinds as elem_ends gives them (an unknown kind: (0, 0)).
inline void elem_ends_walk(uint32_t flags, const void* data, pt_t* start, pt_t* end) {
    if (elem_kind(flags) == ELEM_LINE) {
        const auto* line = static_cast<const line_t*>(data);
        *start = line->start;
        *end = line->end;
        return;
    }
    (void)elem_ends(flags, data, start, end); // an unknown kind gives (0, 0)
}
// Directions of lines, arcs and paths; 0 for other kinds.
void elem_start_dir(uint32_t flags, const void* data, double* out);
void elem_end_dir(uint32_t flags, const void* data, double* out);
void elem_mid_dir(uint32_t flags, const void* data, double* out);
[[nodiscard]] int32_t elem_mid_point(uint32_t flags, const void* data, pt_t* out);

// Part loop: part = elem_first_part(e); while (part) { ...; part = elem_next_part(e); }
// A plain element is visited once; a path yields temporaries, valid until the next step.
elem_t* elem_first_part(elem_t* e);
elem_t* elem_next_part(elem_t* e);

// Forward direction at a point lying on the element.
void elem_dir_at(uint32_t flags, const void* data, double x, double y, double* out);
[[nodiscard]] int32_t elem_tangent_at(uint32_t flags, const void* data, int backward, double x,
                                      double y, double* out);
void elem_lowest_point(const elem_t* e, pt_t* out);
void elem_highest_point(const elem_t* e, pt_t* out);
// The stored start (end) point of a line or arc, else null.
pt_t* elem_start_ref(elem_t* e);
pt_t* elem_end_ref(elem_t* e);
// The element, or a temporary line for an arc whose radius is negative.
elem_t* elem_arc_as_line(elem_t* e);
// Ordering with a tolerance on coordinates and radii: kind, end point, then by kind.
int32_t elem_compare(const elem_t* a, const elem_t* b, double tol);
// A text's glyph loops: forgotten (handed to another owner) or released.
void elem_text_detach_glyphs(elem_t* e);
void elem_text_free_glyphs(elem_t* e);

// The ends of the kinds only the real form holds its own way, the ends column of the kinds'
// operation table (elem_kind_ops.h); lines, arcs, rectangles, point arrays and groups take
// form_ends.h.
namespace kind_ends {
int32_t point(const void* data, pt_t* s, pt_t* e);
int32_t mark(const void* data, pt_t* s, pt_t* e);
int32_t text(const void* data, pt_t* s, pt_t* e);
int32_t circle(const void* data, pt_t* s, pt_t* e);
int32_t box(const void* data, pt_t* s, pt_t* e);
int32_t ellarc(const void* data, pt_t* s, pt_t* e);
int32_t path(const void* data, pt_t* s, pt_t* e);
} // namespace kind_ends

// The kinds' middle points, the mid column of the kinds' operation table (elem_kind_ops.h).
namespace kind_mid {
int32_t point(const void* data, pt_t* out);
int32_t line(const void* data, pt_t* out);
int32_t box(const void* data, pt_t* out);
int32_t arc(const void* data, pt_t* out);
int32_t circle(const void* data, pt_t* out);
int32_t rect(const void* data, pt_t* out);
int32_t path(const void* data, pt_t* out);
} // namespace kind_mid

// The kinds' directions at their ends and middle, the leave_dir and mid_dir columns of the
// kinds' operation table (elem_start_dir, elem_end_dir, elem_mid_dir).
namespace kind_dir {
void leave_line(const void* data, bool at_end, double* out);
void leave_arc(const void* data, bool at_end, double* out);
void leave_path(const void* data, bool at_end, double* out);
void mid_line(const void* data, double* out);
void mid_arc(const void* data, double* out);
} // namespace kind_dir

// The kinds' lowest and highest points where they are not among the ends, the extreme column
// (elem_lowest_point, elem_highest_point).
namespace kind_extreme {
void arc(const void* data, bool highest, pt_t* out);
void circle(const void* data, bool highest, pt_t* out);
void path(const void* data, bool highest, pt_t* out);
} // namespace kind_extreme

// The kinds whose records hold their end points, the end_ref column (elem_start_ref,
// elem_end_ref).
namespace kind_end_ref {
pt_t* line(void* data, bool at_end);
pt_t* arc(void* data, bool at_end);
} // namespace kind_end_ref
