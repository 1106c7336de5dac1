#include "engine/raster/line_arc_meet.h"

#include "engine/raster/rebuild_arc_span.h"
#include "engine/raster/segment_point.h"

#include "engine/element/elem_box.h"
#include "engine/element/line_curve_points.h"
#include "engine/element/point_match.h"
#include "engine/element/snap_nearest.h"
#include "engine/kernel/intersection_dispatch.h"

#include <cmath>
#include <initializer_list>

namespace {

// The kernel's tolerances: of points on one axis (its line equation, a segment's position
// codes), of a line's gap to a circle (apart, touching, crossing) and of the line equation's
// direction.
constexpr double AXIS_EPS = 1e-6;
constexpr double GAP_EPS = 1e-6;
constexpr double DIRECTION_EPS = 1e-6;
// The box relation's tolerance of boxes meeting.
constexpr double BOX_EPS = 1e-6;

int32_t ask_kernel(const line_t& seg, const arc_t& arc, int32_t* count, pt_t pts[2]) {
    return qvsct_points(ELEM_LINE, &seg, ELEM_ARC, &arc, count, pts);
}

// The box of two points as line_extent makes it, inline (its call passed both points through
// memory).
box_t extent_of(pt_t a, pt_t b) {
    return {box_min(a.x, b.x), box_min(a.y, b.y), box_max(a.x, b.x), box_max(a.y, b.y)};
}

// Whether box_relation(a, b) is other than BOX_APART: its own test of the boxes meeting, which
// it asks first, without the call and the relations after it.
bool boxes_meet_as_relation(const box_t& a, const box_t& b) {
    return a.xmin < b.xmax + BOX_EPS && a.ymin < b.ymax + BOX_EPS && b.xmin - BOX_EPS < a.xmax &&
           b.ymin - BOX_EPS < a.ymax;
}

bool box_meets_arc(const box_t& line_box, const arc_t& arc) {
    box_t box{};
    (void)arc_box(arc, &box); // the direction was checked: the box is found
    return boxes_meet_as_relation(line_box, box);
}

// Whether the boxes meet as the kernel's box relation tells them apart. An open arc's box
// holds the box of its two ends (it is gathered from them first, then widened by the sweep's
// extremes), so a line box that meets that one meets the arc's too, and the arc's own box
// (its angles read) is made only otherwise. A closed arc's box is its circle's, which need not
// hold its ends (an end rounded off the circle).
bool boxes_meet(const box_t& line_box, const arc_t& arc) {
    if (pt_match(arc.start, arc.end))
        return box_meets_arc(line_box, arc);
    return boxes_meet_as_relation(line_box, extent_of(arc.start, arc.end)) ||
           box_meets_arc(line_box, arc);
}

// The implicit line a x + b y + c = 0 through the segment's ends as the kernel normalises it
// (line_eq_from_pts), for ends apart on some axis.
struct carrier_t {
    double a, b, c;
};

carrier_t carrier_of(const line_t& seg, bool same_x, bool same_y) {
    const double x1 = seg.start.x, y1 = seg.start.y, x2 = seg.end.x, y2 = seg.end.y;
    if (same_x)
        return {1, 0, -x1};
    if (same_y)
        return {0, 1, -y1};
    const double m = -(y2 - y1) / (x2 - x1);
    return {m, 1, -m * x1 - y1};
}

// The carrier's points on the arc's circle, in the kernel's expressions and order
// (line_eq_from_pts, line_eq_circle_points): the same roundings give the same points. False
// where the kernel would fail (a direction of no length), which it is then left to answer.
bool circle_points(const line_t& seg, const arc_t& arc, bool same_x, bool same_y, int32_t* n,
                   pt_t found[2]) {
    *n = 0;
    const carrier_t eq = carrier_of(seg, same_x, same_y);
    const double k = 1.0 / (eq.a * eq.a + eq.b * eq.b);
    const pt_t p0 = {-eq.c * k * eq.a, -eq.c * k * eq.b};
    const double s = std::sqrt(k);
    const pt_t dir = {eq.b * s, -eq.a * s};
    const double l2 = dir.x * dir.x + dir.y * dir.y;
    if (l2 < DIRECTION_EPS)
        return false;
    const pt_t w = {arc.centre.x - p0.x, arc.centre.y - p0.y};
    const double q = dir.x * w.y - dir.y * w.x;
    const double gap = std::fabs(q) / std::sqrt(l2) - arc.radius;
    if (gap > GAP_EPS)
        return true;
    const double t0 = dir.x * w.x + dir.y * w.y;
    auto point_at = [&](double t) { return pt_t{p0.x + t * dir.x, p0.y + t * dir.y}; };
    if (gap >= -GAP_EPS) {
        found[(*n)++] = point_at(t0 / l2);
        return true;
    }
    const double disc = std::fmax(arc.radius * arc.radius * l2 - q * q, 0.0);
    found[(*n)++] = point_at((t0 - std::sqrt(disc)) / l2);
    found[(*n)++] = point_at((t0 + std::sqrt(disc)) / l2);
    return true;
}

} // namespace

int32_t rline_arc_meet(const line_t& seg, const arc_t& arc, int32_t* count, pt_t pts[2]) {
    *count = 0;
    const bool same_x = std::fabs(seg.start.x - seg.end.x) < AXIS_EPS;
    const bool same_y = std::fabs(seg.start.y - seg.end.y) < AXIS_EPS;
    // A chord, a bad direction or a segment of no length: the kernel's own cases.
    if (!(arc.radius > 0.0) || (arc.dir != 1 && arc.dir != -1) || (same_x && same_y))
        return ask_kernel(seg, arc, count, pts);
    if (!boxes_meet(extent_of(seg.start, seg.end), arc))
        return 0;
    // The candidates: two shared ends as they are; else the circle's points, with one shared
    // end put in place of the nearest of them (or alone where there is none).
    pt_t shared[2];
    const int32_t ends = qvsct_line_arc_common_ends(seg, arc, shared);
    pt_t found[2];
    int32_t n = 0;
    if (ends == 2) {
        found[0] = shared[0];
        found[1] = shared[1];
        n = 2;
    } else {
        if (!circle_points(seg, arc, same_x, same_y, &n, found))
            return ask_kernel(seg, arc, count, pts);
        if (ends == 1 && n == 0)
            found[n++] = shared[0];
        else if (ends == 1)
            snap_nearest(n, found, ends, shared[0]);
    }
    // The points on both, in their order: on the segment first, as the kernel asks.
    for (int32_t i = 0; i < n; ++i)
        if (rseg_point_on(seg, found[i]) && rbld_arc_holds(arc, found[i]))
            pts[(*count)++] = found[i];
    return 0;
}
