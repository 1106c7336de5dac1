/*
 * Keeps loops in doubly linked lists, each loop being itself a doubly linked list of segments that
 * point to elements. Segments either own a private copy of their element or refer to one held
 * elsewhere, and the record does not say which. The caller must therefore release a loop the way
 * it was filled: the plain functions free the elements, the shared and detach forms free just the
 * nodes. Copying stops at the first failure and leaves what was already added in the target. Flags
 * on the loop carry orientation, removal, mark and class.
 */
#include "engine/element/loop.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/kern_err.h"

#include <utility>

namespace {

// Inserts a segment after `after`; appends go through dlist_append.
void link_after(loop_t* owner, seg_t* after, seg_t* node) {
    node->prev = after;
    node->next = after ? after->next : owner->head;
    if (node->next)
        node->next->prev = node;
    else
        owner->tail = node;
    if (after)
        after->next = node;
    else
        owner->head = node;
    ++owner->count;
}

// Releases every segment node of the loop, with its element when `owned`.
void release_segs(loop_t* loop, bool owned) {
    seg_t* s = loop->head;
    while (s) {
        // The successor is read before the node is freed.
        seg_t* next = s->next;
        if (owned)
            seg_free(s);
        else
            seg_free_node(s);
        s = next;
    }
    // The flags stay as they were; the segment list alone is reset.
    loop->count = 0;
    loop->head = loop->tail = nullptr;
}

void release_loops(loops_t* list, bool owned) {
    loop_t* l = list->head;
    while (l) {
        loop_t* next = l->next;
        if (owned)
            loop_free(l);
        else
            loop_free_shared(l);
        l = next;
    }
    *list = loops_t{};
}

// A new loop is linked into dst before its segments are copied, so after a failure dst can end
// with a partly filled loop that the caller still has to clear.
int32_t append_loop_copies(const loops_t* src, loops_t* dst, bool with_removed) {
    if (!src || !dst)
        return kern_err_raise(ST_BAD_ARG);
    for (const loop_t* l = src->head; l; l = l->next) {
        if (!with_removed && (l->flags & LOOP_REMOVED))
            continue;
        loop_t* copy = nullptr;
        int32_t st = loops_add(dst, &copy);
        if (st != ST_OK)
            return st;
        if (const int32_t status = loop_append_copy(l, copy))
            return status;
    }
    return ST_OK;
}

} // namespace

// ---- loop lists ----

int32_t loops_init(loops_t* list) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    *list = loops_t{};
    return ST_OK;
}

loops_t* loops_new() {
    // Zeroed memory is already a valid empty list, so no further setup is needed.
    loops_t* list = mem_new_zeroed<loops_t>();
    if (!list)
        err_set(ST_NO_MEMORY);
    return list;
}

int32_t loops_add(loops_t* list, loop_t** out) {
    if (out)
        *out = nullptr;
    if (!list || !out)
        return kern_err_raise(ST_BAD_ARG);
    loop_t* loop = mem_new_zeroed<loop_t>();
    if (!loop)
        return kern_err_raise(ST_NO_MEMORY);
    dlist_append(list, loop);
    *out = loop;
    return ST_OK;
}

int32_t loops_clear(loops_t* list) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    release_loops(list, true);
    return ST_OK;
}

// For lists whose elements belong to someone else: loops and segment nodes go, the elements stay
// alive.
int32_t loops_clear_shared(loops_t* list) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    release_loops(list, false);
    return ST_OK;
}

// Releases the list record too, so it suits lists from loops_new and not ones embedded in another
// structure.
void loops_free(loops_t* list) {
    if (!list)
        return;
    release_loops(list, true);
    mem_release(list);
}

int32_t loops_copy(const loops_t* src, loops_t* dst) {
    if (!dst)
        return kern_err_raise(ST_BAD_ARG);
    (void)loops_init(dst); // dst is checked above
    return loops_append_copy(src, dst);
}

