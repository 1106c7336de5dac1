#include "engine/kernel/item_ordinates.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"
#include "engine/element/circle_intersections.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_vector.h"

#include <algorithm>
#include <cmath>

namespace {

enum : uint32_t { ITEM_LINE = 2, ITEM_ARC_CW = 3, ITEM_ARC_CCW = 4, ITEM_ARC_3PTS = 5 };

int sign_of(int32_t a, int32_t b) {
    return a > b ? 1 : (a < b ? -1 : 0);
}

// Compares by the first key, then the second; absent items sort first.
int cmp_keys(const iitem_t* a, const iitem_t* b, bool x_first) {
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : (a == nullptr ? -1 : 1);
    const int32_t ax = std::min(a->c[0], a->c[2]), bx = std::min(b->c[0], b->c[2]);
    const int32_t ay = std::min(a->c[1], a->c[3]), by = std::min(b->c[1], b->c[3]);
    const int first = x_first ? sign_of(ax, bx) : sign_of(ay, by);
    return first != 0 ? first : (x_first ? sign_of(ay, by) : sign_of(ax, bx));
}

pt_t mm(int32_t x, int32_t y) {
    return {x / MICRO_PER_MM, y / MICRO_PER_MM};
}

double angle_about(pt_t c, pt_t p) {
    double a = 0.0;
    (void)pt_angle(c, p, &a); // coincident points give the angle 0
    return ang_norm(a);
}

} // namespace

int iitem_cmp_x(const iitem_t* a, const iitem_t* b) {
    return cmp_keys(a, b, true);
}

int iitem_cmp_x_desc(const iitem_t* a, const iitem_t* b) {
    return -cmp_keys(a, b, true);
}

int iitem_cmp_y(const iitem_t* a, const iitem_t* b) {
    return cmp_keys(a, b, false);
}

int iitem_cmp_y_desc(const iitem_t* a, const iitem_t* b) {
    return -cmp_keys(a, b, false);
}

int32_t iline_y_at(const int32_t* c, double x, double* y) {
    if (c[0] == c[2])
        return 1; // vertical
    *y = c[1] / MICRO_PER_MM;
    if (c[1] != c[3])
        *y += (c[3] / MICRO_PER_MM - *y) * (x - c[0] / MICRO_PER_MM) /
              (c[2] / MICRO_PER_MM - c[0] / MICRO_PER_MM);
    return 0;
}

void iarc_frac_at(const pt_t* s, const pt_t* e, const pt_t* centre, double x, double rm,
                  double* t) {
    if (std::fabs(s->x - x) < 1e-10) {
        *t = 0.0;
        return;
    }
    if (std::fabs(e->x - x) < 1e-10) {
        *t = 1.0;
        return;
    }
    const double h2 = rm * rm - (centre->x - x) * (centre->x - x);
    const double h = h2 < 0.0 ? 0.0 : std::sqrt(h2);
    const pt_t& side = std::fabs(s->x - centre->x) > std::fabs(e->x - centre->x) ? *s : *e;
    const pt_t p{x, side.y > centre->y ? centre->y + h : centre->y - h};
    const double as = angle_about(*centre, *s);
    double ae = angle_about(*centre, *e);
    double ap = angle_about(*centre, p);
    while (ae < as)
        ae += K_2PI;
    while (ap < as)
        ap += K_2PI;
    *t = std::clamp((ap - as) / (ae - as), 0.0, 1.0);
}

void iarc_radius_at(const pt_t* s, const pt_t* e, const pt_t* centre, double x, double* r) {
    const double rs = pt_dist(centre->x, centre->y, s->x, s->y);
    const double re = pt_dist(centre->x, centre->y, e->x, e->y);
    if (std::fabs(rs - re) < 1e-10) {
        *r = rs;
        return;
    }
    double t = 0.0;
    iarc_frac_at(s, e, centre, x, (rs + re) / 2.0, &t);
    *r = rs + (re - rs) * t;
}

int32_t iarc_y_at(const int32_t* c, double x, double* y) {
    const double xmin = std::min(c[0], c[2]) / MICRO_PER_MM;
    const double xmax = std::max(c[0], c[2]) / MICRO_PER_MM;
    if (!(xmin - 1e-10 < x && x < xmax + 1e-10))
        return 1;
    const pt_t s = mm(c[0], c[1]), e = mm(c[2], c[3]), centre = mm(c[4], c[5]);
    const pt_t& side = std::fabs(s.y - centre.y) > std::fabs(e.y - centre.y) ? s : e;
    const bool above = side.y > centre.y;
    double r = 0.0;
    iarc_radius_at(&s, &e, &centre, x, &r);
    const double h2 = r * r - (centre.x - x) * (centre.x - x);
    if (h2 < -1e-10)
        return 1;
    const double h = h2 < 1e-10 ? 0.0 : std::sqrt(h2);
    *y = above ? centre.y + h : centre.y - h;
    return 0;
}

int32_t iarc3_y_at(const int32_t* c, double x, double* y) {
    const pt_t s = mm(c[0], c[1]), e = mm(c[2], c[3]), m = mm(c[4], c[5]);
    const line_t v{{x, std::min(s.y, e.y)}, {x, std::max(s.y, e.y)}};
    arc_t a;
    if (arc_from_3pts(s, m, e, &a) != 0)
        return 1;
    ptvec_t pts;
    ptvec_clear(&pts);
    line_arc_common_points(&v, &a, &pts);
    if (pts.count != 1)
        return 1;
    *y = pts.pts[0]->y;
    return 0;
}

int32_t iitem_y_at(const iitem_t* item, double x, double* y) {
    if (item == nullptr) {
        *y = 0.0;
        return 0;
    }
    const int32_t* c = item->c;
    switch (item->flags & 0xF) {
    case ITEM_LINE:
        return iline_y_at(c, x, y);
    case ITEM_ARC_CW: {
        const int32_t swapped[6] = {c[2], c[3], c[0], c[1], c[4], c[5]};
        return iarc_y_at(swapped, x, y);
    }
    case ITEM_ARC_CCW:
        return iarc_y_at(c, x, y);
    case ITEM_ARC_3PTS:
        return iarc3_y_at(c, x, y);
    default:
        return 1;
    }
}

int32_t iitem_y_at_i(const iitem_t* item, int32_t x, double* y) {
    return iitem_y_at(item, x / MICRO_PER_MM, y);
}

int32_t line_x_at_y(pt_t p1, pt_t p2, double y, double* x) {
    *x = 0.0;
    if (std::fabs(p1.y - p2.y) < 1e-6)
        return 1;
    if (std::fabs(p1.x - p2.x) >= 1e-6)
        *x = p2.x - (p2.y - y) * (p2.x - p1.x) / (p2.y - p1.y);
    else
        *x = p1.x;
    return 0;
}

int32_t arc_point_budget(const arc_t* arc, double step) {
    if (arc == nullptr)
        return 0;
    int32_t q0 = 0, q1 = 0;
    arc_quadrant_range(arc, &q0, &q1);
    const int32_t n = q1 - q0 + 1;
    const double count = (arc->radius / step + 2.0) * 2.0 * n + 16.0 + 0.5;
    if (!(step > 0.0) || !(count < 2e9)) {
        kern_err_raise(ST_BAD_ARG); // no step, or more points than any buffer can hold
        return 0;
    }
    return static_cast<int32_t>(count);
}
