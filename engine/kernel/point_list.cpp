/*
 * Keeps a linked list of separately allocated points and, on request, a sorted array of pointers
 * to the same nodes. Walks through ptlist_first and ptlist_next step over nodes marked as removed,
 * whereas freeing and indexing follow the raw links and take those in too. The array is a
 * snapshot: adding or removing a node does not update it, so ptlist_sort_index has to run again
 * after such a change.
 */
#include "engine/kernel/point_list.h"

#include "engine/base/dlist.h"
#include "engine/base/system.h"
#include "engine/kernel/point_tree.h"

#include <cmath>

void ptlist_init(ptlist_t* list) {
    if (list != nullptr)
        *list = ptlist_t{};
}

void ptlist_free(ptlist_t* list) {
    if (list == nullptr)
        return;
    // The successor is read before the node is released, since its links cannot be used
    // afterwards.
    for (ptlnode_t* n = list->head; n != nullptr;) {
        ptlnode_t* next = n->next;
        mem_release(n);
        n = next;
    }
    mem_release(list->index);
    ptlist_init(list);
}

int32_t ptlist_add(ptlist_t* list, double x, double y) {
    if (list == nullptr)
        return 0;
    ptlnode_t* node = mem_new_zeroed<ptlnode_t>();
    if (node == nullptr)
        return err_raise(ST_NO_MEMORY);
    node->x = x;
    node->y = y;
    dlist_append(list, node);
    return 0;
}

void ptlist_copy(const ptlist_t& src, ptlist_t* dst) {
    if (dst == nullptr)
        return;
    // Whatever dst held is forgotten, not freed, so a list that has nodes must go through
    // ptlist_free first.
    ptlist_init(dst);
    for (const ptlnode_t* n = ptlist_first(&src); n != nullptr; n = ptlist_next(n))
        (void)ptlist_add(dst, n->x, n->y); // a failed append is recorded; the copy goes on
}

void ptlist_remove(ptlist_t* list, ptlnode_t* node) {
    if (list == nullptr || node == nullptr)
        return;
    dlist_unlink(list, node);
    mem_release(node);
}

ptlnode_t* ptlist_skip_removed(ptlnode_t* node) {
    while (node != nullptr && node->removed != 0)
        node = node->next;
    return node;
}

ptlnode_t* ptlist_first(const ptlist_t* list) {
    return list != nullptr ? ptlist_skip_removed(list->head) : nullptr;
}

ptlnode_t* ptlist_next(const ptlnode_t* node) {
    return node != nullptr ? ptlist_skip_removed(node->next) : nullptr;
}

// The sorted items are node pointers, so each argument is a pointer to such a pointer.
int ptlist_cmp_xy(const void* a, const void* b) {
    const ptlnode_t* p = *static_cast<ptlnode_t* const*>(a);
    const ptlnode_t* q = *static_cast<ptlnode_t* const*>(b);
    const pt_t pa{p->x, p->y};
    const pt_t pb{q->x, q->y};
    return ptkey_cmp(&pa, &pb);
}

int32_t ptlist_sort_index(ptlist_t* list) {
    if (list == nullptr)
        return 0;
    mem_release(list->index);
    list->index = nullptr;
    if (list->count == 0)
        return 0;
    list->index = static_cast<ptlnode_t**>(
        mem_realloc(nullptr, list->count * static_cast<int32_t>(sizeof(ptlnode_t*))));
    if (list->index == nullptr)
        return list->count > 1 ? err_raise(ST_NO_MEMORY) : 0;
    int32_t i = 0;
    // The bound on i keeps the writes inside the array, which was sized from count.
    for (ptlnode_t* n = list->head; n != nullptr && i < list->count; n = n->next)
        list->index[i++] = n;
    if (list->count > 1)
        sys_sort(list->index, list->count, sizeof(ptlnode_t*), ptlist_cmp_xy);
    return 0;
}

void ptlist_ok(int32_t* out) {
    if (out != nullptr)
        *out = 1;
}
