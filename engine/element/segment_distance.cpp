#include "engine/element/segment_distance.h"

#include <cmath>

void pt_seg_nearest(double px, double py, double x1, double y1, double x2, double y2, double* out,
                    ptvec_t* vec) {
    const double e = x2 - x1;
    const double f = y2 - y1;
    const double r = x1 - px;
    const double u = y1 - py;
    double ox = r;
    double oy = u;
    // A segment shorter than 1e-6 on both axes measures to its start.
    if (!(std::fabs(e) < 1e-6 && std::fabs(f) < 1e-6)) {
        double t = -(e * r + f * u) / (e * e + f * f);
        if (t < 0.0)
            t = 0.0;
        else if (t > 1.0)
            t = 1.0;
        ox = r + t * e;
        oy = u + t * f;
    }
    *out = std::sqrt(ox * ox + oy * oy);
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
