/*
 * Provides the integer geometry under the element pairs: directions, building arcs, placing a
 * point along a segment or arc, distances from a point, and polygon containment. Coordinate
 * differences are widened to 64 bits or doubles before use, and lengths are rounded back to
 * integers. Routines that place or measure a point against an arc first turn it counter-clockwise,
 * then add full turns until the angles ascend, so spans compare as plain numbers. In those
 * routines an arc without a positive radius is treated as the segment from its start to its end.
 */
#include "engine/element/integer_geometry.h"

#include "engine/element/angles.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/integer_distance.h"
#include "engine/element/point_distance.h"
#include "engine/element/rounding.h"
#include "engine/element/segment_distance.h"

#include <algorithm>
#include <cmath>

namespace {

bool same(ipt_t a, ipt_t b) {
    return a.x == b.x && a.y == b.y;
}

int sign(int64_t v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Direction of an integer vector given in 64 bits (differences of int32 may not fit 32).
int32_t direction_of(int64_t dx, int64_t dy, double* out) {
    *out = 0.0;
    if (dx == 0 && dy == 0)
        return kern_err_raise(ST_BAD_ARG);
    // Axis directions are answered with constants, so they carry no rounding error from an arc
    // tangent.
    if (dy == 0) {
        *out = dx > 0 ? 0.0 : K_PI;
        return 0;
    }
    if (dx == 0) {
        *out = dy > 0 ? K_PI_2 : K_3PI_2;
        return 0;
    }
    return vec_angle(static_cast<double>(dx), static_cast<double>(dy), out);
}

// Works on a by-value copy, so the caller's arc keeps its direction.
iarc_t counter_clockwise(iarc_t arc) {
    if (arc.dir != 1)
        (void)ielem_reverse(ELEM_ARC, &arc); // a local arc is never null
    return arc;
}

// Distance from p to the nearer of a segment's axis-parallel ends when p lies beyond them.
int32_t axis_segment_distance(int32_t across, int32_t line, int32_t along, int32_t lo, int32_t hi,
                              bool vertical) {
    if (lo <= along && along <= hi)
        return iround(std::fabs(static_cast<double>(across) - line));
    const int32_t end = along < lo ? lo : hi;
    // Beyond the ends the distance goes to the nearer end. For (3, 7) and a vertical segment at x
    // = 0 from y = 0 to 3, that end is (0, 3) and the result is 5.
    return vertical ? ipt_dist(across, along, line, end) : ipt_dist(along, across, end, line);
}

} // namespace

int32_t ivec_angle(int32_t dx, int32_t dy, double* out) {
    return direction_of(dx, dy, out);
}

int32_t ipt_angle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double* out) {
    return direction_of(static_cast<int64_t>(x2) - x1, static_cast<int64_t>(y2) - y1, out);
}

int32_t iarc_radius(const ipt_t* start, const ipt_t* end, const ipt_t* centre) {
    // An end straight above, below or beside the centre gives the radius exactly from one axis.
    // The start is tried first, then the end; if neither lines up, the radius is measured from the
    // end.
    if (start->x == centre->x)
        return ipt_dist(0, start->y, 0, centre->y);
    if (start->y == centre->y)
        return ipt_dist(start->x, 0, centre->x, 0);
    if (end->x == centre->x)
        return ipt_dist(0, end->y, 0, centre->y);
    if (end->y == centre->y)
        return ipt_dist(end->x, 0, centre->x, 0);
    return iround(1e6 * pt_dist(centre->x / 1e6, centre->y / 1e6, end->x / 1e6, end->y / 1e6));
}

double iarc_point_angle(const ipt_t* point, const ipt_t* centre) {
    if (point->x == centre->x)
        return point->y > centre->y ? K_PI_2 : K_3PI_2;
    if (point->y == centre->y)
        return point->x > centre->x ? 0.0 : K_PI;
    double a = 0.0;
    (void)vec_angle((point->x - static_cast<double>(centre->x)) / 1e6,
                    (point->y - static_cast<double>(centre->y)) / 1e6,
                    &a); // a zero vector gives the angle 0
    return a;
}

