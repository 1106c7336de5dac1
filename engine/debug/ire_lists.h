#pragma once

// Drawing lists of lists into the current debug drawing: the contour code gathers stored items,
// and segments in their defining-point forms, list by list; these draw a whole gathering in
// order. With no drawing open they draw nothing and return 0.

#include "engine/element/micro_items.h"
#include "engine/items/glist.h"
#include "engine/kernel/defpoint_items.h"

#include <cstdint>

// A run of defining-point items in working units, and of their micro-unit twins.
struct defpts_run_t {
    int32_t count;
    const defpts_t* items;
};
struct iitem_run_t {
    int32_t count;
    const iitem_t* items;
};

// The item of every node of every list, in order (ire_gitem).
void ire_gitem_lists(int32_t count, const glist_t* lists);
// Every item of every run, in order, as its element (elem_from_iitem, defpts_to_elem).
[[nodiscard]] int32_t ire_iseg_lists(int32_t count, const iitem_run_t* runs);
[[nodiscard]] int32_t ire_defpts_lists(int32_t count, const defpts_run_t* runs);
