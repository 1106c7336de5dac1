#pragma once

// Constructors of the real-form element records, by kind. For each kind up to three forms:
//   a record constructor (`line_new`) that allocates and fills the record, null on failure
//     with the status recorded (0xF001 for a code word outside 1..3, 0x1001 out of memory);
//   an element setter (`elem_set_line`) that makes an element refer to a new record; it does
//     not clear the element first, so on failure the element keeps what it held;
//   a list appender (`elist_add_line`) that appends a node holding a new record.
// Setters and appenders return the status.

#include "engine/element/elem_records.h"
#include "engine/element/etext.h"

// Kind 1.
[[nodiscard]] int32_t elem_set_point(elem_t* e, double x, double y);

// Kind 2.
line_t* line_new(double x1, double y1, double x2, double y2);
[[nodiscard]] int32_t elem_set_line(elem_t* e, double x1, double y1, double x2, double y2);
[[nodiscard]] int32_t elist_add_line(elist_t* list, double x1, double y1, double x2, double y2,
                                     enode_t** out);

// Kind 3: a copy of a whole record; a radius below 0 (or not a number) gives the line from
// start to end instead, so a degenerate arc never survives a real-form copy.
[[nodiscard]] int32_t elem_set_arc(elem_t* e, const arc_t* arc);
// The arc from start through `mid` to end; three points without a circle give the degenerate
// arc (radius -1) that keeps them, with status 0.
arc_t* arc_new_3pts(pt_t start, pt_t mid, pt_t end);
[[nodiscard]] int32_t elem_set_arc_3pts(elem_t* e, pt_t start, pt_t mid, pt_t end);
[[nodiscard]] int32_t elist_add_arc_3pts(elist_t* list, pt_t start, pt_t mid, pt_t end,
                                         enode_t** out);
// The arc from start to end about the centre in the direction (+1 counter-clockwise); when no
// arc can be formed, the degenerate arc through the chord's middle.
arc_t* arc_new_cse(pt_t start, pt_t end, pt_t centre, int32_t dir);
[[nodiscard]] int32_t elem_set_arc_cse(elem_t* e, pt_t start, pt_t end, pt_t centre, int32_t dir);

// Kind 5.
circle_t* circle_new(int32_t code, double cx, double cy, double r);
[[nodiscard]] int32_t elem_set_circle(elem_t* e, int32_t code, double cx, double cy, double r);

// Kinds 6 and 7. The corner form takes the lower left corner, the span form two opposite
// corners (angle 0).
rect_t* rect_new(int32_t code, double cx, double cy, double width, double height, double angle);
rect_t* rect_new_corner(int32_t code, double x, double y, double width, double height,
                        double angle);
rect_t* rect_new_span(int32_t code, double x1, double y1, double x2, double y2);
rect_t* rect7_new(int32_t code, double cx, double cy, double width, double height, double angle);
[[nodiscard]] int32_t elem_set_rect(elem_t* e, int32_t code, double cx, double cy, double width,
                                    double height, double angle);
[[nodiscard]] int32_t elem_set_rect_corner(elem_t* e, int32_t code, double x, double y,
                                           double width, double height, double angle);
[[nodiscard]] int32_t elem_set_rect_span(elem_t* e, int32_t code, double x1, double y1, double x2,
                                         double y2);
[[nodiscard]] int32_t elem_set_rect7(elem_t* e, int32_t code, double cx, double cy, double width,
                                     double height, double angle);

// Kind 8. An empty array is refused with 0xF001.
parray_t* parray_new(int32_t code, int32_t count, const pt_t* pts);
[[nodiscard]] int32_t elem_set_parray(elem_t* e, int32_t code, int32_t count, const pt_t* pts);
[[nodiscard]] int32_t elist_add_parray(elist_t* list, int32_t code, int32_t count, const pt_t* pts,
                                       enode_t** out);

// Kind 11. An empty list is refused with 0xF001.
plist_t* plist_new(int32_t count, const pt_t* pts);
[[nodiscard]] int32_t elem_set_plist(elem_t* e, int32_t count, const pt_t* pts);
[[nodiscard]] int32_t elist_add_plist(elist_t* list, int32_t count, const pt_t* pts, enode_t** out);

// Kind 13. The text is copied (an empty text is kept as null).
mark_t* mark_new(double x, double y, double size, double angle, const char* text);
[[nodiscard]] int32_t elem_set_mark(elem_t* e, double x, double y, double size, double angle,
                                    const char* text);

// Kind 14: the four values in the order given, not sorted.
box_t* box_new(double x1, double y1, double x2, double y2);
[[nodiscard]] int32_t elem_set_box(elem_t* e, double x1, double y1, double x2, double y2);
[[nodiscard]] int32_t elist_add_box(elist_t* list, double x1, double y1, double x2, double y2,
                                    enode_t** out);

// Kind 15: a text with its style; the text is copied, the name cut to 31 characters.
etext_t* etext_new(double x, double y, double width, double height, double pitch, double line_gap,
                   double angle, const char* text, const char* name, int32_t tag, uint32_t flags);
[[nodiscard]] int32_t elem_set_etext(elem_t* e, double x, double y, double width, double height,
                                     double pitch, double line_gap, double angle, const char* text,
                                     const char* name, int32_t tag, uint32_t flags);
[[nodiscard]] int32_t elist_add_etext(elist_t* list, double x, double y, double width,
                                      double height, double pitch, double line_gap, double angle,
                                      const char* text, const char* name, int32_t tag,
                                      uint32_t flags, enode_t** out);

// Kind 17: a copy of a whole record.
[[nodiscard]] int32_t elem_set_rec17(elem_t* e, const ellarc_t* rec);
