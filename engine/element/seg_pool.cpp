#include "engine/element/seg_pool.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/kern_err.h"

#include <type_traits>

namespace {

// Records carved from one heap block: 512 of 80 bytes, a block of 40 KB, below the size the
// C library hands out as pages of their own.
constexpr int32_t kRecordsPerBlock = 512;

// One pool segment. The node comes first, so a segment's address is its record's. Only a line
// is held in the record: nearly every edge of a pour is one, and room for an arc would make
// every record 64 bytes longer (a pour's records would touch more pages than the three heap
// blocks they replace).
struct seg_record_t {
    seg_t seg;
    elem_t elem;
    line_t held;
};
static_assert(std::is_standard_layout_v<seg_record_t>, "a node's address must be its record's");

seg_record_t* record_of(seg_t* seg) {
    return reinterpret_cast<seg_record_t*>(seg);
}

// Whether the element's copy is held in the record: a real line.
bool held_in_record(const elem_t* e) {
    return e->data && elem_kind(e->flags) == ELEM_LINE && !elem_is_int(e->flags);
}

// Frees what a record's element holds outside the record (a copy of another kind).
void release_outside(seg_record_t* r) {
    if (r->elem.data && r->elem.data != &r->held)
        elem_free_data(r->elem.flags, r->elem.data);
    r->elem = elem_t{0, &r->held};
}

} // namespace

struct seg_pool_block_t {
    seg_pool_block_t* next;
    seg_record_t records[kRecordsPerBlock];
};

namespace {

// A record for a new segment: a given-back one first, else the next of the newest block, else
// the first of a new block. Null when no block can be had (ST_NO_MEMORY recorded).
seg_record_t* take_record(seg_pool_t* pool) {
    if (seg_t* seg = pool->free.head) {
        dlist_unlink(&pool->free, seg);
        return record_of(seg);
    }
    if (pool->left == 0) {
        auto* block =
            static_cast<seg_pool_block_t*>(mem_realloc(nullptr, sizeof(seg_pool_block_t)));
        if (!block) {
            kern_err_raise(ST_NO_MEMORY);
            return nullptr;
        }
        block->next = pool->blocks;
        pool->blocks = block;
        pool->left = kRecordsPerBlock;
    }
    seg_record_t* r = &pool->blocks->records[kRecordsPerBlock - pool->left];
    --pool->left;
    r->elem = elem_t{0, &r->held};
    return r;
}

void give_record(seg_pool_t* pool, seg_record_t* r) {
    release_outside(r);
    r->seg.user = nullptr;
    dlist_append(&pool->free, &r->seg);
}

// A pool segment holding a copy of the element (see seg_pool_add), not linked yet; null and the
// status in *status when the copy finds no memory.
seg_t* new_pool_seg(seg_pool_t* pool, const elem_t* e, void* user, int32_t* status) {
    seg_record_t* r = take_record(pool);
    if (!r) {
        *status = ST_NO_MEMORY;
        return nullptr;
    }
    r->seg.user = user;
    r->seg.elem = e ? &r->elem : nullptr;
    if (!e) {
        *status = ST_OK;
    } else if (held_in_record(e)) {
        // What elem_copy makes of a real line: the line itself, its kind and its marks.
        r->held = *static_cast<const line_t*>(e->data);
        r->elem.flags = ELEM_LINE | (e->flags & ELEM_MARK_MASK);
        *status = ST_OK;
    } else {
        *status = elem_copy(e->flags, e->data, &r->elem);
        if (*status != ST_OK) {
            give_record(pool, r);
            return nullptr;
        }
    }
    return &r->seg;
}

void link_before(loop_t* loop, seg_t* before, seg_t* node) {
    node->next = before;
    node->prev = before->prev;
    if (before->prev)
        before->prev->next = node;
    else
        loop->head = node;
    before->prev = node;
    ++loop->count;
}

} // namespace

void seg_pool_init(seg_pool_t* pool) {
    *pool = seg_pool_t{};
    (void)loop_init(&pool->free); // a member, never null
}

void seg_pool_release(seg_pool_t* pool) {
    if (!pool)
        return;
    int32_t used = kRecordsPerBlock - pool->left; // the newest block is carved that far
    for (seg_pool_block_t* block = pool->blocks; block;) {
        seg_pool_block_t* next = block->next;
        for (int32_t k = 0; k < used; ++k)
            release_outside(&block->records[k]);
        mem_release(block);
        block = next;
        used = kRecordsPerBlock;
    }
    seg_pool_init(pool);
}

int32_t seg_pool_add(seg_pool_t* pool, loop_t* loop, const elem_t* e, void* user) {
    if (!pool)
        return loop_add_seg(loop, e, user);
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    int32_t status = ST_OK;
    if (seg_t* seg = new_pool_seg(pool, e, user, &status))
        dlist_append(loop, seg);
    return status;
}

int32_t seg_pool_insert(seg_pool_t* pool, loop_t* loop, seg_t* before, const elem_t* e,
                        void* user) {
    if (!loop || !before)
        return kern_err_raise(ST_BAD_ARG);
    if (!pool) {
        seg_t* added = nullptr;
        if (const int32_t status = loop_insert_seg_before(loop, before, &added))
            return status;
        const int32_t status = seg_set(added, e, user);
        if (status != ST_OK)
            (void)loop_detach_seg(loop, added); // added is a segment of the loop
        return status;
    }
    int32_t status = ST_OK;
    if (seg_t* seg = new_pool_seg(pool, e, user, &status))
        link_before(loop, before, seg);
    return status;
}

void seg_pool_remove(seg_pool_t* pool, loop_t* loop, seg_t* seg) {
    if (!pool) {
        (void)loop_remove_seg(loop, seg); // only null arguments fail, and nothing is done then
        return;
    }
    if (!loop || !seg)
        return;
    dlist_unlink(loop, seg);
    give_record(pool, record_of(seg));
}

void seg_pool_give_loop(seg_pool_t* pool, loop_t* loop) {
    if (!pool) {
        (void)loop_clear(loop); // only a null loop fails, and nothing is done then
        return;
    }
    if (!loop || !loop->head)
        return;
    for (seg_t* s = loop->head; s; s = s->next) {
        release_outside(record_of(s));
        s->user = nullptr;
    }
    dlist_move_run(loop, loop->head, loop->tail, loop->count, &pool->free);
}
