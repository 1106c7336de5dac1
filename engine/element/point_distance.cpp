/*
 * Squares the guarded distance, so axis-parallel pairs need no square root.
 */
#include "engine/element/point_distance.h"

double pt_dist2(double x1, double y1, double x2, double y2) {
    const double d = pt_dist(x1, y1, x2, y2);
    return d * d;
}
