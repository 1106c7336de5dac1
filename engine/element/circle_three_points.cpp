#include "engine/element/circle_three_points.h"

#include "engine/element/angles.h"
#include "engine/element/midpoint.h"
#include "engine/element/point_match.h"
#include "engine/element/segment_distance.h"

#include <cmath>

namespace {

// The indices of the least and the greatest of three values by `coord`, the first found where
// values tie.
struct extremes_t {
    int lo;
    int hi;
};

template <typename Coord>
[[gnu::always_inline]] inline extremes_t extremes_of(const pt_t& p1, const pt_t& p2, const pt_t& p3,
                                                     Coord coord) {
    const pt_t* p[3] = {&p1, &p2, &p3};
    extremes_t e{0, 0};
    for (int i = 1; i < 3; ++i) {
        if (coord(*p[i]) > coord(*p[e.hi]))
            e.hi = i;
        if (coord(*p[i]) < coord(*p[e.lo]))
            e.lo = i;
    }
    return e;
}

// Shared by the x and y forms: `coord` picks the axis.
template <typename Coord>
void pts3_extremes(const pt_t* p1, const pt_t* p2, const pt_t* p3, line_t* seg, pt_t* third,
                   Coord coord) {
    const pt_t* p[3] = {p1, p2, p3};
    const extremes_t e = extremes_of(*p1, *p2, *p3, coord);
    if (e.lo == e.hi) {
        *seg = {*p[0], *p[2]};
        *third = *p[1];
        return;
    }
    *seg = {*p[e.lo], *p[e.hi]};
    *third = *p[3 - e.lo - e.hi];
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

namespace {

// pt_seg_distance (pt_seg_nearest without its vector) inline, by the offset they share: the
// same steps, so the same value.
[[gnu::always_inline]] inline double seg_distance(pt_t p, pt_t a, pt_t b) {
    double ox = 0.0;
    double oy = 0.0;
    pt_seg_offset(p.x, p.y, a.x, a.y, b.x, b.y, &ox, &oy);
    return std::sqrt(ox * ox + oy * oy);
}

// The third point's distance from the segment of the two extreme points along the wider axis
// (pts3_not_collinear's measure), the points picked by index rather than copied out.
[[gnu::always_inline]] inline double off_extremes(const pt_t& p1, const pt_t& p2, const pt_t& p3) {
    const double dx = max_of(p1.x, max_of(p2.x, p3.x)) - min_of(p1.x, min_of(p2.x, p3.x));
    const double dy = max_of(p1.y, max_of(p2.y, p3.y)) - min_of(p1.y, min_of(p2.y, p3.y));
    const extremes_t e = dx > dy ? extremes_of(p1, p2, p3, [](const pt_t& p) { return p.x; })
                                 : extremes_of(p1, p2, p3, [](const pt_t& p) { return p.y; });
    const pt_t* p[3] = {&p1, &p2, &p3};
    if (e.lo == e.hi)
        return seg_distance(p2, p1, p3);
    return seg_distance(*p[3 - e.lo - e.hi], *p[e.lo], *p[e.hi]);
}

// bisector_eq inline where the normal has both components (nearly every pair a fitted arc
// gives); otherwise the call, which takes a single axis or raises.
[[gnu::always_inline]] inline int32_t bisector_of(pt_t p, pt_t q, line_eq_t* out) {
    const double nx = q.x - p.x;
    const double ny = q.y - p.y;
    if (!(std::fabs(nx) >= 1e-6 && std::fabs(ny) >= 1e-6))
        return bisector_eq(p, q, out);
    const double x = halfway(p.x, q.x);
    const double y = halfway(p.y, q.y);
    *out = {nx, ny, -nx * x - ny * y};
    return ST_OK;
}

// line_eq_intersect inline where the lines cross; otherwise the call, which raises.
[[gnu::always_inline]] inline int32_t crossing_of(const line_eq_t& l1, const line_eq_t& l2,
                                                  pt_t* out) {
    const double det = l1.a * l2.b - l2.a * l1.b;
    if (std::fabs(det) < 1e-10)
        return line_eq_intersect(l1.a, l1.b, l1.c, l2.a, l2.b, l2.c, out);
    *out = {(l1.b * l2.c - l2.b * l1.c) / det, (l2.a * l1.c - l1.a * l2.c) / det};
    return ST_OK;
}

} // namespace

void pts3_not_collinear(pt_t p1, pt_t p2, pt_t p3, int32_t* out) {
    *out = off_extremes(p1, p2, p3) >= 1e-6 ? 1 : 0;
}

int32_t bisector_eq(pt_t p, pt_t q, line_eq_t* out) {
    return line_eq_normal(halfway(p.x, q.x), halfway(p.y, q.y), q.x - p.x, q.y - p.y, out);
}

// The steps of pts3_not_collinear, bisector_eq and line_eq_intersect inline, to the same
// values: every end a fitted arc moves to passes here.
int32_t circumcentre(pt_t p1, pt_t p2, pt_t p3, pt_t* out) {
    if (!(off_extremes(p1, p2, p3) >= 1e-6))
        return kern_err_raise(ST_NO_RESULT);
    line_eq_t l1;
    line_eq_t l2;
    if (int32_t st = bisector_of(p1, p2, &l1))
        return st;
    if (int32_t st = bisector_of(p2, p3, &l2))
        return st;
    return crossing_of(l1, l2, out);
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
