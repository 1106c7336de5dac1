#include "engine/element/integer_helpers.h"

#include "engine/element/angles.h"
#include "engine/element/box_relation.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/integer_distance.h"
#include "engine/element/integer_geometry.h"
#include "engine/element/integer_pairs.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/rounding.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool same(ipt_t a, ipt_t b) {
    return a.x == b.x && a.y == b.y;
}

iarc_t counter_clockwise(iarc_t arc) {
    if (arc.dir != 1)
        (void)ielem_reverse(ELEM_ARC, &arc); // a local arc is never null
    return arc;
}

double direction(ipt_t from, ipt_t to) {
    double a = 0.0;
    (void)ipt_angle(from.x, from.y, to.x, to.y, &a); // a zero vector gives the angle 0
    return a;
}

int32_t seg_distance(ipt_t p, ipt_t s, ipt_t e) {
    int32_t d = 0;
    ipt_seg_distance(p, s, e, &d);
    return d;
}

int32_t arc_distance(ipt_t p, const iarc_t& arc) {
    int32_t d = 0;
    ipt_iarc_distance(p, arc, &d); // a flat arc is measured as its chord
    return d;
}

int32_t length_of(const iarc_t& arc) {
    int32_t l = 0;
    iarc_length(arc, &l);
    return l;
}

} // namespace

void iline_length(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* out) {
    *out = ipt_dist(x1, y1, x2, y2);
}

void iarc_length(iarc_t arc, int32_t* out) {
    const double r = arc.radius / 1e4;
    if (r <= 0.0)
        return iline_length(arc.start.x, arc.start.y, arc.end.x, arc.end.y, out);
    double length = r * K_PI * 2.0;
    if (!same(arc.start, arc.end)) {
        const double sweep = ang_norm(arc.dir == 1 ? arc.end_angle - arc.start_angle
                                                   : arc.start_angle - arc.end_angle);
        length = length * sweep / K_2PI;
    }
    *out = iround(length * 1e4);
}

void icircle_length(icircle_t circle, int32_t* out) {
    const int64_t diameter = 2 * static_cast<int64_t>(circle.radius);
    *out = iround(static_cast<double>(diameter) * K_PI);
}

void irect_length(irect_t rect, int32_t* out) {
    ipt_t c[4];
    irect_corners(rect.centre.x, rect.centre.y, rect.height, rect.width, rect.angle, c);
    int64_t sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += ipt_dist(c[i].x, c[i].y, c[(i + 1) % 4].x, c[(i + 1) % 4].y);
    *out = iround(static_cast<double>(sum));
}

namespace kind_ilength {

int32_t line(const void* data, int32_t* out) {
    const iline_t* l = static_cast<const iline_t*>(data);
    iline_length(l->start.x, l->start.y, l->end.x, l->end.y, out);
    return ST_OK;
}

int32_t arc(const void* data, int32_t* out) {
    iarc_length(*static_cast<const iarc_t*>(data), out);
    return ST_OK;
}

int32_t circle(const void* data, int32_t* out) {
    icircle_length(*static_cast<const icircle_t*>(data), out);
    return ST_OK;
}

int32_t rect(const void* data, int32_t* out) {
    irect_length(*static_cast<const irect_t*>(data), out);
    return ST_OK;
}

} // namespace kind_ilength

int32_t ielem_length(uint32_t flags, const void* record, int32_t* out) {
    *out = 0;
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    return ops && ops->ilength ? ops->ilength(record, out) : kern_err_raise(ST_BAD_ARG);
}

int32_t iline_dir(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double* out) {
    return ipt_angle(x1, y1, x2, y2, out);
}

int32_t iarc_start_dir(iarc_t arc, double* out) {
    if (arc.radius <= 0)
        return ipt_angle(arc.start.x, arc.start.y, arc.end.x, arc.end.y, out);
    *out = direction(arc.centre, arc.start) + (arc.dir == 1 ? K_PI_2 : -K_PI_2);
    return 0;
}

