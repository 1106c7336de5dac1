#pragma once
// The array catalogue of a layer table: the visible arrays of all layers grouped by equal
// placement (repetition and transform), level by level, so that layers repeating the same
// pattern can be told. Built on request and kept in the table until cleared; deleting a layer or
// clearing the table drops it, so it never refers to a released layer.
#include "engine/layers/array_records.h"

#include <cstdint>

struct layer_t;
struct layer_table_t;
struct cat_list_t;

struct cat_member_t {
    layer_t* layer;
    arr_t* array;
    cat_member_t* next;
    cat_member_t* prev;
};

struct cat_entry_t {
    cat_list_t* nested; // entries of the arrays below the members' sub-groups, made on first need
    // The first member's values; its texts, shape and sub-group are not copied (owned by the
    // member). The box is widened to the union of the members' boxes.
    arr_t key;
    int32_t count;
    cat_member_t* head;
    cat_member_t* tail;
    cat_entry_t* next;
    cat_entry_t* prev;
};

struct cat_list_t {
    int32_t count;
    cat_entry_t* head;
    cat_entry_t* tail;
};

// 1 when two arrays are placed alike: equal counts; steps, scales, shifts, pivots and angles
// within 1e-6; the same rotation class and mirror flags.
int32_t arr_placement_equal(const arr_t* a, const arr_t* b);
// Builds the catalogue of the table (only with more than one live layer); when no entry has more
// than one member it is dropped again. Out of memory: 0x1001 with the catalogue dropped.
[[nodiscard]] int32_t catalog_build();
[[nodiscard]] int32_t catalog_build_in(layer_table_t* table);
// 1 when any entry, at any depth, has more than one member.
int32_t catalog_is_shared();
int32_t catalog_is_shared_in(const layer_table_t* table);
[[nodiscard]] int32_t catalog_clear();
[[nodiscard]] int32_t catalog_clear_in(layer_table_t* table);
