/*
 * Turns real elements, one at a time, into the steps of a compact path on an integer grid.
 * ipath_enc_add rounds the element, writes a move where a line or arc does not start at the last
 * point, then a step whose values are copied into the pool. A by-value copy in the holder lets the
 * break tests tell whether the next element continues the chain. The take functions hand out what
 * was collected and reset the encoder; a reset rewinds counters but keeps the buffers, so a taken
 * path stays readable until the next add overwrites it.
 */
#include "engine/items/ipath_enc.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/block_alloc.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/element_distance.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/ipath_decode.h"
#include "engine/element/ivpath.h"
#include "engine/element/kern_err.h"
#include "engine/element/point_match.h"
#include "engine/element/tight_box.h"
#include "engine/element/xform.h"
#include "engine/items/ipath_encode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

ival_block_t* append_block(ival_pool_t* pool, int32_t capacity) {
    ival_block_t* block = ival_block_new(capacity);
    if (!block)
        return nullptr;
    dlist_append(pool, block);
    ++pool->blocks;
    return block;
}

ipt_t rounded(pt_t p) {
    ipt_t q{};
    pt_to_ipt(p, &q);
    return q;
}

// The next step slot; null (0x1001 recorded) when the array cannot grow: the step is dropped.
ipath_step_t* next_step(ipath_enc_t* enc) {
    // With the defaults set by ipath_enc_init the array grows 4096, 8192, 12288 and so on. Growing
    // may move it, so a step pointer must not be kept across another call.
    if (enc->count >= enc->capacity) {
        const int32_t capacity =
            enc->capacity == 0 ? enc->initial_capacity : enc->capacity + enc->growth;
        auto* grown = block_realloc<ipath_step_t>(enc->steps, capacity);
        if (!grown) {
            err_set(ST_NO_MEMORY);
            return nullptr;
        }
        enc->steps = grown;
        enc->capacity = capacity;
    }
    return &enc->steps[enc->count++];
}

// A step that cannot be stored is reported as out of memory, never dropped silently.
int32_t write_step(ipath_enc_t* enc, uint32_t code, int32_t n, const int32_t* values) {
    ipath_step_t* step = next_step(enc);
    if (!step)
        return kern_err_raise(ST_NO_MEMORY);
    step->code = code;
    step->values = ival_pool_put(&enc->pool, n, values);
    return step->values ? ST_OK : kern_err_raise(ST_NO_MEMORY);
}

// The count test comes first because a reset leaves `last` as it was: without it a new path
// starting where the previous one ended would lack its opening move.
int32_t move_unless_continuing(ipath_enc_t* enc, ipt_t s) {
    if (enc->count > 0 && enc->last.x == s.x && enc->last.y == s.y)
        return ST_OK;
    const int32_t v[2] = {s.x, s.y};
    return write_step(enc, 11, 2, v);
}

int32_t add_line(ipath_enc_t* enc, const line_t& l) {
    const ipt_t s = rounded(l.start), e = rounded(l.end);
    int32_t st = move_unless_continuing(enc, s);
    // A coordinate shared with the start is left out: from (0, 0), a line to (0, 5) is code 1 with
    // 5, to (7, 0) code 2 with 7, and to (3, 4) code 12 with both. A line of zero length after
    // rounding takes code 1.
    if (s.x == e.x) {
        st |= write_step(enc, 1, 1, &e.y);
    } else if (s.y == e.y) {
        st |= write_step(enc, 2, 1, &e.x);
    } else {
        const int32_t v[2] = {e.x, e.y};
        st |= write_step(enc, 12, 2, v);
    }
    enc->last = e;
    return st ? ST_NO_MEMORY : ST_OK;
}

