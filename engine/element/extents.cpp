#include "engine/element/extents.h"

#include "engine/element/angles.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"

#include <cmath>

namespace {

// The smaller and larger of two coordinates as references (the first on ties goes high).
void order_refs(const double* a, const double* b, const double** lo, const double** hi) {
    const bool a_lower = *a < *b;
    *lo = a_lower ? a : b;
    *hi = a_lower ? b : a;
}

void ext_of_ends(const pt_t& s, const pt_t& e, ext_t* out) {
    order_refs(&s.x, &e.x, &out->xlo, &out->xhi);
    order_refs(&s.y, &e.y, &out->ylo, &out->yhi);
}

// Whether v lies strictly between the two ends widened by tol.
bool strictly_inside(double v, double a, double b, double tol) {
    return std::fmin(a, b) - tol < v && v < std::fmax(a, b) + tol;
}

} // namespace

void ext_init(ext_t* ext) {
    if (ext != nullptr)
        *ext = ext_t{};
}

namespace kind_extent {

void point(const void* data, ext_t* out) {
    const pt_t* p = static_cast<const pt_t*>(data);
    *out = {&p->x, &p->x, &p->y, &p->y};
}

void line(const void* data, ext_t* out) {
    const line_t* l = static_cast<const line_t*>(data);
    ext_of_ends(l->start, l->end, out);
}

void arc(const void* data, ext_t* out) {
    const arc_t* a = static_cast<const arc_t*>(data);
    ext_of_ends(a->start, a->end, out);
}

} // namespace kind_extent

void ext_of_elem(const elem_t* elem, ext_t* out) {
    const elem_kind_ops_t* ops = elem_kind_ops(elem->flags);
    if (ops && ops->extent)
        ops->extent(elem->data, out);
}

int dref_cmp(const double* a, const double* b) {
    if (a == nullptr || b == nullptr) {
        if (a == b)
            return 0;
        return a != nullptr ? 1 : -1;
    }
    if (std::fabs(*a - *b) <= 1e-10)
        return 0;
    return *a > *b ? 1 : -1;
}

int ext_cmp_x(const ext_t* a, const ext_t* b) {
    const int c = dref_cmp(a->xlo, b->xlo);
    return c != 0 ? c : dref_cmp(a->ylo, b->ylo);
}

int ext_cmp_y(const ext_t* a, const ext_t* b) {
    const int c = dref_cmp(a->ylo, b->ylo);
    return c != 0 ? c : dref_cmp(a->xlo, b->xlo);
}

int ext_apart(const ext_t* a, const ext_t* b) {
    if (std::fabs(*a->xhi - *b->xlo) >= 1e-10 && *a->xhi < *b->xlo)
        return 2;
    if (std::fabs(*a->ylo - *b->yhi) < 1e-10)
        return 0;
    if (*a->ylo > *b->yhi)
        return 1;
    if (std::fabs(*a->yhi - *b->ylo) < 1e-10)
        return 0;
    if (*a->yhi < *b->ylo)
        return 1;
    return 0;
}

int pt_on_line_tol(const line_t* line, pt_t p, double tol) {
    const pt_t s = line->start;
    const pt_t e = line->end;
    if (pt_match_incl(s, p, tol) || pt_match_incl(e, p, tol))
        return 1;
    const double cross = (p.x - s.x) * (e.y - s.y) - (p.y - s.y) * (e.x - s.x);
    if (std::fabs(cross) >= tol)
        return 0;
    if (std::fabs(s.x - e.x) < 1e-10) {
        if (!(std::fabs(s.x - p.x) < 1e-10))
            return 0;
    } else if (!strictly_inside(p.x, s.x, e.x, tol)) {
        return 0;
    }
    if (std::fabs(s.y - e.y) >= 1e-10)
        return strictly_inside(p.y, s.y, e.y, tol) ? 1 : 0;
    return std::fabs(s.y - p.y) < 1e-10 ? 1 : 0;
}

int arc_covers_pt_tol(const arc_t* arc, pt_t p, double tol) {
    if (pt_match_incl(arc->start, arc->end, tol))
        return 1;
    const double a = ang_norm(arc->dir == 1 ? arc->start_angle : arc->end_angle);
    double b = ang_norm(arc->dir == 1 ? arc->end_angle : arc->start_angle);
    while (b < a)
        b += K_2PI;
    const double angular_tol = tol / arc->radius;
    double q = 0.0;
    (void)pt_angle(arc->centre, p, &q); // coincident points give the angle 0
    q = ang_norm(q);
    if (std::fabs(q - a) < angular_tol)
        return 1;
    while (q < a)
        q += K_2PI;
    if (std::fabs(q - b) < angular_tol)
        return 1;
    return a < q && q < b ? 1 : 0;
}

int pt_on_arc_tol(const arc_t* arc, pt_t p, double tol) {
    if (pt_match_incl(arc->start, p, tol) || pt_match_incl(arc->end, p, tol))
        return 1;
    const double d = pt_dist(arc->centre.x, arc->centre.y, p.x, p.y);
    return std::fabs(d - arc->radius) < tol ? arc_covers_pt_tol(arc, p, tol) : 0;
}

namespace kind_on_tol {

int line(const void* data, pt_t p, double tol) {
    return pt_on_line_tol(static_cast<const line_t*>(data), p, tol);
}

int arc(const void* data, pt_t p, double tol) {
    return pt_on_arc_tol(static_cast<const arc_t*>(data), p, tol);
}

} // namespace kind_on_tol

int pt_on_elem_tol(const elem_t* elem, pt_t p, double tol) {
    const elem_kind_ops_t* ops = elem_kind_ops(elem->flags);
    return ops && ops->on_tol ? ops->on_tol(elem->data, p, tol) : 0;
}

void pt_foot_on_line(const line_t* line, pt_t p, pt_t* out) {
    const pt_t s = line->start;
    const pt_t e = line->end;
    if (std::fabs(s.x - e.x) <= 1e-10) {
        *out = {s.x, p.y};
    } else if (std::fabs(s.y - e.y) <= 1e-10) {
        *out = {p.x, s.y};
    } else if (pt_on_line_tol(line, p, 1e-10)) {
        *out = p;
    } else {
        const pt_t d = {e.x - s.x, e.y - s.y};
        const pt_t a = {s.x - p.x, s.y - p.y};
        const double f = -(d.x * a.x + d.y * a.y) / (d.x * d.x + d.y * d.y);
        *out = {s.x + f * d.x, s.y + f * d.y};
    }
}

void pt_foot_on_elem(const elem_t* elem, pt_t p, pt_t* out) {
    if (elem_kind(elem->flags) == ELEM_LINE)
        pt_foot_on_line(static_cast<const line_t*>(elem->data), p, out);
}
