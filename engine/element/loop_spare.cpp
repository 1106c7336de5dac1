#include "engine/element/loop_spare.h"

#include "engine/base/dlist.h"
#include "engine/base/status.h"
#include "engine/element/kern_err.h"

namespace {

// Segments a spare list keeps at most: enough for the contours of pads and pours in pieces; the
// segments of a board-wide pour beyond it are freed, so the heap can serve what comes after.
constexpr int32_t kMostSpares = 4096;

// A segment that can be filled again: its own element is a line with its record.
bool refillable(const seg_t* s) {
    return s->elem && s->elem->data && elem_kind(s->elem->flags) == ELEM_LINE;
}

} // namespace

int32_t loop_add_seg_spare(loop_t* loop, const elem_t* e, void* user, loop_t* spare) {
    seg_t* seg = spare ? spare->head : nullptr;
    if (!loop || !seg || !e || !e->data || elem_kind(e->flags) != ELEM_LINE)
        return loop_add_seg(loop, e, user);
    dlist_unlink(spare, seg);
    // What the copy of loop_add_seg would hold: the line, its marks kept.
    *static_cast<line_t*>(seg->elem->data) = *static_cast<const line_t*>(e->data);
    seg->elem->flags = ELEM_LINE | (e->flags & ELEM_MARK_MASK);
    seg->user = user;
    dlist_append(loop, seg);
    return ST_OK;
}

int32_t loop_clear_to_spare(loop_t* loop, loop_t* spare) {
    if (!spare)
        return loop_clear(loop);
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    for (seg_t* s = loop->head; s;) {
        seg_t* next = s->next;
        if (refillable(s) && spare->count < kMostSpares) {
            s->user = nullptr;
            dlist_append(spare, s);
        } else {
            seg_free(s);
        }
        s = next;
    }
    loop->count = 0;
    loop->head = loop->tail = nullptr;
    return ST_OK;
}
