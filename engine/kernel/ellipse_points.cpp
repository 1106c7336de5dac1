#include "engine/kernel/ellipse_points.h"

#include "engine/element/angles.h"
#include "engine/element/xform.h"

#include <cmath>

namespace {

// Angles this close to an axis direction take the exact axis point.
constexpr double kAxisTol = 1e-6;
// Start and end angles this close mean the whole ellipse.
constexpr double kWholeTol = 1e-6;

struct ellipse_t {
    double cx;
    double cy;
    double a;
    double b;
    double rotation;
};

ellipse_t ellipse_of(const ellarc_t& arc) {
    return {arc.centre.x, arc.centre.y, arc.x_axis / 2.0, arc.y_axis / 2.0, arc.rotation};
}

pt_t point_at(const ellipse_t& e, double angle) {
    pt_t p{};
    // a degenerate ellipse gives its centre
    (void)ellipse_polar_point(e.cx, e.cy, e.a, e.b, angle, &p);
    if (e.rotation != 0.0)
        pt_rotate_about(e.cx, e.cy, p.x, p.y, e.rotation, &p);
    return p;
}

int32_t refuse(int32_t* count) {
    if (count)
        *count = 0;
    return kern_err_raise(ST_BAD_ARG);
}

// The whole ellipse in n equal polar steps; the last point is the first one again, so the
// outline closes exactly.
void whole_points(const ellipse_t& e, int32_t dir, int32_t n, int32_t* count, pt_t* points) {
    points[0] = point_at(e, 0.0);
    const double step = K_2PI / n;
    const double sign = dir == 1 ? 1.0 : -1.0;
    for (int32_t j = 0; j < n; ++j)
        points[j + 1] = j == n - 1 ? points[0] : point_at(e, ang_norm(sign * (j + 1) * step));
    *count = n + 1;
}

} // namespace

int32_t ellipse_polar_point(double cx, double cy, double a, double b, double angle, pt_t* out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    const double t = ang_norm(angle);
    if (std::fabs(t) < kAxisTol) {
        *out = {cx + a, cy};
    } else if (std::fabs(t - K_PI_2) < kAxisTol) {
        *out = {cx, cy + b};
    } else if (std::fabs(t - K_PI) < kAxisTol) {
        *out = {cx - a, cy};
    } else if (std::fabs(t - K_3PI_2) < kAxisTol) {
        *out = {cx, cy - b};
    } else {
        // The ray y = k x meets x^2/a^2 + y^2/b^2 = 1 where x^2 = a^2 b^2 / (a^2 k^2 + b^2).
        const double k = std::tan(t);
        const double sign = t > K_PI_2 && t < K_3PI_2 ? -1.0 : 1.0;
        const double denominator = a * a * k * k + b * b;
        const double r = denominator > 0.0 ? sign * std::sqrt(a * a * b * b / denominator) : 0.0;
        *out = {cx + r, cy + r * k};
    }
    return ST_OK;
}

int32_t ellipse_points_plain(double cx, double cy, double a, double b, int32_t dir, int32_t n,
                             int32_t* count, pt_t* points) {
    if (!count || !points || n < 1)
        return refuse(count);
    whole_points({cx, cy, a, b, 0.0}, dir, n, count, points);
    return ST_OK;
}

int32_t ellipse_points(const ellarc_t* arc, int32_t n, int32_t* count, pt_t* points) {
    if (!arc || !count || !points || n < 1)
        return refuse(count);
    whole_points(ellipse_of(*arc), arc->dir, n, count, points);
    return ST_OK;
}

int32_t ellarc_arc_points(const ellarc_t* arc, int32_t n, int32_t* count, pt_t* points) {
    if (!arc || !count || !points || n < 1)
        return refuse(count);
    const ellipse_t e = ellipse_of(*arc);
    int32_t k = 0;
    points[k++] = point_at(e, arc->start_angle);
    double s = ang_norm(arc->start_angle);
    double end = ang_norm(arc->end_angle);
    const double step = K_2PI / n;
    // Unroll the sweep so that it runs monotonically from s to end in the arc's direction.
    double sign = 1.0;
    if (arc->dir == 1) {
        if (end - kWholeTol <= s)
            end += K_2PI;
    } else {
        sign = -1.0;
        if (s - kWholeTol <= end)
            s += K_2PI;
    }
    for (int32_t j = 0; j < n; ++j) {
        const double t = s + sign * (j + 1) * step;
        if (sign * t > sign * end - kWholeTol)
            break;
        points[k++] = point_at(e, ang_norm(t));
    }
    points[k++] = point_at(e, end);
    *count = k;
    return ST_OK;
}

int32_t ellarc_points(const ellarc_t* arc, int32_t n, int32_t* count, pt_t* points) {
    if (!arc || !count || !points || n < 1)
        return refuse(count);
    const double s = ang_norm(arc->start_angle);
    const double e = ang_norm(arc->end_angle);
    if (std::fabs(s - e) >= kWholeTol)
        return ellarc_arc_points(arc, n, count, points);
    return ellipse_points(arc, n, count, points);
}
