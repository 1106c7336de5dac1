/*
 * Classifies points against segments and arcs by comparing coordinates, without projecting the
 * point onto the curve. The segment test tries the ends first, then the extent, then the two outer
 * sides, and the first stage that matches decides. The arc coordinate functions share one helper
 * that picks between the two halves of the circle.
 */
#include "engine/element/position_tests.h"

#include "engine/element/point_distance.h"

#include <cmath>

namespace {

// Direction sign of e relative to s: 1, 0 within 1e-6, and -1 whenever e < s (that test wins).
int direction_sign(double s, double e) {
    int g = std::fabs(s - e) < 1e-6 ? 0 : 1;
    if (e < s)
        g = -1;
    return g;
}

// The coordinate of a circle branch at distance a from the centre along the other axis.
double circle_branch(double centre, double radius, double a, double chord_middle) {
    // At the radius or beyond it the root would be zero or of a negative number, so the centre
    // coordinate stands in; the negated test sends NaN the same way.
    if (!(a < radius - 1e-10))
        return centre;
    const double d = std::sqrt(radius * radius - a * a);
    // With centre 0, radius 5 and a = 3, d is 4: a chord middle at 2 gives 4, one at -2 gives -4.
    // A chord middle level with the centre takes the lower branch.
    return centre + 1e-10 < chord_middle ? centre + d : centre - d;
}

} // namespace

void seg_point_where(double px, double py, double sx, double sy, double ex, double ey,
                     int32_t* out) {
    *out = 7;
    if (std::fabs(sx - px) < 1e-6 && std::fabs(sy - py) < 1e-6) {
        *out = 1;
        return;
    }
    if (std::fabs(ex - px) < 1e-6 && std::fabs(ey - py) < 1e-6) {
        *out = 2;
        return;
    }
    const double xmin = std::fmin(sx, ex);
    const double xmax = std::fmax(sx, ex);
    const double ymin = std::fmin(sy, ey);
    const double ymax = std::fmax(sy, ey);
    const bool flat_x = std::fabs(sx - ex) < 1e-6;
    const bool flat_y = std::fabs(sy - ey) < 1e-6;
    bool inside = false;
    // A slanted segment uses its closed box. An axis-parallel one tests only the axis it runs
    // along, since its box has almost no width on the other.
    if (!flat_x && !flat_y)
        inside = xmin <= px && px <= xmax && ymin <= py && py <= ymax;
    else if (!flat_x)
        inside = xmin < px && px < xmax;
    else
        inside = ymin < py && py < ymax;
    if (inside) {
        *out = 0;
        return;
    }
    // Multiplying by the sign lets one comparison serve both directions: for a level segment from
    // x = 10 to 0, gx is -1, and px = 12 gives -12 <= -10, hence code 3.
    const int gx = direction_sign(sx, ex);
    const int gy = direction_sign(sy, ey);
    if (gx == 0) {
        if (gy * py <= gy * sy)
            *out = 3;
        if (gy * ey <= gy * py)
            *out = 4;
    } else if (gy == 0) {
        if (gx * px <= gx * sx)
            *out = 3;
        if (gx * ex <= gx * px)
            *out = 4;
    } else {
        // Both axes must agree here; a point past the start on one axis only keeps code 7.
        if (gx * px <= gx * sx && gy * py <= gy * sy)
            *out = 3;
        if (gx * ex <= gx * px && gy * ey <= gy * py)
            *out = 4;
    }
}

int line_y_at_x(double x1, double y1, double x2, double y2, double x, double* out) {
    *out = 0.0;
    if (std::fabs(x1 - x2) < 1e-6)
        return 1;
    *out = std::fabs(y1 - y2) >= 1e-6 ? y2 - (y2 - y1) * (x2 - x) / (x2 - x1) : y1;
    return 0;
}

int line_y_at_x_fine(double x1, double y1, double x2, double y2, double x, double* out) {
    *out = 0.0;
    if (std::fabs(x1 - x2) <= 1e-10)
        return 1;
    if (std::fabs(y1 - y2) <= 1e-10 || std::fabs(x1 - x) <= 1e-10)
        *out = y1;
    else if (std::fabs(x2 - x) <= 1e-10)
        *out = y2;
    else
        *out = y2 - (y2 - y1) * (x2 - x) / (x2 - x1);
    return 0;
}

void arc_y_at_x(const arc_t* arc, double x, double* out) {
    *out = circle_branch(arc->centre.y, arc->radius, std::fabs(arc->centre.x - x),
                         (arc->start.y + arc->end.y) / 2.0);
}

void arc_x_at_y(const arc_t* arc, double y, double* out) {
    *out = circle_branch(arc->centre.x, arc->radius, std::fabs(arc->centre.y - y),
                         (arc->start.x + arc->end.x) / 2.0);
}

void arc_point_side(pt_t p, arc_t arc, int32_t* out) {
    const double d = pt_dist(arc.centre.x, arc.centre.y, p.x, p.y);
    // The band around the circle is tested first, so the comparisons below only decide points
    // clearly off it. With dir 1 the inside of the circle counts as left, otherwise the outside
    // does.
    if (std::fabs(d - arc.radius) < 1e-6)
        *out = -1;
    else if (arc.dir == 1)
        *out = d <= arc.radius ? 1 : 0;
    else
        *out = d >= arc.radius ? 1 : 0;
}
