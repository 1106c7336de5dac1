#include "engine/raster/line_circle_scan.h"

#include "engine/raster/segment_point.h"

#include "engine/element/elem_box.h"
#include "engine/kernel/intersection_dispatch.h"

#include <cmath>

namespace {

// The kernel's tolerances: of boxes that meet, of points on one axis (its line equation, a
// segment's position codes) and of a line's gap to a circle (apart, touching, crossing).
constexpr double BOX_EPS = 1e-6;
constexpr double AXIS_EPS = 1e-6;
constexpr double GAP_EPS = 1e-6;

int32_t ask_kernel(const circle_t& c, const line_t& scan, int32_t* count, pt_t pts[2]) {
    return qvsct_points(ELEM_CIRCLE, &c, ELEM_LINE, &scan, count, pts);
}

// Whether the kernel's line equation of the scan line is 0 x + 1 y - y = 0 and its position
// codes on it are those of a flat segment: the ends at one finite y, apart in x.
bool plain_scan(const line_t& scan) {
    return scan.start.y == scan.end.y && std::isfinite(scan.start.y) &&
           std::isfinite(scan.start.x) && std::isfinite(scan.end.x) &&
           !(std::fabs(scan.start.x - scan.end.x) < AXIS_EPS);
}

// The kernel's box relation of the scan line's extent and the circle's, short of apart.
bool boxes_meet(const circle_t& c, const line_t& scan) {
    const double lx0 = box_min(scan.start.x, scan.end.x);
    const double lx1 = box_max(scan.start.x, scan.end.x);
    const double ly0 = box_min(scan.start.y, scan.end.y);
    const double ly1 = box_max(scan.start.y, scan.end.y);
    const double cx0 = c.centre.x - c.radius;
    const double cy0 = c.centre.y - c.radius;
    const double cx1 = c.centre.x + c.radius;
    const double cy1 = c.centre.y + c.radius;
    return lx0 < cx1 + BOX_EPS && ly0 < cy1 + BOX_EPS && cx0 - BOX_EPS < lx1 &&
           cy0 - BOX_EPS < ly1;
}

} // namespace

int32_t rscan_circle_meet(const circle_t& c, const line_t& scan, int32_t* count, pt_t pts[2]) {
    *count = 0;
    if (!(c.radius > 0.0) || !plain_scan(scan))
        return ask_kernel(c, scan, count, pts);
    if (!boxes_meet(c, scan))
        return 0;
    // line_eq_circle_points with the scan line's equation, in its order: the same roundings.
    const double a = 0.0;
    const double b = 1.0;
    const double e = -scan.start.y;
    const double k = 1.0 / (a * a + b * b);
    const pt_t p0 = {-e * k * a, -e * k * b};
    const double s = std::sqrt(k);
    const pt_t dir = {b * s, -a * s};
    const double l2 = dir.x * dir.x + dir.y * dir.y; // 1: the kernel's direction check holds
    const pt_t w = {c.centre.x - p0.x, c.centre.y - p0.y};
    const double q = dir.x * w.y - dir.y * w.x;
    const double gap = std::fabs(q) / std::sqrt(l2) - c.radius;
    if (gap > GAP_EPS)
        return 0;
    const double t0 = dir.x * w.x + dir.y * w.y;
    auto point_at = [&](double t) { return pt_t{p0.x + t * dir.x, p0.y + t * dir.y}; };
    pt_t found[2];
    int32_t n = 0;
    if (gap >= -GAP_EPS) {
        found[n++] = point_at(t0 / l2);
    } else {
        const double disc = std::fmax(c.radius * c.radius * l2 - q * q, 0.0);
        found[n++] = point_at((t0 - std::sqrt(disc)) / l2);
        found[n++] = point_at((t0 + std::sqrt(disc)) / l2);
    }
    // The points on the scan line, in their order, as the kernel keeps its flagged ones.
    for (int32_t i = 0; i < n; ++i)
        if (rseg_point_on(scan, found[i])) // the scan line is flat: strictly between its ends in x
            pts[(*count)++] = found[i];
    return 0;
}
