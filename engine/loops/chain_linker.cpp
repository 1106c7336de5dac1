// The chain linker: end points paired two by two, open chains dissolved, cycles traced.

#include "engine/loops/chain_linker.h"

#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/element_length.h"
#include "engine/element/loop_geom.h"
#include "engine/element/orientation.h"
#include "engine/loops/end_cells.h"

#include <cmath>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

bool near(const pt_t* a, const pt_t* b) {
    return std::fabs(a->x - b->x) < 1e-6 && std::fabs(a->y - b->y) < 1e-6;
}

void free_node(lch_node_t* n, bool owns) {
    if (owns)
        elem_free_data(n->elem.flags, n->elem.data);
    delete n;
}

void lch_set_ends(lch_node_t* n) {
    n->start = {nullptr, n, nullptr};
    n->end = {nullptr, n, nullptr};
    uint32_t kind = elem_kind(n->elem.flags);
    if (kind == ELEM_LINE) {
        auto* l = static_cast<line_t*>(n->elem.data);
        n->start.point = &l->start;
        n->end.point = &l->end;
    } else if (kind == ELEM_ARC) {
        auto* a = static_cast<arc_t*>(n->elem.data);
        n->start.point = &a->start;
        n->end.point = &a->end;
    }
    if (!n->start.point || near(n->start.point, n->end.point)) {
        n->start.mate = &n->end;
        n->end.mate = &n->start;
    }
}

lch_end_t* lch_other_end(lch_end_t* e) {
    return e == &e->owner->start ? &e->owner->end : &e->owner->start;
}

int64_t cell_of(double v) {
    return end_cell_index(v, 1e-6);
}

// Mates the ends that meet exactly one other end; ends at a junction stay free. Returns 1 on
// a cancel.
int32_t lch_pair_ends(lch_t* l, int32_t percent) {
    std::vector<lch_end_t*> ends;
    for (lch_node_t* n = l->first; n; n = n->next)
        for (lch_end_t* e : {&n->start, &n->end})
            if (e->point) // self-linked ends count at their point, but are never re-mated
                ends.push_back(e);
    std::unordered_map<end_cell_t, std::vector<lch_end_t*>, end_cell_hash_t> cells;
    for (lch_end_t* e : ends)
        cells[{cell_of(e->point->x), cell_of(e->point->y)}].push_back(e);
    if (percent > 0)
        (void)sig_begin_steps(static_cast<uint32_t>(percent), static_cast<uint32_t>(ends.size()));
    int32_t cancelled = 0;
    for (lch_end_t* e : ends) {
        if (percent > 0 ? sig_step() : sig_is_cancel()) {
            cancelled = 1;
            break;
        }
        lch_end_t* only = nullptr;
        int32_t met = 0;
        int64_t cx = cell_of(e->point->x), cy = cell_of(e->point->y);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy) {
                auto found = cells.find({cx + dx, cy + dy});
                if (found == cells.end())
                    continue;
                for (lch_end_t* o : found->second)
                    if (o != e && near(o->point, e->point)) {
                        ++met;
                        only = o;
                    }
            }
        if (met != 1 || only->mate || e->mate)
            continue;
        // The partner must meet no third end either.
        int32_t partner_met = 0;
        cx = cell_of(only->point->x), cy = cell_of(only->point->y);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy) {
                auto found = cells.find({cx + dx, cy + dy});
                if (found != cells.end())
                    for (lch_end_t* o : found->second)
                        partner_met += o != only && near(o->point, only->point);
            }
        if (partner_met == 1) {
            e->mate = only;
            only->mate = e;
        }
    }
    if (percent > 0)
        sig_end_steps();
    return cancelled;
}

void lch_unlink_from(lch_end_t* e) {
    for (size_t guard = 0; e && e->mate && guard < (1u << 31); ++guard) {
        lch_end_t* m = e->mate;
        e->mate = nullptr;
        m->mate = nullptr;
        e = lch_other_end(m);
    }
}

