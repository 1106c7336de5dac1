#include "engine/element/ielem_edit.h"

#include "engine/element/rounding.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/angles.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/etext.h"
#include "engine/element/ipath.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/ivpath.h"
#include "engine/element/kern_err.h"
#include "engine/element/loop_geom.h"

#include <initializer_list>

namespace {

bool same(ipt_t a, int32_t x, int32_t y) {
    return a.x == x && a.y == y;
}

// The points each integer record holds, visited in place.
template <typename F> void each_point(ipt_t* p, F f) {
    f(p);
}
template <typename F> void each_point(imark_t* m, F f) {
    f(&m->pos);
}
template <typename F> void each_point(iline_t* l, F f) {
    f(&l->start);
    f(&l->end);
}
template <typename F> void each_point(ibox_t* b, F f) {
    f(&b->min);
    f(&b->max);
}
template <typename F> void each_point(iarc_t* a, F f) {
    for (ipt_t* p : {&a->start, &a->mid, &a->end, &a->centre})
        f(p);
}
template <typename F> void each_point(icircle_t* c, F f) {
    f(&c->centre);
}
template <typename F> void each_point(irect_t* r, F f) {
    f(&r->centre);
}
template <typename F> void each_point(iparray_t* a, F f) {
    for (int32_t i = 0; i < a->count; ++i)
        f(&a->pts[i]);
}

// num * v / den without 32-bit overflow, truncating toward zero.
int32_t ratio(int32_t v, int32_t num, int32_t den) {
    return static_cast<int32_t>(int64_t{v} * num / den);
}

// The arc keeps its centre unless the new end leaves at least pi/16 of the old sweep; then it
// is rebuilt through its old middle point.
bool fit_through_mid(const iarc_t& arc, int32_t x, int32_t y, double kept_angle) {
    double a = 0, between = 0;
    (void)ipt_direction(arc.centre.x, arc.centre.y, x, y,
                        &a); // a point on the centre gives the angle 0
    ang_dist(a, kept_angle, &between);
    return between >= 0.19634954084936207;
}

} // namespace

int32_t iarc_make(int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t cx, int32_t cy,
                  int32_t dir, iarc_t* out) {
    *out = {{sx, sy}, {sx, sy}, {ex, ey}, {cx, cy}, -1, dir, 0, 0};
    int32_t st = chk_dir(dir);
    double sa = 0, ea = 0;
    if (st == ST_OK)
        st = ipt_direction(cx, cy, sx, sy, &sa);
    if (st == ST_OK)
        st = ipt_direction(cx, cy, ex, ey, &ea);
    if (st != ST_OK)
        return st;
    sa = ang_norm(sa);
    ea = ang_norm(ea);
    double lo = dir == 1 ? sa : ea;
    double hi = dir == 1 ? ea : sa;
    while (hi < lo)
        hi += K_2PI;
    out->radius = ipt_dist(cx, cy, sx, sy);
    if (sx == ex && sy == ey) // a full circle: the middle lies opposite the start
        out->mid = {iround(2.0 * cx - sx), iround(2.0 * cy - sy)}; // saturates at the range ends
    else
        ipt_polar_at(cx, cy, out->radius, (lo + hi) / 2, &out->mid);
    out->start_angle = sa;
    out->end_angle = ea;
    return ST_OK;
}

int32_t iarc_from_3pts(int32_t sx, int32_t sy, int32_t mx, int32_t my, int32_t ex, int32_t ey,
                       iarc_t* out) {
    *out = {{sx, sy}, {mx, my}, {ex, ey}, {sx, sy}, -1, 1, 0, 0};
    ipt_t c{};
    int32_t dir = 1;
    int32_t st = ipt_circle_centre(sx, sy, mx, my, ex, ey, &c, &dir);
    if (st != ST_OK)
        return st;
    out->centre = c;
    out->dir = dir;
    out->radius = ipt_dist(c.x, c.y, sx, sy);
    (void)ipt_direction(c.x, c.y, sx, sy,
                        &out->start_angle); // an end on the centre gives the angle 0
    (void)ipt_direction(c.x, c.y, ex, ey,
                        &out->end_angle); // an end on the centre gives the angle 0
    return ST_OK;
}

int32_t iline_set_start(iline_t* line, int32_t x, int32_t y) {
    if (!line)
        return kern_err_raise(ST_BAD_ARG);
    line->start = {x, y};
    return ST_OK;
}

int32_t iline_set_end(iline_t* line, int32_t x, int32_t y) {
    if (!line)
        return kern_err_raise(ST_BAD_ARG);
    line->end = {x, y};
    return ST_OK;
}