// Loops flagged as removed are left out here, while loops_copy_all keeps them.
int32_t loops_append_copy(const loops_t* src, loops_t* dst) {
    return append_loop_copies(src, dst, false);
}

int32_t loops_copy_all(const loops_t* src, loops_t* dst) {
    if (!dst)
        return kern_err_raise(ST_BAD_ARG);
    (void)loops_init(dst); // dst is checked above
    return append_loop_copies(src, dst, true);
}

// The new list has its own loops and nodes but points to the elements of src. It must be released
// with loops_clear_shared, and src's elements must outlive it. Removed loops are included.
int32_t loops_share(const loops_t* src, loops_t* dst) {
    if (!src || !dst)
        return kern_err_raise(ST_BAD_ARG);
    (void)loops_init(dst); // dst is checked above
    for (const loop_t* l = src->head; l; l = l->next) {
        loop_t* copy = nullptr;
        int32_t st = loops_add(dst, &copy);
        if (st != ST_OK)
            return st;
        if (const int32_t status = loop_share(l, copy))
            return status;
        // loop_share resets the flags through loop_init, so they can be carried over only after
        // it.
        copy->flags = l->flags;
    }
    return ST_OK;
}

// The loop must belong to this list; its pointer is invalid afterwards, while its elements live
// on.
int32_t loops_remove_shared(loops_t* list, loop_t* loop) {
    if (!list || !loop)
        return kern_err_raise(ST_BAD_ARG);
    dlist_unlink(list, loop);
    loop_free_shared(loop);
    return ST_OK;
}

int32_t loops_drop(loops_t* list, loop_t* loop) {
    if (!list || !loop)
        return kern_err_raise(ST_BAD_ARG);
    dlist_unlink(list, loop);
    loop_free(loop); // the list owned the record: once unlinked nobody else would release it
    return ST_OK;
}

int32_t loops_remove_last_shared(loops_t* list) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    return list->tail ? loops_remove_shared(list, list->tail) : ST_OK;
}

int32_t loops_drop_last(loops_t* list) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    return list->tail ? loops_drop(list, list->tail) : ST_OK;
}

// Of three loops with one removed the result is 2, or 1 with stop_at_first, which turns the count
// into a test for any live loop. A null list returns the raised status in place of a count.
int32_t loops_count_live(const loops_t* list, int32_t stop_at_first) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    int32_t n = 0;
    for (const loop_t* l = list->head; l; l = l->next) {
        if (l->flags & LOOP_REMOVED)
            continue;
        ++n;
        if (stop_at_first)
            break;
    }
    return n;
}

// Marks on removed loops are ignored, and an empty list gives 1.
int32_t loops_none_marked(const loops_t* list) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    for (const loop_t* l = list->head; l; l = l->next)
        if (!(l->flags & LOOP_REMOVED) && (l->flags & LOOP_MARK))
            return 0;
    return 1;
}

// ---- loops ----

int32_t loop_init(loop_t* loop) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    loop->flags = 0;
    loop->count = 0;
    loop->head = loop->tail = nullptr;
    return ST_OK;
}

int32_t loop_clear(loop_t* loop) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    release_segs(loop, true);
    return ST_OK;
}

int32_t loop_clear_shared(loop_t* loop) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    release_segs(loop, false);
    return ST_OK;
}

void loop_free(loop_t* loop) {
    if (!loop)
        return;
    release_segs(loop, true);
    mem_release(loop);
}

void loop_free_shared(loop_t* loop) {
    if (!loop)
        return;
    release_segs(loop, false);
    mem_release(loop);
}

