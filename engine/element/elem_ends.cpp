#include "engine/element/elem_ends.h"

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/arc_axis_split.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/etext.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/kern_err.h"
#include "engine/element/loop.h"
#include "engine/element/midpoint.h"
#include "engine/element/path.h"
#include "engine/element/path_ops.h"

#include <cmath>

namespace {

pt_t arc_mid_point(const arc_t& a) {
    if (a.radius <= 0)
        return pt_halfway(a.start, a.end);
    double sa = ang_norm(a.start_angle);
    double ea = ang_norm(a.end_angle);
    double m = 0;
    if (a.dir == 1) {
        if (std::fabs(sa - ea) < 1e-6)
            ea = sa + K_2PI;
        while (ea < sa)
            ea += K_2PI;
        m = sa + (ea - sa) / 2;
    } else {
        if (std::fabs(sa - ea) < 1e-6)
            sa = ea + K_2PI;
        while (sa < ea)
            sa += K_2PI;
        m = ea + (sa - ea) / 2;
    }
    pt_t out{};
    pt_on_circle(a.centre, a.radius, m, &out);
    return out;
}

int compare_value(double a, double b, double tol) {
    if (std::fabs(a - b) <= tol)
        return 0;
    return a > b ? 1 : -1;
}

template <typename T> int compare_exact(T a, T b) {
    return a == b ? 0 : (a > b ? 1 : -1);
}

int compare_pts(pt_t a, pt_t b, double tol) {
    int c = compare_value(a.x, b.x, tol);
    return c ? c : compare_value(a.y, b.y, tol);
}

int compare_same_kind(uint32_t kind, const void* a, const void* b, double tol) {
    switch (kind) {
    case ELEM_LINE:
        return compare_pts(static_cast<const line_t*>(a)->start,
                           static_cast<const line_t*>(b)->start, tol);
    case ELEM_ARC: {
        auto* x = static_cast<const arc_t*>(a);
        auto* y = static_cast<const arc_t*>(b);
        int c = compare_pts(x->start, y->start, tol);
        c = c ? c : compare_pts(x->centre, y->centre, tol);
        return c ? c : compare_exact(x->dir, y->dir);
    }
    case ELEM_CIRCLE: {
        auto* x = static_cast<const circle_t*>(a);
        auto* y = static_cast<const circle_t*>(b);
        int c = compare_pts(x->centre, y->centre, tol);
        c = c ? c : compare_value(x->radius, y->radius, tol);
        return c ? c : compare_exact(x->dir_code, y->dir_code);
    }
    default:
        return 0;
    }
}

// The direction in which the element leaves one of its ends, by its kind's row.
void leaving_dir(uint32_t flags, const void* data, bool at_end, double* out) {
    *out = 0;
    if (const elem_kind_ops_t* ops = elem_kind_ops(flags); ops && ops->leave_dir)
        ops->leave_dir(data, at_end, out);
}

} // namespace

namespace kind_ends {

int32_t point(const void* data, pt_t* s, pt_t* e) {
    *s = *e = *static_cast<const pt_t*>(data);
    return ST_OK;
}

int32_t mark(const void* data, pt_t* s, pt_t* e) {
    *s = *e = static_cast<const mark_t*>(data)->pos;
    return ST_OK;
}

int32_t text(const void* data, pt_t* s, pt_t* e) {
    *s = *e = static_cast<const etext_t*>(data)->pos;
    return ST_OK;
}

// The point at angle 0, where the circle starts and ends.
int32_t circle(const void* data, pt_t* s, pt_t* e) {
    auto* c = static_cast<const circle_t*>(data);
    *s = *e = {c->centre.x + c->radius, c->centre.y};
    return ST_OK;
}

int32_t box(const void* data, pt_t* s, pt_t* e) {
    auto* b = static_cast<const box_t*>(data);
    *s = {b->xmin, b->ymin};
    *e = {b->xmax, b->ymax};
    return ST_OK;
}

int32_t ellarc(const void* data, pt_t* s, pt_t* e) {
    *s = static_cast<const ellarc_t*>(data)->p0;
    *e = static_cast<const ellarc_t*>(data)->p1;
    return ST_OK;
}

int32_t path(const void* data, pt_t* s, pt_t* e) {
    epath_ends(static_cast<const epath_t*>(data), s, e);
    return ST_OK;
}

} // namespace kind_ends

