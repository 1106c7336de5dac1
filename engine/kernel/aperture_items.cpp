/*
 * Keeps doubly linked lists of heap nodes that own their elements: groups of element and aperture
 * pairs, and a flat list of tagged elements. Nodes are made zeroed and linked at the tail by
 * append_new, and filled afterwards. Release runs from the outside in, from the group list through
 * groups to items, with the list record reset last so it can be used again.
 */
#include "engine/kernel/aperture_items.h"

#include "engine/base/dlist.h"
#include "engine/element/elem_copy.h"
#include "engine/element/loop.h"
#include "engine/kernel/aperture_box.h"

namespace {

// Every list here is {count, head, tail} of nodes owning an element: append a zeroed node.
template <typename List, typename Node> int32_t append_new(List* list, Node** out) {
    if (out)
        *out = nullptr;
    // A null list counts as success with *out null, so a caller that goes on to fill the node must
    // test the pointer as well as the status.
    if (!list)
        return 0;
    // Zeroed memory makes a new group an empty list at once, with no agroup_init call.
    Node* node = mem_new_zeroed<Node>();
    if (!node)
        return kern_err_raise(ST_NO_MEMORY);
    dlist_append(list, node);
    if (out)
        *out = node;
    return 0;
}

// Releases every node of a {count, head, tail} list; the caller empties the list record.
template <typename Node, typename Free> void free_nodes(Node* node, Free free_node) {
    while (node) {
        // Read before the release, since the node's memory is gone afterwards.
        Node* next = node->next;
        free_node(node);
        node = next;
    }
}

} // namespace

void agroups_init(agroups_t* list) {
    if (list)
        *list = agroups_t{};
}

void agroups_free(agroups_t* list) {
    if (!list)
        return;
    free_nodes(list->head, agroup_free);
    agroups_init(list);
}

int32_t agroups_add_group(agroups_t* list, agroup_t** out) {
    return append_new(list, out);
}

// The group's own next and prev are left alone, so a group can be cleared while it stays linked in
// its list.
void agroup_init(agroup_t* group) {
    if (group) {
        group->count = 0;
        group->head = group->tail = nullptr;
    }
}

void agroup_clear(agroup_t* group) {
    if (!group)
        return;
    free_nodes(group->head, aitem_free);
    agroup_init(group);
}

// Does not unlink the group. In agroups_free the whole list goes, so the neighbours' links no
// longer matter.
void agroup_free(agroup_t* group) {
    agroup_clear(group);
    mem_release(group);
}

int32_t agroup_new_item(agroup_t* group, aitem_t** out) {
    return append_new(group, out);
}

int32_t agroup_add(agroup_t* group, const elem_t* e, const apt_t* apt) {
    return agroup_add_tagged(group, e, 0, apt);
}

int32_t agroup_add_tagged(agroup_t* group, const elem_t* e, int32_t tag, const apt_t* apt) {
    if (!e)
        return kern_err_raise(ST_BAD_ARG);
    aitem_t* item = nullptr;
    const int32_t status = agroup_new_item(group, &item);
    if (status != 0)
        return status;
    // Reached with status 0 when the group is null: agroup_new_item then makes nothing and reports
    // no error.
    if (!item)
        return kern_err_raise(ST_NO_MEMORY);
    item->tag = tag;
    // The item is already linked at this point. If the copy fails it stays in the group with its
    // tag but without an aperture, and goes when the group is cleared.
    if (int32_t st = elem_copy(e->flags, e->data, &item->elem))
        return st;
    if (apt)
        apt_set(apt->type, apt->aux, apt->size, apt->angle, apt->name, apt->shape_name, apt->shape,
                &item->apt);
    return 0;
}

void aitem_init(aitem_t* item) {
    if (item) {
        item->elem = elem_t{};
        apt_init(&item->apt);
    }
}

void aitem_clear(aitem_t* item) {
    if (!item)
        return;
    elem_free_data(item->elem.flags, item->elem.data);
    // Emptied so that a second clear does not release the same data again.
    item->elem = elem_t{};
    apt_free(&item->apt);
}

void aitem_free(aitem_t* item) {
    aitem_clear(item);
    mem_release(item);
}

int32_t aitem_box(const aitem_t* item, box_t* out) {
    if (!item)
        return kern_err_raise(ST_BAD_ARG);
    // An item added without an aperture holds type 0, which widens by nothing.
    return elem_box_apt(item->elem.flags, item->elem.data, &item->apt, out);
}

void telist_init(telist_t* list) {
    if (list)
        *list = telist_t{};
}

void telist_free(telist_t* list) {
    if (!list)
        return;
    free_nodes(list->head, tenode_free);
    telist_init(list);
}

int32_t telist_new_node(telist_t* list, tenode_t** out) {
    return append_new(list, out);
}

int32_t telist_add(telist_t* list, int32_t a, int32_t b, const elem_t* e, int32_t c) {
    tenode_t* node = nullptr;
    const int32_t status = telist_new_node(list, &node);
    // With a null list this returns 0 and nothing is added.
    if (status != 0 || !node)
        return status;
    node->a = a;
    node->b = b;
    node->c = c;
    if (e)
        if (int32_t st = elem_copy(e->flags, e->data, &node->elem))
            return st;
    return 0;
}

// The node must belong to this list. A caller that removes while walking has to fetch the next
// node beforehand.
void telist_remove(telist_t* list, tenode_t* node) {
    if (!list || !node)
        return;
    dlist_unlink(list, node);
    tenode_free(node);
}

void tenode_free(tenode_t* node) {
    if (!node)
        return;
    elem_free_data(node->elem.flags, node->elem.data);
    mem_release(node);
}

int32_t agroups_add_loop(agroups_t* list, const loop_t* loop, int32_t /*unused*/) {
    if (!list || !loop)
        return kern_err_raise(ST_BAD_ARG);
    agroup_t* group = nullptr;
    if (const int32_t status = agroups_add_group(list, &group))
        return status;
    const seg_t* seg = loop->head;
    // Stops at a null link or after count segments, whichever comes first. Segments without an
    // element are skipped, so the group may hold fewer items than the loop has segments. On
    // failure the partly filled group stays in the list.
    for (int32_t i = 0; seg && i < loop->count; ++i, seg = seg->next) {
        if (!seg->elem)
            continue;
        if (const int32_t status = agroup_add(group, seg->elem, nullptr))
            return status;
    }
    return 0;
}
