// Loop nesting by ray parity over a sweep of the loops' boxes.

#include "engine/loops/loop_nesting.h"

#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_ends.h"
#include "engine/element/loop_geom.h"
#include "engine/kernel/point_in_loop.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

// Loops are collected one at a time between a begin and an end call, and lnest_run then gives them
// a depth and a parent. It first removes empty loops, closes small gaps with lines and turns the
// loops that could be closed counter-clockwise, which the crossing count relies on. count_depths
// then sweeps the loops' first points from left to right against the boxes of the others. Loops at
// odd depth are reversed afterwards and the list is sorted, so lnest_at follows the nesting order
// only after a completed run. The loops are owned here, and lnest_destroy frees them.
struct lnest_impl_t {
    std::vector<lnest_loop_t*> loops; // in the order added; sorted by lnest_run
    lnest_loop_t* current = nullptr;
};

namespace {

constexpr double kRange = 2000.000001;

bool in_range(const elem_t* e) {
    box_t b;
    // An element whose box cannot be computed counts as out of range, just like one that crosses
    // the limit.
    if (elem_box(e->flags, e->data, &b) != ST_OK)
        return false;
    return b.xmin >= -kRange && b.ymin >= -kRange && b.xmax <= kRange && b.ymax <= kRange;
}

bool same_point(pt_t a, pt_t b, double tol) {
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

// Closes the gaps between consecutive segments with lines; a gap of tol + 1e-10 or more drops
// the loop.
void close_gaps(lnest_t* c, lnest_loop_t* l) {
    // The 1e-10 lets a gap of exactly the tolerance close: with tol 0.01, ends 0.006 apart in x
    // and 0.008 in y are 0.01 apart and get a line, while a gap of 0.02 drops the loop.
    double limit = c->cfg.tol + 1e-10;
    for (seg_t* s = l->loop.head; s; s = s->next) {
        // The last segment is compared with the head, so the gap that closes the loop is treated
        // like any other.
        seg_t* n = s->next ? s->next : l->loop.head;
        pt_t end, start;
        (void)seg_end(s, &end);     // kinds without ends leave (0, 0)
        (void)seg_start(n, &start); // kinds without ends leave (0, 0)
        if (same_point(end, start, 1e-12))
            continue;
        if (std::hypot(end.x - start.x, end.y - start.y) >= limit) {
            l->depth = LNEST_DROPPED;
            ++c->cfg.open_loops;
            return;
        }
        seg_t* gap = nullptr;
        if (loop_insert_seg(&l->loop, s, &gap) != ST_OK)
            return;
        line_t line{end, start};
        elem_t e{ELEM_LINE, &line};
        (void)seg_set(gap, &e, nullptr); // out of memory is recorded as the last status
        s = gap;
    }
}

// Depths by ray parity: every loop's first point against the loops whose box covers it.
int32_t count_depths(lnest_t* c) {
    std::vector<lnest_loop_t*> live;
    for (lnest_loop_t* l : c->impl->loops)
        if (l->depth != LNEST_DROPPED)
            live.push_back(l);
    struct query_t {
        pt_t p;
        lnest_loop_t* loop;
    };
    std::vector<query_t> queries;
    for (lnest_loop_t* l : live) {
        pt_t p;
        if (loop_start(&l->loop, &p) == ST_OK)
            queries.push_back({p, l});
    }
    std::sort(live.begin(), live.end(), [](const lnest_loop_t* a, const lnest_loop_t* b) {
        return a->box.xmin < b->box.xmin;
    });
    std::sort(queries.begin(), queries.end(),
              [](const query_t& a, const query_t& b) { return a.p.x < b.p.x; });
    std::vector<lnest_loop_t*> active;
    size_t next = 0;
    // Progress only.
    (void)sig_begin_steps(static_cast<uint32_t>(c->cfg.progress_share * 8 / 10),
                    static_cast<uint32_t>(queries.size()));
    for (const query_t& q : queries) {
        // A cancel leaves the depths partly counted and the loops neither reversed nor sorted, so
        // after -3 the results are incomplete.
        if (sig_step() || sig_is_cancel()) {
            sig_end_steps();
            return -3;
        }
        // Boxes and points are both sorted by x, so a loop enters once its box has started and
        // leaves for good once a point has passed it.
        while (next < live.size() && live[next]->box.xmin <= q.p.x)
            active.push_back(live[next++]);
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](const lnest_loop_t* m) { return m->box.xmax < q.p.x; }),
                     active.end());
        double parent_area = 0;
        for (lnest_loop_t* m : active) {
            if (m == q.loop || m->box.ymin > q.p.y)
                continue;
            int32_t sum = 0;
            if (loop_crossings(&m->loop, q.p, &sum) != ST_OK || sum <= 0)
                continue; // outside, or the point lies on m
            q.loop->depth += sum;
            double area = (m->box.xmax - m->box.xmin) * (m->box.ymax - m->box.ymin);
            // The parent is the enclosing loop with the smallest box. A point inside a 100 by 100
            // and a 20 by 20 square gets depth 2 from two sums of 1, and area 400 beats 10000, so
            // the smaller square becomes the parent.
            if (!q.loop->parent || area < parent_area) {
                q.loop->parent = m;
                parent_area = area;
            }
        }
    }
    sig_end_steps();
    return ST_OK;
}

