#pragma once

// The layer table of a project: its numbered layers in creation order.
//
// Numbers below LAYER_INTERNAL_FIRST are user layers; from it up are the engine's internal work
// layers, which never count when a vacant or next user number is sought. Numbers are not unique by
// construction: a find gives the first live layer of a number. A layer marked LAYER_DELETED stays
// linked and owned, but no find, count or walk sees it.
//
// Each table operation comes in two forms: on the current project's table (the engine's usual road,
// which makes the project on first use) and, named with "_in", on a given table.

#include "engine/layers/array_catalog.h"
#include "engine/layers/array_records.h"
#include "engine/layers/layer_attr.h"
#include "engine/layers/layer_setting_list.h"
#include "engine/layers/layer_shapes.h"

#include <cstdint>

enum : int32_t { LAYER_INTERNAL_FIRST = 9990000 };

struct layer_t {
    int32_t number; // -1 until assigned
    layer_attr_t attr;
    // The top array of the layer's image, named with the decimal text of the number the layer was
    // created with; it owns the root group (layer_arrays.h).
    arr_t image;
    arr_group_list_t free_groups; // groups of the layer that hang from no array
    int32_t group_counter;        // numbers the array groups while a project file is written
    lshape_list_t shapes;         // the shapes the arrays draw, owned by the layer
    layer_t* next;
    layer_t* prev;
};

struct layer_table_t {
    int32_t count; // layers linked, deleted marks included; the source of
                   // provisional numbers
    layer_t* head;
    layer_t* tail;
    // Sorted by ascending number when built (layer_index_build); dropped when a layer is deleted,
    // so it never holds a released layer.
    layer_t** index;
    int32_t index_count;
    // Arrays of all layers grouped by placement (array_catalog.h); dropped with any layer.
    cat_list_t* catalog;
    // Named setting slots the layers bind to (layer_settings_refs.h); freed with the table.
    layer_setting_list_t settings;
};

// A new layer with number -1 and default attributes. Given a table, it is appended and numbered
// provisionally with the table's new count, and its image is named with that number. Null out:
// 0xF001; out of memory: 0x1001 with nothing linked.
[[nodiscard]] int32_t layer_new(layer_table_t* table, layer_t** out);
// Releases a layer that belongs to no table, with all it owns (null: nothing).
void layer_free(layer_t* layer);
// The live layer of the number, or a new one numbered so with its colours set to the layer's
// default colour.
[[nodiscard]] int32_t layer_get_or_new(int32_t number, layer_t** out);
[[nodiscard]] int32_t layer_get_or_new_in(layer_table_t* table, int32_t number, layer_t** out);
// The first live layer of the number, or null (status 0).
[[nodiscard]] int32_t layer_find(int32_t number, layer_t** out);
[[nodiscard]] int32_t layer_find_in(const layer_table_t* table, int32_t number, layer_t** out);
// The first live layer whose name is exactly the name, or null.
[[nodiscard]] int32_t layer_find_name(const char* name, layer_t** out);
[[nodiscard]] int32_t layer_find_name_in(const layer_table_t* table, const char* name,
                                         layer_t** out);

// Live layers in creation order and backwards; null after the last.
layer_t* layer_first();
layer_t* layer_first_in(const layer_table_t* table);
layer_t* layer_last();
layer_t* layer_last_in(const layer_table_t* table);
layer_t* layer_next(const layer_t* layer);
layer_t* layer_prev(const layer_t* layer);

// The number of live layers (0 for a null table).
int32_t layer_total();
int32_t layer_total_in(const layer_table_t* table);

// Unlinks the layer from the table and releases it with all it owns (null layer: nothing). A layer
// that is not in the table is refused (0xF001) and left alone.
[[nodiscard]] int32_t layer_delete(layer_t* layer);
[[nodiscard]] int32_t layer_delete_in(layer_table_t* table, layer_t* layer);

// Rebuilds the index: the live layers sorted by ascending number.
[[nodiscard]] int32_t layer_index_build();
[[nodiscard]] int32_t layer_index_build_in(layer_table_t* table);

// Releases every layer and the index; reset leaves the table ready for use again.
[[nodiscard]] int32_t layer_table_clear();
[[nodiscard]] int32_t layer_table_clear_in(layer_table_t* table);
[[nodiscard]] int32_t layer_table_reset();
[[nodiscard]] int32_t layer_table_reset_in(layer_table_t* table);
