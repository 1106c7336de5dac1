#pragma once

// The elements a layer's items draw: the measure of a painting's size that the outline command
// prepares its storage by (command_room.h) and by which the banded trace tells a ground pour's
// layer, walked without walking helpers, and a layer of few items drawn in many steps, filled on
// helpers (banded_trace.h). A compact path (a chain of draws, a
// region) counts its steps, a flash, draw, arc, circle or rectangle one.

#include "engine/layers/array_forms.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"

#include <cstdint>

// The elements one item draws; `over` for an item the count does not see into (a point array,
// a text, a path of the real form).
int32_t otr_item_elements(const litem_t* item, int32_t over);

// The elements the items of the form's visible arrays draw (those it paints), counted up to
// `most` + 1: a larger form is not walked to its end, and an item the count does not see into
// counts as more than `most`. 0 without a layer or a form.
int32_t otr_form_elements_up_to(const layer_t* layer, const arr_form_t* form, int32_t most);

// The same for the items drawn with an aperture alone, regions left out: a chain of draws or a
// stroked outline, each of whose steps the pen sweeps into a capsule of arcs, where a region's
// steps are its edges alone. An item the count does not see into counts none here.
int32_t otr_form_drawn_elements_up_to(const layer_t* layer, const arr_form_t* form, int32_t most);