void ipt_polar_at_mm(const ipt_t* centre, int32_t radius, double angle, ipt_t* out) {
    const double r = radius / 1e6;
    // The sum is taken in doubles (exact for int32 values) and saturated: a point of an arc
    // near the edge of the integer range must not wrap around.
    const int32_t dx = iround(1e6 * (r * std::cos(angle)));
    // Each offset is rounded on its own before the centre is added, so equal radii and angles give
    // equal offsets around different centres, saturation aside.
    const int32_t dy = iround(1e6 * (r * std::sin(angle)));
    *out = {iround(static_cast<double>(dx) + centre->x),
            iround(static_cast<double>(dy) + centre->y)};
}

int32_t iarc_make(const ipt_t* start, const ipt_t* end, const ipt_t* centre, int32_t dir,
                  iarc_t* out) {
    iarc_t arc{};
    arc.start = *start;
    arc.end = *end;
    arc.centre = *centre;
    arc.dir = dir;
    arc.radius = iarc_radius(start, end, centre);
    arc.start_angle = iarc_point_angle(start, centre);
    arc.end_angle = iarc_point_angle(end, centre);
    // An arc with any other direction swaps its ends, so that lo to hi runs counter-clockwise over
    // the arc.
    double lo = ang_norm(dir == 1 ? arc.start_angle : arc.end_angle);
    double hi = ang_norm(dir == 1 ? arc.end_angle : arc.start_angle);
    // The tolerance catches closed arcs whose two angles differ only by rounding; otherwise the
    // span could come out near zero and the middle would fall on the start.
    if (std::fabs(lo - hi) >= 1e-10) {
        // From 3pi/2 to pi/2, hi becomes 5pi/2 and the middle 2pi, on the side the arc really
        // covers.
        while (hi < lo)
            hi += K_2PI;
    } else {
        hi += K_2PI; // a closed arc: the middle lies opposite the start
    }
    // The middle depends on the radius, so arc.radius must be set before this.
    ipt_polar_at_mm(centre, arc.radius, lo + (hi - lo) / 2.0, &arc.mid);
    *out = arc;
    return 0;
}

// Codes: 1 at the start, 2 at the end, 0 between them, 3 before the start, 4 past the end, 7 none
// of these. The tests compare coordinates and not the distance to the line, so a point off the
// line but inside the segment's box also gets 0.
void ipt_seg_where(ipt_t p, ipt_t s, ipt_t e, int32_t* out) {
    *out = 7;
    if (same(p, s)) {
        *out = 1;
        return;
    }
    if (same(p, e)) {
        *out = 2;
        return;
    }
    if (std::min(s.x, e.x) <= p.x && p.x <= std::max(s.x, e.x) && std::min(s.y, e.y) <= p.y &&
        p.y <= std::max(s.y, e.y)) {
        *out = 0;
        return;
    }
    // Multiplying by the sign mirrors the axis, so one comparison serves both directions. On a
    // horizontal segment from x = 10 to 0, a point at 12 gives -12 <= -10, which is before the
    // start. The signs are 64-bit, so negating the lowest int32 does not overflow.
    const int64_t gx = sign(static_cast<int64_t>(e.x) - s.x);
    const int64_t gy = sign(static_cast<int64_t>(e.y) - s.y);
    // A segment of zero length also comes here with gy = 0; both tests then hold and the code ends
    // as 4.
    if (gx == 0) {
        if (gy * p.y <= gy * s.y)
            *out = 3;
        if (gy * e.y <= gy * p.y)
            *out = 4;
    } else if (gy == 0) {
        if (gx * p.x <= gx * s.x)
            *out = 3;
        if (gx * e.x <= gx * p.x)
            *out = 4;
    } else {
        // On a slanted segment both axes must agree: for (0, 0) to (10, 10), the point (12, 5) is
        // past the end in x only and keeps 7.
        if (gx * p.x <= gx * s.x && gy * p.y <= gy * s.y)
            *out = 3;
        if (gx * e.x <= gx * p.x && gy * e.y <= gy * p.y)
            *out = 4;
    }
}

