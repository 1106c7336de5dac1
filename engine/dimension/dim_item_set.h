#pragma once

// Annotation sets: a template style and tolerance style that every new member copies, and the
// list of members (dimension records linked through their `next` and `prev`). The set owns its
// members and the template's texts.

#include "engine/dimension/dim_records.h"

#include <cstdint>

struct dimset_t {
    dim_style_t style;
    dim_tol_style_t text;
    int32_t count;
    dim_t* head;
    dim_t* tail;
};

// The template at its defaults, no members. Null does nothing.
void dimset_init(dimset_t* set);
// Frees every member and what the template owns; the set is empty afterwards.
void dimset_clear(dimset_t* set);

// A new record (dim_init); with a set, it takes deep copies of the set's template styles and is
// linked at the set's tail. *out = the record. Null out: 0xF001. Out of memory: 0x1001 and
// *out null, the set unchanged.
[[nodiscard]] int32_t dimset_add(dimset_t* set, dim_t** out);
// dimset_add, then the type and the three points.
[[nodiscard]] int32_t dimset_add_pts(dimset_t* set, int32_t type, pt_t p0, pt_t p1, pt_t p2,
                                     dim_t** out);
