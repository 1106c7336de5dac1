#include "engine/element/integer_pairs.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/arc_curve_distance.h"
#include "engine/element/box_relation.h"
#include "engine/element/circle_circle.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/integer_distance.h"
#include "engine/element/integer_geometry.h"
#include "engine/element/line_curve_distance.h"
#include "engine/element/line_line.h"
#include "engine/element/rounding.h"
#include "engine/element/snap_nearest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool same(ipt_t a, ipt_t b) {
    return a.x == b.x && a.y == b.y;
}

bool in_range(int32_t v, int32_t a, int32_t b) {
    return std::min(a, b) <= v && v <= std::max(a, b);
}

bool ranges_meet(int32_t a1, int32_t a2, int32_t b1, int32_t b2) {
    return std::min(a1, a2) <= std::max(b1, b2) && std::min(b1, b2) <= std::max(a1, a2);
}

ibox_t seg_box(ipt_t a, ipt_t b) {
    ibox_acc_t acc;
    ibox_acc_start(&acc);
    ibox_acc_add2(&acc, a, b);
    ibox_t box{};
    ibox_acc_end(&acc, &box);
    return box;
}

// Integer units read as micro-units of a millimetre for the double-precision cores.
pt_t mm(ipt_t p) {
    return {p.x / 1e6, p.y / 1e6};
}

ipt_t units(pt_t p) {
    return {iround(p.x * 1e6), iround(p.y * 1e6)};
}

arc_t mm_arc(const iarc_t& a) {
    return {mm(a.start),    mm(a.mid), mm(a.end),     mm(a.centre),
            a.radius / 1e6, a.dir,     a.start_angle, a.end_angle};
}

// The sweep of an arc counter-clockwise: (start, end) for dir +1, (end, start) otherwise.
void sweep_of(const iarc_t& a, double* lo, double* hi) {
    *lo = a.dir == 1 ? a.start_angle : a.end_angle;
    *hi = a.dir == 1 ? a.end_angle : a.start_angle;
}

bool faces(const iarc_t& a, double angle) {
    double lo = 0.0, hi = 0.0;
    sweep_of(a, &lo, &hi);
    return arc_angle_within(angle, lo, hi) != 0;
}

double direction(ipt_t from, ipt_t to) {
    double a = 0.0;
    (void)ipt_angle(from.x, from.y, to.x, to.y, &a); // a zero vector gives the angle 0
    return a;
}

int32_t where_on(const iarc_t& arc, ipt_t p) {
    int32_t code = 7;
    ipt_iarc_where(p, arc, &code);
    return code;
}

// The end of an arc nearer to a point: the start only when strictly nearer.
ipt_t nearer_end(const iarc_t& a, ipt_t p) {
    return ipt_dist(a.start.x, a.start.y, p.x, p.y) < ipt_dist(a.end.x, a.end.y, p.x, p.y) ? a.start
                                                                                           : a.end;
}

bool is_closed(const iarc_t& a) {
    return same(a.start, a.end);
}

// Both segments axis-parallel: the exact cases of iseg_iseg_points_flag; false when the pair
// is not one of them.
bool axis_pair(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, int32_t* count, ipt_t* point, int32_t* code,
               int32_t* status) {
    const bool a_vertical = a1.x == a2.x;
    const bool a_horizontal = a1.y == a2.y;
    const bool b_vertical = b1.x == b2.x;
    const bool b_horizontal = b1.y == b2.y;
    if (a_vertical && (b_vertical || b_horizontal)) {
        if (b_vertical) {
            if (same(b1, b2)) {
                *status = kern_err_raise(ST_BAD_ARG);
            } else if (a1.x != b1.x) {
                *code = 3;
            } else {
                *code = ranges_meet(a1.y, a2.y, b1.y, b2.y) ? 1 : 3;
            }
            return true;
        }
        *count = 1;
        *point = {a1.x, b1.y};
        *code = in_range(a1.x, b1.x, b2.x) && in_range(b1.y, a1.y, a2.y) ? 0 : 2;
        return true;
    }
    if (a_horizontal && (b_vertical || b_horizontal)) {
        if (b_horizontal) {
            if (same(b1, b2))
                *status = kern_err_raise(ST_BAD_ARG);
            else
                *code = a1.y == b1.y && ranges_meet(a1.x, a2.x, b1.x, b2.x) ? 1 : 3;
            return true;
        }
        *count = 1;
        *point = {b1.x, a1.y};
        *code = in_range(b1.x, a1.x, a2.x) && in_range(a1.y, b1.y, b2.y) ? 0 : 2;
        return true;
    }
    return false;
}

} // namespace

