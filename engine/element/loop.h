#pragma once

// Loops: chains of elements that follow one another (flash outlines, traced contours, offset
// outlines, glyphs), and lists of them.
//
// A loop list owns its loops and a loop its segment nodes. Segments made by loop_add_seg,
// seg_set and the copies own their element; segments made by loop_add_seg_ref, seg_set_ref and
// loop_share only refer to elements owned elsewhere, and loops holding them are released with
// the _shared operations. The two kinds must not be mixed within one loop.

#include "engine/element/elem_records.h"

struct xform_t;
struct apt_t;

enum : uint32_t {
    LOOP_CLOSED = 0x1,
    LOOP_CCW = 0x2, // orientation +1
    LOOP_CW = 0x4,  // orientation -1
    LOOP_CLASS1 = 0x8,
    LOOP_CLASS2 = 0x10,
    LOOP_MARK = 0x20000000,
    LOOP_REMOVED = 0x40000000, // skipped by copies, counts and searches
};

struct seg_t {
    elem_t* elem;
    void* user; // the caller's tag, never owned
    seg_t* next;
    seg_t* prev;
};

struct loop_t {
    uint32_t flags;
    int32_t count;
    seg_t* head;
    seg_t* tail;
    loop_t* next;
    loop_t* prev;
};

struct loops_t {
    int32_t count;
    loop_t* head;
    loop_t* tail;
};

// Loop lists.
[[nodiscard]] int32_t loops_init(loops_t* list);
loops_t* loops_new();
[[nodiscard]] int32_t loops_add(loops_t* list, loop_t** out);
[[nodiscard]] int32_t loops_clear(loops_t* list);
[[nodiscard]] int32_t loops_clear_shared(loops_t* list);
void loops_free(loops_t* list);
[[nodiscard]] int32_t loops_copy(const loops_t* src, loops_t* dst);
[[nodiscard]] int32_t loops_append_copy(const loops_t* src, loops_t* dst);
[[nodiscard]] int32_t loops_copy_all(const loops_t* src, loops_t* dst);
[[nodiscard]] int32_t loops_share(const loops_t* src, loops_t* dst);
[[nodiscard]] int32_t loops_remove_shared(loops_t* list, loop_t* loop);
// Unlinks a loop of the list and releases it with its segments.
[[nodiscard]] int32_t loops_drop(loops_t* list, loop_t* loop);
[[nodiscard]] int32_t loops_remove_last_shared(loops_t* list);
[[nodiscard]] int32_t loops_drop_last(loops_t* list);
int32_t loops_count_live(const loops_t* list, int32_t stop_at_first);
int32_t loops_none_marked(const loops_t* list);

// Loops: building and releasing.
[[nodiscard]] int32_t loop_init(loop_t* loop);
[[nodiscard]] int32_t loop_clear(loop_t* loop);
[[nodiscard]] int32_t loop_clear_shared(loop_t* loop);
void loop_free(loop_t* loop);
void loop_free_shared(loop_t* loop);
[[nodiscard]] int32_t loop_new_seg(loop_t* loop, seg_t** out);
[[nodiscard]] int32_t loop_insert_seg(loop_t* loop, seg_t* after, seg_t** out);
// Inserts a new empty segment before `before` (at the head when it is the head).
[[nodiscard]] int32_t loop_insert_seg_before(loop_t* loop, seg_t* before, seg_t** out);
[[nodiscard]] int32_t loop_add_seg(loop_t* loop, const elem_t* e, void* user);
[[nodiscard]] int32_t loop_add_seg_ref(loop_t* loop, elem_t* e, void* user);
[[nodiscard]] int32_t loop_detach_seg(loop_t* loop, seg_t* seg);
[[nodiscard]] int32_t loop_remove_seg(loop_t* loop, seg_t* seg);
[[nodiscard]] int32_t loop_detach_last(loop_t* loop);
[[nodiscard]] int32_t loop_remove_last(loop_t* loop);
[[nodiscard]] int32_t loop_share(const loop_t* src, loop_t* dst);
[[nodiscard]] int32_t loop_copy(const loop_t* src, loop_t* dst);
[[nodiscard]] int32_t loop_append_copy(const loop_t* src, loop_t* dst);

// Walking.
seg_t* loop_next_seg(const loop_t* loop, const seg_t* seg);
seg_t* loop_prev_seg(const loop_t* loop, const seg_t* seg);
void loop_start_at(loop_t* loop, seg_t* seg);
[[nodiscard]] int32_t loop_reverse_order(loop_t* loop);

// Flags and marks.
[[nodiscard]] int32_t loop_set_ccw(loop_t* loop);
[[nodiscard]] int32_t loop_set_cw(loop_t* loop);
// loop_orientation of a loop with these flags.
int32_t loop_flags_orientation(uint32_t flags);
int32_t loop_orientation(const loop_t* loop);
int32_t loop_is_open(const loop_t* loop);
void loop_mark_removed(loop_t* loop);
void loop_unmark_removed(loop_t* loop);
int32_t loop_is_removed(const loop_t* loop);
void loop_set_mark(loop_t* loop);
void loop_clear_mark(loop_t* loop);
int32_t loop_has_mark(const loop_t* loop);
void loop_set_class1(loop_t* loop);
void loop_set_class2(loop_t* loop);
void loop_clear_class(loop_t* loop);
void loop_set_class(loop_t* loop, int32_t cls);
int32_t loop_class(const loop_t* loop);
int32_t loop_not_class1(const loop_t* loop);
int32_t loop_not_class2(const loop_t* loop);
void loop_set_flags(loop_t* loop, uint32_t bits);
void loop_clear_bit(loop_t* loop, int32_t bit);
int32_t loop_has_flags(const loop_t* loop, uint32_t bits);

// Segments.
void seg_init(seg_t* seg);
[[nodiscard]] int32_t seg_set(seg_t* seg, const elem_t* e, void* user);
void seg_set_ref(const seg_t* src, seg_t* dst);
[[nodiscard]] int32_t seg_set_copy(const seg_t* src, seg_t* dst);
void seg_clear(seg_t* seg);
void seg_free(seg_t* seg);
void seg_free_node(seg_t* seg);
uint32_t seg_kind(const seg_t* seg);
