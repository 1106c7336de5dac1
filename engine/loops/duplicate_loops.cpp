// Duplicate loops found by a sweep over the loops' segments and tested by the pattern search.

#include "engine/loops/duplicate_loops.h"

#include "engine/base/status.h"
#include "engine/element/element_distance.h"
#include "engine/kernel/box_sweep.h"
#include "engine/loops/pattern_search.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <new>
#include <set>
#include <utility>
#include <vector>

namespace {

struct dup_ctx_t {
    std::vector<lbld_loop_t*> loops;
    std::vector<char> marked;
    std::set<std::pair<int32_t, int32_t>> tested;
};

// A turn of a whole circle is the identity as well as no turn at all: which of the two the
// search records depends only on which way round the duplicate was drawn.
bool identity_turn(double rotation) {
    const double a = std::fmod(std::fabs(rotation), 2.0 * usrcl::math::kPi);
    return a < 1e-6 || 2.0 * usrcl::math::kPi - a < 1e-6;
}

int32_t dup_filter(void* user, sweep_item_t* a, sweep_item_t* b) {
    auto* c = static_cast<dup_ctx_t*>(user);
    if (a->id == b->id || c->marked[static_cast<size_t>(a->id)] ||
        c->marked[static_cast<size_t>(b->id)])
        return 1;
    std::pair<int32_t, int32_t> key{std::min(a->id, b->id), std::max(a->id, b->id)};
    if (c->tested.count(key))
        return 1;
    double d = 0.0;
    if (qvsct_distance(elem_kind(a->elem.flags), a->elem.data, elem_kind(b->elem.flags),
                       b->elem.data, &d) != ST_OK ||
        d >= 1e-6)
        return 1; // a later pair of segments of the same two loops may still start the test
    if (lbld_loops_coincide(&c->loops[static_cast<size_t>(a->id)]->loop,
                            &c->loops[static_cast<size_t>(b->id)]->loop))
        c->marked[static_cast<size_t>(a->id)] = 1;
    c->tested.insert(key);
    return 1;
}

} // namespace

int32_t lbld_loops_coincide(const loop_t* first, const loop_t* second) {
    if (!first || !second)
        return 0;
    pat_t* s = nullptr;
    if (pat_new(&s) != ST_OK)
        return 0;
    s->pos_tol = 1e-6;
    s->angle_tol = 1e-6;
    int32_t st = ST_OK;
    for (const seg_t* g = first->head; g && st == ST_OK; g = g->next)
        if (g->elem)
            st = pat_add_target(s, g->elem->flags, g->elem->data, const_cast<seg_t*>(g));
    for (const seg_t* g = second->head; g && st == ST_OK; g = g->next)
        if (g->elem)
            st = pat_add_pattern(s, g->elem->flags, g->elem->data, const_cast<seg_t*>(g));
    if (st == ST_OK)
        st = pat_run(s);
    const pat_place_t* p = s->place_head;
    const int32_t same = st == ST_OK && s->place_count == 1 && identity_turn(p->rotation) &&
                         std::fabs(p->shift.x) < 1e-6 && std::fabs(p->shift.y) < 1e-6;
    (void)pat_free(s); // the search made above is never null
    return same;
}

int32_t lbld_drop_duplicates(lbld_t* b) {
    if (!b)
        return err_raise(ST_BAD_ARG);
    const int32_t n = lbld_loop_count(b);
    if (n < 2)
        return ST_OK;
    dup_ctx_t c;
    try {
        for (int32_t i = 0; i < n; ++i)
            c.loops.push_back(lbld_loop_edit(b, i));
        c.marked.assign(static_cast<size_t>(n), 0);
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
    sweep_t f;
    (void)sweep_init(&f);         // a local sweep is never null
    (void)sweep_set_ref_mode(&f); // a local sweep is never null
    f.tolerance = 1e-6;
    f.user = &c;
    f.filter = dup_filter;
    int32_t st = ST_OK;
    for (int32_t i = 0; i < n && st == ST_OK; ++i)
        for (seg_t* g = c.loops[static_cast<size_t>(i)]->loop.head; g && st == ST_OK; g = g->next)
            if (g->elem)
                st = sweep_add(&f, i, g->elem, nullptr, c.loops[static_cast<size_t>(i)]);
    if (st == ST_OK)
        st = sweep_run(&f);
    (void)sweep_clear(&f); // a local sweep is never null
    if (st != ST_OK)
        return st;
    std::vector<lbld_loop_t*> kept;
    for (int32_t i = 0; i < n; ++i)
        if (!c.marked[static_cast<size_t>(i)])
            kept.push_back(c.loops[static_cast<size_t>(i)]);
    if (static_cast<int32_t>(kept.size()) == n)
        return ST_OK;
    return lbld_set_loop_order(b, kept.data(), static_cast<int32_t>(kept.size()));
}
