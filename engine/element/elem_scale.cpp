#include "engine/element/elem_scale.h"

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/etext.h"
#include "engine/element/kern_err.h"
#include "engine/element/path.h"
#include "engine/element/point_match.h"

#include <cmath>

namespace {

void scale_pt(pt_t* p, double sx, double sy) {
    p->x *= sx;
    p->y *= sy;
}

template <typename P> void scale_points(int32_t count, P* pts, double sx, double sy) {
    for (int32_t i = 0; i < count; ++i)
        scale_pt(&pts[i], sx, sy);
}

void scale_path(epath_t* path, double sx, double sy) {
    for (vnode_t* v = path->head; v; v = v->next)
        scale_pt(&v->pt, sx, sy);
    (void)epath_update_box(path); // cannot fail: the path is set
}

void scale_group(group_t* g, double sx, double sy) {
    for (enode_t* n = g->members.head; n; n = n->next)
        elem_scale_xy(n->elem.flags, n->elem.data, sx, sy);
}

// An arc under a scale that differs between the axes.
void scale_arc_xy(arc_t* a, double sx, double sy) {
    if (pt_match(a->start, a->end)) { // a full circle stays one, sized by sx
        scale_pt(&a->centre, sx, sy);
        a->radius *= sx;
        pt_on_circle(a->centre, a->radius, a->start_angle, &a->start);
        pt_on_circle(a->centre, a->radius, a->start_angle + K_PI, &a->mid);
        a->end = a->start;
        return;
    }
    pt_t s = a->start, m = a->mid, e = a->end;
    scale_pt(&s, sx, sy);
    scale_pt(&m, sx, sy);
    scale_pt(&e, sx, sy);
    (void)arc_from_3pts(s, m, e, a); // points in a line leave a chord (radius -1)
}

} // namespace

namespace kind_scale {

void point(void* data, double sx, double sy) {
    scale_pt(static_cast<pt_t*>(data), sx, sy);
}

void line(void* data, double sx, double sy) {
    auto* l = static_cast<line_t*>(data);
    scale_pt(&l->start, sx, sy);
    scale_pt(&l->end, sx, sy);
}

void arc_xy(void* data, double sx, double sy) {
    scale_arc_xy(static_cast<arc_t*>(data), sx, sy);
}

// The radius follows the x factor.
void circle(void* data, double sx, double sy) {
    auto* c = static_cast<circle_t*>(data);
    scale_pt(&c->centre, sx, sy);
    c->radius *= sx;
}

void rect(void* data, double sx, double sy) {
    auto* r = static_cast<rect_t*>(data);
    scale_pt(&r->centre, sx, sy);
    r->width *= sx;
    r->height *= sy;
}

void parray(void* data, double sx, double sy) {
    auto* a = static_cast<parray_t*>(data);
    scale_points(a->count, a->pts, sx, sy);
}

void group(void* data, double sx, double sy) {
    scale_group(static_cast<group_t*>(data), sx, sy);
}

// The character size follows the y factor.
void mark(void* data, double sx, double sy) {
    auto* m = static_cast<mark_t*>(data);
    scale_pt(&m->pos, sx, sy);
    m->size *= sy;
}

void box(void* data, double sx, double sy) {
    auto* b = static_cast<box_t*>(data);
    *b = {b->xmin * sx, b->ymin * sy, b->xmax * sx, b->ymax * sy};
}

void path(void* data, double sx, double sy) {
    scale_path(static_cast<epath_t*>(data), sx, sy);
}

void ellarc(void* data, double sx, double sy) {
    auto* e = static_cast<ellarc_t*>(data);
    scale_pt(&e->centre, sx, sy);
    e->x_axis *= sx;
    e->y_axis *= sy;
}

// A uniform scale keeps the arc's centre, radius and angles instead of refitting it.
void arc(void* data, double f) {
    auto* a = static_cast<arc_t*>(data);
    scale_pt(&a->start, f, f);
    scale_pt(&a->mid, f, f);
    scale_pt(&a->end, f, f);
    scale_pt(&a->centre, f, f);
    a->radius *= f;
}

// Only a uniform scale sizes a text, its glyph outlines with it.
void text(void* data, double f) {
    auto* t = static_cast<etext_t*>(data);
    scale_pt(&t->pos, f, f);
    t->height *= f;
    t->width *= f;
    t->pitch *= f;
    t->line_gap *= f;
    if (t->glyphs)
        (void)loops_scale(t->glyphs, f, f); // the glyphs are checked just above
}

} // namespace kind_scale

void elem_scale(uint32_t flags, void* data, double f) {
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    if (!data || !ops)
        return;
    if (ops->scale)
        ops->scale(data, f);
    else if (ops->scale_xy)
        ops->scale_xy(data, f, f);
}

void elem_scale_xy(uint32_t flags, void* data, double sx, double sy) {
    if (!data || (std::fabs(sx - 1) < 1e-6 && std::fabs(sy - 1) < 1e-6))
        return;
    if (std::fabs(sx - sy) < 1e-6)
        return elem_scale(flags, data, sx);
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    if (ops && ops->scale_xy)
        ops->scale_xy(data, sx, sy);
}

int32_t loop_scale(loop_t* loop, double sx, double sy) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    for (seg_t* s = loop->head; s; s = s->next)
        if (s->elem)
            elem_scale_xy(s->elem->flags, s->elem->data, sx, sy);
    return ST_OK;
}

int32_t loops_scale(loops_t* list, double sx, double sy) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    for (loop_t* l = list->head; l; l = l->next)
        (void)loop_scale(l, sx, sy); // l is a loop of the list, never null
    return ST_OK;
}
