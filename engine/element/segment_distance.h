#pragma once

// Distance from a point to a line segment, optionally with the nearest point of the segment.

#include "engine/element/point_vector.h"

#include <cstdint>

// Distance from (px, py) to the segment (x1, y1)-(x2, y2). With a vector, the vector is emptied
// and receives the query point, then the nearest point of the segment.
void pt_seg_nearest(double px, double py, double x1, double y1, double x2, double y2, double* out,
                    ptvec_t* vec);
void pt_seg_distance(double px, double py, double x1, double y1, double x2, double y2, double* out);
// The same operation under the name several kernel operations call it by.
void pt_seg_distance_base(double px, double py, double x1, double y1, double x2, double y2,
                          double* out);
