#pragma once

// Distance between two points with the guard the engine applies everywhere: when one axis
// difference is below 1e-10 the result is exactly the other difference, so axis-parallel
// distances carry no rounding from the square root.

#include <cmath>

// Inline: the arc constructors and the rebuild's measures take it for every arc.
inline double pt_dist(double x1, double y1, double x2, double y2) {
    const double dx = std::fabs(x2 - x1);
    const double dy = std::fabs(y2 - y1);
    if (dx < 1e-10)
        return dy;
    if (dy < 1e-10)
        return dx;
    return std::sqrt(dx * dx + dy * dy);
}

double pt_dist2(double x1, double y1, double x2, double y2);
