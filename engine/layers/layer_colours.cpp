/*
 * Reads and writes the colours and switches kept in a layer's display record, and looks up
 * built-in colours by a layer's number or kind. The record holds three pairs of colours, indexed
 * by pair and then by side: side 0 is the first colour, side 1 the second. Setters that return a
 * status report a null layer as ST_BAD_ARG, the table-driven ones silently skip it, and getters
 * answer it with a fixed value. Colour values are stored as given.
 */
#include "engine/layers/layer_colours.h"

#include "engine/base/status.h"
#include "engine/layers/owned_text.h"
#include "engine/layers/settings_layers.h"

namespace {

// Colours by the number's place in a cycle of sixteen.
constexpr int32_t number_colours[16] = {2, 3, 7, 4, 9, 12, 24, 15, 10, 13, 25, 16, 11, 14, 26, 17};

struct kind_colour_t {
    int32_t kind;
    int32_t colour;
};

// Searched from the front by layer_kind_colour, so order matters only if a kind were listed twice.
// The -1 row is an ordinary entry, not an end marker. Kind 1005 gives 9; kind 5 has no row and
// gives other_kind_colour, 3.
constexpr kind_colour_t kind_colours[] = {
    {1000, 2},  {1001, 7},  {1002, 24}, {1003, 25}, {1004, 3},  {1005, 9},  {1006, 12}, {1007, 9},
    {1008, 12}, {1009, 4},  {1010, 19}, {1011, 10}, {1012, 13}, {1013, 22}, {1014, 13}, {1015, 27},
    {1016, 22}, {1017, 13}, {2000, 30}, {-1, 27},   {1, 10},    {2, 4},     {3, 24},    {4, 2},
};
constexpr int32_t other_kind_colour = 3;

// The side goes straight into the index, so callers must pass 0 or 1.
int32_t set_pair_colours(layer_t* layer, int32_t side, int32_t colour) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    for (auto& pair : layer->attr.display.colour)
        pair[side] = colour;
    return 0;
}

// The member pointer picks the switch, so both setters share one null check. The value is stored
// unchanged, not reduced to 0 or 1.
int32_t set_switch(layer_t* layer, int32_t layer_display_t::*field, int32_t value) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    layer->attr.display.*field = value;
    return 0;
}

} // namespace

int32_t layer_set_colours(layer_t* layer, int32_t colour) {
    // A null layer already fails here, so the second side is never written without the first.
    if (int32_t status = set_pair_colours(layer, 0, colour))
        return status;
    return set_pair_colours(layer, 1, colour);
}

int32_t layer_default_colour(const layer_t* layer) {
    if (!layer)
        return 1;
    // The remainder keeps the sign of the number, so zero and negative places are sent to the last
    // slot to keep the index in range. Number 1 reads slot 0 (colour 2), 16 has place 0 and reads
    // slot 15 (colour 17), 17 is back at slot 0, and -3 also reads slot 15.
    const int32_t place = layer->number % 16;
    return number_colours[place <= 0 ? 15 : place - 1];
}

int32_t layer_kind_colour(int32_t kind) {
    for (const kind_colour_t& entry : kind_colours)
        if (entry.kind == kind)
            return entry.colour;
    return other_kind_colour;
}

int32_t layer_colour_of_number(int32_t number) {
    layer_t* layer = nullptr;
    // No built-in kind colour is -1, so callers can tell a missing layer from a real result.
    if (layer_find(number, &layer) != 0 || !layer)
        return -1;
    return layer_kind_colour(layer->attr.kind);
}

int32_t layer_colour(const layer_t* layer, int32_t which) {
    if (!layer)
        return 1;
    return which >= 0 && which < 3 ? layer->attr.display.colour[which][0] : -1;
}

int32_t layer_set_first_colours(layer_t* layer, int32_t colour) {
    return set_pair_colours(layer, 0, colour);
}

int32_t layer_set_second_colours(layer_t* layer, int32_t colour) {
    return set_pair_colours(layer, 1, colour);
}

namespace {

// Without both, the second colours keep their old values.
void colours_from(layer_t* layer, const colour3_t* entry, bool both) {
    if (!layer || !entry)
        return;
    for (int32_t p = 0; p < 3; ++p) {
        layer->attr.display.colour[p][0] = entry->index[p];
        if (both)
            layer->attr.display.colour[p][1] = entry->index[p];
    }
}

} // namespace

void layer_colours_from_table(layer_t* layer, const colour3_t* entry) {
    colours_from(layer, entry, false);
}

void layer_all_colours_from_table(layer_t* layer, const colour3_t* entry) {
    colours_from(layer, entry, true);
}

void layer_colours_from_kind(layer_t* layer) {
    // Uses the entry from layer_colour_by_kind, not the built-in kind_colours above; a null entry
    // leaves the layer as it was.
    if (layer)
        colours_from(layer, layer_colour_by_kind(layer->attr.kind), true);
}

int32_t layer_colour_0(const layer_t* layer) {
    return layer_colour(layer, 0);
}

int32_t layer_colour_1(const layer_t* layer) {
    return layer_colour(layer, 1);
}

int32_t layer_colour_2(const layer_t* layer) {
    return layer_colour(layer, 2);
}

int32_t layer_set_colour_0(layer_t* layer, int32_t colour) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    layer->attr.display.colour[0][0] = colour;
    return 0;
}

int32_t layer_set_colour_1(layer_t* layer, int32_t colour) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    layer->attr.display.colour[1][0] = colour;
    return 0;
}

int32_t layer_set_display(layer_t* layer, const layer_display_t* record) {
    if (!layer || !record)
        return err_raise(ST_BAD_ARG);
    layer_display_t& display = layer->attr.display;
    // Setting a record from itself has nothing to do, and leaving here keeps owned_text_set from
    // getting the layer's own text as its source.
    if (&display == record)
        return 0;
    // The text is copied first because it is the step that can fail; on failure the other fields
    // are still untouched.
    if (int32_t status = owned_text_set(&display.text, record->text))
        return status;
    // The whole-record assignment also overwrites the text pointer with the source's. Saving and
    // restoring it keeps the layer on its own copy, so the two records do not share one text.
    char* text = display.text;
    display = *record;
    display.text = text;
    return 0;
}

int32_t layer_width_index(const layer_t* layer) {
    return layer ? layer->attr.width_index : -1;
}

int32_t layer_spare_display(const layer_t* layer) {
    return layer ? layer->attr.spare_display : 0;
}

int32_t layer_set_spare_display(layer_t* layer, int32_t value) {
    if (!layer)
        return err_raise(ST_BAD_ARG);
    layer->attr.spare_display = value;
    return 0;
}

int32_t layer_switch_a(const layer_t* layer) {
    return layer ? layer->attr.display.switch_a : 1;
}

int32_t layer_set_switch_a(layer_t* layer, int32_t value) {
    return set_switch(layer, &layer_display_t::switch_a, value);
}

int32_t layer_switch_b(const layer_t* layer) {
    return layer ? layer->attr.display.switch_b : 1;
}

int32_t layer_set_switch_b(layer_t* layer, int32_t value) {
    return set_switch(layer, &layer_display_t::switch_b, value);
}

int32_t layer_switch_a_on(layer_t* layer) {
    return layer_set_switch_a(layer, 1);
}

int32_t layer_switch_a_off(layer_t* layer) {
    return layer_set_switch_a(layer, 0);
}

int32_t layer_switch_b_on(layer_t* layer) {
    return layer_set_switch_b(layer, 1);
}

int32_t layer_switch_b_off(layer_t* layer) {
    return layer_set_switch_b(layer, 0);
}
