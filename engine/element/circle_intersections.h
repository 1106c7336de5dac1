#pragma once

// The circle primitives in double precision: where two circles, a line and a circle, or an
// implicit line and a circle meet; on top of them the common points of a segment and an arc and
// of two arcs (shared ends first, exactly as stored, then ends lying on the other element, then
// computed crossings; at most two), and the common-ends dispatcher for lines and arcs.

#include "engine/element/point_vector.h"

#include <cstdint>

void circle_circle_points(pt_t c1, double r1, pt_t c2, double r2, ptvec_t* out);
void circle_circle_points_rec(const circle_t* a, const circle_t* b, ptvec_t* out);
void circle_touch_point(pt_t c1, double r1, pt_t c2, double r2, pt_t* out);
// The points where the segment's carrier line meets the circle.
void line_circle_points(const line_t* line, pt_t centre, double radius, ptvec_t* out);
void line_circlerec_points(const line_t* line, const circle_t* circle, ptvec_t* out);
void vline_circle_points(const line_t* line, pt_t centre, double radius, ptvec_t* out);
void hline_circle_points(const line_t* line, pt_t centre, double radius, ptvec_t* out);
// Only the points that lie on the segment itself.
void seg_circle_points(const line_t* line, pt_t centre, double radius, ptvec_t* out);
void seg_circlerec_points(const line_t* line, const circle_t* circle, ptvec_t* out);
// A degenerate line gives (0, 0) and 0xF002.
[[nodiscard]] int32_t line_eq_foot(double x, double y, double a, double b, double c, pt_t* out);
// Up to two points, ordered along the line's direction (b, -a).
[[nodiscard]] int32_t line_eq_circle_points(double a, double b, double c, circle_t circle,
                                            int32_t* count, pt_t* out);
void line_arc_common_points(const line_t* line, const arc_t* arc, ptvec_t* out);
void arc_arc_common_points(const arc_t* a, const arc_t* b, ptvec_t* out);
int ptvec_has(const ptvec_t* vec, double x, double y);
int pt_on_line_and_arc(const line_t* line, const arc_t* arc, const pt_t* p, double tol);
int pt_on_both_arcs(const arc_t* a, const arc_t* b, const pt_t* p, double tol);
// On the arc strictly between its ends.
int pt_in_arc_open(const pt_t* p, const arc_t* arc);
// Lines and arcs in any pairing; other kinds leave the vector empty.
void qvsct_common_ends(const elem_t* a, const elem_t* b, ptvec_t* out);
