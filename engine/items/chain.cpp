#include "engine/items/chain.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/block_alloc.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_ends.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/ivpath.h"
#include "engine/element/kern_err.h"
#include "engine/element/path.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/ipath_enc_item.h"

#include <cmath>

namespace {

constexpr double kJoinTol = 1e-6;
constexpr double kZeroLength = 1e-10;

bool g_compact_forbidden = false;

bool within(pt_t a, pt_t b, double tol) {
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

// Out of memory keeps the previous array, capacity and vertices.
int32_t add_vertex(chain_t* c, uint32_t flags, pt_t p) {
    if (c->capacity == 0 || !c->verts) {
        c->count = 0;
        vnode_t* block = block_realloc<vnode_t>(nullptr, c->initial);
        if (!block)
            return kern_err_raise(ST_NO_MEMORY);
        c->verts = block;
        c->capacity = c->initial;
    } else if (c->count >= c->capacity) {
        vnode_t* block = block_realloc<vnode_t>(c->verts, int64_t{c->capacity} + c->growth);
        if (!block)
            return kern_err_raise(ST_NO_MEMORY);
        c->verts = block;
        c->capacity += c->growth;
    }
    c->verts[c->count++] = {flags, p, nullptr, nullptr};
    return ST_OK;
}

// A start vertex unless the chain already ends at p.
int32_t add_start(chain_t* c, pt_t p) {
    const pt_t* end = nullptr;
    (void)chain_end(c, &end); // c is not null: end stays null for an empty chain
    if (c->count > 0 && end && within(*end, p, kJoinTol))
        return ST_OK;
    return add_vertex(c, VTX_START, p);
}

int32_t append_vertices(chain_t* c, const elem_t& e) {
    switch (elem_kind(e.flags)) {
    case ELEM_POINT:
        c->state = 1;
        return add_vertex(c, VTX_POINT, *static_cast<const pt_t*>(e.data));
    case ELEM_LINE: {
        const auto* l = static_cast<const line_t*>(e.data);
        if (within(l->start, l->end, kZeroLength))
            return ST_OK;
        const int32_t st = add_start(c, l->start);
        return st == ST_OK ? add_vertex(c, VTX_LINE, l->end) : st;
    }
    case ELEM_ARC: {
        const auto* a = static_cast<const arc_t*>(e.data);
        const bool cw = a->dir == -1;
        int32_t st = add_start(c, a->start);
        if (st == ST_OK)
            st = add_vertex(c, cw ? VTX_CW_CENTRE : VTX_CCW_CENTRE, a->centre);
        return st == ST_OK ? add_vertex(c, cw ? VTX_CW_END : VTX_CCW_END, a->end) : st;
    }
    default:
        return ST_OK;
    }
}

template <typename Node> void link_nodes(Node* nodes, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        nodes[i].prev = i > 0 ? &nodes[i - 1] : nullptr;
        nodes[i].next = i + 1 < count ? &nodes[i + 1] : nullptr;
    }
}

// The pending line or arc as an element in a static record, or null.
elem_t* pending(chain_t* c) {
    static elem_t e;
    if (c->state == 2)
        e = {ELEM_LINE, &c->line};
    else if (c->state == 3)
        e = {ELEM_ARC, &c->arc};
    else
        return nullptr;
    return &e;
}

// Integer vertices of the collected ones; false (0x1001 raised) when the array cannot grow.
bool fill_iverts(chain_t* c) {
    if (c->icapacity < c->count) {
        ivnode_t* block = block_realloc<ivnode_t>(c->iverts, int64_t{c->count} + 256);
        if (!block) {
            kern_err_raise(ST_NO_MEMORY);
            return false;
        }
        c->iverts = block;
        c->icapacity = c->count + 256;
    }
    for (uint32_t i = 0; i < c->count; ++i) {
        const vnode_t& v = c->verts[i];
        c->iverts[i] = {
            v.flags, {ipt_round(v.pt.x * 1e6), ipt_round(v.pt.y * 1e6)}, nullptr, nullptr};
    }
    link_nodes(c->iverts, c->count);
    return true;
}

} // namespace

