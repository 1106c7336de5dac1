#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/etext.h"
#include "engine/element/path.h"
#include "engine/element/path_ops.h"
#include "engine/element/xform.h"
#include "engine/kernel/elem_transform.h"
#include "engine/kernel/kern_kind_ops.h"
#include "engine/kernel/tagged_lists.h"

#include <cmath>

namespace {

bool is_identity(const xform_t& t) {
    return t.flags == 0 && std::fabs(t.pivot_x) < 1e-6 && std::fabs(t.pivot_y) < 1e-6 &&
           std::fabs(t.shift_x) < 1e-6 && std::fabs(t.shift_y) < 1e-6 &&
           std::fabs(t.angle) < 1e-6 && std::fabs(t.scale_x - 1) < 1e-6 &&
           std::fabs(t.scale_y - 1) < 1e-6;
}

// Arcs and circles stay circular: they take scale_x on both axes.
xform_t uniform(const xform_t& t) {
    xform_t u = t;
    u.scale_y = u.scale_x;
    return u;
}

void transform_points(int32_t count, pt_t* pts, const xform_t* t) {
    for (int32_t i = 0; i < count; ++i)
        (void)xform_point(&pts[i], t); // cannot fail: point and transform are set
}

void transform_chain(pchain_node_t* node, const xform_t* t) {
    for (; node; node = node->next)
        (void)xform_point(&node->p, t); // cannot fail: point and transform are set
}

} // namespace

namespace kind_transform {

void point(void* data, const xform_t* t) {
    (void)xform_point(static_cast<pt_t*>(data), t); // cannot fail: point and transform are set
}

void line(void* data, const xform_t* t) {
    auto* l = static_cast<line_t*>(data);
    (void)xform_point(&l->start, t); // cannot fail: point and transform are set
    (void)xform_point(&l->end, t);   // cannot fail: point and transform are set
}

void arc(void* data, const xform_t* t) {
    auto* a = static_cast<arc_t*>(data);
    const xform_t u = uniform(*t);
    (void)xform_point(&a->start, &u);  // cannot fail: point and transform are set
    (void)xform_point(&a->end, &u);    // cannot fail: point and transform are set
    (void)xform_point(&a->mid, &u);    // cannot fail: point and transform are set
    (void)xform_point(&a->centre, &u); // cannot fail: point and transform are set
    // An end on the centre keeps the angle 0 that the failed angle leaves.
    (void)pt_angle_about(a->centre, a->start,
                         &a->start_angle);                  // coincident points give the angle 0
    (void)pt_angle_about(a->centre, a->end, &a->end_angle); // coincident points give the angle 0
    a->dir = xform_mirror_dir(t, a->dir);
    a->radius *= t->scale_x;
}

void circle(void* data, const xform_t* t) {
    auto* c = static_cast<circle_t*>(data);
    const xform_t u = uniform(*t);
    (void)xform_point(&c->centre, &u); // cannot fail: point and transform are set
    c->radius *= t->scale_x;
}

void rect(void* data, const xform_t* t) {
    auto* r = static_cast<rect_t*>(data);
    r->width *= t->scale_x;
    r->height *= t->scale_y;
    (void)xform_point(&r->centre, t); // cannot fail: point and transform are set
    r->angle = ang_norm(xform_mirror_angle(t, r->angle) + t->angle);
}

void parray(void* data, const xform_t* t) {
    auto* a = static_cast<parray_t*>(data);
    transform_points(a->count, a->pts, t);
}

void pchain(void* data, const xform_t* t) {
    transform_chain(static_cast<pchain_t*>(data)->head, t);
}

void pchain2(void* data, const xform_t* t) {
    transform_chain(static_cast<pchain2_t*>(data)->head, t);
}

void group(void* data, const xform_t* t) {
    for (enode_t* n = static_cast<group_t*>(data)->members.head; n; n = n->next)
        elem_transform(&n->elem, t);
}

void plist(void* data, const xform_t* t) {
    auto* l = static_cast<plist_t*>(data);
    transform_points(l->count, l->pts, t);
}

void mark(void* data, const xform_t* t) {
    auto* m = static_cast<mark_t*>(data);
    (void)xform_point(&m->pos, t); // cannot fail: point and transform are set
    m->angle = xform_mirror_angle(t, m->angle) + t->angle;
}

// The box around the transformed corners.
void box(void* data, const xform_t* t) {
    auto* b = static_cast<box_t*>(data);
    pt_t c[4] = {{b->xmin, b->ymin}, {b->xmax, b->ymin}, {b->xmax, b->ymax}, {b->xmin, b->ymax}};
    transform_points(4, c, t);
    *b = {c[0].x, c[0].y, c[0].x, c[0].y};
    for (const pt_t& p : c) {
        b->xmin = std::fmin(b->xmin, p.x);
        b->ymin = std::fmin(b->ymin, p.y);
        b->xmax = std::fmax(b->xmax, p.x);
        b->ymax = std::fmax(b->ymax, p.y);
    }
}

void text(void* data, const xform_t* t) {
    auto* text = static_cast<etext_t*>(data);
    text->width *= t->scale_x;
    text->pitch *= t->scale_x;
    text->height *= t->scale_y;
    text->line_gap *= t->scale_y;
    (void)xform_point(&text->pos, t); // cannot fail: point and transform are set
    if (xform_mirror_x(t))
        text->flags ^= ETEXT_MIRROR_X;
    if (xform_mirror_y(t))
        text->flags ^= ETEXT_MIRROR_Y;
    text->angle += t->angle; // the glyph loops are rendered again by their owner
}

// Every vertex; a single mirror turns the arcs' directions; then the box.
void path(void* data, const xform_t* t) {
    auto* path = static_cast<epath_t*>(data);
    const bool one_mirror = xform_mirror_mode(t) == 1 || xform_mirror_mode(t) == 2;
    for (vnode_t* v = path->head; v; v = v->next) {
        (void)xform_point(&v->pt, t); // cannot fail: point and transform are set
        if (one_mirror)
            v->flags = epath_vflag_reverse(v->flags);
    }
    (void)epath_update_box(path); // cannot fail: the path is set
}

} // namespace kind_transform

