// Dropping open chains that lie wholly on one loop.

#include "engine/loops/redundant_open.h"

#include "engine/base/status.h"
#include "engine/element/elem_ends.h"
#include "engine/element/element_distance.h"
#include "engine/kernel/box_sweep.h"

#include <cmath>

namespace {

enum : uint32_t { ON_START = 0x1, ON_MIDDLE = 0x2, ON_END = 0x4, ON_TWO_LOOPS = 0x400 };

// One element of an open chain: which of its points lie on a loop, and on which.
struct chain_elem_t {
    const elem_t* elem;
    uint32_t flags;
    const loop_t* loop;
};

struct touch_ctx_t {
    double tol;
};

struct seg_ref_t {
    const loop_t* loop;
    const elem_t* elem;
};

// Every pair whose boxes meet within the tolerance goes on: the points are measured below.
int32_t lbld_touch_filter(void*, sweep_item_t*, sweep_item_t*) {
    return 0;
}

int32_t lbld_touch_pair(void* user, sweep_item_t* p, sweep_item_t* q) {
    const auto* c = static_cast<touch_ctx_t*>(user);
    // The sweep splits by sign: one item is a chain element (negative id), one a loop segment.
    sweep_item_t* chain = p->id < 0 ? p : q;
    sweep_item_t* seg = p->id < 0 ? q : p;
    auto* ce = static_cast<chain_elem_t*>(chain->user);
    const auto* sr = static_cast<const seg_ref_t*>(seg->user);
    if (ce->flags & ON_TWO_LOOPS)
        return 0;
    pt_t pts[3];
    if (elem_ends(ce->elem->flags, ce->elem->data, &pts[0], &pts[2]) != ST_OK ||
        elem_mid_point(ce->elem->flags, ce->elem->data, &pts[1]) != ST_OK)
        return 0;
    const uint32_t bits[3] = {ON_START, ON_MIDDLE, ON_END};
    for (int i = 0; i < 3; ++i) {
        double d = 0;
        if (qvsct_point_distance(elem_kind(sr->elem->flags), sr->elem->data, pts[i], &d) != ST_OK ||
            !(d < c->tol + 1e-6))
            continue;
        if (ce->loop && ce->loop != sr->loop) {
            ce->flags |= ON_TWO_LOOPS;
            return 0;
        }
        ce->loop = sr->loop;
        ce->flags |= bits[i];
    }
    return 0;
}

bool chain_on_one_loop(const std::vector<chain_elem_t>& elems) {
    if (elems.empty())
        return true;
    const uint32_t all = ON_START | ON_MIDDLE | ON_END;
    for (const chain_elem_t& e : elems)
        if ((e.flags & all) != all || (e.flags & ON_TWO_LOOPS) || e.loop != elems.front().loop)
            return false;
    return true;
}

} // namespace

int32_t lbld_drop_redundant_open(const std::vector<const loop_t*>& loops,
                                 std::vector<loop_t*>& open, double tol) {
    if (open.empty() || loops.empty())
        return ST_OK;
    std::vector<std::vector<chain_elem_t>> chains(open.size());
    std::vector<seg_ref_t> segs;
    for (const loop_t* l : loops)
        for (const seg_t* s = l->head; s; s = s->next)
            segs.push_back({l, s->elem});
    sweep_t finder;
    (void)sweep_init(&finder); // a local sweep is never null
    (void)sweep_set_ref_mode(&finder);
    touch_ctx_t c{tol};
    finder.user = &c;
    finder.filter = lbld_touch_filter;
    finder.action = lbld_touch_pair;
    finder.tolerance = tol + 1e-6;
    finder.split_by_sign = 1;
    int32_t st = ST_OK;
    int32_t id = 0;
    for (seg_ref_t& s : segs)
        if (st == ST_OK)
            st = sweep_add(&finder, ++id, s.elem, nullptr, &s);
    for (size_t i = 0; i < open.size(); ++i) {
        for (const seg_t* s = open[i]->head; s; s = s->next)
            chains[i].push_back({s->elem, 0, nullptr});
        for (chain_elem_t& e : chains[i])
            if (st == ST_OK)
                st = sweep_add(&finder, -1, e.elem, nullptr, &e);
    }
    if (st == ST_OK)
        st = sweep_run(&finder);
    (void)sweep_clear(&finder); // a local sweep is never null
    if (st != ST_OK)
        return st;
    std::vector<loop_t*> kept;
    for (size_t i = 0; i < open.size(); ++i) {
        if (chain_on_one_loop(chains[i]))
            loop_free(open[i]);
        else
            kept.push_back(open[i]);
    }
    open.swap(kept);
    return ST_OK;
}
