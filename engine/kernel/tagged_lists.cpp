/*
 * Keeps linked lists of elements, each node with its own copy of a record and a user pointer, and
 * groups of such lists. Appending allocates a node, links it and then copies the element into it;
 * clearing frees records, nodes and members in turn and zeroes the header. The transforms visit
 * the nodes through for_each_elem, and a group passes them to its lists through for_each_member.
 * Null arguments raise ST_BAD_ARG, and failures come back as a nonzero status. A list or group has
 * to be initialised before its first use, since count and head are read as they stand.
 */
#include "engine/kernel/tagged_lists.h"
#include "engine/element/point_match.h"

#include "engine/base/dlist.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/element_rotation.h"
#include "engine/element/orientation.h"

#include <cmath>
#include <utility>

namespace {

template <typename F> int32_t for_each_elem(uelist_t* list, F f) {
    if (list == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // Nodes may hold no element, as after appending a null one; the callbacks are spared them.
    for (uenode_t* n = list->head; n != nullptr; n = n->next)
        if (n->elem.data != nullptr)
            f(&n->elem);
    return 0;
}

// The callback returns a status; the first failing one stops the walk.
template <typename F> int32_t for_each_member(uegroup_t* group, F f) {
    if (group == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    for (uemember_t* m = group->head; m != nullptr; m = m->next)
        if (const int32_t status = f(&m->list))
            return status;
    return 0;
}

} // namespace

int32_t uenode_init(uenode_t* node) {
    if (node == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *node = uenode_t{};
    return 0;
}

int32_t uenode_set(uint32_t flags, const void* data, void* user, uenode_t* node) {
    if (node == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // The user pointer is stored as given and is not freed with the node, whereas the element's
    // record is copied. Nothing here releases a record the node already holds, so the node should
    // be empty.
    node->user = user;
    return elem_copy(flags, data, &node->elem);
}

int32_t uenode_release(uenode_t* node) {
    if (node == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    if (node->elem.data != nullptr)
        elem_free_data(node->elem.flags, node->elem.data);
    // Clearing the element makes a second release harmless; the user pointer stays.
    node->elem = elem_t{};
    return 0;
}

// Does not unlink the node, so the caller must be done with its neighbours' links, as uelist_clear
// is. The node itself must come from the kernel allocator.
int32_t uenode_free(uenode_t* node) {
    if (int32_t st = uenode_release(node))
        return st;
    mem_release(node);
    return 0;
}

int32_t uelist_init(uelist_t* list) {
    if (list == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *list = uelist_t{};
    return 0;
}

int32_t uelist_clear(uelist_t* list) {
    if (list == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // The count decides whether a list is empty; head is not followed when it is 0.
    if (list->count == 0)
        return 0;
    for (uenode_t* n = list->head; n != nullptr;) {
        // The link is read first, because the node is gone after the next call.
        uenode_t* next = n->next;
        (void)uenode_free(n); // n is not null
        n = next;
    }
    mem_release(list->block);
    return uelist_init(list);
}

// Only for a list allocated on its own. A group's list is embedded in its member and is released
// with it by uegroup_clear.
int32_t uelist_free(uelist_t* list) {
    if (int32_t st = uelist_clear(list))
        return st;
    mem_release(list);
    return 0;
}

int32_t uelist_new_node(uelist_t* list, uenode_t** out) {
    if (out)
        *out = nullptr;
    if (list == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    auto* node = mem_new_zeroed<uenode_t>();
    if (node == nullptr)
        return kern_err_raise(ST_NO_MEMORY);
    // With a count of 0 the old links are not relied on, so the append starts from a clean pair.
    if (list->count == 0)
        list->head = list->tail = nullptr;
    dlist_append(list, node);
    if (out)
        *out = node;
    return 0;
}

int32_t uelist_append(uelist_t* list, const elem_t* elem, void* user, uenode_t** out) {
    uenode_t* node = nullptr;
    if (out)
        *out = nullptr;
    if (int32_t st = uelist_new_node(list, &node))
        return st;
    node->user = user;
    // The node is already linked at this point: if the copy fails it stays in the list, while *out
    // stays null. A null element leaves a node that carries just the user pointer.
    if (elem != nullptr)
        if (int32_t st = elem_copy(elem->flags, elem->data, &node->elem))
            return st;
    if (out)
        *out = node;
    return 0;
}

// Despite the name, the element is copied here just as in uelist_append.
int32_t uelist_append_static(uelist_t* list, const elem_t* elem, void* user, uenode_t** out) {
    return uelist_append(list, elem, user, out);
}

int32_t uelist_copy_from(const uenode_t* head, uelist_t* list) {
    // The target is reset without freeing its nodes, so it must be new or already cleared. If a
    // later append fails, the nodes copied so far remain in it.
    if (int32_t st = uelist_init(list))
        return st;
    for (const uenode_t* n = head; n != nullptr; n = n->next) {
        // A node without a record is copied as an empty node, so the positions in both lists
        // agree.
        const elem_t* e = n->elem.data ? &n->elem : nullptr;
        if (int32_t st = uelist_append(list, e, n->user, nullptr))
            return st;
    }
    return 0;
}

int32_t uelist_is_open(const uelist_t* list, int32_t* out) {
    if (list == nullptr || out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = 1;
    if (list->head == nullptr)
        return 0;
    // Closed means that each start matches the end before it and the last end matches the first
    // start: (0, 0) to (1, 0), (1, 0) to (1, 1), (1, 1) to (0, 0) gives 0. Without the last line,
    // or with a gap between two, the answer is 1, as for an empty list.
    pt_t first{}, prev_end{};
    for (const uenode_t* n = list->head; n != nullptr; n = n->next) {
        pt_t s{}, e{};
        (void)elem_ends(n->elem.flags, n->elem.data, &s, &e); // an unknown kind gives (0, 0)
        if (n == list->head)
            first = s;
        else if (!pt_match(s, prev_end))
            return 0; // the chain is broken
        prev_end = e;
    }
    *out = pt_match(prev_end, first) ? 0 : 1;
    return 0;
}

int32_t uelist_orientation(const uelist_t* list, int32_t* out) {
    if (list == nullptr || out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    orient_t acc;
    (void)orient_init(&acc); // the accumulator is a local
    for (const uenode_t* n = list->head; n != nullptr; n = n->next)
        (void)orient_add(&acc, n->elem.flags, n->elem.data); // the accumulator is a local
    (void)orient_result(&acc, out);                          // out is checked above
    // Ends the accumulator after its result has been taken.
    orient_term(&acc);
    return ST_OK;
}

int32_t uelist_reverse(uelist_t* list) {
    if (list == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // Both the order and each element must turn for the chain to stay joined: A to B, B to C
    // becomes C to B, B to A.
    dlist_reverse(list);
    for (uenode_t* n = list->head; n != nullptr; n = n->next)
        (void)elem_reverse(n->elem.flags, n->elem.data); // a node's record is never null
    return 0;
}

int32_t uelist_move(uelist_t* list, double dx, double dy) {
    return for_each_elem(list, [=](elem_t* e) { elem_move(e, dx, dy); });
}

int32_t uelist_rotate(uelist_t* list, double cx, double cy, double angle) {
    return for_each_elem(list, [=](elem_t* e) { geo_rotate(e->flags, e->data, cx, cy, angle); });
}

int32_t uelist_mirror_x(uelist_t* list, double c) {
    return for_each_elem(list, [=](elem_t* e) { geo_mirror_x(e->flags, e->data, c); });
}

int32_t uelist_mirror_y(uelist_t* list, double c) {
    return for_each_elem(list, [=](elem_t* e) { geo_mirror_y(e->flags, e->data, c); });
}

int32_t uelist_place(uelist_t* list, double dx, double dy, double angle) {
    // Turns about the origin first, then shifts. With dx = 10, dy = 0 and an angle that takes (1,
    // 0) to (0, 1), the point (1, 0) ends at (10, 1).
    if (int32_t st = uelist_rotate(list, 0.0, 0.0, angle))
        return st;
    return uelist_move(list, dx, dy);
}

int32_t uelist_unplace(uelist_t* list, double dx, double dy, double angle) {
    // Undoes uelist_place in the opposite order: (10, 1) goes back to (0, 1) and then to (1, 0).
    // Turning first would swing the offset round as well.
    if (int32_t st = uelist_move(list, -dx, -dy))
        return st;
    return uelist_rotate(list, 0.0, 0.0, -angle);
}

int32_t uegroup_init(uegroup_t* group) {
    if (group == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *group = uegroup_t{};
    return 0;
}

int32_t uegroup_clear(uegroup_t* group) {
    if (group == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    for (uemember_t* m = group->head; m != nullptr;) {
        // The list lies inside the member, so its nodes are freed and the next link is saved
        // before the member goes.
        uemember_t* next = m->next;
        (void)uelist_clear(&m->list); // a member's list is never null
        mem_release(m);
        m = next;
    }
    mem_release(group->block);
    return uegroup_init(group);
}

int32_t uegroup_add_list(uegroup_t* group, uelist_t** out) {
    if (out)
        *out = nullptr;
    if (group == nullptr || out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    auto* member = mem_new_zeroed<uemember_t>();
    if (member == nullptr)
        return kern_err_raise(ST_NO_MEMORY);
    // The group owns the member; the pointer handed out refers into it and is valid until the
    // group is cleared.
    dlist_append(group, member);
    *out = &member->list;
    return 0;
}

int32_t uegroup_list_at(uegroup_t* group, int32_t index, uelist_t** out) {
    if (group == nullptr || out == nullptr || index < 0)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    // Missing lists are added empty: index 3 in a group of one adds three. The out pointer serves
    // as scratch meanwhile and is null if an addition fails, though the lists already added stay.
    while (group->count <= index)
        if (int32_t st = uegroup_add_list(group, out))
            return st;
    uemember_t* m = group->head;
    for (int32_t i = 0; i < index; ++i)
        m = m->next;
    *out = &m->list;
    return 0;
}

int32_t uegroup_add_copy(uegroup_t* group, const uelist_t* source) {
    if (source == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    uelist_t* list = nullptr;
    // Also rejects a null group. If the copy below fails, the new list stays in the group with
    // what was copied.
    if (int32_t st = uegroup_add_list(group, &list))
        return st;
    return uelist_copy_from(source->head, list);
}

int32_t uegroup_move(uegroup_t* group, double dx, double dy) {
    return for_each_member(group, [=](uelist_t* l) { return uelist_move(l, dx, dy); });
}

int32_t uegroup_rotate(uegroup_t* group, double cx, double cy, double angle) {
    return for_each_member(group, [=](uelist_t* l) { return uelist_rotate(l, cx, cy, angle); });
}

int32_t uegroup_mirror_x(uegroup_t* group, double c) {
    return for_each_member(group, [=](uelist_t* l) { return uelist_mirror_x(l, c); });
}

int32_t uegroup_mirror_y(uegroup_t* group, double c) {
    return for_each_member(group, [=](uelist_t* l) { return uelist_mirror_y(l, c); });
}
