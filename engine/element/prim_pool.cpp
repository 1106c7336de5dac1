#include "engine/element/prim_pool.h"

#include "engine/element/etext.h"

namespace {

// The slots are zeroed by their initialiser, so that a thread's pools are constant-initialised:
// reaching them asks no guard of the thread-local block, as a pool with slots left to a
// constructor did on every primitive.
template <typename Rec> struct ring_t {
    Rec slots[PRIM_POOL_SLOTS] = {};
    int next = 0;

    Rec* take() {
        Rec* slot = &slots[next];
        next = (next + 1) % PRIM_POOL_SLOTS;
        return slot;
    }
};

// One family of pools per form: element headers and the records of every kind the walks
// build or copy.
template <typename Pt, typename Line, typename Arc, typename Circle, typename Text> struct pools_t {
    ring_t<elem_t> elems;
    ring_t<Pt> points;
    ring_t<Line> lines;
    ring_t<Arc> arcs;
    ring_t<Circle> circles;
    ring_t<Text> texts; // the text and font strings stay shared

    template <typename Rec> elem_t* hold(ring_t<Rec>& ring, uint32_t kind, const Rec& rec) {
        Rec* slot = ring.take();
        *slot = rec;
        elem_t* e = elems.take();
        *e = {kind, slot};
        return e;
    }

    elem_t* keep(const elem_t* e) {
        if (!e)
            return nullptr;
        if (!e->data)
            return &(*elems.take() = {e->flags, nullptr});
        switch (elem_kind(e->flags)) {
        case ELEM_POINT:
            return hold(points, e->flags, *static_cast<const Pt*>(e->data));
        case ELEM_LINE:
            return hold(lines, e->flags, *static_cast<const Line*>(e->data));
        case ELEM_ARC:
            return hold(arcs, e->flags, *static_cast<const Arc*>(e->data));
        case ELEM_CIRCLE:
            return hold(circles, e->flags, *static_cast<const Circle*>(e->data));
        // Texts too: the micro view of a dimension's texts is one static record per kind.
        case ELEM_TEXT:
            return hold(texts, e->flags, *static_cast<const Text*>(e->data));
        default:
            return &(*elems.take() = *e);
        }
    }
};

using real_pools_t = pools_t<pt_t, line_t, arc_t, circle_t, etext_t>;
using micro_pools_t = pools_t<ipt_t, iline_t, iarc_t, icircle_t, itext_t>;

real_pools_t& real_pools() {
    thread_local real_pools_t pools;
    return pools;
}

micro_pools_t& micro_pools() {
    thread_local micro_pools_t pools;
    return pools;
}

} // namespace

elem_t* prim_point(pt_t p) {
    auto& pools = real_pools();
    return pools.hold(pools.points, ELEM_POINT, p);
}

elem_t* prim_line(pt_t start, pt_t end) {
    auto& pools = real_pools();
    return pools.hold(pools.lines, ELEM_LINE, line_t{start, end});
}

elem_t* prim_arc(const arc_t& arc) {
    auto& pools = real_pools();
    return pools.hold(pools.arcs, ELEM_ARC, arc);
}

elem_t* prim_ipoint(ipt_t p) {
    auto& pools = micro_pools();
    return pools.hold(pools.points, ELEM_POINT, p);
}

elem_t* prim_iline(ipt_t start, ipt_t end) {
    auto& pools = micro_pools();
    return pools.hold(pools.lines, ELEM_LINE, iline_t{start, end});
}

elem_t* prim_iarc(const iarc_t& arc) {
    auto& pools = micro_pools();
    return pools.hold(pools.arcs, ELEM_ARC, arc);
}

elem_t* prim_keep(const elem_t* e) {
    return real_pools().keep(e);
}

elem_t* prim_keep_micro(const elem_t* e) {
    return micro_pools().keep(e);
}