void ipts_snap_nearest(int32_t n, ipt_t* points, int32_t guard, const ipt_t* p) {
    snap_nearest(n, points, guard, *p);
}

int32_t icircle_icircle_points(ipt_t c1, int32_t r1, ipt_t c2, int32_t r2, int32_t* count,
                               ipt_t pts[2]) {
    *count = 0;
    if (r1 <= 0 || r2 <= 0)
        return kern_err_raise(ST_BAD_ARG);
    if (same(c1, c2) && r1 == r2)
        return QVSCT_SAME_CIRCLE;
    pt_t found[2];
    const int32_t st =
        qvsct_circle_circle_points({3, mm(c1), r1 / 1e6}, {3, mm(c2), r2 / 1e6}, count, found);
    for (int32_t i = 0; i < *count; ++i)
        pts[i] = units(found[i]);
    return st;
}

int32_t icircle_icircle_distance(ipt_t c1, int32_t r1, ipt_t c2, int32_t r2, int32_t* out) {
    *out = 0;
    if (r1 <= 0 || r2 <= 0)
        return kern_err_raise(ST_BAD_STATE);
    const int64_t d = ipt_dist(c1.x, c1.y, c2.x, c2.y);
    const int64_t big = std::max(r1, r2);
    const int64_t small = std::min(r1, r2);
    if (d > static_cast<int64_t>(r1) + r2)
        *out = static_cast<int32_t>(d - r1 - r2);
    else if (d + small <= big)
        *out = static_cast<int32_t>(big - d - small);
    return 0;
}

int32_t iseg_iarc_distance(ipt_t s, ipt_t e, const iarc_t& arc, int32_t* out) {
    double d = 0.0;
    const int32_t st = qvsct_line_arc_distance({mm(s), mm(e)}, mm_arc(arc), &d, nullptr);
    *out = iround(d * 1e6);
    return st;
}

int32_t iarc_icircle_distance(const iarc_t& arc, ipt_t centre, int32_t radius, int32_t* out) {
    *out = 0;
    if (arc.radius > 0 && radius < 1)
        return kern_err_raise(ST_BAD_STATE);
    double d = 0.0;
    const int32_t st =
        qvsct_arc_circle_distance(mm_arc(arc), {3, mm(centre), radius / 1e6}, &d, nullptr);
    *out = iround(d * 1e6);
    return st;
}

void iseg_iseg_boxes(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, int32_t* out) {
    ibox_relation(seg_box(a1, a2), seg_box(b1, b2), out);
}

int32_t iseg_iseg_points_flag(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, int32_t* count, ipt_t* point,
                              int32_t* code) {
    *count = 0;
    *code = 0;
    *point = {0, 0};
    int32_t status = 0;
    if (axis_pair(a1, a2, b1, b2, count, point, code, &status))
        return status;
    int32_t n = 0;
    pt_t p{};
    const line_t a = {{static_cast<double>(a1.x), static_cast<double>(a1.y)},
                      {static_cast<double>(a2.x), static_cast<double>(a2.y)}};
    const line_t b = {{static_cast<double>(b1.x), static_cast<double>(b1.y)},
                      {static_cast<double>(b2.x), static_cast<double>(b2.y)}};
    qvsct_line_line_points_flag(a, b, &n, &p, code);
    if (n == 0)
        return 0;
    if (std::fabs(p.x) >= 2147483647.0 || std::fabs(p.y) >= 2147483647.0)
        return kern_err_raise(ST_INT_OVERFLOW);
    *point = {iround(p.x), iround(p.y)};
    *count = 1;
    return 0;
}

int32_t iseg_iseg_cross(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, int32_t* out, ipt_t* point) {
    *out = 0;
    int32_t relation = 0;
    iseg_iseg_boxes(a1, a2, b1, b2, &relation);
    if (relation == BOX_APART)
        return 0;
    int32_t count = 0, code = 0;
    if (int32_t st = iseg_iseg_points_flag(a1, a2, b1, b2, &count, point, &code))
        return st;
    *out = count == 1 && code == 0 ? 1 : 0;
    return 0;
}

