#include "engine/text/seg_chain.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/element_length.h"
#include "engine/element/fixed_records.h"
#include "engine/kernel/tagged_lists.h"
#include "engine/text/seg_chain_impl.h"

#include <cstdint>

namespace {

void list_init(schain_list_t* list) {
    *list = schain_list_t{0, nullptr, nullptr, 1};
}

void list_clear(schain_list_t* list) {
    dlist_release(list, schain_node_free);
    list->open = 1;
}

// The node a piece stands for in the result: the merged element that absorbed it, or itself.
// The iteration ends where it meets its first item again (a run that wraps round the end of a
// closed chain is yielded at the head) and at the end of the pieces.
schain_node_t* yield_for(schain_t* chain, schain_node_t* n) {
    chain->iter_cursor = n;
    if (n == nullptr)
        return nullptr;
    schain_node_t* item = n->repl ? n->repl : n;
    if (item == chain->iter_start) {
        chain->iter_cursor = nullptr; // stays at the end
        return nullptr;
    }
    if (chain->iter_start == nullptr)
        chain->iter_start = item;
    return item;
}

// Makes the chain's result its new list of pieces: the yielded nodes are moved into src in
// order (each loses its run link), everything else is freed.
int32_t rebuild_from_result(schain_t* chain) {
    uint32_t n = 0;
    for (schain_node_t* item = schain_first(chain); item; item = schain_next(chain))
        ++n;
    if (n == 0)
        return ST_OK;
    if (n > static_cast<uint32_t>(INT32_MAX) / sizeof(schain_node_t*))
        return err_raise(ST_NO_MEMORY);
    auto** items =
        static_cast<schain_node_t**>(mem_alloc(static_cast<int32_t>(n * sizeof(schain_node_t*))));
    if (items == nullptr)
        return err_raise(ST_NO_MEMORY);
    uint32_t i = 0;
    for (schain_node_t* item = schain_first(chain); item; item = schain_next(chain))
        items[i++] = item;
    for (i = 0; i < n; ++i) // a merged element links to a piece; a yielded piece to nothing
        dlist_unlink(items[i]->repl ? &chain->made : &chain->src, items[i]);
    tol_t* tol = chain->tol;
    (void)schain_clear(chain); // chain is not null
    (void)schain_init(chain);  // chain is not null
    chain->tol = tol;
    for (i = 0; i < n; ++i) {
        items[i]->repl = nullptr;
        dlist_append(&chain->src, items[i]);
    }
    mem_release(items);
    return ST_OK;
}

} // namespace

int32_t schain_node_make(uint32_t flags, const void* data, void* tag, schain_node_t** out) {
    *out = nullptr;
    auto* node = mem_new_zeroed<schain_node_t>();
    if (node == nullptr)
        return err_raise(ST_NO_MEMORY);
    if (!elem_copy_plain(flags, data, &node->room, &node->elem))
        if (int32_t st = elem_copy(flags, data, &node->elem)) {
            mem_release(node);
            return st;
        }
    node->tag = tag;
    // Kinds without ends or length keep zeros here; the continuity check then finds the gap.
    (void)elem_ends(node->elem.flags, node->elem.data, &node->start,
                    &node->end); // an unknown kind gives (0, 0)
    (void)elem_mid_point(node->elem.flags, node->elem.data,
                         &node->mid); // an unknown kind gives (0, 0)
    (void)geo_length(node->elem.flags, node->elem.data,
                     &node->length); // a kind without length counts 0
    *out = node;
    return ST_OK;
}

void schain_node_free(schain_node_t* node) {
    elem_free_copy_in(node->elem, &node->room);
    mem_release(node);
}

int32_t schain_new(schain_t** out) {
    if (out == nullptr)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<schain_t>();
    if (*out == nullptr)
        return err_raise(ST_NO_MEMORY);
    return schain_init(*out);
}