int32_t add_arc(ipath_enc_t* enc, const arc_t& a) {
    const ipt_t s = rounded(a.start), e = rounded(a.end), c = rounded(a.centre);
    int32_t st = move_unless_continuing(enc, s);
    uint32_t code = 0;
    int32_t v[4];
    // Three values when the centre shares the start's x or y, else four. Counter-clockwise from
    // (5, 2) about (1, 2) to (1, 6) the y is shared, which gives code 23 with 1, 1, 6. A direction
    // other than -1 counts as counter-clockwise.
    const int32_t n = ipath_arc_values(s, c, e, a.dir == -1 ? -1 : 1, &code, v);
    st |= write_step(enc, code, n, v);
    enc->last = e;
    return st ? ST_NO_MEMORY : ST_OK;
}

} // namespace

// ---- value pool ----

void ival_pool_init(ival_pool_t* pool) {
    *pool = ival_pool_t{};
    pool->min_block = 32768;
}

void ival_pool_reset(ival_pool_t* pool) {
    // The values themselves are not wiped, which is what keeps a path readable after
    // ipath_enc_take has reset the encoder.
    for (ival_block_t* b = pool->head; b; b = b->next)
        b->used = 0;
    pool->cursor = pool->head;
}

void ival_pool_free(ival_pool_t* pool) {
    // min_block survives, so the pool can be filled again: ival_pool_put starts a new block when
    // the cursor is null.
    ival_blocks_free(pool->head);
    pool->blocks = 0;
    pool->count = 0;
    pool->head = pool->tail = pool->cursor = nullptr;
}

int32_t* ival_pool_put(ival_pool_t* pool, int32_t n, const int32_t* values) {
    ival_block_t* block = pool->cursor;
    if (!block)
        block = append_block(pool, std::max(pool->min_block, n));
    // The n values must lie in one piece, so a block with too little room is left with a gap at
    // its end: with 32766 of 32768 used, four values go to the next block. A request above
    // min_block gets a block of its own size.
    while (block && block->capacity - block->used < n) {
        ival_block_t* next = block->next;
        // Blocks after the cursor hold nothing of the current path, so this buffer may be replaced
        // and moved without breaking the value pointers of steps already written.
        if (next && next->capacity < n) { // its contents are stale after a reset
            auto* buf = block_realloc<int32_t>(next->buf, n);
            if (!buf)
                return nullptr;
            next->buf = buf;
            next->capacity = n;
            next->used = 0;
        }
        block = next ? next : append_block(pool, std::max(pool->min_block, n));
    }
    if (!block)
        return nullptr;
    int32_t* copy = block->buf + block->used;
    if (n > 0)
        std::memcpy(copy, values, sizeof(int32_t) * n);
    block->used += n;
    pool->cursor = block;
    return copy;
}

int32_t ival_pool_new(ival_pool_t** out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<ival_pool_t>();
    if (!*out) {
        err_set(ST_NO_MEMORY);
        return ST_NO_MEMORY;
    }
    ival_pool_init(*out);
    return ST_OK;
}

int32_t ival_pool_delete(ival_pool_t* pool) {
    if (!pool)
        return kern_err_raise(ST_BAD_ARG);
    ival_pool_free(pool);
    mem_release(pool);
    return ST_OK;
}

// ---- last-element holder ----

void elem_hold_init(elem_hold_t* h) {
    *h = elem_hold_t{};
}
void elem_hold_clear(elem_hold_t* h) {
    h->cur = nullptr;
}
void elem_hold_term(elem_hold_t*) {}
const elem_t* elem_hold_get(const elem_hold_t* h) {
    return h ? h->cur : nullptr;
}

// Copying the record lets the caller reuse its element at once. `cur` points into the holder
// itself, so a holder must not be copied as a plain struct. Other kinds leave it empty, and
// elem_hold_breaks then answers 0.
void elem_hold_set(elem_hold_t* h, const elem_t* e) {
    h->cur = nullptr;
    if (!e || !e->data)
        return;
    const uint32_t kind = elem_kind(e->flags);
    void* buffer = nullptr;
    switch (kind) {
    case ELEM_POINT:
        h->point = *static_cast<const pt_t*>(e->data);
        buffer = &h->point;
        break;
    case ELEM_LINE:
        h->line = *static_cast<const line_t*>(e->data);
        buffer = &h->line;
        break;
    case ELEM_ARC:
        h->arc = *static_cast<const arc_t*>(e->data);
        buffer = &h->arc;
        break;
    case ELEM_CIRCLE:
        h->circle = *static_cast<const circle_t*>(e->data);
        buffer = &h->circle;
        break;
    default:
        return;
    }
    h->e = {kind, buffer};
    h->cur = &h->e;
}

