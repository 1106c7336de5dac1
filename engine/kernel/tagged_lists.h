#pragma once

// Lists of element copies that carry a caller's tag per node (uelist_t), and groups of such
// lists (uegroup_t), for the contour code: building, copying, freeing, chain tests, reversal and
// rigid moves of every element. Nodes own their element copies; tags are not owned.

#include "engine/element/kernel_base.h"

#include <cstdint>

struct uenode_t {
    elem_t elem; // own deep copy; kind 0 and no data when empty
    void* user;  // the caller's tag
    uenode_t* next;
    uenode_t* prev;
};

struct uelist_t {
    int32_t count;
    uenode_t* head;
    uenode_t* tail;
    void* block; // an owned block freed with the list, when set
};

// A group's member: a list linked into the group.
struct uemember_t {
    uelist_t list;
    uemember_t* next;
    uemember_t* prev;
};

struct uegroup_t {
    int32_t count;
    uemember_t* head;
    uemember_t* tail;
    void* block;
};

[[nodiscard]] int32_t uegroup_init(uegroup_t* group);
[[nodiscard]] int32_t uegroup_clear(uegroup_t* group);
[[nodiscard]] int32_t uegroup_add_list(uegroup_t* group, uelist_t** out);
// The member at the 0-based index, appending empty members up to it when needed.
[[nodiscard]] int32_t uegroup_list_at(uegroup_t* group, int32_t index, uelist_t** out);
[[nodiscard]] int32_t uegroup_add_copy(uegroup_t* group, const uelist_t* source);
[[nodiscard]] int32_t uegroup_move(uegroup_t* group, double dx, double dy);
[[nodiscard]] int32_t uegroup_rotate(uegroup_t* group, double cx, double cy, double angle);
[[nodiscard]] int32_t uegroup_mirror_x(uegroup_t* group, double c);
[[nodiscard]] int32_t uegroup_mirror_y(uegroup_t* group, double c);

[[nodiscard]] int32_t uelist_init(uelist_t* list);
// Frees every node with its element (a list without nodes is left alone).
[[nodiscard]] int32_t uelist_clear(uelist_t* list);
[[nodiscard]] int32_t uelist_free(uelist_t* list);
[[nodiscard]] int32_t uelist_new_node(uelist_t* list, uenode_t** out);
// A node holding a copy of the element (none for null) and the tag; out may be null.
[[nodiscard]] int32_t uelist_append(uelist_t* list, const elem_t* elem, void* user, uenode_t** out);
// The same as uelist_append: the list always owns a node of its own.
[[nodiscard]] int32_t uelist_append_static(uelist_t* list, const elem_t* elem, void* user,
                                           uenode_t** out);
// Re-initialises the list (nothing freed) with copies of the nodes from `head` on.
[[nodiscard]] int32_t uelist_copy_from(const uenode_t* head, uelist_t* list);
// *out 0 when the elements form a closed chain (ends within 1e-6), else 1.
[[nodiscard]] int32_t uelist_is_open(const uelist_t* list, int32_t* out);
[[nodiscard]] int32_t uelist_orientation(const uelist_t* list, int32_t* out);
[[nodiscard]] int32_t uelist_reverse(uelist_t* list);
[[nodiscard]] int32_t uelist_move(uelist_t* list, double dx, double dy);
[[nodiscard]] int32_t uelist_rotate(uelist_t* list, double cx, double cy, double angle);
[[nodiscard]] int32_t uelist_mirror_x(uelist_t* list, double c);
[[nodiscard]] int32_t uelist_mirror_y(uelist_t* list, double c);
// Rotation about the origin, then the shift; unplace undoes it.
[[nodiscard]] int32_t uelist_place(uelist_t* list, double dx, double dy, double angle);
[[nodiscard]] int32_t uelist_unplace(uelist_t* list, double dx, double dy, double angle);

[[nodiscard]] int32_t uenode_init(uenode_t* node);
[[nodiscard]] int32_t uenode_set(uint32_t flags, const void* data, void* user, uenode_t* node);
[[nodiscard]] int32_t uenode_release(uenode_t* node);
[[nodiscard]] int32_t uenode_free(uenode_t* node);
