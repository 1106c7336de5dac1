#include "engine/element/circle_three_points.h"

#include "engine/element/angles.h"
#include "engine/element/midpoint.h"
#include "engine/element/point_match.h"
#include "engine/element/segment_distance.h"

#include <cmath>

namespace {

// Shared by the x and y forms: `coord` picks the axis.
template <typename Coord>
void pts3_extremes(const pt_t* p1, const pt_t* p2, const pt_t* p3, line_t* seg, pt_t* third,
                   Coord coord) {
    const pt_t* p[3] = {p1, p2, p3};
    int lo = 0;
    int hi = 0;
    for (int i = 1; i < 3; ++i) {
        if (coord(*p[i]) > coord(*p[hi]))
            hi = i;
        if (coord(*p[i]) < coord(*p[lo]))
            lo = i;
    }
    if (lo == hi) {
        *seg = {*p[0], *p[2]};
        *third = *p[1];
        return;
    }
    *seg = {*p[lo], *p[hi]};
    *third = *p[3 - lo - hi];
}

// std::fmax and std::fmin inline (the library's are calls): a NaN gives way to the other
// value. Only a zero's sign may differ, and the spans below are only compared.
inline double max_of(double a, double b) {
    return a > b || b != b ? a : b;
}

inline double min_of(double a, double b) {
    return a < b || b != b ? a : b;
}

} // namespace

void pts3_x_extremes(const pt_t* p1, const pt_t* p2, const pt_t* p3, line_t* seg, pt_t* third) {
    pts3_extremes(p1, p2, p3, seg, third, [](const pt_t& p) { return p.x; });
}

void pts3_y_extremes(const pt_t* p1, const pt_t* p2, const pt_t* p3, line_t* seg, pt_t* third) {
    pts3_extremes(p1, p2, p3, seg, third, [](const pt_t& p) { return p.y; });
}

void pts3_not_collinear(pt_t p1, pt_t p2, pt_t p3, int32_t* out) {
    const double dx = max_of(p1.x, max_of(p2.x, p3.x)) - min_of(p1.x, min_of(p2.x, p3.x));
    const double dy = max_of(p1.y, max_of(p2.y, p3.y)) - min_of(p1.y, min_of(p2.y, p3.y));
    line_t seg;
    pt_t third;
    if (dx > dy)
        pts3_x_extremes(&p1, &p2, &p3, &seg, &third);
    else
        pts3_y_extremes(&p1, &p2, &p3, &seg, &third);
    double d = 0.0;
    pt_seg_distance(third.x, third.y, seg.start.x, seg.start.y, seg.end.x, seg.end.y, &d);
    *out = d >= 1e-6 ? 1 : 0;
}

int32_t bisector_eq(pt_t p, pt_t q, line_eq_t* out) {
    return line_eq_normal(halfway(p.x, q.x), halfway(p.y, q.y), q.x - p.x, q.y - p.y, out);
}

int32_t circumcentre(pt_t p1, pt_t p2, pt_t p3, pt_t* out) {
    int32_t apart = 0;
    pts3_not_collinear(p1, p2, p3, &apart);
    if (apart == 0)
        return kern_err_raise(ST_NO_RESULT);
    line_eq_t l1;
    line_eq_t l2;
    if (int32_t st = bisector_eq(p1, p2, &l1))
        return st;
    if (int32_t st = bisector_eq(p2, p3, &l2))
        return st;
    return line_eq_intersect(l1.a, l1.b, l1.c, l2.a, l2.b, l2.c, out);
}

int32_t circle_from_3pts(pt_t start, pt_t middle, pt_t end, pt_t* centre, int32_t* dir) {
    double s = 0.0;
    double e = 0.0;
    bool angled = false;
    return circle_from_3pts_angled(start, middle, end, centre, dir, &s, &e, &angled);
}

int32_t circle_from_3pts_angled(pt_t start, pt_t middle, pt_t end, pt_t* centre, int32_t* dir,
                                double* start_angle, double* end_angle, bool* angled) {
    *angled = false;
    if (pt_match(start, end)) {
        *centre = {halfway(start.x, middle.x), halfway(start.y, middle.y)};
        *dir = 1;
        return 0;
    }
    if (int32_t st = circumcentre(start, middle, end, centre))
        return st;
    double s = 0.0;
    double m = 0.0;
    double e = 0.0;
    // pt_angle_about and ang_norm in their inline forms: every fitted arc end passes here.
    if (int32_t st = angle_rule::direction(start.x - centre->x, start.y - centre->y, &s))
        return st;
    if (int32_t st = angle_rule::direction(middle.x - centre->x, middle.y - centre->y, &m))
        return st;
    if (int32_t st = angle_rule::direction(end.x - centre->x, end.y - centre->y, &e))
        return st;
    *start_angle = s;
    *end_angle = e;
    *angled = true;
    s = angle_rule::norm(s);
    m = angle_rule::norm(m);
    e = angle_rule::norm(e);
    while (m < s)
        m += K_2PI;
    while (e < s)
        e += K_2PI;
    *dir = m < e ? 1 : -1;
    return 0;
}