void lch_drop_open(lch_t* l) {
    for (lch_node_t* n = l->first; n; n = n->next) {
        if (n->start.mate && !n->end.mate)
            lch_unlink_from(&n->start);
        else if (n->end.mate && !n->start.mate)
            lch_unlink_from(&n->end);
    }
}

bool lch_in_cycle(const lch_node_t* n) {
    return n->start.mate && n->end.mate;
}

// One cycle from n, forward from its start record; the callback sees temporary copies.
int32_t lch_trace(lch_t* l, lch_node_t* n0) {
    lch_node_t* n = n0;
    int32_t forward = 1, continued = 0;
    for (int32_t guard = 0; guard <= l->count; ++guard) {
        elem_t copy{};
        if (elem_copy(n->elem.flags, n->elem.data, &copy) != ST_OK)
            return err_raise(ST_NO_MEMORY);
        if (!forward)
            (void)elem_reverse(copy.flags, copy.data); // lines and arcs only
        lch_visit_t v{continued, &copy, forward, n->tag, l->user};
        l->visit(&v);
        elem_free_data(copy.flags, copy.data);
        continued = 1;
        n->flags |= LCH_VISITED;
        lch_end_t* out = forward ? &n->end : &n->start;
        if (!out->mate)
            return err_raise(ST_RANGE);
        lch_node_t* next = out->mate->owner;
        forward = out->mate == &next->start ? 1 : 0;
        if (next == n0)
            return ST_OK;
        n = next;
    }
    return ST_OK;
}

int32_t lch_trace_all(lch_t* l) {
    if (!l->visit)
        return err_raise(ST_RANGE);
    for (lch_node_t* n = l->first; n; n = n->next)
        n->flags &= ~LCH_VISITED;
    for (lch_node_t* n = l->first; n; n = n->next)
        if (!(n->flags & LCH_VISITED) && lch_in_cycle(n))
            if (const int32_t st = lch_trace(l, n))
                return st;
    return ST_OK;
}

struct chain_sink_t {
    lch_chains_t* out;
    int32_t status;
};

void lch_chain_visit(const lch_visit_t* v) {
    auto* sink = static_cast<chain_sink_t*>(v->user);
    if (sink->status != ST_OK)
        return;
    lch_chains_t* out = sink->out;
    if (!v->continued || !out->last) {
        auto* c = new (std::nothrow) lch_chain_t{};
        if (!c) {
            sink->status = err_raise(ST_NO_MEMORY);
            return;
        }
        c->prev = out->last;
        (out->last ? out->last->next : out->first) = c;
        out->last = c;
        ++out->count;
    }
    lch_chain_t* c = out->last;
    auto* n = new (std::nothrow) lch_node_t{};
    if (!n || elem_copy(v->elem->flags, v->elem->data, &n->elem) != ST_OK) {
        delete n;
        sink->status = err_raise(ST_NO_MEMORY);
        return;
    }
    n->tag = v->tag;
    n->prev = c->last;
    (c->last ? c->last->next : c->first) = n;
    c->last = n;
    ++c->count;
}

} // namespace

int32_t lch_init(lch_t* l) {
    if (!l)
        return err_raise(ST_BAD_ARG);
    *l = {};
    return ST_OK;
}

int32_t lch_new(lch_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = new (std::nothrow) lch_t{};
    return *out ? ST_OK : err_raise(ST_NO_MEMORY);
}

void lch_clear(lch_t* l) {
    if (!l)
        return;
    for (lch_node_t* n = l->first; n;) {
        lch_node_t* next = n->next;
        free_node(n, !l->by_ref);
        n = next;
    }
    l->first = l->last = nullptr;
    l->count = 0;
}

void lch_free(lch_t* l) {
    lch_clear(l);
    delete l;
}

int lch_accepts(const elem_t* e) {
    uint32_t kind = elem_kind(e->flags);
    if (kind != ELEM_LINE && kind != ELEM_ARC && kind != ELEM_CIRCLE)
        return 0;
    double len = 0;
    return geo_length(e->flags, e->data, &len) == ST_OK && len >= 1e-6 ? 1 : 0;
}

