#include "engine/element/point_distance.h"

#include <cmath>

double pt_dist(double x1, double y1, double x2, double y2) {
    const double dx = std::fabs(x2 - x1);
    const double dy = std::fabs(y2 - y1);
    if (dx < 1e-10)
        return dy;
    if (dy < 1e-10)
        return dx;
    return std::sqrt(dx * dx + dy * dy);
}

double pt_dist2(double x1, double y1, double x2, double y2) {
    const double d = pt_dist(x1, y1, x2, y2);
    return d * d;
}
