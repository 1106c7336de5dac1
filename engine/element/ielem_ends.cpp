#include "engine/element/ielem_ends.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/block_alloc.h"
#include "engine/element/etext.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/ipath.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/ivpath.h"
#include "engine/element/kern_err.h"
#include "engine/element/midpoint.h"

#include <algorithm>
#include <cstring>

namespace {

// A ring of 8 growable point buffers.
template <typename P> P* scratch_next(int32_t n) {
    struct slot_t {
        int32_t capacity;
        P* buffer;
    };
    thread_local slot_t slots[8];
    thread_local int32_t cursor = 0;
    if (cursor > 7)
        cursor = 0;
    slot_t& s = slots[cursor++];
    if (s.capacity < n || !s.buffer) {
        auto* grown = block_realloc<P>(s.buffer, int64_t{n} + 256);
        if (!grown) { // the slot keeps no buffer, so a later call allocates again
            mem_release(s.buffer);
            s = slot_t{};
            return nullptr;
        }
        s.buffer = grown;
        s.capacity = n + 256;
    }
    return s.buffer;
}

} // namespace

namespace kind_iends {

// Points and marks: the position heads both records.
int32_t point(const void* data, ipt_t* s, ipt_t* e) {
    *s = *e = *static_cast<const ipt_t*>(data);
    return ST_OK;
}

int32_t text(const void* data, ipt_t* s, ipt_t* e) {
    *s = *e = {static_cast<const itext_t*>(data)->x, static_cast<const itext_t*>(data)->y};
    return ST_OK;
}

int32_t box(const void* data, ipt_t* s, ipt_t* e) {
    *s = static_cast<const ibox_t*>(data)->min;
    *e = static_cast<const ibox_t*>(data)->max;
    return ST_OK;
}

// Unlike the real form, the integer circle starts and ends at its centre.
int32_t circle(const void* data, ipt_t* s, ipt_t* e) {
    *s = *e = static_cast<const icircle_t*>(data)->centre;
    return ST_OK;
}

int32_t path(const void* data, ipt_t* s, ipt_t* e) {
    ivpath_ends(static_cast<const ivpath_t*>(data), s, e);
    return ST_OK;
}

int32_t ipath(const void* data, ipt_t* s, ipt_t* e) {
    ipath_ends(static_cast<const ipath_t*>(data), s, e);
    return ST_OK;
}

} // namespace kind_iends

int32_t ielem_ends(uint32_t flags, const void* data, ipt_t* start, ipt_t* end) {
    ipt_t s{}, e{};
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    const int32_t st = ops && ops->iends ? ops->iends(data, &s, &e) : kern_err_raise(ST_BAD_ARG);
    if (start)
        *start = s;
    if (end)
        *end = e;
    return st;
}

int32_t ielem_start(uint32_t flags, const void* data, ipt_t* out) {
    return ielem_ends(flags, data, out, nullptr);
}

int32_t ielem_end(uint32_t flags, const void* data, ipt_t* out) {
    return ielem_ends(flags, data, nullptr, out);
}

void ielem_start_ref(uint32_t flags, const void* data, const ipt_t** out) {
    thread_local ipt_t start;
    if (elem_kind(flags) == ELEM_IPATH) {
        ipath_start_pt(static_cast<const ipath_t*>(data), out);
        return;
    }
    (void)ielem_start(flags, data, &start); // unknown kinds leave (0, 0)
    *out = &start;
}

void ielem_end_ref(uint32_t flags, const void* data, const ipt_t** out) {
    thread_local ipt_t end;
    if (elem_kind(flags) == ELEM_IPATH) {
        ipath_end_pt(static_cast<const ipath_t*>(data), out);
        return;
    }
    (void)ielem_end(flags, data, &end); // unknown kinds leave (0, 0)
    *out = &end;
}

void ipath_ends(const ipath_t* path, ipt_t* start, ipt_t* end) {
    if (!end)
        return;
    *end = {0, 0};
    if (start)
        *start = {0, 0};
    const ipt_t* p = nullptr;
    if (start) {
        ipath_start_pt(path, &p);
        if (p)
            *start = *p;
    }
    ipath_end_pt(path, &p);
    if (p)
        *end = *p;
}

void ipt_to_pt(ipt_t p, pt_t* out) {
    *out = {p.x * 1e-6, p.y * 1e-6};
}
void ival_to_real(int32_t v, double* out) {
    *out = v * 1e-6;
}
void pt_to_ipt(pt_t p, ipt_t* out) {
    *out = {ipt_round(p.x * 1e6), ipt_round(p.y * 1e6)};
}
void real_to_ival(double v, int32_t* out) {
    *out = ipt_round(v * 1e6);
}

ipt_t* ipt_scratch(int32_t n) {
    return scratch_next<ipt_t>(n);
}
pt_t* pt_scratch(int32_t n) {
    return scratch_next<pt_t>(n);
}

void ielem_start_dir(uint32_t flags, const void* data, double* out) {
    *out = 0;
    if (elem_kind(flags) == ELEM_LINE) {
        auto* l = static_cast<const iline_t*>(data);
        (void)ipt_angle(l->start.x, l->start.y, l->end.x, l->end.y,
                        out); // a zero vector gives the angle 0
    } else if (elem_kind(flags) == ELEM_ARC) {
        auto* a = static_cast<const iarc_t*>(data);
        *out = a->dir == 1 ? a->start_angle + K_PI_2 : a->start_angle - K_PI_2;
    }
}

