#pragma once

// Element lists: doubly linked nodes, each owning its element's record.

#include "engine/element/elem_records.h"

[[nodiscard]] int32_t elist_init(elist_t* list);
// Frees every node with its element data, integer records by their mark (elem_free_data); the
// list becomes empty.
[[nodiscard]] int32_t elist_clear(elist_t* list);
// The same for a list that holds integer-form elements, marked or not.
[[nodiscard]] int32_t elist_clear_int(elist_t* list);
// Appends a node that takes over `record` as an element of `kind`; 0x1001 when no node can be
// allocated (the record then stays with the caller).
[[nodiscard]] int32_t elist_push_record(elist_t* list, uint32_t kind, void* record, enode_t** out);
// Appends a node with an empty element at the tail.
[[nodiscard]] int32_t elist_new_node(elist_t* list, enode_t** out);
// Inserts a node with an empty element before `node` (at the tail for a null node).
[[nodiscard]] int32_t elist_new_node_before(elist_t* list, enode_t* node, enode_t** out);
// Clears the target, then appends copies of the source's elements in order (different lists).
[[nodiscard]] int32_t elist_assign(const elist_t& src, elist_t* dst);
// Appends a node holding a deep copy of the element (the holder's marks kept).
[[nodiscard]] int32_t elist_append(elist_t* list, uint32_t flags, const void* data);
// elist_append of an element; a null element appends nothing.
[[nodiscard]] int32_t elist_append_elem(elist_t* list, const elem_t* e);
[[nodiscard]] int32_t elist_insert(elist_t* list, enode_t* before, uint32_t flags,
                                   const void* data);
// Reverses every element and the order of the nodes.
void elist_reverse(elist_t* list);
// The first (last) node whose element is not empty.
enode_t* elist_first_used(const elist_t* list);
enode_t* elist_last_used(const elist_t* list);
void elist_move(elist_t* list, double dx, double dy);
void elist_rotate(elist_t* list, double cx, double cy, double angle);
void elist_mirror(elist_t* list, double cx, double cy, int32_t which);
// The transform without its pivot and shift, applied to every element.
void elist_transform(elist_t* list, const struct xform_t& t);

[[nodiscard]] int32_t elem_zero(elem_t* e);
// Frees the element's data; the element becomes empty.
void elem_reset(elem_t* e);
// elem_reset, then a deep copy of the source.
void elem_replace(elem_t* e, const elem_t* src);
// 1 when x or y lies outside -1070 ... 1070 (bounds inside).
int32_t pt_out_of_range(const pt_t* p);
// 1 when a corner of the element's box (with an arc's centre) is out of range.
int32_t elem_out_of_range(const elem_t* e);
