#pragma once

// Distances to a centred rectangle (kind 6), measured side by side with the segment pairs; only
// the point distance looks inside, and only into a filled rectangle (fill 1). Pairs are
// (point of the other element, point of the rectangle's side).

#include "engine/element/point_vector.h"

#include <cstdint>

void qvsct_line_rect_distance(line_t seg, rect_t rect, double* out, ptvec_t* vec);
void qvsct_arc_rect_distance(arc_t arc, rect_t rect, double* out, ptvec_t* vec);
void qvsct_circle_rect_distance(circle_t circle, rect_t rect, double* out, ptvec_t* vec);
// The second rectangle's sides against each side of the first.
void qvsct_rect_rect_distance(rect_t a, rect_t b, double* out, ptvec_t* vec);
// A point inside (or on) a filled rectangle is at distance 0 and is the vector's only point.
void qvsct_pt_rect_distance(pt_t p, rect_t rect, double* out, ptvec_t* vec);
void qvsct_line_rect_distance_value(line_t seg, rect_t rect, double* out);
void qvsct_arc_rect_distance_value(arc_t arc, rect_t rect, double* out);
void qvsct_circle_rect_distance_value(circle_t circle, rect_t rect, double* out);
void qvsct_rect_rect_distance_value(rect_t a, rect_t b, double* out);
void qvsct_pt_rect_distance_value(pt_t p, rect_t rect, double* out);