void ipt_iarc_where(ipt_t p, iarc_t arc, int32_t* out) {
    // Points of an arc are rounded, so an end matches within 2 units on each axis. This runs
    // before any reversal, so codes 1 and 2 refer to the arc as given.
    auto near_end = [&](ipt_t q) {
        return std::llabs(static_cast<int64_t>(q.x) - p.x) <= 2 &&
               std::llabs(static_cast<int64_t>(q.y) - p.y) <= 2;
    };
    if (near_end(arc.start)) {
        *out = 1;
        return;
    }
    if (near_end(arc.end)) {
        *out = 2;
        return;
    }
    if (arc.radius < 1)
        return ipt_seg_where(p, arc.start, arc.end, out);
    const bool reversed = arc.dir == -1;
    if (reversed)
        (void)ielem_reverse(ELEM_ARC, &arc); // a local arc is never null
    double s = ang_norm(arc.start_angle);
    double e = ang_norm(arc.end_angle);
    double a = 0.0;
    (void)ipt_angle(arc.centre.x, arc.centre.y, p.x, p.y, &a); // a zero vector gives the angle 0
    a = ang_norm(a);
    while (e < s)
        e += K_2PI;
    // The point's angle is lifted past s like the end's, so an arc crossing angle 0 needs no
    // special case.
    while (a < s)
        a += K_2PI;
    if (s <= a && a <= e) {
        *out = 0;
        return;
    }
    // Off the arc, the remaining gap is halved: the half next to the end gives 4, the other 3. For
    // an arc from 0 to pi/2 and a point at pi, pi/2 is less than 3pi/4, so the code is 4.
    int32_t code = a - e < (K_2PI - (e - s)) / 2.0 ? 4 : 3;
    // The code was found on the reversed arc, so 3 and 4 trade places.
    if (reversed)
        code = 7 - code;
    *out = code;
}

void ipt_seg_distance(ipt_t p, ipt_t s, ipt_t e, int32_t* out) {
    // Axis-parallel segments take a direct path; a segment of zero length falls in this branch and
    // works as a point.
    if (s.x == e.x) {
        *out = axis_segment_distance(p.x, s.x, p.y, std::min(s.y, e.y), std::max(s.y, e.y), true);
    } else if (s.y == e.y) {
        *out = axis_segment_distance(p.y, s.y, p.x, std::min(s.x, e.x), std::max(s.x, e.x), false);
    } else {
        double d = 0.0;
        pt_seg_distance_base(p.x, p.y, s.x, s.y, e.x, e.y, &d);
        *out = iround(d);
    }
}

void ipt_seg_distance_alt(ipt_t p, ipt_t s, ipt_t e, int32_t* out) {
    ipt_seg_distance(p, s, e, out);
}

// Measures to the circle's line and not to its disc: a point 4 from the centre of a circle of
// radius 10 gives 6. The unnamed parameter has no effect.
int32_t ipt_circle_distance(ipt_t p, int32_t, ipt_t centre, int32_t radius, int32_t* out) {
    *out = 0;
    if (radius <= 0)
        return kern_err_raise(ST_BAD_ARG);
    *out = iround(std::fabs(static_cast<double>(ipt_dist(p.x, p.y, centre.x, centre.y)) - radius));
    return 0;
}