// A null `after` appends at the end, unlike in link_after, where it means the head. The new
// segment has no element until the caller sets one, and `out` may be null.
int32_t loop_insert_seg(loop_t* loop, seg_t* after, seg_t** out) {
    if (out)
        *out = nullptr;
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    seg_t* seg = mem_new_zeroed<seg_t>();
    if (!seg)
        return kern_err_raise(ST_NO_MEMORY);
    if (after)
        link_after(loop, after, seg);
    else
        dlist_append(loop, seg);
    if (out)
        *out = seg;
    return ST_OK;
}

int32_t loop_insert_seg_before(loop_t* loop, seg_t* before, seg_t** out) {
    if (out)
        *out = nullptr;
    if (!loop || !before)
        return kern_err_raise(ST_BAD_ARG);
    seg_t* seg = mem_new_zeroed<seg_t>();
    if (!seg)
        return kern_err_raise(ST_NO_MEMORY);
    // When `before` is the head its prev is null, which link_after takes as an insertion at the
    // front.
    link_after(loop, before->prev, seg);
    if (out)
        *out = seg;
    return ST_OK;
}

int32_t loop_new_seg(loop_t* loop, seg_t** out) {
    return loop_insert_seg(loop, nullptr, out);
}

// The segment gets its own copy of the element, so the caller keeps ownership of `e`. The user
// pointer is stored as given.
int32_t loop_add_seg(loop_t* loop, const elem_t* e, void* user) {
    seg_t* seg = nullptr;
    if (const int32_t status = loop_new_seg(loop, &seg))
        return status;
    if (const int32_t status = seg_set(seg, e, user)) {
        // A segment without its element would be walked as one: it goes again.
        dlist_unlink(loop, seg);
        seg_free_node(seg);
        return status;
    }
    return ST_OK;
}

// Stores the caller's pointer itself. Such a loop has to be released through the shared forms, or
// the element would be freed while its owner still uses it.
int32_t loop_add_seg_ref(loop_t* loop, elem_t* e, void* user) {
    seg_t* seg = nullptr;
    int32_t st = loop_new_seg(loop, &seg);
    if (st == ST_OK) {
        seg->elem = e;
        seg->user = user;
    }
    return st;
}

// Frees the node and leaves the element to its owner; loop_remove_seg frees both.
int32_t loop_detach_seg(loop_t* loop, seg_t* seg) {
    if (!loop || !seg)
        return kern_err_raise(ST_BAD_ARG);
    dlist_unlink(loop, seg);
    seg_free_node(seg);
    return ST_OK;
}

int32_t loop_remove_seg(loop_t* loop, seg_t* seg) {
    if (!loop || !seg)
        return kern_err_raise(ST_BAD_ARG);
    dlist_unlink(loop, seg);
    seg_free(seg);
    return ST_OK;
}

int32_t loop_detach_last(loop_t* loop) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    return loop->tail ? loop_detach_seg(loop, loop->tail) : ST_OK;
}

int32_t loop_remove_last(loop_t* loop) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    return loop->tail ? loop_remove_seg(loop, loop->tail) : ST_OK;
}