int32_t elem_ends(uint32_t flags, const void* data, pt_t* start, pt_t* end) {
    pt_t s{}, e{};
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    const int32_t st = ops && ops->ends ? ops->ends(data, &s, &e) : kern_err_raise(ST_BAD_ARG);
    if (start)
        *start = s;
    if (end)
        *end = e;
    return st;
}

int32_t elem_start(uint32_t flags, const void* data, pt_t* out) {
    return elem_ends(flags, data, out, nullptr);
}

int32_t elem_end(uint32_t flags, const void* data, pt_t* out) {
    return elem_ends(flags, data, nullptr, out);
}

namespace kind_dir {

// Along the line from the start, back along it from the end.
void leave_line(const void* data, bool at_end, double* out) {
    auto* l = static_cast<const line_t*>(data);
    if (at_end)
        (void)pt_angle(l->end, l->start, out); // coincident points give the angle 0
    else
        (void)pt_angle(l->start, l->end, out); // coincident points give the angle 0
}

// A quarter turn from the radius: ahead of the sense of travel at the start, behind it at the
// end.
void leave_arc(const void* data, bool at_end, double* out) {
    auto* a = static_cast<const arc_t*>(data);
    const double turn = (a->dir == 1) != at_end ? K_PI_2 : -K_PI_2;
    *out = (at_end ? a->end_angle : a->start_angle) + turn;
}

// A path leaves its ends as its first and last parts do.
void leave_path(const void* data, bool at_end, double* out) {
    const elem_t* part = at_end ? epath_last(static_cast<const epath_t*>(data))
                                : epath_first(static_cast<epath_t*>(const_cast<void*>(data)));
    if (part)
        leaving_dir(part->flags, part->data, at_end, out);
}

void mid_line(const void* data, double* out) {
    auto* l = static_cast<const line_t*>(data);
    (void)pt_angle(l->start, l->end, out); // coincident points give the angle 0
}

void mid_arc(const void* data, double* out) {
    auto* a = static_cast<const arc_t*>(data);
    double from = ang_norm(a->dir == 1 ? a->start_angle : a->end_angle);
    double to = ang_norm(a->dir == 1 ? a->end_angle : a->start_angle);
    while (to < from)
        to += K_2PI;
    const double m = (from + to) / 2;
    *out = a->dir == 1 ? m + K_PI_2 : m - K_PI_2;
}

} // namespace kind_dir

void elem_start_dir(uint32_t flags, const void* data, double* out) {
    leaving_dir(flags, data, false, out);
}

void elem_end_dir(uint32_t flags, const void* data, double* out) {
    leaving_dir(flags, data, true, out);
}

void elem_mid_dir(uint32_t flags, const void* data, double* out) {
    *out = 0;
    if (const elem_kind_ops_t* ops = elem_kind_ops(flags); ops && ops->mid_dir)
        ops->mid_dir(data, out);
}

