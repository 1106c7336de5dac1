#pragma once
// Building layers by number, for a producer of drawing data outside the Gerber reader: layers
// handed out as static reference records, elements, flashes and regions added to a layer's last
// array, a layer's negative image, and drill lists merged into the project's registry and
// attached to a layer. The hook table (hook_table.h) installs three of these as hooks.
//
// Each function that hands out a reference record or a one-item result owns one static record,
// which its next call overwrites: a caller reads the result before calling the same function again.
#include "engine/element/elem_records.h"
#include "engine/layers/drill_list.h"

#include <cstdint>

struct layer_t;
struct litem_t;

struct layer_ref_t {
    int32_t reserved_a; // always 0
    int32_t number;
    int32_t reserved_b; // always 0
    int32_t reserved_c; // cleared with the number
};

// The pair a one-item result is read through: the caller's out gets the address of a cell that
// holds the pair's address.
struct litem_one_t {
    int32_t count; // 1
    litem_t* item;
};

// The reference of the layer of that number, made when missing (*out null when it cannot be).
int32_t hook_layer_ref(int32_t number, layer_ref_t** out);
// Merges the drill list into the registry entry of its name ("Default" when it has none), then
// attaches that entry to the referenced layer; *out the entry's name, null after a conflict (a tool
// of the list under a number the entry holds with other sizes: nothing attached). Null reference or
// list: 0 and nothing done.
int32_t hook_attach_drill_list(const layer_ref_t* ref, idr_t* list, const char** out);
// A point element at the point with the D code in the referenced layer's last array (layer and
// array made when missing).
int32_t hook_add_flash(const layer_ref_t* ref, int32_t dcode, const pt_t* point,
                       litem_one_t*** out);
int32_t hook_nop();

// The registry entry named like the list (or "Default"), made when missing, with the list merged
// into it: 0 and *out the entry's name, or 1 with *out null at the first conflicting tool (the
// tools merged before it stay).
[[nodiscard]] int32_t drill_list_merge_named(idr_t* list, const char** out);
// Both tool lists of the source into the target's, by D code first; 1 at the first conflict.
[[nodiscard]] int32_t drill_list_merge(idr_t* source, idr_t* target);
// Every source record whose number the target lacks is copied in; a number held with another
// record is a conflict (1, the rest not merged); equal records are left alone.
[[nodiscard]] int32_t dtool_list_merge(const dtool_list_t* source, dtool_list_t* target);
// The registry entry of that name becomes the drill list of the referenced layer when both exist
// (a name not in the registry detaches the list); the layer is not made.
void layer_attach_drill_list(const layer_ref_t* ref, const char* name);

// The element with the D code in the referenced layer's last array (made when missing).
void layer_add_element(const layer_ref_t* ref, int32_t dcode, const elem_t* element,
                       litem_one_t*** out);
// The element as a region item (D code 9990001) in the last array when its negative bit (0x200)
// matches the polarity (set for 2, clear for any other value), else in a new array of that
// polarity.
void layer_add_region(const layer_ref_t* ref, int32_t polarity, const elem_t* element,
                      litem_one_t*** out);
// The layer of that number (made when missing) gets its image array's negative flag set (1) or
// cleared (0); the reference takes the number.
[[nodiscard]] int32_t layer_set_negative(layer_ref_t* ref, int32_t number, int32_t negative);

// References to the current project's live layers: the first, the one after the referenced layer
// (null at the end or when that layer is gone), the one of a number (*out null when none).
layer_ref_t* layer_ref_first();
layer_ref_t* layer_ref_next(const layer_ref_t* ref);
[[nodiscard]] int32_t layer_ref_by_number(int32_t number, layer_ref_t** out);
[[nodiscard]] int32_t layer_ref_fill(const layer_t* layer, layer_ref_t* ref);
void layer_ref_init(layer_ref_t* ref);