int32_t iarc_set_start(iarc_t* arc, int32_t x, int32_t y) {
    if (!arc)
        return kern_err_raise(ST_BAD_ARG);
    if (same(arc->end, x, y)) {
        arc->start = arc->end;
        arc->start_angle = arc->end_angle;
        return ST_OK;
    }
    const iarc_t old = *arc;
    return iarc_make(x, y, old.end.x, old.end.y, old.centre.x, old.centre.y, old.dir, arc);
}

int32_t iarc_set_end(iarc_t* arc, int32_t x, int32_t y) {
    if (!arc)
        return kern_err_raise(ST_BAD_ARG);
    if (same(arc->start, x, y)) {
        arc->end = arc->start;
        arc->end_angle = arc->start_angle;
        return ST_OK;
    }
    const iarc_t old = *arc;
    return iarc_make(old.start.x, old.start.y, x, y, old.centre.x, old.centre.y, old.dir, arc);
}

int32_t iarc_set_start_fit(iarc_t* arc, int32_t x, int32_t y) {
    if (!arc)
        return kern_err_raise(ST_BAD_ARG);
    if (same(arc->end, x, y) || !fit_through_mid(*arc, x, y, arc->end_angle))
        return iarc_set_start(arc, x, y);
    const iarc_t old = *arc;
    return iarc_from_3pts(x, y, old.mid.x, old.mid.y, old.end.x, old.end.y, arc);
}

int32_t iarc_set_end_fit(iarc_t* arc, int32_t x, int32_t y) {
    if (!arc)
        return kern_err_raise(ST_BAD_ARG);
    if (same(arc->start, x, y) || !fit_through_mid(*arc, x, y, arc->start_angle))
        return iarc_set_end(arc, x, y);
    const iarc_t old = *arc;
    return iarc_from_3pts(old.start.x, old.start.y, old.mid.x, old.mid.y, x, y, arc);
}

namespace kind_iset_end {

// A point has a start only, set by the plain setter.
int32_t point(void* data, bool at_end, bool fit, int32_t x, int32_t y) {
    if (at_end || fit)
        return ST_OK;
    if (!data)
        return kern_err_raise(ST_BAD_ARG);
    *static_cast<ipt_t*>(data) = {x, y};
    return ST_OK;
}

int32_t line(void* data, bool at_end, bool, int32_t x, int32_t y) {
    auto* l = static_cast<iline_t*>(data);
    return at_end ? iline_set_end(l, x, y) : iline_set_start(l, x, y);
}

int32_t arc(void* data, bool at_end, bool fit, int32_t x, int32_t y) {
    auto* a = static_cast<iarc_t*>(data);
    if (fit)
        return at_end ? iarc_set_end_fit(a, x, y) : iarc_set_start_fit(a, x, y);
    return at_end ? iarc_set_end(a, x, y) : iarc_set_start(a, x, y);
}

} // namespace kind_iset_end

namespace {

int32_t iset(uint32_t flags, void* data, bool at_end, bool fit, int32_t x, int32_t y) {
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    return ops && ops->iset_end ? ops->iset_end(data, at_end, fit, x, y) : ST_OK;
}

} // namespace

int32_t ielem_set_start(uint32_t flags, void* data, int32_t x, int32_t y) {
    return iset(flags, data, false, false, x, y);
}

int32_t ielem_set_start_fit(uint32_t flags, void* data, int32_t x, int32_t y) {
    return iset(flags, data, false, true, x, y);
}

int32_t ielem_set_end(uint32_t flags, void* data, int32_t x, int32_t y) {
    return iset(flags, data, true, false, x, y);
}

int32_t ielem_set_end_fit(uint32_t flags, void* data, int32_t x, int32_t y) {
    return iset(flags, data, true, true, x, y);
}

namespace {

template <typename Rec> int32_t shift_points(void* data, int32_t dx, int32_t dy) {
    each_point(static_cast<Rec*>(data), [=](ipt_t* p) {
        p->x += dx;
        p->y += dy;
    });
    return ST_OK;
}

// The points scaled by num / den; a record's own sizes follow in its kind's routine.
template <typename Rec> Rec* scale_points(void* data, int32_t num, int32_t den) {
    auto* rec = static_cast<Rec*>(data);
    each_point(rec, [=](ipt_t* p) { *p = {ratio(p->x, num, den), ratio(p->y, num, den)}; });
    return rec;
}

} // namespace

