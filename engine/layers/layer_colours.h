#pragma once

// The colours and switches of a layer's display record. The engine only carries them; the display
// context reads them. A layer's default colour comes from its number, a kind's colour from the
// kind.

#include "engine/layers/colour3.h"
#include "engine/layers/layer_table.h"

#include <cstdint>

// Sets all six colours of the display record to the colour.
[[nodiscard]] int32_t layer_set_colours(layer_t* layer, int32_t colour);
// The built-in colour of the layer's number (1 for a null layer).
int32_t layer_default_colour(const layer_t* layer);
// The built-in colour of a kind, and of the kind of the layer with a number (-1 when there is no
// such layer).
int32_t layer_kind_colour(int32_t kind);
int32_t layer_colour_of_number(int32_t number);

// The first colour of pair 0, 1 or 2 (-1 for another pair; 1 for a null layer).
int32_t layer_colour(const layer_t* layer, int32_t which);
// The first colours, or the second colours, of all three pairs.
[[nodiscard]] int32_t layer_set_first_colours(layer_t* layer, int32_t colour);
[[nodiscard]] int32_t layer_set_second_colours(layer_t* layer, int32_t colour);

// The first colour of pair 0, 1 or 2.
int32_t layer_colour_0(const layer_t* layer);
int32_t layer_colour_1(const layer_t* layer);
int32_t layer_colour_2(const layer_t* layer);
// The first colour of pair 0 or pair 1.
[[nodiscard]] int32_t layer_set_colour_0(layer_t* layer, int32_t colour);
[[nodiscard]] int32_t layer_set_colour_1(layer_t* layer, int32_t colour);

// The first colours (pair p takes entry p), or the first and second colours, of the three pairs
// from a colour-table entry; a null entry or layer changes nothing.
void layer_colours_from_table(layer_t* layer, const colour3_t* entry);
void layer_all_colours_from_table(layer_t* layer, const colour3_t* entry);
// Both colours of the three pairs from the colour-table entry of the layer's kind (nothing when the
// table has none).
void layer_colours_from_kind(layer_t* layer);

// The whole display record from another, with a copy of its text.
[[nodiscard]] int32_t layer_set_display(layer_t* layer, const layer_display_t* record);
// The display width index (-1 for none) and the spare display value (0 for a null layer).
int32_t layer_width_index(const layer_t* layer);
int32_t layer_spare_display(const layer_t* layer);
[[nodiscard]] int32_t layer_set_spare_display(layer_t* layer, int32_t value);

// The two switches (1 for a null layer).
int32_t layer_switch_a(const layer_t* layer);
[[nodiscard]] int32_t layer_set_switch_a(layer_t* layer, int32_t value);
int32_t layer_switch_b(const layer_t* layer);
[[nodiscard]] int32_t layer_set_switch_b(layer_t* layer, int32_t value);
[[nodiscard]] int32_t layer_switch_a_on(layer_t* layer);
[[nodiscard]] int32_t layer_switch_a_off(layer_t* layer);
[[nodiscard]] int32_t layer_switch_b_on(layer_t* layer);
[[nodiscard]] int32_t layer_switch_b_off(layer_t* layer);