void ipt_on_iseg_tol(ipt_t s, ipt_t e, ipt_t p, int32_t tol, int32_t* out) {
    *out = 1;
    if (same(p, s) || same(p, e)) {
        *out = 0;
        return;
    }
    if (p.x < std::min(s.x, e.x) || p.x > std::max(s.x, e.x) || p.y < std::min(s.y, e.y) ||
        p.y > std::max(s.y, e.y))
        return;
    if (seg_distance(p, s, e) <= tol)
        *out = 0;
}

void ipt_on_iseg(ipt_t s, ipt_t e, ipt_t p, int32_t* out) {
    ipt_on_iseg_tol(s, e, p, 0, out);
}

void ipt_on_iarc_sweep(iarc_t arc, ipt_t p, int32_t* out) {
    *out = 2;
    if (arc.radius <= 0)
        return;
    if (same(p, arc.start) || same(p, arc.end)) {
        *out = 0;
        return;
    }
    const double s = arc.dir == 1 ? arc.start_angle : arc.end_angle;
    const double e = arc.dir == 1 ? arc.end_angle : arc.start_angle;
    *out = arc_angle_within_strict(direction(arc.centre, p), s, e) ? 1 : 2;
}

void ipt_on_iarc_tol(iarc_t arc, ipt_t p, int32_t tol, int32_t* out) {
    *out = 1;
    if (same(p, arc.start) || same(p, arc.end) || same(p, arc.mid)) {
        *out = 0;
        return;
    }
    const int64_t off = std::llabs(
        static_cast<int64_t>(ipt_dist(p.x, p.y, arc.centre.x, arc.centre.y)) - arc.radius);
    if (off > tol)
        return;
    int32_t sweep = 2;
    ipt_on_iarc_sweep(arc, p, &sweep);
    if (sweep != 2)
        *out = 0;
}

void ipt_on_iarc(iarc_t arc, ipt_t p, int32_t* out) {
    ipt_on_iarc_tol(arc, p, 1, out);
}

int ipt_near(ipt_t p, ipt_t q, int32_t tol) {
    return std::llabs(static_cast<int64_t>(p.x) - q.x) <= tol &&
                   std::llabs(static_cast<int64_t>(p.y) - q.y) <= tol &&
                   ipt_dist(p.x, p.y, q.x, q.y) <= tol
               ? 1
               : 0;
}

void ipt_dist_is(int32_t, ipt_t p, int32_t d, ipt_t q, int32_t* out) {
    if (ipt_dist(q.x, q.y, p.x, p.y) == d)
        *out = 0;
}

int iseg_union(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, ipt_t* lo, ipt_t* hi) {
    int32_t boxes = 0;
    iseg_iseg_boxes(a1, a2, b1, b2, &boxes);
    int32_t relation = 2;
    (void)iseg_iseg_relation(a1, a2, b1, b2,
                             &relation); // a relation that cannot be had keeps 2 (apart)
    if (boxes == BOX_APART || relation != 1)
        return 0;
    const int32_t xmin = std::min({a1.x, a2.x, b1.x, b2.x});
    const int32_t xmax = std::max({a1.x, a2.x, b1.x, b2.x});
    const int32_t ymin = std::min({a1.y, a2.y, b1.y, b2.y});
    const int32_t ymax = std::max({a1.y, a2.y, b1.y, b2.y});
    bool rising = true;
    if (a1.x != a2.x && a1.y != a2.y) {
        const double a = ang_norm(direction(a1, a2));
        rising = (a >= 0.0 && a < K_PI_2) || (a >= K_PI && a < K_3PI_2);
    }
    *lo = {xmin, rising ? ymin : ymax};
    *hi = {xmax, rising ? ymax : ymin};
    return 1;
}