bool sorted_before(const lnest_loop_t* a, const lnest_loop_t* b) {
    if (a->depth != b->depth)
        return a->depth < b->depth;
    if (a->box.xmin != b->box.xmin)
        return a->box.xmin < b->box.xmin;
    return a->box.ymin < b->box.ymin;
}

} // namespace

int32_t lnest_create(lnest_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<lnest_t>();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    (*out)->cfg.progress_share = 100;
    (*out)->impl = new (std::nothrow) lnest_impl_t();
    if (!(*out)->impl) {
        mem_release(*out);
        *out = nullptr;
        return err_raise(ST_NO_MEMORY);
    }
    return ST_OK;
}

int32_t lnest_destroy(lnest_t* c) {
    if (!c)
        return err_raise(ST_BAD_ARG);
    if (c->impl) {
        for (lnest_loop_t* l : c->impl->loops) {
            (void)loop_clear(&l->loop); // a member, never null
            mem_release(l);
        }
        delete c->impl;
    }
    mem_release(c);
    return ST_OK;
}

lnest_cfg_t* lnest_cfg(lnest_t* c) {
    return c ? &c->cfg : nullptr;
}

int32_t lnest_begin(lnest_t* c) {
    return lnest_begin_tag(c, nullptr);
}

int32_t lnest_begin_tag(lnest_t* c, void* tag) {
    if (!c)
        return err_raise(ST_BAD_ARG);
    auto* l = mem_new_zeroed<lnest_loop_t>();
    if (!l)
        return err_raise(ST_NO_MEMORY);
    (void)loop_init(&l->loop); // a member, never null
    l->tag = tag;
    try {
        c->impl->loops.push_back(l);
    } catch (const std::bad_alloc&) {
        mem_release(l);
        return err_raise(ST_NO_MEMORY);
    }
    c->impl->current = l;
    return ST_OK;
}

int32_t lnest_add(lnest_t* c, const elem_t* e) {
    if (!c || !e || !e->data)
        return err_raise(ST_BAD_ARG);
    lnest_loop_t* l = c->impl->current;
    // Elements given outside a begin and end pair are ignored without an error.
    if (!l)
        return ST_OK;
    if (elem_kind(e->flags) == ELEM_PATH) {
        elem_t* path = const_cast<elem_t*>(e);
        for (elem_t* part = elem_first_part(path); part; part = elem_next_part(path)) {
            int32_t st = lnest_add(c, part);
            if (st != ST_OK)
                return st;
        }
        return ST_OK;
    }
    uint32_t kind = elem_kind(e->flags);
    if (kind != ELEM_LINE && kind != ELEM_ARC && kind != ELEM_CIRCLE)
        return ST_OK;
    // A skipped element can leave a gap in its loop, which close_gaps later bridges or takes as
    // the reason to drop the loop.
    if (!in_range(e)) {
        ++c->cfg.out_of_range;
        return ST_OK;
    }
    return loop_add_seg(&l->loop, e, nullptr);
}