namespace kind_mid {

int32_t point(const void* data, pt_t* out) {
    *out = *static_cast<const pt_t*>(data);
    return ST_OK;
}

int32_t line(const void* data, pt_t* out) {
    auto* l = static_cast<const line_t*>(data);
    *out = pt_halfway(l->start, l->end);
    return ST_OK;
}

int32_t box(const void* data, pt_t* out) {
    auto* b = static_cast<const box_t*>(data);
    *out = pt_halfway({b->xmin, b->ymin}, {b->xmax, b->ymax});
    return ST_OK;
}

int32_t arc(const void* data, pt_t* out) {
    *out = arc_mid_point(*static_cast<const arc_t*>(data));
    return ST_OK;
}

// Half way round from the circle's start at angle 0.
int32_t circle(const void* data, pt_t* out) {
    auto* c = static_cast<const circle_t*>(data);
    *out = {c->centre.x - c->radius, c->centre.y};
    return ST_OK;
}

int32_t rect(const void* data, pt_t* out) {
    *out = static_cast<const rect_t*>(data)->centre;
    return ST_OK;
}

int32_t path(const void* data, pt_t* out) {
    epath_mid_point(static_cast<epath_t*>(const_cast<void*>(data)), out);
    return ST_OK;
}

} // namespace kind_mid

int32_t elem_mid_point(uint32_t flags, const void* data, pt_t* out) {
    *out = {0, 0};
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    return ops && ops->mid ? ops->mid(data, out) : kern_err_raise(ST_BAD_ARG);
}

elem_t* elem_first_part(elem_t* e) {
    if (e && elem_kind(e->flags) == ELEM_PATH)
        return epath_first(static_cast<epath_t*>(e->data));
    return e;
}

elem_t* elem_next_part(elem_t* e) {
    if (e && elem_kind(e->flags) == ELEM_PATH)
        return epath_next(static_cast<epath_t*>(e->data));
    return nullptr;
}

void elem_dir_at(uint32_t flags, const void* data, double x, double y, double* out) {
    *out = 0;
    if (elem_kind(flags) == ELEM_CIRCLE) {
        auto* c = static_cast<const circle_t*>(data);
        double a = 0;
        (void)pt_angle(c->centre, {x, y}, &a); // coincident points give the angle 0
        *out = c->dir_code == 2 ? a - K_PI_2 : a + K_PI_2;
        return;
    }
    pt_t end{};
    (void)elem_end(flags, data, &end); // an unknown kind gives (0, 0)
    if (std::fabs(end.x - x) < 1e-10 && std::fabs(end.y - y) < 1e-10) {
        elem_end_dir(flags, data, out);
        *out += K_PI;
        return;
    }
    elem_t* rest = elem_tmp_copy(flags, data);
    if (rest->data)
        (void)elem_set_start(rest->flags, rest->data, x, y); // the copy's record is checked above
    elem_start_dir(rest->flags, rest->data, out);
}

int32_t elem_tangent_at(uint32_t flags, const void* data, int backward, double x, double y,
                        double* out) {
    *out = 0;
    switch (elem_kind(flags)) {
    case ELEM_LINE: {
        auto* l = static_cast<const line_t*>(data);
        return backward ? pt_angle(l->end, l->start, out) : pt_angle(l->start, l->end, out);
    }
    case ELEM_ARC:
    case ELEM_CIRCLE: {
        const bool arc = elem_kind(flags) == ELEM_ARC;
        const pt_t centre = arc ? static_cast<const arc_t*>(data)->centre
                                : static_cast<const circle_t*>(data)->centre;
        const bool ccw = arc ? static_cast<const arc_t*>(data)->dir == 1
                             : static_cast<const circle_t*>(data)->dir_code != 2;
        double a = 0;
        (void)pt_angle({x, y}, centre, &a); // coincident points give the angle 0
        *out = ccw != static_cast<bool>(backward) ? a - K_PI_2 : a + K_PI_2;
        return ST_OK;
    }
    default:
        elem_dir_at(flags, data, x, y, out);
        if (backward)
            *out += K_PI;
        return ST_OK;
    }
}

namespace {

// The lower (higher) of an element's two ends: the end on a tie.
pt_t lower_end(const elem_t* e, bool highest) {
    pt_t s{}, t{};
    (void)elem_ends(e->flags, e->data, &s, &t); // an unknown kind gives (0, 0)
    if (highest)
        return s.y <= t.y ? t : s;
    return t.y <= s.y ? t : s;
}

// Arcs and circles by their extremes, paths by their parts, others by their ends.
pt_t extreme_point(elem_t* e, bool highest) {
    const elem_kind_ops_t* ops = elem_kind_ops(e->flags);
    if (!ops || !ops->extreme)
        return lower_end(e, highest);
    pt_t p{};
    ops->extreme(e->data, highest, &p);
    return p;
}

} // namespace