int32_t chain_new(chain_t** out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<chain_t>();
    if (!*out)
        return kern_err_raise(ST_NO_MEMORY);
    return chain_init(*out);
}

int32_t chain_init(chain_t* c) {
    if (!c)
        return kern_err_raise(ST_BAD_ARG);
    c->points_ok = 0;
    c->state = 0;
    c->line = line_t{};
    c->arc = arc_t{};
    c->count = c->capacity = c->icapacity = 0;
    c->verts = nullptr;
    c->iverts = nullptr;
    c->initial = c->growth = 1024;
    c->real_mode = 1;
    ipath_enc_init(&c->enc);
    return ST_OK;
}

int32_t chain_term(chain_t* c) {
    if (!c)
        return kern_err_raise(ST_BAD_ARG);
    mem_release(c->verts);
    mem_release(c->iverts);
    c->verts = nullptr;
    c->iverts = nullptr;
    c->count = c->capacity = c->icapacity = 0;
    ipath_enc_term(&c->enc);
    return ST_OK;
}

int32_t chain_free(chain_t* c) {
    if (!c)
        return kern_err_raise(ST_BAD_ARG);
    (void)chain_term(c); // c is not null
    mem_release(c);
    return ST_OK;
}

int32_t chain_reset(chain_t* c) {
    if (!c)
        return kern_err_raise(ST_BAD_ARG);
    if (c->real_mode) {
        c->state = 0;
        c->count = 0;
    } else {
        ipath_enc_reset(&c->enc);
    }
    return ST_OK;
}

void chain_use_compact(chain_t* c) {
    if (c && !g_compact_forbidden)
        c->real_mode = 0;
}

int32_t chain_is_compact(const chain_t* c) {
    return c && !c->real_mode ? 1 : 0;
}

void chain_compact_off() {
    g_compact_forbidden = true;
}

void chain_compact_on() {
    g_compact_forbidden = false;
}

int32_t elem_is_open_curve(const elem_t* e) {
    if (!e || !e->data)
        return 0;
    if (elem_kind(e->flags) == ELEM_LINE)
        return 1;
    if (elem_kind(e->flags) != ELEM_ARC)
        return 0;
    const auto* a = static_cast<const arc_t*>(e->data);
    return within(a->start, a->end, kJoinTol) ? 0 : 1;
}

int32_t chain_accepts(int32_t points_ok, const elem_t* e) {
    if (!e)
        return 0;
    if (points_ok && elem_kind(e->flags) == ELEM_POINT)
        return 1;
    return elem_is_open_curve(e);
}

int32_t chain_breaks(chain_t* c, const elem_t* e) {
    return chain_breaks_tol(c, e, 0);
}

int32_t chain_breaks_tol(chain_t* c, const elem_t* e, double tol) {
    if (!c)
        return 0;
    const bool accepted = chain_accepts(c->points_ok, e);
    if (!c->real_mode)
        return accepted ? ipath_enc_breaks(&c->enc, e, tol) : 1;
    const pt_t* end = nullptr;
    (void)chain_end(c, &end); // c is not null: end stays null for an empty chain
    if (!end)
        return 0;
    if (!accepted)
        return 1;
    const bool is_point = elem_kind(e->flags) == ELEM_POINT;
    if (c->state == 1 || is_point)
        return is_point && c->state == 1 ? 0 : 1;
    pt_t start;
    (void)elem_start(e->flags, e->data, &start); // an unknown kind gives (0, 0)
    return within(start, *end, kJoinTol) ? 0 : 1;
}

int32_t chain_has_content(const chain_t* c) {
    if (!c)
        return 0;
    if (!c->real_mode)
        return ipath_enc_has_steps(&c->enc) || c->enc.elements > 0 ? 1 : 0;
    return c->state != 0 || c->count > 0 ? 1 : 0;
}