// The flags of dst end as 0, because loop_init clears them and nothing copies them from src.
int32_t loop_share(const loop_t* src, loop_t* dst) {
    if (!src || !dst)
        return kern_err_raise(ST_BAD_ARG);
    (void)loop_init(dst); // dst is checked above
    for (const seg_t* s = src->head; s; s = s->next) {
        int32_t st = loop_add_seg_ref(dst, s->elem, s->user);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

int32_t loop_copy(const loop_t* src, loop_t* dst) {
    if (!dst)
        return kern_err_raise(ST_BAD_ARG);
    (void)loop_init(dst); // dst is checked above
    return loop_append_copy(src, dst);
}

// Appends behind the segments dst already has, but replaces its flags with those of src. After a
// failure the flags are unchanged and the segments copied so far remain.
int32_t loop_append_copy(const loop_t* src, loop_t* dst) {
    if (!src || !dst)
        return kern_err_raise(ST_BAD_ARG);
    for (const seg_t* s = src->head; s; s = s->next) {
        int32_t st = loop_add_seg(dst, s->elem, s->user);
        if (st != ST_OK)
            return st;
    }
    dst->flags = src->flags;
    return ST_OK;
}

// Wraps from the last segment to the first: in A, B, C the successor of C is A. With a null loop
// there is no wrap and the end gives null.
seg_t* loop_next_seg(const loop_t* loop, const seg_t* seg) {
    if (!seg)
        return nullptr;
    return seg->next ? seg->next : (loop ? loop->head : nullptr);
}

seg_t* loop_prev_seg(const loop_t* loop, const seg_t* seg) {
    if (!seg)
        return nullptr;
    return seg->prev ? seg->prev : (loop ? loop->tail : nullptr);
}

void loop_start_at(loop_t* loop, seg_t* seg) {
    if (!loop || !seg || seg == loop->head)
        return;
    // The relinking below would mix two lists if the segment came from another loop, so membership
    // is checked first.
    bool member = false;
    for (const seg_t* s = loop->head; s && !member; s = s->next)
        member = s == seg;
    if (!member)
        return;
    // The list is closed into a ring and cut open before the segment. Starting A, B, C, D at C
    // gives C, D, A, B. The head was excluded above, so seg->prev is not null, and the count does
    // not change.
    loop->tail->next = loop->head;
    loop->head->prev = loop->tail;
    loop->tail = seg->prev;
    loop->tail->next = nullptr;
    seg->prev = nullptr;
    loop->head = seg;
}

// Reverses the order of the nodes and swaps the orientation flag to match; the elements' own start
// and end points are not exchanged here. A loop with fewer than two segments keeps its flag, and
// one without an orientation stays without.
int32_t loop_reverse_order(loop_t* loop) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    if (loop->count < 2)
        return ST_OK;
    dlist_reverse(loop);
    int32_t o = loop_orientation(loop);
    if (o == 1)
        (void)loop_set_cw(loop); // loop is checked above
    else if (o == -1)
        (void)loop_set_ccw(loop); // loop is checked above
    return ST_OK;
}

// ---- flags and marks ----

int32_t loop_set_ccw(loop_t* loop) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    // The opposite bit is cleared first, so the two orientations exclude each other.
    loop->flags = (loop->flags & ~LOOP_CW) | LOOP_CCW;
    return ST_OK;
}

int32_t loop_set_cw(loop_t* loop) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    loop->flags = (loop->flags & ~LOOP_CCW) | LOOP_CW;
    return ST_OK;
}

// Counterclockwise gives 1, clockwise -1 and neither 0; if both bits are set, counterclockwise
// wins.
int32_t loop_flags_orientation(uint32_t flags) {
    if (flags & LOOP_CCW)
        return 1;
    return (flags & LOOP_CW) ? -1 : 0;
}

int32_t loop_orientation(const loop_t* loop) {
    return loop ? loop_flags_orientation(loop->flags) : 0;
}

// A null loop counts as open.
int32_t loop_is_open(const loop_t* loop) {
    return !loop || !(loop->flags & LOOP_CLOSED);
}

void loop_mark_removed(loop_t* loop) {
    loop_set_flags(loop, LOOP_REMOVED);
}

void loop_unmark_removed(loop_t* loop) {
    if (loop)
        loop->flags &= ~LOOP_REMOVED;
}

// A null loop counts as removed, so callers can skip it with the same test.
int32_t loop_is_removed(const loop_t* loop) {
    return !loop || (loop->flags & LOOP_REMOVED);
}

void loop_set_mark(loop_t* loop) {
    loop_set_flags(loop, LOOP_MARK);
}

void loop_clear_mark(loop_t* loop) {
    if (loop)
        loop->flags &= ~LOOP_MARK;
}

// A null loop counts as marked, whereas loop_has_flags answers 0 for it.
int32_t loop_has_mark(const loop_t* loop) {
    return !loop || (loop->flags & LOOP_MARK);
}

