#pragma once

// The points two segments have in common, as the chaining and merge code needs them: a shared
// end exactly as stored, the two ends of the common stretch of collinear overlapping segments,
// and otherwise a crossing computed in the first segment's frame so that nearly parallel pairs
// keep their precision. At most two points, placed in a point vector (emptied first).

#include "engine/element/point_vector.h"

#include <cstdint>

void line_line_common_points(const line_t* a, const line_t* b, ptvec_t* out);
void vline_vline_overlap(const line_t* a, const line_t* b, ptvec_t* out);
void hline_hline_overlap(const line_t* a, const line_t* b, ptvec_t* out);
// A pointer to the segment's y at x (a static double), or null when x lies outside it.
void line_y_at_x_within(const line_t* seg, double x, double** out);
void line_x_at_y_within(const line_t* seg, double y, double** out);
void vline_add_point(const line_t* v, double y, ptvec_t* out);
void hline_add_point(const line_t* h, double x, ptvec_t* out);
void line_line_common_points_gen(const line_t* a, const line_t* b, ptvec_t* out);
// x where the segment reaches height y; returns 1 for a horizontal segment, else 0.
int seg_x_at_y(const pt_t* p1, const pt_t* p2, double y, double* out);
int seg_x_at_y_rec(const line_t* seg, double y, double* out);
