#pragma once

// Makes a computed point exact: the point of a list nearest to a shared end (by |dx| + |dy|,
// the first on ties) is replaced by that end. The intersection cores pass the number of shared
// ends as the guard, so nothing changes when there is none.

#include "engine/element/kernel_base.h"

#include <cmath>
#include <cstdint>

void pts_snap_nearest(int32_t n, pt_t* points, int32_t guard, const pt_t* p);

// The same for points of any coordinate type (the integer pairs use it for ipt_t).
template <typename Point>
void snap_nearest(int32_t n, Point* points, int32_t guard, const Point& p) {
    if (guard < 1 || n <= 0)
        return;
    int32_t nearest = 0;
    double best = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        const double d = std::fabs(static_cast<double>(points[i].x) - p.x) +
                         std::fabs(static_cast<double>(points[i].y) - p.y);
        if (i == 0 || d < best) {
            best = d;
            nearest = i;
        }
    }
    points[nearest] = p;
}