void loop_set_class1(loop_t* loop) {
    if (loop)
        loop->flags = (loop->flags & ~LOOP_CLASS2) | LOOP_CLASS1;
}

void loop_set_class2(loop_t* loop) {
    if (loop)
        loop->flags = (loop->flags & ~LOOP_CLASS1) | LOOP_CLASS2;
}

void loop_clear_class(loop_t* loop) {
    if (loop)
        loop->flags &= ~(LOOP_CLASS1 | LOOP_CLASS2);
}

// Values other than 1 and 2 clear the class, so the 3 that loop_class returns for an unclassified
// loop can be passed back in.
void loop_set_class(loop_t* loop, int32_t cls) {
    if (cls == 1)
        loop_set_class1(loop);
    else if (cls == 2)
        loop_set_class2(loop);
    else
        loop_clear_class(loop);
}

int32_t loop_class(const loop_t* loop) {
    if (loop && (loop->flags & LOOP_CLASS1))
        return 1;
    if (loop && (loop->flags & LOOP_CLASS2))
        return 2;
    return 3;
}

int32_t loop_not_class1(const loop_t* loop) {
    return !loop || !(loop->flags & LOOP_CLASS1);
}

int32_t loop_not_class2(const loop_t* loop) {
    return !loop || !(loop->flags & LOOP_CLASS2);
}

void loop_set_flags(loop_t* loop, uint32_t bits) {
    if (loop)
        loop->flags |= bits;
}

// Takes a bit position, not a mask: bit 3 clears 0x8. The range test is needed because shifting a
// 32-bit value by 32 or more, or by a negative amount, is undefined.
void loop_clear_bit(loop_t* loop, int32_t bit) {
    if (loop && bit >= 0 && bit < 32)
        loop->flags &= ~(uint32_t{1} << bit);
}

// One matching bit is enough; the flags need not contain all of `bits`.
int32_t loop_has_flags(const loop_t* loop, uint32_t bits) {
    return loop && (loop->flags & bits) != 0;
}

// ---- segments ----

void seg_init(seg_t* seg) {
    seg->elem = nullptr;
    seg->user = nullptr;
}

// An element already held is overwritten without being freed, so a filled segment needs seg_clear
// first. A null `e` is accepted and leaves the segment without an element; the user pointer is set
// even if the copy fails.
int32_t seg_set(seg_t* seg, const elem_t* e, void* user) {
    seg->user = user;
    seg->elem = nullptr;
    if (!e)
        return ST_OK;
    elem_t* copy = mem_new_zeroed<elem_t>();
    if (!copy)
        return kern_err_raise(ST_NO_MEMORY);
    if (const int32_t status = elem_copy(e->flags, e->data, copy)) {
        mem_release(copy);
        return status;
    }
    seg->elem = copy;
    return ST_OK;
}

// Afterwards both segments point to one element, so at most one of them may be released with
// seg_free.
void seg_set_ref(const seg_t* src, seg_t* dst) {
    dst->elem = src->elem;
    dst->user = src->user;
}

int32_t seg_set_copy(const seg_t* src, seg_t* dst) {
    return seg_set(dst, src->elem, src->user);
}

// The user pointer and the list links are kept. Resetting elem to null prevents a second release
// through this segment.
void seg_clear(seg_t* seg) {
    if (!seg)
        return;
    elem_free(seg->elem);
    seg->elem = nullptr;
}

// Does not unlink the node, so a segment still in a loop must be taken out with dlist_unlink
// first.
void seg_free(seg_t* seg) {
    seg_clear(seg);
    mem_release(seg);
}

void seg_free_node(seg_t* seg) {
    mem_release(seg);
}

// A missing segment and one without an element both give 0.
uint32_t seg_kind(const seg_t* seg) {
    return seg && seg->elem ? elem_kind(seg->elem->flags) : 0;
}
