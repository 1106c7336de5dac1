/*
 * Each distance is the length of the offset from pt_seg_offset, so results agree with callers that
 * use that inline function directly.
 */
#include "engine/element/segment_distance.h"

#include <cmath>

void pt_seg_nearest(double px, double py, double x1, double y1, double x2, double y2, double* out,
                    ptvec_t* vec) {
    double ox = 0.0;
    double oy = 0.0;
    pt_seg_offset(px, py, x1, y1, x2, y2, &ox, &oy);
    *out = std::sqrt(ox * ox + oy * oy);
    // For (2,5) and the segment (0,0)-(4,0) the offset is (0,-5): distance 5, nearest point (2,0).
    if (vec != nullptr) {
        ptvec_clear(vec);
        (void)ptvec_add(vec, px, py);           // a full vector keeps the points it has
        (void)ptvec_add(vec, px + ox, py + oy); // a full vector keeps the points it has
    }
}

void pt_seg_distance(double px, double py, double x1, double y1, double x2, double y2,
                     double* out) {
    pt_seg_nearest(px, py, x1, y1, x2, y2, out, nullptr);
}

void pt_seg_distance_base(double px, double py, double x1, double y1, double x2, double y2,
                          double* out) {
    pt_seg_nearest(px, py, x1, y1, x2, y2, out, nullptr);
}
