#include "engine/kernel/elem_signature.h"

#include "engine/base/status.h"
#include "engine/element/element_length.h"

#include <cmath>
#include <cstring>

namespace {

double direction(pt_t from, pt_t to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

void line_signature(const line_t* l, elem_sig_t* out) {
    out->x = 0.5 * (l->start.x + l->end.x);
    out->y = 0.5 * (l->start.y + l->end.y);
    out->size1 = out->size2 = std::hypot(l->end.x - l->start.x, l->end.y - l->start.y);
    pt_t lo = l->start, hi = l->end;
    if (std::fabs(lo.x - hi.x) < 1e-6 ? lo.y > hi.y : lo.x > hi.x)
        std::swap(lo, hi);
    out->angle = direction(lo, hi);
}

void arc_signature(const arc_t* a, elem_sig_t* out) {
    out->x = a->mid.x;
    out->y = a->mid.y;
    elem_t e{ELEM_ARC, const_cast<arc_t*>(a)};
    (void)geo_length(e.flags, e.data, &out->size1); // an arc always has a length
    out->size2 = std::hypot(a->end.x - a->start.x, a->end.y - a->start.y);
    out->angle = direction(a->start, a->end);
}

} // namespace

int32_t elem_signature(const elem_t* e, elem_sig_t* out) {
    if (!e || !out)
        return err_raise(ST_BAD_ARG);
    *out = elem_sig_t{};
    if (!e->data)
        return ST_OK;
    switch (elem_kind(e->flags)) {
    case ELEM_POINT: {
        auto* p = static_cast<const pt_t*>(e->data);
        out->x = p->x;
        out->y = p->y;
        break;
    }
    case ELEM_LINE:
        line_signature(static_cast<const line_t*>(e->data), out);
        break;
    case ELEM_ARC:
        arc_signature(static_cast<const arc_t*>(e->data), out);
        break;
    case ELEM_CIRCLE: {
        auto* c = static_cast<const circle_t*>(e->data);
        *out = {c->centre.x, c->centre.y, c->radius, c->radius, 0.0};
        break;
    }
    case ELEM_RECT:
    case ELEM_RECT2: {
        auto* r = static_cast<const rect_t*>(e->data);
        *out = {r->centre.x, r->centre.y, r->height, r->width, r->angle};
        break;
    }
    case ELEM_MARK: {
        auto* m = static_cast<const mark_t*>(e->data);
        *out = {m->pos.x, m->pos.y, m->size,
                m->text ? static_cast<double>(std::strlen(m->text)) : 0.0, m->angle};
        break;
    }
    case ELEM_BOX: {
        auto* b = static_cast<const box_t*>(e->data);
        *out = {0.5 * (b->xmin + b->xmax), 0.5 * (b->ymin + b->ymax), b->xmax - b->xmin,
                b->ymax - b->ymin, 0.0};
        break;
    }
    default:
        break;
    }
    return ST_OK;
}