int iseg_cover(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, int32_t tol, ipt_t* lo, ipt_t* hi) {
    if (seg_distance(a1, b1, b2) < tol && seg_distance(a2, b1, b2) < tol) {
        *lo = b1;
        *hi = b2;
        return 1;
    }
    if (seg_distance(b1, a1, a2) < tol && seg_distance(b2, a1, a2) < tol) {
        *lo = a1;
        *hi = a2;
        return 1;
    }
    return 0;
}

int iarc_union(iarc_t a, iarc_t b, ipt_t* start, ipt_t* end) {
    a = counter_clockwise(a);
    b = counter_clockwise(b);
    const double sa = a.start_angle;
    const double ea = a.end_angle;
    const double sb = direction(a.centre, b.start);
    const double eb = direction(a.centre, b.end);
    if (!arc_angle_within(sa, sb, eb) && !arc_angle_within(sb, sa, ea))
        return 0;
    const bool starts_in_a = arc_angle_within_strict(sb, sa, ea) != 0;
    const bool ends_in_a = arc_angle_within_strict(eb, sa, ea) != 0;
    *start = starts_in_a ? a.start : b.start;
    *end = ends_in_a ? a.end : b.end;
    const double u = ang_norm(starts_in_a ? sa : sb);
    double v = ang_norm(starts_in_a ? sb : sa);
    double w = ang_norm(ends_in_a ? eb : ea);
    while (v < u)
        v += K_2PI;
    while (w < u)
        w += K_2PI;
    if (w < v)
        *end = *start; // together they go all the way round
    return 1;
}

int iarc_merge(iarc_t a, iarc_t b, ipt_t* start, ipt_t* end) {
    int32_t boxes = 0;
    (void)iarc_iarc_boxes(a, b, &boxes); // boxes of real arcs always compare
    int32_t relation = 2;
    (void)iarc_iarc_relation(a, b, &relation); // a relation that cannot be had keeps 2 (apart)
    if (boxes == BOX_APART || relation != 1)
        return 0;
    return iarc_union(a, b, start, end);
}

int iarc_cover(iarc_t a, iarc_t b, int32_t tol, ipt_t* start, ipt_t* end) {
    const bool a_longer = length_of(a) > length_of(b);
    const iarc_t& carrier = a_longer ? a : b;
    const iarc_t& shorter = a_longer ? b : a;
    for (const ipt_t& p : {shorter.start, shorter.mid, shorter.end})
        if (arc_distance(p, carrier) > tol)
            return 0;
    *start = carrier.start;
    *end = carrier.end;
    return 1;
}

int32_t ichain_start(elist_t list, ipt_t* out) {
    *out = {0, 0};
    if (list.count == 0 || list.head == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    const elem_t& e = list.head->elem;
    // The whole kind word without the form mark: a holder's marks are another kind here.
    const uint32_t kind = e.flags & ~ELEM_INT_FORM;
    if (kind != ELEM_LINE && kind != ELEM_ARC)
        return kern_err_raise(ST_BAD_ARG);
    // Both records begin with their start point.
    *out = kind == ELEM_LINE ? static_cast<const iline_t*>(e.data)->start
                                : static_cast<const iarc_t*>(e.data)->start;
    return 0;
}

int32_t ichain_end(elist_t list, ipt_t* out) {
    *out = {0, 0};
    if (list.count == 0 || list.tail == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    const elem_t& e = list.tail->elem;
    // The whole kind word without the form mark: a holder's marks are another kind here.
    const uint32_t kind = e.flags & ~ELEM_INT_FORM;
    if (kind != ELEM_LINE && kind != ELEM_ARC)
        return kern_err_raise(ST_BAD_ARG);
    *out = kind == ELEM_LINE ? static_cast<const iline_t*>(e.data)->end
                                : static_cast<const iarc_t*>(e.data)->end;
    return 0;
}

int32_t ichain_closed(elist_t list) {
    if (list.count <= 1)
        return 0;
    ipt_t s{}, e{};
    if (int32_t st = ichain_start(list, &s))
        return st;
    if (int32_t st = ichain_end(list, &e))
        return st;
    return same(s, e) ? 1 : 0;
}