int32_t lch_add(lch_t* l, const elem_t* e, void* tag) {
    if (!l || !e || !e->data)
        return err_raise(ST_BAD_ARG);
    if (!lch_accepts(e))
        return ST_OK;
    auto* n = new (std::nothrow) lch_node_t{};
    if (!n)
        return err_raise(ST_NO_MEMORY);
    if (l->by_ref) {
        n->elem = *e;
    } else if (elem_copy(e->flags, e->data, &n->elem) != ST_OK) {
        delete n;
        return err_raise(ST_NO_MEMORY);
    }
    n->tag = tag;
    lch_set_ends(n);
    n->prev = l->last;
    (l->last ? l->last->next : l->first) = n;
    l->last = n;
    ++l->count;
    return ST_OK;
}

int32_t lch_link(lch_t* l, int32_t percent) {
    if (!l)
        return err_raise(ST_BAD_ARG);
    if (!l->count)
        return 0;
    try {
        if (lch_pair_ends(l, percent))
            return 1;
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
    lch_drop_open(l);
    return 0;
}

int32_t lch_link_full(lch_t* l) {
    return lch_link(l, 100);
}

int32_t lch_collect_chains(lch_t* l, lch_chains_t* out) {
    if (!l || !out)
        return err_raise(ST_BAD_ARG);
    lch_chains_clear(out);
    chain_sink_t sink{out, ST_OK};
    l->visit = lch_chain_visit;
    l->user = &sink;
    int32_t st = lch_trace_all(l);
    l->user = nullptr;
    return st != ST_OK ? st : sink.status;
}

void lch_chains_clear(lch_chains_t* chains) {
    if (!chains)
        return;
    for (lch_chain_t* c = chains->first; c;) {
        lch_chain_t* next = c->next;
        for (lch_node_t* n = c->first; n;) {
            lch_node_t* nn = n->next;
            free_node(n, true);
            n = nn;
        }
        delete c;
        c = next;
    }
    *chains = {};
}

int32_t lch_collect_loops(lch_t* l, loops_t* out) {
    if (!l || !out)
        return err_raise(ST_BAD_ARG);
    lch_chains_t chains{};
    int32_t st = lch_collect_chains(l, &chains);
    if (st == ST_OK)
        st = loops_init(out);
    for (lch_chain_t* c = chains.first; c && st == ST_OK; c = c->next) {
        loop_t* loop = nullptr;
        st = loops_add(out, &loop);
        for (lch_node_t* n = c->first; n && st == ST_OK; n = n->next)
            st = loop_add_seg(loop, &n->elem, n->tag);
        if (st == ST_OK)
            loop_orient(loop);
    }
    lch_chains_clear(&chains);
    return st;
}

int32_t lch_emit_open(lch_t* l) {
    if (!l)
        return err_raise(ST_BAD_ARG);
    if (!l->visit)
        return err_raise(ST_RANGE);
    for (lch_node_t* n = l->first; n; n = n->next) {
        n->flags &= ~LCH_VISITED;
        if (lch_in_cycle(n))
            continue;
        lch_visit_t v{1, &n->elem, 1, n->tag, l->user};
        l->visit(&v);
    }
    return ST_OK;
}

int32_t lch_chain_reverse(lch_chain_t* chain) {
    if (!chain)
        return err_raise(ST_BAD_ARG);
    for (lch_node_t* n = chain->first; n;) {
        lch_node_t* next = n->next;
        (void)elem_reverse(n->elem.flags, n->elem.data); // lines, arcs and circles reverse
        std::swap(n->next, n->prev);
        n = next;
    }
    std::swap(chain->first, chain->last);
    return ST_OK;
}

int32_t lch_chain_orient(const lch_chain_t* chain, int32_t* out) {
    if (!chain || !out)
        return err_raise(ST_BAD_ARG);
    orient_t acc;
    (void)orient_init(&acc); // a local accumulator is never null
    for (const lch_node_t* n = chain->first; n; n = n->next)
        (void)orient_add(&acc, n->elem.flags, n->elem.data); // kinds without area add nothing
    int32_t st = orient_result(&acc, out);
    orient_term(&acc);
    return st;
}
