/*
 * Keeps contours as doubly linked lists whose links point at records in a defining-points store,
 * and decodes a record back into an element each time a walk reaches it. Elements are added in
 * contour order, after which dpchain_close may join the ends into a ring. Orientation, box and
 * conversion to loops use the same cursor as the walk functions, so calling one of them during a
 * walk moves the caller's position.
 */
#include "engine/kernel/defpoint_chains.h"

#include "engine/base/dlist.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_ends.h"
#include "engine/element/orientation.h"

#include <cmath>

namespace {

// A chain of no set takes the store that is current at each call, so the selection must stay the
// same while such a chain is being filled.
dpstore_t* chain_store(const dpchain_t* chain) {
    return chain->set ? &chain->set->store : dpstore_current();
}

elem_t* link_elem(const dplink_t* link) {
    return link ? elem_from_defpoints(link->rec) : nullptr;
}

} // namespace

int32_t dpchain_init(dpchain_t* chain) {
    if (chain == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *chain = dpchain_t{};
    return 0;
}

int32_t dpchain_clear(dpchain_t* chain) {
    if (chain == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // In a ring tail->next leads back to head; without this cut the loop below would run on into
    // links it has already freed.
    if (chain->head) {
        chain->head->prev = nullptr;
        chain->tail->next = nullptr;
    }
    for (dplink_t* l = chain->head; l != nullptr;) {
        dplink_t* next = l->next;
        mem_release(l);
        l = next;
    }
    chain->head = chain->tail = chain->cursor = nullptr;
    chain->count = 0;
    return 0;
}

int32_t dpchain_free(dpchain_t* chain) {
    if (chain == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    (void)dpchain_clear(chain); // chain is not null
    mem_release(chain);
    return 0;
}

int32_t dpchain_add(dpchain_t* chain, const elem_t* elem) {
    if (chain == nullptr || elem == nullptr)
        return 0;
    auto* link = static_cast<dplink_t*>(mem_realloc(nullptr, sizeof(dplink_t)));
    if (link == nullptr)
        return kern_err_raise(ST_NO_MEMORY);
    link->rec = dp_add_elem(chain_store(chain), elem);
    dlist_append(chain, link);
    return 0;
}

void dpchain_close(dpchain_t* chain) {
    if (chain == nullptr || chain->head == nullptr)
        return;
    pt_t start{}, end{};
    const elem_t* first = link_elem(chain->head);
    if (first == nullptr)
        return;
    (void)elem_start(first->flags, first->data, &start); // an unknown kind gives (0, 0)
    const elem_t* last = link_elem(chain->tail);
    if (last == nullptr)
        return;
    (void)elem_end(last->flags, last->data, &end); // an unknown kind gives (0, 0)
    // Decoded line ends are whole micro-units divided by 1e6, so ends on the same unit pass, while
    // ends one unit apart differ by 1e-6 and leave the chain open.
    if (std::fabs(start.x - end.x) > 1e-10 || std::fabs(start.y - end.y) > 1e-10)
        return;
    chain->tail->next = chain->head;
    chain->head->prev = chain->tail;
    // The links now go round without end, so these marks on the records are what stops a walk. A
    // ring of one element, such as a full-turn arc, carries both marks on its single record.
    dprec_set_flags(chain->head->rec, DP_RING_FIRST);
    dprec_set_flags(chain->tail->rec, DP_RING_LAST);
}

elem_t* dpchain_first(dpchain_t* chain) {
    chain->cursor = chain->head;
    return link_elem(chain->cursor);
}

elem_t* dpchain_next(dpchain_t* chain) {
    if (chain->cursor == nullptr || dprec_test_flags(chain->cursor->rec, DP_RING_LAST))
        chain->cursor = nullptr;
    else
        chain->cursor = chain->cursor->next;
    return link_elem(chain->cursor);
}

elem_t* dpchain_last(dpchain_t* chain) {
    chain->cursor = chain->tail;
    return link_elem(chain->cursor);
}

elem_t* dpchain_prev(dpchain_t* chain) {
    if (chain->cursor == nullptr || dprec_test_flags(chain->cursor->rec, DP_RING_FIRST))
        chain->cursor = nullptr;
    else
        chain->cursor = chain->cursor->prev;
    return link_elem(chain->cursor);
}

int32_t dpchain_orient(dpchain_t* chain) {
    orient_t acc;
    (void)orient_init(&acc); // the accumulator is a local
    int32_t count = 0;
    int32_t lines = 0;
    for (elem_t* e = dpchain_first(chain); e != nullptr; e = dpchain_next(chain)) {
        (void)orient_add(&acc, e->flags, e->data); // the accumulator is a local
        ++count;
        lines += elem_kind(e->flags) == ELEM_LINE ? 1 : 0;
    }
    int32_t result = 0;
    (void)orient_result(&acc, &result); // the accumulator is a local, and so is result
    orient_term(&acc);
    chain->flags &= ~(DPCHAIN_CCW | DPCHAIN_CW);
    if (result == 1)
        chain->flags |= DPCHAIN_CCW;
    else if (result == -1)
        chain->flags |= DPCHAIN_CW;
    return count <= 2 && lines == count ? -3 : result;
}

int32_t dpchain_orient_of(const uint32_t* flags) {
    if (flags == nullptr)
        return 0;
    if (*flags & DPCHAIN_CCW)
        return 1;
    return *flags & DPCHAIN_CW ? -1 : 0;
}

box_t* dpchain_box(dpchain_t* chain) {
    static box_t box;
    box = box_t{};
    // Null also comes back when the first link has no record, since the walk ends there.
    elem_t* e = dpchain_first(chain);
    if (e == nullptr)
        return nullptr;
    (void)elem_box(e->flags, e->data, &box); // an unknown kind gives an empty box
    for (e = dpchain_next(chain); e != nullptr; e = dpchain_next(chain)) {
        box_t b;
        (void)elem_box(e->flags, e->data, &b); // an unknown kind gives an empty box
        box.xmin = std::fmin(box.xmin, b.xmin);
        box.ymin = std::fmin(box.ymin, b.ymin);
        box.xmax = std::fmax(box.xmax, b.xmax);
        box.ymax = std::fmax(box.ymax, b.ymax);
    }
    return &box;
}

int32_t dpset_init(dpset_t* set) {
    if (set == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    (void)dpstore_init(&set->store); // set is not null
    set->count = 0;
    set->head = set->tail = nullptr;
    return 0;
}

int32_t dpset_free(dpset_t* set) {
    if (set == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // The next pointer is read first because dpchain_free releases c itself.
    for (dpchain_t* c = set->head; c != nullptr;) {
        dpchain_t* next = c->next;
        (void)dpchain_free(c); // c is not null
        c = next;
    }
    set->count = 0;
    set->head = set->tail = nullptr;
    return dpstore_free(&set->store);
}

int32_t dpset_add_chain(dpset_t* set, dpchain_t** out) {
    if (out)
        *out = nullptr;
    if (set == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    auto* chain = static_cast<dpchain_t*>(mem_realloc(nullptr, sizeof(dpchain_t)));
    if (chain == nullptr)
        return kern_err_raise(ST_NO_MEMORY);
    (void)dpchain_init(chain); // chain is not null
    // dpchain_add finds the store through this pointer, so the set must stay at its address while
    // it has chains.
    chain->set = set;
    dlist_append(set, chain);
    if (out)
        *out = chain;
    return 0;
}

int32_t dpset_to_loops(dpset_t* set, loops_t* loops) {
    if (set == nullptr || loops == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    (void)loops_init(loops); // loops is checked above
    for (dpchain_t* c = set->head; c != nullptr; c = c->next) {
        loop_t* loop = nullptr;
        if (int32_t st = loops_add(loops, &loop))
            return st;
        // The elements sit in small rings of static slots, so each has to be copied into the loop
        // before later decodes overwrite it.
        for (elem_t* e = dpchain_first(c); e != nullptr; e = dpchain_next(c))
            if (int32_t st = loop_add_seg(loop, e, nullptr))
                return st;
    }
    return 0;
}