namespace kind_imove {

int32_t point(void* data, int32_t dx, int32_t dy) {
    return shift_points<ipt_t>(data, dx, dy);
}

int32_t line(void* data, int32_t dx, int32_t dy) {
    return shift_points<iline_t>(data, dx, dy);
}

int32_t arc(void* data, int32_t dx, int32_t dy) {
    return shift_points<iarc_t>(data, dx, dy);
}

int32_t circle(void* data, int32_t dx, int32_t dy) {
    return shift_points<icircle_t>(data, dx, dy);
}

int32_t rect(void* data, int32_t dx, int32_t dy) {
    return shift_points<irect_t>(data, dx, dy);
}

int32_t parray(void* data, int32_t dx, int32_t dy) {
    return shift_points<iparray_t>(data, dx, dy);
}

int32_t mark(void* data, int32_t dx, int32_t dy) {
    return shift_points<imark_t>(data, dx, dy);
}

int32_t box(void* data, int32_t dx, int32_t dy) {
    return shift_points<ibox_t>(data, dx, dy);
}

// The position, and the rendered outline with it.
int32_t text(void* data, int32_t dx, int32_t dy) {
    auto* t = static_cast<itext_t*>(data);
    t->x += dx;
    t->y += dy;
    if (t->glyphs)
        (void)loops_move(t->glyphs, dx * 1e-6, dy * 1e-6); // the glyphs are checked above
    return ST_OK;
}

int32_t path(void* data, int32_t dx, int32_t dy) {
    return ivpath_move(static_cast<ivpath_t*>(data), dx, dy);
}

int32_t ipath(void* data, int32_t dx, int32_t dy) {
    ipath_move(static_cast<ipath_t*>(data), dx, dy);
    return ST_OK;
}

} // namespace kind_imove

// Kinds without a move (groups, point lists ...) stay where they are.
int32_t ielem_move(elem_t* e, int32_t dx, int32_t dy) {
    if (!e || !e->data)
        return ST_OK;
    const elem_kind_ops_t* ops = elem_kind_ops(e->flags);
    return ops && ops->imove ? ops->imove(e->data, dx, dy) : ST_OK;
}

namespace kind_iscale {

void point(void* data, int32_t num, int32_t den) {
    scale_points<ipt_t>(data, num, den);
}

void line(void* data, int32_t num, int32_t den) {
    scale_points<iline_t>(data, num, den);
}

void arc(void* data, int32_t num, int32_t den) {
    iarc_t* a = scale_points<iarc_t>(data, num, den);
    a->radius = ratio(a->radius, num, den);
}

void circle(void* data, int32_t num, int32_t den) {
    icircle_t* c = scale_points<icircle_t>(data, num, den);
    c->radius = ratio(c->radius, num, den);
}

void rect(void* data, int32_t num, int32_t den) {
    irect_t* r = scale_points<irect_t>(data, num, den);
    r->height = ratio(r->height, num, den);
    r->width = ratio(r->width, num, den);
}

void parray(void* data, int32_t num, int32_t den) {
    scale_points<iparray_t>(data, num, den);
}

void mark(void* data, int32_t num, int32_t den) {
    scale_points<imark_t>(data, num, den);
}

void box(void* data, int32_t num, int32_t den) {
    scale_points<ibox_t>(data, num, den);
}

} // namespace kind_iscale

int32_t ielem_scale(uint32_t flags, void* data, int32_t num, int32_t den) {
    if (!data || num <= 0 || den <= 0)
        return kern_err_raise(ST_BAD_ARG);
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    if (ops && ops->iscale)
        ops->iscale(data, num, den);
    return ST_OK;
}

ipoints_t* ipoints_new() {
    ipoints_t* rec = mem_new_zeroed<ipoints_t>();
    if (!rec) {
        err_set(ST_NO_MEMORY);
        return nullptr;
    }
    ipoints_init(rec);
    return rec;
}

void ipoints_init(ipoints_t* rec) {
    if (!rec)
        return;
    *rec = ipoints_t{};
    rec->code = 1;
}

void ipoints_free(ipoints_t* rec) {
    if (!rec)
        return;
    mem_release(rec->pts);
    mem_release(rec->text1);
    mem_release(rec->text2);
    mem_release(rec);
}

void ipoints_fill(int32_t code, int32_t count, const ipt_t* pts, int32_t x, int32_t y,
                  const char* text1, const char* text2, ipoints_t* rec) {
    if (!rec)
        return;
    iparray_t points{};
    if (iparray_set(code, count, pts, &points) != ST_OK)
        points.count = 0; // the record is left without points
    rec->code = code;
    rec->count = points.count;
    rec->pts = points.pts;
    rec->anchor = {x, y};
    rec->text1 = str_dup(text1);
    rec->text2 = str_dup(text2);
}

void ipoints_box(const ipoints_t* rec, box_t* out) {
    if (!rec || !out)
        return;
    iparray_t points{rec->code, rec->count, rec->pts};
    ibox_t b{};
    (void)ielem_box(ELEM_PARRAY, &points, &b); // an unknown kind gives an empty box
    *out = {b.min.x * 1e-6, b.min.y * 1e-6, b.max.x * 1e-6, b.max.y * 1e-6};
}
