#pragma once

// The layer settings list of a project: named slots (0 to 99) whose names a layer looks up in
// the layer-name table of the "qvs-setup-envs" settings. Only layer_setting_add fills it, and
// nothing in the engine calls that yet, so a project's list stays empty.

#include <cstdint>

struct layer_setting_t {
    int32_t slot;
    char* name; // owned; null when none
    layer_setting_t* next;
    layer_setting_t* prev;
};

struct layer_setting_list_t {
    int32_t count;
    layer_setting_t* head;
    layer_setting_t* tail;
};

// Empties the list without freeing its nodes (for a list record not yet set up). Null: 0xF001.
[[nodiscard]] int32_t layer_setting_list_init(layer_setting_list_t* list);
// Frees every node and its name. Null: 0xF001.
[[nodiscard]] int32_t layer_setting_list_clear(layer_setting_list_t* list);
// Appends a zeroed node (*out, when given). Null list: 0xF001; out of memory: 0x1001.
[[nodiscard]] int32_t layer_setting_append(layer_setting_list_t* list, layer_setting_t** out);
// Appends a node with the slot and a copy of the name.
[[nodiscard]] int32_t layer_setting_add(layer_setting_list_t* list, int32_t slot, const char* name);

// Node operations; null: 0xF001. Release frees the name; free unlinks nothing and frees the
// node with its name.
[[nodiscard]] int32_t layer_setting_init(layer_setting_t* node);
[[nodiscard]] int32_t layer_setting_release(layer_setting_t* node);
[[nodiscard]] int32_t layer_setting_free(layer_setting_t* node);
