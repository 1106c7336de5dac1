/*
 * Reduces an element to five numbers that a search can compare in place of the full record.
 * elem_signature clears the result, looks the element's kind up in the kernel table and hands the
 * record to that row's routine. The routines in kind_signature cast the untyped data to their own
 * record type, so the table must pair each kind with the matching routine.
 */
#include "engine/kernel/elem_signature.h"

#include "engine/base/status.h"
#include "engine/element/element_length.h"
#include "engine/kernel/kern_kind_ops.h"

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
    // Ordering the ends gives (3,0)-(1,0) and (1,0)-(3,0) the same angle 0; without it the first
    // would give pi. Nearly equal x values are decided by y, so rounding noise in x cannot turn a
    // vertical line's angle round.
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

namespace kind_signature {

void point(const void* data, elem_sig_t* out) {
    const auto* p = static_cast<const pt_t*>(data);
    out->x = p->x;
    out->y = p->y;
}

void line(const void* data, elem_sig_t* out) {
    line_signature(static_cast<const line_t*>(data), out);
}

void arc(const void* data, elem_sig_t* out) {
    arc_signature(static_cast<const arc_t*>(data), out);
}

void circle(const void* data, elem_sig_t* out) {
    const auto* c = static_cast<const circle_t*>(data);
    *out = {c->centre.x, c->centre.y, c->radius, c->radius, 0.0};
}

void rect(const void* data, elem_sig_t* out) {
    const auto* r = static_cast<const rect_t*>(data);
    *out = {r->centre.x, r->centre.y, r->height, r->width, r->angle};
}

void mark(const void* data, elem_sig_t* out) {
    // A null text counts as length 0, the same as an empty one; strlen counts bytes, not
    // characters.
    const auto* m = static_cast<const mark_t*>(data);
    *out = {m->pos.x, m->pos.y, m->size, m->text ? static_cast<double>(std::strlen(m->text)) : 0.0,
            m->angle};
}

void box(const void* data, elem_sig_t* out) {
    const auto* b = static_cast<const box_t*>(data);
    *out = {0.5 * (b->xmin + b->xmax), 0.5 * (b->ymin + b->ymax), b->xmax - b->xmin,
            b->ymax - b->ymin, 0.0};
}

} // namespace kind_signature

int32_t elem_signature(const elem_t* e, elem_sig_t* out) {
    if (!e || !out)
        return err_raise(ST_BAD_ARG);
    *out = elem_sig_t{};
    if (!e->data)
        return ST_OK;
    // A kind without a row or without a signature routine keeps the zeros set above and still
    // reports ST_OK.
    if (const kern_kind_ops_t* row = kern_kind_ops(e->flags); row && row->signature)
        row->signature(e->data, out);
    return ST_OK;
}