namespace kind_extreme {

void arc(const void* data, bool highest, pt_t* out) {
    auto* a = static_cast<const arc_t*>(data);
    highest ? arc_highest_point(a, out) : arc_lowest_point(a, out);
}

void circle(const void* data, bool highest, pt_t* out) {
    auto* c = static_cast<const circle_t*>(data);
    *out = {c->centre.x, highest ? c->centre.y + c->radius : c->centre.y - c->radius};
}

// The extreme of the path's parts; the first on a tie.
void path(const void* data, bool highest, pt_t* out) {
    bool first = true;
    auto* p = static_cast<epath_t*>(const_cast<void*>(data));
    for (elem_t* part = epath_first(p); part; part = epath_next(p)) {
        const pt_t q = extreme_point(part, highest);
        if (first || (highest ? q.y > out->y : q.y < out->y))
            *out = q;
        first = false;
    }
}

} // namespace kind_extreme

void elem_lowest_point(const elem_t* e, pt_t* out) {
    *out = {0, 0};
    if (e)
        *out = extreme_point(const_cast<elem_t*>(e), false);
}

void elem_highest_point(const elem_t* e, pt_t* out) {
    *out = {0, 0};
    if (e)
        *out = extreme_point(const_cast<elem_t*>(e), true);
}

namespace kind_end_ref {

pt_t* line(void* data, bool at_end) {
    auto* l = static_cast<line_t*>(data);
    return at_end ? &l->end : &l->start;
}

pt_t* arc(void* data, bool at_end) {
    auto* a = static_cast<arc_t*>(data);
    return at_end ? &a->end : &a->start;
}

} // namespace kind_end_ref

namespace {

pt_t* end_ref(elem_t* e, bool at_end) {
    if (!e || !e->data)
        return nullptr;
    const elem_kind_ops_t* ops = elem_kind_ops(e->flags);
    return ops && ops->end_ref ? ops->end_ref(e->data, at_end) : nullptr;
}

} // namespace

pt_t* elem_start_ref(elem_t* e) {
    return end_ref(e, false);
}

pt_t* elem_end_ref(elem_t* e) {
    return end_ref(e, true);
}

elem_t* elem_arc_as_line(elem_t* e) {
    if (!e || elem_kind(e->flags) != ELEM_ARC)
        return e;
    auto* a = static_cast<const arc_t*>(e->data);
    return a->radius < 0 ? elem_tmp_line(a->start, a->end) : e;
}

int32_t elem_compare(const elem_t* a, const elem_t* b, double tol) {
    if (!a || !b)
        return a == b ? 0 : (a ? 1 : -1);
    int c = compare_exact(elem_kind(a->flags), elem_kind(b->flags));
    if (c)
        return c;
    pt_t ea{}, eb{};
    (void)elem_end(a->flags, a->data, &ea); // an unknown kind gives (0, 0)
    (void)elem_end(b->flags, b->data, &eb); // an unknown kind gives (0, 0)
    c = compare_pts(ea, eb, tol);
    return c ? c : compare_same_kind(elem_kind(a->flags), a->data, b->data, tol);
}

void elem_text_detach_glyphs(elem_t* e) {
    if (e && elem_kind(e->flags) == ELEM_TEXT && e->data)
        static_cast<etext_t*>(e->data)->glyphs = nullptr;
}

void elem_text_free_glyphs(elem_t* e) {
    if (e && elem_kind(e->flags) == ELEM_TEXT && e->data) {
        auto* t = static_cast<etext_t*>(e->data);
        loops_free(t->glyphs);
        t->glyphs = nullptr;
    }
}
