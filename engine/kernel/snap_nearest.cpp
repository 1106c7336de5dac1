/*
 * Scans the list once and overwrites one entry in place, however far it lies from p.
 */
#include "engine/kernel/snap_nearest.h"

#include <cmath>

int32_t pts_snap_nearest(int32_t n, pt_t* points, int32_t guard, const pt_t* p) {
    if (guard < 1 || n <= 0)
        return 0;
    int32_t nearest = 0;
    double best = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        const double d = std::fabs(points[i].x - p->x) + std::fabs(points[i].y - p->y);
        // The first point seeds best, whose initial 0.0 is never compared.
        if (i == 0 || d < best) {
            best = d;
            nearest = i;
        }
    }
    points[nearest] = *p;
    return 0;
}