void ipt_iarc_distance(ipt_t p, iarc_t arc, int32_t* out) {
    if (arc.radius <= 0) {
        ipt_seg_distance(p, arc.start, arc.end, out);
        return;
    }
    arc = counter_clockwise(arc);
    double a = 0.0;
    (void)ipt_angle(arc.centre.x, arc.centre.y, p.x, p.y, &a); // a zero vector gives the angle 0
    // When the point's direction from the centre falls within the arc, the nearest arc point lies
    // on that same ray, so the circle distance applies.
    if (arc_angle_within(a, arc.start_angle, arc.end_angle)) {
        // Cannot fail: the radius is positive here, which is all that the circle distance checks.
        (void)ipt_circle_distance(p, 3, arc.centre, arc.radius, out);
        return;
    }
    const double lo = ang_norm(arc.start_angle);
    double hi = ang_norm(arc.end_angle);
    while (hi < lo)
        hi += K_2PI;
    const double m = lo + (hi - lo) / 2.0;
    // The half turn counter-clockwise from the arc's middle m holds the directions nearer the end.
    // For an arc from 0 to pi/2, m is pi/4, and a point at pi lies within pi/4 to 5pi/4, so the
    // end is taken.
    const ipt_t nearer = arc_angle_within(a, m, m + K_PI) ? arc.end : arc.start;
    *out = ipt_dist(p.x, p.y, nearer.x, nearer.y);
}

void icircle_point_where(ipt_t p, int32_t, ipt_t centre, int32_t radius, int32_t* out) {
    const double t = pt_dist(p.x, p.y, centre.x, centre.y) - radius;
    if (std::fabs(t) < 1e-6)
        *out = 0;
    else
        *out = t > radius ? 6 : 5;
}

int ipt_in_polygon(ipt_t p, int32_t, int32_t count, const ipt_t* v) {
    if (count <= 0 || v == nullptr)
        return -1;
    // The first vertex may or may not be repeated at the end. If it is not, one more round adds
    // the closing edge: four vertices give n = 5, and i = 4 joins v[3] to v[0].
    const bool open = !same(v[0], v[count - 1]);
    const int32_t n = open ? count + 1 : count;
    int crossings = 0;
    for (int32_t i = 1; i < n; ++i) {
        const ipt_t a = v[i - 1];
        const ipt_t b = i < count ? v[i] : v[0];
        if (same(p, a))
            return 0;
        // The x range is half open, so a vertex shared by two edges running on in x is counted
        // once. Vertical edges have an empty range and are skipped, which keeps bx from being zero
        // in the division below.
        if (!(std::min(a.x, b.x) <= p.x && p.x < std::max(a.x, b.x) && p.y >= std::min(a.y, b.y)))
            continue;
        const double bx = b.x - static_cast<double>(a.x);
        const double by = b.y - static_cast<double>(a.y);
        const double px = p.x - static_cast<double>(a.x);
        const double py = p.y - static_cast<double>(a.y);
        // A zero cross product means p lies on the edge's line, and the range test has already
        // placed it between the ends in x.
        if (std::fabs(by * px - bx * py) < 1e-6)
            return 0;
        // Count the edges that pass at or below p (a ray straight down from p).
        if (p.y < std::max(a.y, b.y)) {
            // The edge's height at p.x decides: for (0, 0) to (10, 10) and p = (4, 6), the height
            // is 4, so the edge passes below and counts.
            if (p.y >= a.y + iround(by * px / bx))
                ++crossings;
        } else {
            ++crossings;
        }
    }
    // An odd number of edges below p means it is inside.
    return crossings % 2 == 1 ? 1 : -1;
}

void ipt_side(ipt_t p, ipt_t s, ipt_t e, int32_t* out) {
    // Doubles hold int32 values exactly, so the side test starts from unrounded coordinates.
    pt_side({static_cast<double>(p.x), static_cast<double>(p.y)},
            {static_cast<double>(s.x), static_cast<double>(s.y)},
            {static_cast<double>(e.x), static_cast<double>(e.y)}, out);
}
