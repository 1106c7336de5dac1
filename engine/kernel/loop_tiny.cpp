/*
 * Walks the loop once from head to tail and removes each tiny line or arc, after moving its
 * successor's start onto its predecessor's end.
 */
#include "engine/kernel/loop_tiny.h"

#include "engine/base/status.h"
#include "engine/element/elem_ends.h"
#include "engine/kernel/arc_repair.h"

#include <cmath>

namespace {

constexpr double kTiny = 1e-10;

bool near(pt_t a, pt_t b) {
    return std::hypot(a.x - b.x, a.y - b.y) < kTiny;
}

// Lines and arcs whose points all lie within 1e-10 of their start; a whole circle is never tiny.
bool is_tiny(const elem_t* e) {
    const uint32_t kind = e->flags & ELEM_KIND_MASK;
    if (kind == ELEM_ARC) {
        const arc_t* arc = static_cast<const arc_t*>(e->data);
        // On a whole circle start and end coincide too, so the middle decides: at radius 1 it lies
        // 2 away from the start and the arc is kept.
        return near(arc->start, arc->end) && near(arc->start, arc->mid);
    }
    if (kind != ELEM_LINE)
        return false;
    pt_t start{}, end{};
    return elem_ends(e->flags, e->data, &start, &end) == 0 && near(start, end);
}

} // namespace

int32_t loop_drop_tiny(loop_t* loop, void*, int32_t* dropped) {
    if (dropped)
        *dropped = 0;
    if (!loop)
        return err_raise(ST_BAD_ARG);
    // The count is read anew on each pass: of three tiny segments two go and the last one stays.
    for (seg_t* seg = loop->head; seg && loop->count > 1;) {
        seg_t* next = seg->next;
        if (!seg->elem || !is_tiny(seg->elem)) {
            seg = next;
            continue;
        }
        // The neighbours wrap around, so the head's predecessor is the tail.
        seg_t* before = seg->prev ? seg->prev : loop->tail;
        seg_t* after = next ? next : loop->head;
        pt_t kept{};
        if (before && before != seg && before->elem &&
            elem_end(before->elem->flags, before->elem->data, &kept) == 0 && after &&
            after != seg && after->elem)
            if (const int32_t status = elem_move_start(after->elem, kept))
                return status;
        (void)loop_remove_seg(loop, seg); // seg is a segment of the loop
        if (dropped)
            ++*dropped;
        seg = next;
    }
    return 0;
}
