#include "engine/dimension/dim_place.h"

#include "engine/base/status.h"
#include "engine/dimension/dim_text.h"
#include "engine/element/angles.h"
#include "engine/element/circle_intersections.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/kern_err.h"
#include "engine/element/line_eq.h"
#include "engine/element/point_distance.h"
#include "engine/element/position_tests.h"
#include "engine/element/xform.h"

#include <cmath>

namespace {

constexpr double kSame = 1e-6;

struct placement {
    pt_t pos;
    double angle;
};

pt_t rotated(pt_t about, pt_t p, double angle) {
    pt_t out = p;
    pt_rotate_about(about.x, about.y, p.x, p.y, angle, &out);
    return out;
}

double dist(pt_t a, pt_t b) {
    return pt_dist(a.x, a.y, b.x, b.y);
}

// Start of a block of width j along one axis: centred on the span lo..hi, or in outside mode
// before lo or after hi when the placement coordinate is there.
double along_span(double lo, double hi, double at, double j, bool outside) {
    if (outside && at <= lo)
        return lo - j;
    if (outside && at >= hi)
        return hi;
    return lo + (std::fabs(hi - lo) - j) / 2;
}

// The direction from the point further left to the other (from a when level).
double rightward(pt_t a, pt_t b) {
    return b.x < a.x ? pt_direction(b, a) : pt_direction(a, b);
}

placement place_aligned(const dim_work_t& w, double j, double g, bool outside) {
    double phi = 0;
    (void)pt_angle_about(w.p0, w.p1, &phi); // coincident points give the angle 0
    const double r = dist(w.p0, w.p1);
    const double h = dim_offset(w.p0, w.p1, w.p2);
    double s = (r - j) / 2;
    if (outside) {
        const int32_t side = dim_text_side(w.p0, w.p1, w.p2, phi, r);
        if (side == DIM_SIDE_BEFORE)
            s = -j;
        else if (side == DIM_SIDE_AFTER)
            s = r;
    }
    pt_t v{};
    vec_rotate(s, h + g, phi, &v);
    return {{w.p0.x + v.x, w.p0.y + v.y}, phi};
}

// Diameter (about the centre) and radius (from the end further left) texts along the line.
placement place_radial(const dim_work_t& w, double j, double g, bool outside) {
    const pt_t c = w.p0;
    const double r = dist(c, w.p1);
    const double phi = rightward(c, w.p1);
    const bool flipped = c.x > w.p1.x;
    const bool out = outside && dist(c, w.p2) >= r;
    if (w.type == DIM_DIAMETER) {
        double x = c.x - j / 2;
        if (out)
            x = flipped ? c.x - r - j : c.x + r;
        return {rotated(c, {x, c.y + g}, phi), phi};
    }
    const pt_t p = flipped ? w.p1 : c;
    double x = p.x + (r - j) / 2;
    if (out)
        x = flipped ? p.x - j : p.x + r;
    return {rotated(p, {x, p.y + g}, phi), phi};
}

// Centred over the middle of the arc, the baseline tangent to it.
placement place_angle(const dim_work_t& w, double j, double g) {
    double a1 = 0;
    double a2 = 0;
    dim_angle_sweep(w.p0, w.p1, w.p2, &a1, &a2);
    const double m = (a1 + a2) / 2 - K_PI / 2;
    const double r = dist(w.p0, w.p1);
    return {rotated(w.p0, {w.p0.x - j / 2, w.p0.y + r + g}, m), m};
}

// Centred over the landing.
placement place_leader(const dim_work_t& w, double j, double g) {
    const pt_t p = w.p2.x < w.p1.x ? w.p2 : w.p1;
    const double phi = rightward(w.p1, w.p2);
    const double r = dist(w.p1, w.p2);
    return {rotated(p, {p.x + (r - j) / 2, p.y + g}, phi), phi};
}

// An aligned dimension along an axis is placed as the dimension of that axis.
int32_t placement_type(const dim_work_t& w) {
    if (w.type != DIM_ALIGNED)
        return w.type;
    if (std::fabs(w.p0.x - w.p1.x) < kSame)
        return DIM_VERTICAL;
    if (std::fabs(w.p0.y - w.p1.y) < kSame)
        return DIM_HORIZONTAL;
    return DIM_ALIGNED;
}

placement place_value(const dim_work_t& w, const etext_t& value, double j) {
    const double g = w.style.text_gap;
    const bool outside = (w.style.flags & DIMF_OUTSIDE) != 0;
    switch (placement_type(w)) {
    case DIM_HORIZONTAL:
        return {{along_span(w.p0.x, w.p1.x, w.p2.x, j, outside), w.p2.y + g}, 0.0};
    case DIM_VERTICAL:
        return {{w.p2.x - g, along_span(w.p0.y, w.p1.y, w.p2.y, j, outside)}, K_PI / 2};
    case DIM_ALIGNED:
        return place_aligned(w, j, g, outside);
    case DIM_DIAMETER:
    case DIM_RADIUS:
        return place_radial(w, j, g, outside);
    case DIM_ANGLE:
        return place_angle(w, j, g);
    case DIM_LEADER:
        return place_leader(w, j, g);
    default:
        return {value.pos, value.angle};
    }
}

} // namespace

