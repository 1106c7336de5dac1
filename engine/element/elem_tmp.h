#pragma once

// Temporary elements: short-lived records taken from rings of 64 static slots, so that inner
// loops need no allocation.
//
// Every request hands out the next slot of its ring; a slot stays untouched until the same ring
// has been asked 64 more times, then it is overwritten without notice. A temporary is never
// freed; code that keeps one longer copies it (elem_copy). Every thread has rings of its own
// (the point and node buffers too, given back when the thread ends), so helper threads may make
// temporaries beside the calling thread. Texts of temporary texts live in the engine's scratch
// texts (one set for the process: texts are made on the calling thread only) and are cut to
// 1023 characters.

#include "engine/element/elem_records.h"
#include "engine/element/etext.h"

constexpr int ELEM_TMP_RING = 64;

// Ring access: the next slot.
elem_t* elem_tmp();
elem_t* elem_tmp_path(); // only for temporary copies of paths
pt_t* pt_tmp();
line_t* line_tmp();
arc_t* arc_tmp();
circle_t* circle_tmp();
rect_t* rect_tmp();
box_t* box_tmp();
etext_t* etext_tmp();
parray_t* parray_tmp();
ellarc_t* ellarc_tmp();
epath_t* epath_tmp();

// Record copies into the next slot of their ring.
void pt_tmp_copy(pt_t src, pt_t** out);
void line_tmp_copy(line_t src, line_t** out);
void arc_tmp_copy(arc_t src, arc_t** out);
void circle_tmp_copy(circle_t src, circle_t** out);
void rect_tmp_copy(rect_t src, rect_t** out);
void box_tmp_copy(box_t src, box_t** out);
void ellarc_tmp_copy(ellarc_t src, ellarc_t** out);
// The texts go into scratch texts; the copy carries no glyph outline.
void etext_tmp_copy(const etext_t& src, etext_t** out);
// The points go into a growable buffer of the ring (grown by 256 spare points, never shrunk).
// When the buffer cannot grow, the copy has count 0.
void parray_tmp_copy(parray_t src, parray_t** out);
// The vertices go into a growable node buffer of the ring, chained afresh; when the buffer
// cannot grow, 0x1001 is raised and *out is null.
[[nodiscard]] int32_t epath_tmp_copy(const epath_t& src, epath_t** out);
// A temporary path with n zeroed vertices linked in order; null (0x1001 raised) when the node
// buffer cannot grow.
epath_t* epath_tmp_nodes(int32_t n);

// Sets the flags word to the kind (no marks) and the data pointer.
void elem_bind(elem_t* e, uint32_t kind, void* data);

// Fill a caller's element with a temporary record.
void elem_set_tmp_point(elem_t* e, double x, double y);
void elem_set_tmp_line_xy(elem_t* e, double x1, double y1, double x2, double y2);
void elem_set_tmp_line(elem_t* e, pt_t start, pt_t end);
void elem_set_tmp_arc(elem_t* e, arc_t arc);
void elem_set_tmp_arc_3pts(elem_t* e, pt_t start, pt_t mid, pt_t end);
// Built by arc_make(start, end, centre, dir).
void elem_set_tmp_arc_cse(elem_t* e, pt_t centre, pt_t start, pt_t end, int32_t dir);
void elem_set_tmp_circle(elem_t* e, circle_t circle);
void elem_set_tmp_circle_cr(elem_t* e, int32_t dir_code, pt_t centre, double radius);
void elem_set_tmp_rect(elem_t* e, rect_t rect);
void elem_set_tmp_rect_c(elem_t* e, int32_t code, pt_t centre, double width, double height,
                         double angle);
void elem_set_tmp_box_xy(elem_t* e, double xmin, double ymin, double xmax, double ymax);
void elem_set_tmp_box(elem_t* e, pt_t lower_left, pt_t upper_right);
void elem_set_tmp_etext(elem_t* e, const etext_t& text);

// Temporary elements.
elem_t* elem_tmp_point(double x, double y);
elem_t* elem_tmp_line_xy(double x1, double y1, double x2, double y2);
elem_t* elem_tmp_line(pt_t start, pt_t end);
elem_t* elem_tmp_line_pts(pt_t start, pt_t end);
elem_t* elem_tmp_arc(arc_t arc);
elem_t* elem_tmp_arc_3pts(pt_t start, pt_t mid, pt_t end);
elem_t* elem_tmp_arc_cse(pt_t centre, pt_t start, pt_t end, int32_t dir);
elem_t* elem_tmp_arc_sec(pt_t start, pt_t end, pt_t centre, int32_t dir);
elem_t* elem_tmp_circle(circle_t circle);
elem_t* elem_tmp_circle_cr(int32_t dir_code, pt_t centre, double radius);
elem_t* elem_tmp_rect(rect_t rect);
elem_t* elem_tmp_rect_c(int32_t code, pt_t centre, double width, double height, double angle);
elem_t* elem_tmp_box_xy(double xmin, double ymin, double xmax, double ymax);
elem_t* elem_tmp_box(pt_t lower_left, pt_t upper_right);
elem_t* elem_tmp_parray(int32_t code, int32_t count, const pt_t* pts);
elem_t* elem_tmp_etext(const etext_t& text);
elem_t* elem_tmp_etext_make(pt_t pos, double height, double width, double pitch, double line_gap,
                            double angle, int32_t tag, uint32_t flags, const char* name,
                            const char* text);
// The temporary copy of any element, marks kept. An arc of negative radius becomes the line
// of its ends with flags exactly 2. Kinds without a temporary form give null data.
elem_t* elem_tmp_copy(uint32_t flags, const void* data);
// A circle as a full-circle arc (start = end on the +x side); other elements unchanged.
elem_t* elem_tmp_circle_as_arc(elem_t* e);

// Free the growable buffers of the rings (no engine command needs it).
void parray_pts_release();
void epath_nodes_release();
