#include "engine/text/loop_spikes.h"

#include "engine/base/status.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/extents.h"
#include "engine/element/point_match.h"
#include "engine/element/seg_pool.h"
#include "engine/kernel/point_list.h"

namespace {

// How removed segments leave the loop: unlinked with their elements left to their owner, freed,
// or given back to the pool they came from.
enum class Removal { detach, free, pool };

struct removal_t {
    Removal mode;
    seg_pool_t* pool; // Removal::pool
};

bool has_elem(const seg_t* s) {
    return s != nullptr && s->elem != nullptr && s->elem->data != nullptr;
}

void remove_seg(loop_t* loop, seg_t* s, removal_t how) {
    switch (how.mode) {
    case Removal::free:
        (void)loop_remove_seg(loop, s); // s is a segment of the loop
        break;
    case Removal::pool:
        seg_pool_remove(how.pool, loop, s);
        break;
    default:
        (void)loop_detach_seg(loop, s); // s is a segment of the loop
        break;
    }
}

// Tests the pair (s, its successor) and repairs it. Returns the pair's code and the segment the
// scan goes on with (null: the scan is over).
int32_t repair_at(loop_t* loop, seg_t* s, double tol, ptlist_t* cuts, removal_t mode,
                  seg_t** resume) {
    seg_t* t = loop_next_seg(loop, s);
    pt_t point{};
    const int32_t code = loop_spike_pair(s, t, tol, &point);
    if (code == SPIKE_NONE) {
        *resume = s->next;
        return code;
    }
    if (cuts != nullptr)
        // a failed append is recorded; the cut still goes ahead
        (void)ptlist_add(cuts, point.x, point.y);
    const bool first = s == loop->head;
    switch (code) {
    case SPIKE_A_ON_B:
        *resume = first ? t : s->prev;
        remove_seg(loop, s, mode);
        // A segment's element has its record.
        (void)elem_set_start(t->elem->flags, t->elem->data, point.x, point.y);
        break;
    case SPIKE_B_ON_A:
        *resume = s;
        remove_seg(loop, t, mode);
        // A segment's element has its record.
        (void)elem_set_end(s->elem->flags, s->elem->data, point.x, point.y);
        break;
    default: // SPIKE_BACK_HOME
        *resume = first ? t->next : s->prev;
        remove_seg(loop, s, mode);
        remove_seg(loop, t, mode);
        break;
    }
    return code;
}

int32_t remove_spikes(loop_t* loop, double tol, ptlist_t* cuts, removal_t mode) {
    if (loop == nullptr)
        return err_raise(ST_BAD_ARG);
    int32_t code = SPIKE_NONE;
    // Every repair removes a segment, so the scan ends; below two segments there is no pair.
    for (seg_t* s = loop->head; s != nullptr && loop->count >= 2;)
        code = repair_at(loop, s, tol, cuts, mode, &s);
    return code;
}

// An element's ends: a real line's read from its record (nearly every pair a contour's scan
// tests), other kinds' from their operations, an unknown kind's (0, 0).
void seg_ends(const elem_t* e, pt_t* start, pt_t* end) {
    if (elem_kind(e->flags) == ELEM_LINE && !elem_is_int(e->flags)) {
        const auto* l = static_cast<const line_t*>(e->data);
        *start = l->start;
        *end = l->end;
        return;
    }
    (void)elem_ends(e->flags, e->data, start, end);
}

bool lies_on(const elem_t* e, pt_t p, double tol) {
    return elem_kind(e->flags) == ELEM_LINE
               ? pt_on_line_tol(static_cast<const line_t*>(e->data), p, tol) != 0
               : pt_on_arc_tol(static_cast<const arc_t*>(e->data), p, tol) != 0;
}

// Arcs double back only about one centre and in opposite directions.
bool arcs_fold(const arc_t& a, const arc_t& b) {
    return pt_match(a.centre, b.centre, SPIKE_TOL) && a.dir != b.dir;
}

} // namespace

int32_t loop_spike_pair(const seg_t* a, const seg_t* b, double tol, pt_t* point) {
    if (!has_elem(a) || !has_elem(b))
        return SPIKE_NONE;
    const elem_t* ea = a->elem;
    const elem_t* eb = b->elem;
    const uint32_t kind = elem_kind(ea->flags);
    pt_t a_start{};
    pt_t a_end{};
    pt_t b_start{};
    pt_t b_end{};
    seg_ends(ea, &a_start, &a_end);
    seg_ends(eb, &b_start, &b_end);
    if (!pt_match(a_end, b_start, SPIKE_TOL) || kind != elem_kind(eb->flags))
        return SPIKE_NONE;
    if (kind == ELEM_ARC) {
        if (!arcs_fold(*static_cast<const arc_t*>(ea->data), *static_cast<const arc_t*>(eb->data)))
            return SPIKE_NONE;
    } else if (kind != ELEM_LINE) {
        return SPIKE_NONE;
    }
    int32_t code = SPIKE_NONE;
    if (pt_match(a_start, b_end, SPIKE_TOL))
        code = SPIKE_BACK_HOME;
    else if (lies_on(ea, b_end, tol))
        code = SPIKE_B_ON_A;
    else if (lies_on(eb, a_start, tol))
        code = SPIKE_A_ON_B;
    if (point != nullptr && code != SPIKE_NONE)
        *point = code == SPIKE_B_ON_A ? b_end : a_start;
    return code;
}

int32_t loop_has_spike(const loop_t* loop) {
    return loop_has_spike_tol(loop, SPIKE_TOL);
}

int32_t loop_has_spike_tol(const loop_t* loop, double tol) {
    if (loop == nullptr || loop->count < 2)
        return SPIKE_NONE;
    for (const seg_t* s = loop->head; s; s = s->next)
        if (int32_t code = loop_spike_pair(s, loop_next_seg(loop, s), tol, nullptr))
            return code;
    return SPIKE_NONE;
}

int32_t loop_cut_spikes(loop_t* loop, ptlist_t* cuts) {
    return remove_spikes(loop, SPIKE_TOL, cuts, {Removal::detach, nullptr});
}

int32_t loop_cut_spikes_tol(loop_t* loop, double tol, ptlist_t* cuts) {
    return remove_spikes(loop, tol, cuts, {Removal::detach, nullptr});
}

int32_t loop_drop_spikes(loop_t* loop, ptlist_t* cuts) {
    return remove_spikes(loop, SPIKE_TOL, cuts, {Removal::free, nullptr});
}

int32_t loop_drop_spikes_tol(loop_t* loop, double tol, ptlist_t* cuts) {
    return remove_spikes(loop, tol, cuts, {Removal::free, nullptr});
}

int32_t loop_drop_spikes_pool(loop_t* loop, double tol, ptlist_t* cuts, seg_pool_t* pool) {
    return remove_spikes(loop, tol, cuts, {pool ? Removal::pool : Removal::free, pool});
}
