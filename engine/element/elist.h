#pragma once

// Element lists: doubly linked nodes, each owning its element's record.

#include "engine/element/elem_records.h"

int32_t elist_init(elist_t* list);
// Frees every node with its real-form element data; the list becomes empty.
int32_t elist_clear(elist_t* list);
// The same for a list that holds integer-form elements.
int32_t elist_clear_int(elist_t* list);
// Appends a node that takes over `record` as an element of `kind`; 0x1001 when no node can be
// allocated (the record then stays with the caller).
int32_t elist_push_record(elist_t* list, uint32_t kind, void* record, enode_t** out);
// Appends a zeroed node at the tail.
int32_t elist_push_empty(elist_t* list, enode_t** out);