int32_t iseg_iseg_relation(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, int32_t* out) {
    *out = 2;
    int32_t relation = 0;
    iseg_iseg_boxes(a1, a2, b1, b2, &relation);
    if (relation == BOX_APART)
        return 0;
    int32_t count = 0;
    ipt_t point{};
    return iseg_iseg_points_flag(a1, a2, b1, b2, &count, &point, out);
}

int32_t iseg_iseg_points_where(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, int32_t* count, ipt_t* point,
                               int32_t* where_a, int32_t* where_b) {
    int32_t code = 0;
    int32_t n = 0;
    const int32_t st = iseg_iseg_points_flag(a1, a2, b1, b2, &n, point, &code);
    *count = 0;
    *where_a = 7;
    *where_b = 7;
    if (code == 0 || code == 2) {
        if (n == 0)
            return st;
        ipt_seg_where(*point, a1, a2, where_a);
        ipt_seg_where(*point, b1, b2, where_b);
        *count = 1;
    }
    return st;
}

void iseg_iseg_distance(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, int32_t* out) {
    if (same(a1, a2)) {
        ipt_seg_distance_alt(a1, b1, b2, out);
        return;
    }
    if (same(b1, b2)) {
        ipt_seg_distance_alt(b1, a1, a2, out);
        return;
    }
    int32_t relation = 2;
    (void)iseg_iseg_relation(a1, a2, b1, b2,
                             &relation); // a relation that cannot be had keeps 2 (apart)
    if (relation <= 1) {
        *out = 0;
        return;
    }
    int32_t d[4];
    ipt_seg_distance(a1, b1, b2, &d[0]);
    ipt_seg_distance(a2, b1, b2, &d[1]);
    ipt_seg_distance(b1, a1, a2, &d[2]);
    ipt_seg_distance(b2, a1, a2, &d[3]);
    *out = *std::min_element(d, d + 4);
}

int32_t iarc_iarc_boxes(const iarc_t& a, const iarc_t& b, int32_t* out) {
    ibox_t box_a{}, box_b{};
    if (int32_t st = iarc_box(a, &box_a))
        return st;
    if (int32_t st = iarc_box(b, &box_b))
        return st;
    ibox_relation(box_a, box_b, out);
    return ST_OK;
}

int iarc_iarc_common_ends(const iarc_t& a, const iarc_t& b, ipt_t out[4]) {
    int n = 0;
    for (const ipt_t& pa : {a.start, a.end})
        for (const ipt_t& pb : {b.start, b.end})
            if (same(pa, pb))
                out[n++] = pa;
    return n;
}

int32_t iarc_iarc_points_where(const iarc_t& a, const iarc_t& b, int32_t* count, ipt_t pts[2],
                               int32_t where_a[2], int32_t where_b[2]) {
    *count = 0;
    ipt_t shared[4];
    const int g = iarc_iarc_common_ends(a, b, shared);
    if (g >= 2) {
        *count = 2;
        pts[0] = shared[0];
        pts[1] = shared[1];
    } else {
        if (int32_t st = icircle_icircle_points(a.centre, a.radius, b.centre, b.radius, count, pts))
            return st;
        if (*count > 0)
            ipts_snap_nearest(*count, pts, g, &shared[0]);
        else if (g == 1) {
            *count = 1;
            pts[0] = shared[0];
        }
    }
    for (int32_t i = 0; i < *count; ++i) {
        where_a[i] = where_on(a, pts[i]);
        where_b[i] = where_on(b, pts[i]);
    }
    return 0;
}

int32_t iarc_iarc_points_flag(const iarc_t& a, const iarc_t& b, int32_t* count, ipt_t pts[2],
                              int32_t flags[2]) {
    flags[0] = flags[1] = 2;
    int32_t where_a[2], where_b[2];
    const int32_t st = iarc_iarc_points_where(a, b, count, pts, where_a, where_b);
    if (st != 0)
        return st;
    for (int32_t i = 0; i < *count; ++i)
        if (where_a[i] < 3 && where_b[i] < 3)
            flags[i] = 0;
    return 0;
}

int32_t iarc_iarc_points(const iarc_t& a, const iarc_t& b, int32_t* count, ipt_t pts[2]) {
    *count = 0;
    int32_t relation = 0;
    if (int32_t st = iarc_iarc_boxes(a, b, &relation))
        return st;
    if (relation == BOX_APART)
        return 0;
    int32_t flags[2];
    int32_t n = 0;
    (void)iarc_iarc_points_flag(a, b, &n, pts, flags); // arcs of one circle (0xF106) give n 0
    for (int32_t i = 0; i < n; ++i)
        if (flags[i] == 0)
            pts[(*count)++] = pts[i];
    return 0;
}

