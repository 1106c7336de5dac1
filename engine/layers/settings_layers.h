#pragma once

// Section "qvs-setup-layers": two layer colour tables, one by a layer's position number (room
// for 16 entries, key 100) and one by a layer's kind (room for 64, key 110). Each entry line is
// "id c1,c2,c3". The engine's set-up leaves the tables empty, so a layer takes its built-in
// colour; the init operation fills them with the same colours as the built-in palettes. The
// section is never part of the whole-record operations: its tables outlive a set-up.

#include "engine/layers/colour3.h"

#include <cstdint>

struct setf_t;
struct setup_t;

constexpr int32_t LAYER_COLOUR_POSITION_ROOM = 16;
constexpr int32_t LAYER_COLOUR_KIND_ROOM = 64;

struct layer_colour_entry_t {
    int32_t id;
    colour3_t colours;
};

struct setup_layers_t {
    int32_t position_count;
    layer_colour_entry_t position[LAYER_COLOUR_POSITION_ROOM];
    int32_t kind_count;
    layer_colour_entry_t kind[LAYER_COLOUR_KIND_ROOM];
};

setup_layers_t* setup_layers();
setup_layers_t* setup_layers_of(setup_t* root);
// Both tables emptied. Null does nothing (release does nothing at all).
void setup_layers_defaults(setup_layers_t* record);
void setup_layers_release(setup_layers_t* record);
// Null: 0xF001.
[[nodiscard]] int32_t setup_layers_reset(setup_layers_t* record);
// The initial tables: 16 position entries and the 11 kinds 1000 to 1010.
[[nodiscard]] int32_t setup_layers_init(setup_layers_t* record);
void setup_layers_assign(setup_layers_t source, setup_layers_t* destination);
// Lines past a full table are skipped. Null file or record: 0xF001.
[[nodiscard]] int32_t setup_layers_read(setf_t* file, setup_layers_t* record);
[[nodiscard]] int32_t setup_layers_write(setf_t* file, const setup_layers_t* record);

void setup_layers_defaults_cur();
void setup_layers_release_cur();
[[nodiscard]] int32_t setup_layers_reset_cur();
[[nodiscard]] int32_t setup_layers_init_cur();
void setup_layers_assign_cur(setup_layers_t source);
[[nodiscard]] int32_t setup_layers_read_cur(setf_t* file);
[[nodiscard]] int32_t setup_layers_write_cur(setf_t* file);

// Id 0, colours (3, 3, 3). Null does nothing.
void layer_colour_entry_init(layer_colour_entry_t* entry);
void layer_colour_entry_set(layer_colour_entry_t* entry, int32_t id, int32_t c1, int32_t c2,
                            int32_t c3);
// "id c1,c2,c3": the id is the first word, the colours the second (a missing item gives 0; a
// missing word keeps (3, 3, 3)).
void layer_colour_entry_read(const char* text, layer_colour_entry_t* entry);
void layer_colour_entry_write(setf_t* file, int32_t key, const layer_colour_entry_t* entry);

// The colours of the engine's position table for a layer number: entry (n mod count) - 1, the
// last entry when that is below 0 (so layer 1 takes the first entry and layer 0 the last); null
// when the table is empty.
const colour3_t* layer_colour_by_position(int32_t number);
// The colours of the last entry of the engine's kind table with the kind as its id; null when
// none.
const colour3_t* layer_colour_by_kind(int32_t kind);