int32_t schain_init(schain_t* chain) {
    if (chain == nullptr)
        return err_raise(ST_BAD_ARG);
    list_init(&chain->src);
    list_init(&chain->made);
    chain->iter_start = nullptr;
    chain->iter_cursor = nullptr;
    chain->tol = nullptr;
    return ST_OK;
}

int32_t schain_clear(schain_t* chain) {
    if (chain == nullptr)
        return err_raise(ST_BAD_ARG);
    list_clear(&chain->src);
    list_clear(&chain->made);
    chain->iter_start = nullptr;
    chain->iter_cursor = nullptr;
    return ST_OK;
}

int32_t schain_reset(schain_t* chain) {
    if (int32_t st = schain_clear(chain))
        return st;
    return schain_init(chain);
}

int32_t schain_free(schain_t* chain) {
    if (int32_t st = schain_clear(chain))
        return st;
    mem_release(chain);
    return ST_OK;
}

int32_t schain_add(schain_t* chain, const elem_t* elem, void* tag) {
    if (chain == nullptr || elem == nullptr)
        return err_raise(ST_BAD_ARG);
    if (elem_kind(elem->flags) == ELEM_PATH) {
        elem_t path = *elem; // the walk keeps its cursor in the path record
        for (elem_t* part = elem_first_part(&path); part; part = elem_next_part(&path))
            if (int32_t st = schain_add(chain, part, tag))
                return st;
        return ST_OK;
    }
    schain_node_t* node = nullptr;
    if (int32_t st = schain_node_make(elem->flags, elem->data, tag, &node))
        return st;
    dlist_append(&chain->src, node);
    return ST_OK;
}

int32_t schain_add_fixed(schain_t* chain, const elem_t* item, void* tag) {
    if (chain == nullptr || item == nullptr)
        return err_raise(ST_BAD_ARG);
    elem_t converted{};
    if (int32_t st = elem_from_fixed(elem_kind(item->flags), item->data, &converted))
        return st;
    if (converted.data == nullptr)
        return err_raise(ST_RANGE); // a kind without a fixed form
    return schain_add(chain, &converted, tag);
}

int32_t schain_fit(schain_t* chain, tol_t* tol, int32_t passes) {
    if (chain == nullptr || tol == nullptr)
        return err_raise(ST_BAD_ARG);
    chain->tol = tol;
    if (passes <= 1)
        return schain_fit_pass(chain, *tol);
    const double line_tol = tol->line_tol;
    int32_t status = ST_OK;
    for (int32_t pass = 0; pass < passes && status == ST_OK; ++pass) {
        tol->line_tol = pass == 0 ? 0.0 : line_tol;
        // A pass that merged nothing (a gap, a flat loop) still hands its pieces on.
        const int32_t result = schain_fit_pass(chain, *tol);
        if (result == ST_NO_MEMORY)
            status = result;
        else if (pass + 1 < passes)
            status = rebuild_from_result(chain);
    }
    tol->line_tol = line_tol;
    return status;
}

schain_node_t* schain_first(schain_t* chain) {
    if (chain == nullptr)
        return nullptr;
    chain->iter_start = nullptr;
    chain->iter_cursor = nullptr;
    return yield_for(chain, chain->src.head);
}

schain_node_t* schain_next(schain_t* chain) {
    if (chain == nullptr || chain->iter_cursor == nullptr)
        return nullptr;
    const schain_node_t* n = chain->iter_cursor;
    if (n->repl)
        n = n->repl->repl; // the last piece of its run
    return yield_for(chain, n->next);
}

int32_t schain_to_uelist(schain_t* chain, uelist_t* list) {
    if (chain == nullptr || list == nullptr)
        return err_raise(ST_BAD_ARG);
    for (schain_node_t* n = schain_first(chain); n; n = schain_next(chain))
        if (int32_t st = uelist_append(list, &n->elem, nullptr, nullptr))
            return st;
    return ST_OK;
}