void ielem_end_dir(uint32_t flags, const void* data, double* out) {
    *out = 0;
    if (elem_kind(flags) == ELEM_LINE) {
        auto* l = static_cast<const iline_t*>(data);
        (void)ipt_angle(l->end.x, l->end.y, l->start.x, l->start.y,
                        out); // a zero vector gives the angle 0
    } else if (elem_kind(flags) == ELEM_ARC) {
        auto* a = static_cast<const iarc_t*>(data);
        *out = a->dir == 1 ? a->end_angle - K_PI_2 : a->end_angle + K_PI_2;
    }
}

namespace kind_imid {

int32_t point(const void* data, ipt_t* out) {
    *out = *static_cast<const ipt_t*>(data);
    return ST_OK;
}

int32_t line(const void* data, ipt_t* out) {
    *out = ipt_halfway(static_cast<const iline_t*>(data)->start,
                       static_cast<const iline_t*>(data)->end);
    return ST_OK;
}

int32_t box(const void* data, ipt_t* out) {
    *out = ipt_halfway(static_cast<const ibox_t*>(data)->min, static_cast<const ibox_t*>(data)->max);
    return ST_OK;
}

// The stored middle point; an arc whose points define none takes its chord's.
int32_t arc(const void* data, ipt_t* out) {
    auto* a = static_cast<const iarc_t*>(data);
    *out = a->radius > 0 ? a->mid : ipt_halfway(a->start, a->end);
    return ST_OK;
}

int32_t circle(const void* data, ipt_t* out) {
    *out = static_cast<const icircle_t*>(data)->centre;
    return ST_OK;
}

int32_t rect(const void* data, ipt_t* out) {
    *out = static_cast<const irect_t*>(data)->centre;
    return ST_OK;
}

} // namespace kind_imid

int32_t ielem_mid_point(uint32_t flags, const void* data, ipt_t* out) {
    *out = {0, 0};
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    return ops && ops->imid ? ops->imid(data, out) : kern_err_raise(ST_BAD_ARG);
}

int32_t ielem_shift(uint32_t flags, void* data, int32_t dx, int32_t dy) {
    if (dx == 0 && dy == 0)
        return ST_OK;
    switch (elem_kind(flags)) {
    case ELEM_POINT:
    case ELEM_MARK:
    case ELEM_LINE:
    case ELEM_BOX:
    case ELEM_ARC:
    case ELEM_CIRCLE:
    case ELEM_RECT:
    case ELEM_RECT2:
    case ELEM_PARRAY: {
        elem_t e{flags, data};
        return ielem_move(&e, dx, dy);
    }
    case ELEM_GROUP:
        return ST_OK;
    default:
        return kern_err_raise(ST_BAD_ARG);
    }
}

elem_t* ielem_first_part(elem_t* e) {
    if (e && elem_kind(e->flags) == ELEM_PATH)
        return ivpath_first(static_cast<ivpath_t*>(e->data));
    return e;
}

elem_t* ielem_next_part(elem_t* e) {
    if (e && elem_kind(e->flags) == ELEM_PATH)
        return ivpath_next(static_cast<ivpath_t*>(e->data));
    return nullptr;
}

void ielem_to_elem(const elem_t* ie, elem_t** out) {
    thread_local pt_t point;
    thread_local line_t line;
    thread_local arc_t arc;
    thread_local circle_t circle;
    thread_local etext_t text;
    thread_local elem_t view;
    if (!out)
        return;
    *out = nullptr;
    if (!ie || !ie->data)
        return;
    auto r = [](ipt_t p) {
        pt_t q{};
        ipt_to_pt(p, &q);
        return q;
    };
    switch (elem_kind(ie->flags)) {
    case ELEM_POINT:
        point = r(*static_cast<const ipt_t*>(ie->data));
        view = {ELEM_POINT, &point};
        break;
    case ELEM_LINE: {
        auto* l = static_cast<const iline_t*>(ie->data);
        line = {r(l->start), r(l->end)};
        view = {ELEM_LINE, &line};
        break;
    }
    case ELEM_ARC: {
        auto* a = static_cast<const iarc_t*>(ie->data);
        arc = {r(a->start),      r(a->mid), r(a->end),      r(a->centre),
               a->radius * 1e-6, a->dir,    a->start_angle, a->end_angle};
        view = {ELEM_ARC, &arc};
        break;
    }
    case ELEM_CIRCLE: {
        auto* c = static_cast<const icircle_t*>(ie->data);
        circle = {c->dir_code, r(c->centre), c->radius * 1e-6};
        view = {ELEM_CIRCLE, &circle};
        break;
    }
    case ELEM_TEXT: {
        auto* t = static_cast<const itext_t*>(ie->data);
        (void)etext_init(&text); // cannot fail: the record is set
        text.pos = r({t->x, t->y});
        text.height = t->height * 1e-6;
        text.width = t->width * 1e-6;
        text.pitch = t->pitch * 1e-6;
        text.line_gap = t->line_gap * 1e-6;
        text.angle = t->angle;
        text.text = t->text;
        text.alt_text = t->alt_text;
        std::memcpy(text.name, t->name, sizeof text.name);
        text.tag = t->tag;
        text.flags = t->flags;
        text.glyphs = t->glyphs;
        text.extra = t->extra * 1e-6;
        view = {ELEM_TEXT, &text};
        break;
    }
    default:
        return;
    }
    *out = &view;
}