int32_t elem_boxes_apart(const elem_t* a, const elem_t* b, double tol) {
    box_t ba{}, bb{};
    (void)elem_tight_box(a, &ba); // an unknown kind leaves the box empty
    (void)elem_tight_box(b, &bb); // an unknown kind leaves the box empty
    const double m = tol + 1e-10;
    // Overlap makes a gap negative, so it passes. With tol 0.1, boxes ending at x = 1 and starting
    // at x = 1.2 have a gap of 0.2 and count as apart.
    const bool near = bb.xmin - ba.xmax < m && bb.ymin - ba.ymax < m && ba.xmin - bb.xmax < m &&
                      ba.ymin - bb.ymax < m;
    return near ? 0 : 1;
}

int32_t elem_hold_breaks(const elem_hold_t* h, const elem_t* e, double tol) {
    const elem_t* held = elem_hold_get(h);
    if (!held || !e)
        return 0;
    if (tol >= 1e-10) {
        // Elements cannot be closer than their boxes, so this settles distant pairs without the
        // exact measurement. The margin of 1e-10 lets a distance equal to tol still count as
        // continuing.
        if (elem_boxes_apart(e, held, tol))
            return 1;
        double d = 0;
        (void)qvsct_distance(e->flags, e->data, held->flags, held->data,
                             &d); // a pair that cannot be measured counts as held
        return tol + 1e-10 > d ? 0 : 1;
    }
    pt_t end{}, start{};
    (void)elem_end(held->flags, held->data, &end); // an unknown kind gives (0, 0)
    (void)elem_start(e->flags, e->data, &start);   // an unknown kind gives (0, 0)
    return pt_match(end, start, 1e-10) ? 0 : 1;
}

// ---- encoder ----

int32_t ipath_enc_new(ipath_enc_t** out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<ipath_enc_t>();
    if (!*out)
        return ST_NO_MEMORY;
    ipath_enc_init(*out);
    return ST_OK;
}

// Overwrites the pointers without releasing anything, so it is for a new or terminated encoder.
// Steps and pool blocks are allocated by the first element that needs them.
void ipath_enc_init(ipath_enc_t* enc) {
    *enc = ipath_enc_t{};
    elem_hold_init(&enc->holder);
    ival_pool_init(&enc->pool);
    enc->initial_capacity = 4096;
    enc->growth = 4096;
}

// A path taken earlier points into these buffers and becomes invalid here. The growth settings are
// kept.
void ipath_enc_term(ipath_enc_t* enc) {
    if (!enc)
        return;
    mem_release(enc->steps);
    enc->steps = nullptr;
    enc->capacity = enc->count = 0;
    ival_pool_free(&enc->pool);
}

void ipath_enc_free(ipath_enc_t* enc) {
    ipath_enc_term(enc);
    mem_release(enc);
}

void ipath_enc_reset(ipath_enc_t* enc) {
    ival_pool_reset(&enc->pool);
    enc->count = 0;
    enc->elements = 0;
    elem_hold_clear(&enc->holder);
}