int32_t lnest_end(lnest_t* c) {
    if (!c)
        return err_raise(ST_BAD_ARG);
    c->impl->current = nullptr;
    return ST_OK;
}

int32_t lnest_add_loop_tag(lnest_t* c, const loop_t* loop, void* tag) {
    if (!c || !loop)
        return err_raise(ST_BAD_ARG);
    // When the new loop cannot be made, st keeps the elements from being added; they would
    // otherwise go to whatever loop was still current.
    int32_t st = lnest_begin_tag(c, tag);
    for (const seg_t* s = loop->head; s && st == ST_OK; s = s->next)
        if (s->elem && s->elem->data)
            st = lnest_add(c, s->elem);
    (void)lnest_end(c); // not null: checked on entry
    return st;
}

int32_t lnest_run(lnest_t* c) {
    if (!c)
        return err_raise(ST_BAD_ARG);
    std::vector<lnest_loop_t*>& loops = c->impl->loops;
    // Prepare: empty loops go; the others closed, counter-clockwise and boxed.
    size_t keep = 0;
    for (lnest_loop_t* l : loops) {
        if (l->loop.count == 0) {
            // An empty loop has no segments to clear, so releasing the holder is enough. The
            // vector keeps stale pointers only until the resize below.
            mem_release(l);
            continue;
        }
        loops[keep++] = l;
    }
    loops.resize(keep);
    for (lnest_loop_t* l : loops) {
        l->depth = 0;
        l->parent = nullptr;
        close_gaps(c, l);
        if (l->depth == LNEST_DROPPED)
            continue;
        if (loop_orient(&l->loop) < 0)
            (void)loop_reverse(&l->loop);  // a member, never null
        (void)loop_box(&l->loop, &l->box); // a member, never null
    }
    if (sig_is_cancel())
        return -3;
    int32_t st;
    try {
        st = count_depths(c);
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
    if (st != ST_OK)
        return st;
    for (lnest_loop_t* l : loops) {
        // Depths 0, 1 and 2 end up counter-clockwise, clockwise and counter-clockwise. This has to
        // wait until all depths are known, since count_depths accepts only positive sums and
        // expects counter-clockwise loops.
        if (l->depth >= 0 && l->depth % 2 == 1)
            (void)loop_reverse(&l->loop); // a member, never null
        else if (l->depth < 0 && l->depth != LNEST_DROPPED)
            ++c->cfg.unclassified;
    }
    // Only the pointers move, so parent links stay valid, but an index taken before the run may
    // now mean another loop.
    std::stable_sort(loops.begin(), loops.end(), sorted_before);
    return sig_is_cancel() ? -3 : ST_OK;
}

int32_t lnest_count(const lnest_t* c) {
    return c && c->impl ? static_cast<int32_t>(c->impl->loops.size()) : 0;
}

lnest_loop_t* lnest_at(const lnest_t* c, int32_t index) {
    if (!c || !c->impl || index < 0 || index >= lnest_count(c))
        return nullptr;
    return c->impl->loops[static_cast<size_t>(index)];
}

int32_t lnest_loop_elems(const lnest_loop_t* loop, loop_t* out) {
    if (!loop || !out)
        return err_raise(ST_BAD_ARG);
    (void)loop_clear(out); // out is checked above
    // After a run the copy has the direction and the closing lines that lnest_run gave the loop.
    return loop_append_copy(&loop->loop, out);
}