void elem_transform(elem_t* e, const xform_t* t) {
    if (!e || !t || !e->data || is_identity(*t))
        return;
    const kern_kind_ops_t* ops = kern_kind_ops(e->flags);
    if (ops && ops->transform)
        ops->transform(e->data, t);
}

int32_t xform_to_uelist(const elem_t* e, const xform_t* t, uelist_t* list) {
    if (!e || !t)
        return ST_OK;
    if (xform_scale(t, nullptr, nullptr) == 1) {
        const uint32_t kind = elem_kind(e->flags);
        const bool unturned_rect =
            kind == ELEM_RECT && std::fabs(static_cast<const rect_t*>(e->data)->angle) < 1e-6;
        const bool unturned_text =
            kind == ELEM_TEXT && std::fabs(static_cast<const etext_t*>(e->data)->angle) < 1e-6;
        if (!unturned_rect && !unturned_text)
            return ST_OK;
    }
    uenode_t* node = nullptr;
    int32_t st = uelist_append(list, e, nullptr, &node);
    if (st == ST_OK && node)
        elem_transform(&node->elem, t);
    return st;
}

int32_t rect_to_uelist(rect_t rect, uelist_t* list) {
    int32_t n = 0;
    elem_t* sides = nullptr;
    rect_sides(rect, &n, &sides);
    for (int32_t i = 0; i < n; ++i) {
        int32_t st = uelist_append(list, &sides[i], nullptr, nullptr);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

int32_t elist_xform_to_uelist(const elist_t* elements, const xform_t* t, uelist_t* list) {
    for (const enode_t* n = elements ? elements->head : nullptr; n; n = n->next) {
        int32_t st = xform_to_uelist(&n->elem, t, list);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}