int32_t ipath_enc_add(ipath_enc_t* enc, const elem_t* e) {
    if (!enc || !e)
        return kern_err_raise(ST_BAD_ARG);
    static arc_t full;
    elem_t as_arc{};
    const elem_t* el = e;
    // Start and end are the circle's rightmost point. Centre (2, 3) with radius 1 gives an arc
    // from (3, 3) through (1, 3) back to (3, 3); start and centre share their y, so it is stored
    // in the three-value form.
    if (elem_kind(e->flags) == ELEM_CIRCLE) { // a circle is encoded as a full arc
        auto* c = static_cast<const circle_t*>(e->data);
        const pt_t s{c->centre.x + c->radius, c->centre.y};
        full = {s,         {c->centre.x - c->radius, c->centre.y},
                s,         c->centre,
                c->radius, c->dir_code == 2 ? -1 : 1,
                0,         0};
        as_arc = {ELEM_ARC, &full};
        el = &as_arc;
    }
    // Done before the kind is examined, so a skipped kind empties the holder and the next break
    // test finds nothing to break from. A circle is held as its arc.
    elem_hold_set(&enc->holder, el);
    int32_t st = ST_OK;
    switch (elem_kind(el->flags)) {
    case ELEM_POINT: {
        const ipt_t p = rounded(*static_cast<const pt_t*>(el->data));
        const int32_t v[2] = {p.x, p.y};
        st = write_step(enc, 10, 2, v);
        // A line or arc starting at this point then needs no move.
        enc->last = p;
        break;
    }
    case ELEM_LINE:
        st = add_line(enc, *static_cast<const line_t*>(el->data));
        break;
    case ELEM_ARC:
        st = add_arc(enc, *static_cast<const arc_t*>(el->data));
        break;
    default:
        return ST_OK;
    }
    // Counts elements, not steps: a lone line takes two steps, its move and itself, yet must still
    // be recognised by ipath_enc_single.
    ++enc->elements;
    return st;
}

int32_t ipath_enc_add_xform(ipath_enc_t* enc, const elem_t* e, const xform_t* t) {
    if (!enc || !e)
        return kern_err_raise(ST_BAD_ARG);
    elem_t* copy = elem_tmp_copy(e->flags, e->data);
    elem_transform(copy, t);
    return ipath_enc_add(enc, copy);
}

int32_t ipath_enc_has_steps(const ipath_enc_t* enc) {
    return enc && enc->count > 0;
}

// Without steps the answer is 0, so the first element after a reset does not report a break.
int32_t ipath_enc_breaks(const ipath_enc_t* enc, const elem_t* e, double tol) {
    return enc && e && ipath_enc_has_steps(enc) && elem_hold_breaks(&enc->holder, e, tol);
}

int32_t ipath_enc_breaks0(const ipath_enc_t* enc, const elem_t* e) {
    return ipath_enc_breaks(enc, e, 0);
}

ipath_t* ipath_enc_take(ipath_enc_t* enc) {
    if (!ipath_enc_has_steps(enc))
        return nullptr;
    // The count has to be saved before the reset clears it. The path's own pool pointer stays null
    // because the values belong to the encoder's blocks, so the result must not be freed as an
    // owning path.
    enc->result = {nullptr, enc->count, enc->steps};
    ipath_enc_reset(enc);
    return &enc->result;
}

elem_t* ipath_enc_single(ipath_enc_t* enc) {
    // Any other number of elements leaves the encoder untouched, with its steps still there to
    // take.
    if (!enc || enc->elements != 1)
        return nullptr;
    const ipath_t steps{nullptr, enc->count, enc->steps};
    ivpath_t* vertices = nullptr;
    ipath_to_ivpath(&steps, &vertices);
    elem_t* part = vertices ? ivpath_first(vertices) : nullptr;
    ipath_enc_reset(enc);
    return part;
}

elem_t* ipath_enc_single_real(ipath_enc_t* enc) {
    elem_t* real = nullptr;
    ielem_to_elem(ipath_enc_single(enc), &real);
    return real;
}

elem_t* ipath_enc_take_path(ipath_enc_t* enc) {
    static elem_t path_elem;
    if (enc && enc->elements == 1)
        return ipath_enc_single_real(enc);
    epath_t* path = nullptr;
    ipath_to_epath(ipath_enc_take(enc), &path);
    path_elem = {ELEM_PATH, path};
    return &path_elem;
}

// The returned element is not null even for an encoder without steps; its data is null then, and
// callers have to test that. The static element is rewritten by the next chain taken.
elem_t* ipath_enc_take_compact(ipath_enc_t* enc) {
    static elem_t compact;
    if (enc && enc->elements == 1)
        return ipath_enc_single(enc);
    compact = {ELEM_IPATH, ipath_enc_take(enc)};
    return &compact;
}
