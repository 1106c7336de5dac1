#pragma once
// The forms of a layer: its arrays grouped by equal repetition, so that the outline and loop
// commands work each repeated pattern once, and the arrays and items of one form.
#include "engine/base/string_list.h"
#include "engine/layers/array_forms.h"
#include "engine/layers/layer_table.h"

#include <cstdint>

struct arr_form_list_t {
    int32_t count;
    arr_form_t* head;
    arr_form_t* tail;
};

// Releases every node; the list stays empty.
[[nodiscard]] int32_t arr_form_list_clear(arr_form_list_t* list);
// Empties the list and fills it with one node per distinct form among the visible arrays that
// draw a shape, in tree order. With keywords, an array is taken only when its name match
// (arr_name_matches with `exact` as the case flag) equals `wanted`. Several forms are ordered by
// the lower-left corner of the boxes of their arrays' shapes: x, then y, within 1e-6 equal.
[[nodiscard]] int32_t layer_forms(const layer_t* layer, const slist_t* keywords, int32_t exact,
                                  int32_t wanted, arr_form_list_t* list);
// The group holding the first visible array of the form in tree order, or null; a cancelled run
// stops the search with what was found so far.
[[nodiscard]] int32_t layer_form_group(const layer_t* layer, const arr_form_t* form,
                                       arr_group_t** out);
// An owned array (arr_form_release) of the visible arrays of the form that draw a shape, in tree
// order; null with count 0 when there is none.
[[nodiscard]] int32_t layer_form_arrays(const layer_t* layer, const arr_form_t* form,
                                        int32_t* out_count, arr_t*** out_array);
// Live items in the shapes of the arrays.
int32_t layer_form_count_items(int32_t count, arr_t* const* arrays);
void arr_form_release(arr_t** arrays);
// Live items of the shapes of every array of the tree of that form (any form when null), by the
// raw links: deleted and hidden arrays count, and an array with a shape is not descended into.
int32_t layer_count_form_items(const layer_t* layer, const arr_form_t* form);
