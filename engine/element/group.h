#pragma once

// The group element (kind 10): a mode word and an owned list of member elements.

#include "engine/element/elem_records.h"

// A new group {mode 1, no members}; null when out of memory (0x1001 recorded).
group_t* group_new();
// out = {kind word, deep copy of the group}; other kinds leave out empty. A group record that
// cannot be allocated gives {kind word, null} with 0x1001 recorded.
[[nodiscard]] int32_t group_copy(uint32_t flags, const group_t* src, elem_t* out);
// The target takes the source's mode and a deep copy of every member, in order.
[[nodiscard]] int32_t group_copy_members(const group_t* src, group_t* dst);
// Appends a deep copy of the element; a null group does nothing.
[[nodiscard]] int32_t group_add(group_t* group, uint32_t flags, const void* data);
[[nodiscard]] int32_t group_new_node(group_t* group, enode_t** out);
// Frees every member; the group stays, empty.
[[nodiscard]] int32_t group_clear(elem_t* e);
// group_clear, then the record itself; e->data becomes null.
[[nodiscard]] int32_t group_free(elem_t* e);
[[nodiscard]] int32_t elem_set_group_empty(elem_t* e);
// A holder whose second word refers to a group: the group is created on first use.
struct group_holder_t {
    int32_t code;
    group_t* group;
};
[[nodiscard]] int32_t holder_group_add(group_holder_t* holder, uint32_t flags, const void* data);