int32_t chain_end(chain_t* c, const pt_t** out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!c)
        return ST_OK;
    if (c->state == 2)
        *out = &c->line.end;
    else if (c->state == 3)
        *out = &c->arc.end;
    else if (c->count > 0)
        *out = &c->verts[c->count - 1].pt;
    return ST_OK;
}

int32_t chain_add(chain_t* c, const elem_t* e) {
    if (!c)
        return kern_err_raise(ST_BAD_ARG);
    if (!chain_accepts(c->points_ok, e))
        return ST_OK;
    if (!c->real_mode)
        return ipath_enc_add(&c->enc, e);
    const uint32_t kind = elem_kind(e->flags);
    if (c->count == 0) {
        if (const elem_t* held = pending(c)) {
            // The held stroke becomes vertices first, also before a point, so it is never lost.
            const elem_t first = *held;
            c->state = 0;
            const int32_t st = append_vertices(c, first);
            if (st != ST_OK)
                return st;
        } else if (kind != ELEM_POINT) {
            // The first stroke is held by value: a lone stroke stays a plain element.
            if (kind == ELEM_LINE) {
                c->line = *static_cast<const line_t*>(e->data);
                c->state = 2;
            } else {
                c->arc = *static_cast<const arc_t*>(e->data);
                c->state = 3;
            }
            return ST_OK;
        }
    }
    return append_vertices(c, *e);
}

elem_t* chain_take(chain_t* c) {
    static elem_t result;
    static epath_t header;
    if (!c)
        return nullptr;
    if (!c->real_mode)
        return ipath_enc_take_path(&c->enc);
    elem_t* out = nullptr;
    if (c->count == 0) {
        if (const elem_t* held = pending(c)) {
            result = *held;
            out = &result;
        }
    } else {
        link_nodes(c->verts, c->count);
        header = epath_t{};
        header.count = static_cast<int32_t>(c->count);
        header.head = &c->verts[0];
        header.tail = &c->verts[c->count - 1];
        (void)epath_update_box(&header); // cannot fail: the path is set
        result = {ELEM_PATH, &header};
        out = &result;
    }
    (void)chain_reset(c); // c is not null
    return out;
}

elem_t* chain_take_int(chain_t* c) {
    static elem_t result;
    static ivpath_t header;
    if (!c)
        return nullptr;
    if (!c->real_mode)
        return ipath_enc_take_compact(&c->enc);
    elem_t* out = nullptr;
    if (c->count == 0) {
        elem_int_view(pending(c), &out);
    } else if (fill_iverts(c)) {
        header = ivpath_t{};
        header.count = static_cast<int32_t>(c->count);
        header.head = &c->iverts[0];
        header.tail = &c->iverts[c->count - 1];
        (void)ivpath_update_box(&header); // cannot fail: the path is set
        result = {ELEM_PATH, &header};
        out = &result;
    }
    (void)chain_reset(c); // c is not null
    return out;
}

gitem_t* chain_take_item(chain_t* c) {
    static gitem_t item;
    if (!c)
        return nullptr;
    if (!c->real_mode)
        return ipath_enc_take_item(&c->enc, &item);
    const elem_t* e = chain_take_int(c);
    if (!e)
        return nullptr;
    gitem_init(&item);
    gitem_put_ielem(&item, e);
    return &item;
}

int32_t chain_box(chain_t* c, const box_t** out) {
    static box_t box;
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!c)
        return ST_OK;
    if (c->count == 0) {
        if (const elem_t* held = pending(c)) {
            (void)elem_box(held->flags, held->data, &box); // an unknown kind gives an empty box
            *out = &box;
        }
        return ST_OK;
    }
    box_acc_t acc;
    box_acc_start(&acc);
    for (uint32_t i = 0; i < c->count; ++i)
        box_acc_add(&acc, c->verts[i].pt.x, c->verts[i].pt.y);
    box_acc_end(&acc, &box);
    *out = &box;
    return ST_OK;
}
