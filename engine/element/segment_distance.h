#pragma once

// Distance from a point to a line segment, optionally with the nearest point of the segment.

#include "engine/element/point_vector.h"

#include <cmath>
#include <cstdint>

// The offset from (px, py) to the nearest point of the segment (x1, y1)-(x2, y2), in *ox, *oy:
// inline, so that a caller in a hot loop measures by the very steps pt_seg_nearest takes.
[[gnu::always_inline]] inline void pt_seg_offset(double px, double py, double x1, double y1,
                                                 double x2, double y2, double* ox, double* oy) {
    const double e = x2 - x1;
    const double f = y2 - y1;
    const double r = x1 - px;
    const double u = y1 - py;
    *ox = r;
    *oy = u;
    // A segment shorter than 1e-6 on both axes measures to its start.
    if (!(std::fabs(e) < 1e-6 && std::fabs(f) < 1e-6)) {
        double t = -(e * r + f * u) / (e * e + f * f);
        if (t < 0.0)
            t = 0.0;
        else if (t > 1.0)
            t = 1.0;
        *ox = r + t * e;
        *oy = u + t * f;
    }
}

// Distance from (px, py) to the segment (x1, y1)-(x2, y2). With a vector, the vector is emptied
// and receives the query point, then the nearest point of the segment.
void pt_seg_nearest(double px, double py, double x1, double y1, double x2, double y2, double* out,
                    ptvec_t* vec);
void pt_seg_distance(double px, double py, double x1, double y1, double x2, double y2, double* out);
// The same operation under the name several kernel operations call it by.
void pt_seg_distance_base(double px, double py, double x1, double y1, double x2, double y2,
                          double* out);