int32_t iarc_iarc_relation(const iarc_t& a, const iarc_t& b, int32_t* out) {
    *out = 2;
    int32_t relation = 0;
    if (int32_t st = iarc_iarc_boxes(a, b, &relation))
        return st;
    if (relation == BOX_APART)
        return 0;
    int32_t count = 0;
    ipt_t pts[2];
    int32_t flags[2];
    const int32_t st = iarc_iarc_points_flag(a, b, &count, pts, flags);
    if (st == 0) {
        for (int32_t i = 0; i < count; ++i)
            if (flags[i] == 0)
                *out = 0;
        return 0;
    }
    if (st != QVSCT_SAME_CIRCLE)
        return 0;
    // One circle: the arcs overlap when an end angle of either lies on the other's sweep.
    iarc_t ca = a, cb = b;
    if (ca.dir == -1)
        (void)ielem_reverse(ELEM_ARC, &ca); // a local arc is never null
    if (cb.dir == -1)
        (void)ielem_reverse(ELEM_ARC, &cb); // a local arc is never null
    const bool overlap = arc_angle_within(cb.start_angle, ca.start_angle, ca.end_angle) ||
                         arc_angle_within(cb.end_angle, ca.start_angle, ca.end_angle) ||
                         arc_angle_within(ca.start_angle, cb.start_angle, cb.end_angle) ||
                         arc_angle_within(ca.end_angle, cb.start_angle, cb.end_angle);
    *out = overlap ? 1 : 3;
    return 0;
}

int32_t iarc_iarc_apart_distance(const iarc_t& a, const iarc_t& b, int32_t* out) {
    if (faces(b, direction(b.centre, a.centre)))
        return iarc_icircle_distance(a, b.centre, b.radius, out);
    if (faces(a, direction(a.centre, b.centre)))
        return iarc_icircle_distance(b, a.centre, a.radius, out);
    const ipt_t p = nearer_end(a, b.centre);
    const ipt_t q = nearer_end(b, a.centre);
    *out = ipt_dist(p.x, p.y, q.x, q.y);
    return 0;
}

int iarc_iarc_inner_distance(const iarc_t& a, const iarc_t& b, int32_t* out) {
    const double theta =
        b.radius < a.radius ? direction(a.centre, b.centre) : direction(b.centre, a.centre);
    if (!faces(a, theta) || !faces(b, theta))
        return 0;
    (void)icircle_icircle_distance(a.centre, a.radius, b.centre, b.radius,
                                   out); // both radii are the arcs' own, checked by the caller
    return 1;
}

int32_t iarc_iarc_distance(const iarc_t& a, const iarc_t& b, int32_t* out) {
    *out = 0;
    if (a.radius < 1)
        return iseg_iarc_distance(a.start, a.end, b, out);
    if (b.radius < 1)
        return iseg_iarc_distance(b.start, b.end, a, out);
    if (is_closed(a))
        return iarc_icircle_distance(b, a.centre, a.radius, out);
    if (is_closed(b))
        return iarc_icircle_distance(a, b.centre, b.radius, out);
    ipt_t shared[4];
    if (iarc_iarc_common_ends(a, b, shared) > 0)
        return 0;
    const int64_t d = ipt_dist(a.centre.x, a.centre.y, b.centre.x, b.centre.y);
    if (static_cast<int64_t>(a.radius) + b.radius < d)
        return iarc_iarc_apart_distance(a, b, out);
    int32_t n = 0;
    ipt_t pts[2];
    (void)icircle_icircle_points(a.centre, a.radius, b.centre, b.radius, &n,
                                 pts); // one circle (0xF106) or no radius gives n 0
    if (n == 2) {
        int32_t relation = 2;
        (void)iarc_iarc_relation(a, b, &relation); // a relation that cannot be had keeps 2 (apart)
        if (relation <= 1)
            return 0;
    } else if (iarc_iarc_inner_distance(a, b, out)) {
        return 0;
    }
    int32_t dists[4];
    // A flat arc is measured as its chord.
    ipt_iarc_distance(a.start, b, &dists[0]);
    ipt_iarc_distance(a.end, b, &dists[1]);
    ipt_iarc_distance(b.start, a, &dists[2]);
    ipt_iarc_distance(b.end, a, &dists[3]);
    *out = *std::min_element(dists, dists + 4);
    return 0;
}