double dim_offset(pt_t p0, pt_t p1, pt_t p2) {
    if (p1.x == p0.x)
        return p0.x - p2.x;
    if (p1.y == p0.y)
        return p2.y - p0.y;
    line_eq_t line{};
    pt_t foot{};
    double d = 0.0;
    if (line_eq_from_pts(p0.x, p0.y, p1.x, p1.y, &line) == ST_OK &&
        line_eq_foot(p2.x, p2.y, line.a, line.b, line.c, &foot) == ST_OK)
        d = dist(p2, foot);
    const double k = (p1.y - p0.y) / (p1.x - p0.x);
    return k * p2.x - p2.y + (p0.y - k * p0.x) >= -kSame ? -d : d;
}

int32_t dim_text_side(pt_t p0, pt_t p1, pt_t p2, double phi, double r) {
    const double h = dim_offset(p0, p1, p2);
    const pt_t d0 = rotated(p0, {p0.x, p0.y + h}, phi);
    const pt_t d1 = rotated(p0, {p0.x + r, p0.y + h}, phi);
    int32_t where = 7;
    seg_point_where(p2.x, p2.y, d0.x, d0.y, d1.x, d1.y, &where);
    if (where == 1 || where == 3)
        return DIM_SIDE_BEFORE;
    if (where == 2 || where == 4)
        return DIM_SIDE_AFTER;
    return DIM_SIDE_BETWEEN;
}

int32_t dim_place_tolerance(dim_work_t* work, const etext_t* value_elem, double w) {
    if (work == nullptr || value_elem == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    const dim_tol_style_t& tol = work->tol;
    etext_t* t = dim_tol_element(&work->tol);
    if (t == nullptr)
        return ST_OK;
    const etext_t& e = *value_elem;
    const double ht = t->height;
    const double x = e.pos.x + w + tol.gap;
    // Two deviation lines are centred as a block on the value text's height; the position is
    // the first line's baseline.
    const double y = tol.mode == TOL_DEVIATION
                         ? e.pos.y + ht + (e.height - (2 * ht + tol.line_gap)) / 2 + tol.line_gap
                         : e.pos.y + (e.height - ht) / 2;
    t->pos = rotated(e.pos, {x, y}, e.angle);
    t->angle = e.angle;
    return ST_OK;
}

int32_t dim_place_unit(const etext_t* value_elem, double total_width, double u, etext_t* unit) {
    if (value_elem == nullptr || unit == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    const etext_t& e = *value_elem;
    unit->pos = rotated(e.pos, {e.pos.x + total_width - u, e.pos.y}, e.angle);
    unit->angle = e.angle;
    return ST_OK;
}

int32_t dim_place_text(dim_work_t* work, etext_t* value_elem) {
    if (work == nullptr || value_elem == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    const uint32_t flags = work->style.flags;
    (void)etext_set_text(value_elem, work->style.text); // cannot fail: the record is set
    const double w = dim_text_width(work, value_elem);
    double j = w;
    if (flags & DIMF_TOLERANCE)
        j += work->tol.gap + dim_tol_text(work, value_elem);
    double u = 0.0;
    etext_t* unit = nullptr;
    if (flags & DIMF_UNIT) {
        (void)dim_fill_unit_element(work, value_elem); // work and value are never null here
        unit = dim_unit_element(work);
        u = dim_text_width(work, unit);
        j += u;
    }
    const placement at = place_value(*work, *value_elem, j);
    value_elem->pos = at.pos;
    value_elem->angle = at.angle;
    if (flags & DIMF_TOLERANCE)
        (void)dim_place_tolerance(work, value_elem, w); // work and value are never null here
    if (unit != nullptr)
        (void)dim_place_unit(value_elem, j, u, unit); // the elements are never null here
    return ST_OK;
}
