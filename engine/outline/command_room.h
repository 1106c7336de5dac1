#pragma once

// The heap room an outline command holds while it runs (platform/heap_room.h). Made, the room
// puts its first large page in place at once: 2 MB cleared, which costs about what 35 page faults
// of fresh storage do. A command that takes more fresh storage than that gains, and a pour layer's
// command takes thousands of pages; a board's outline of a few draws takes 20-30 and is faster
// without the room.

#include "engine/layers/layer_table.h"

#include <cstddef>
#include <cstdint>

// The most elements a layer may draw and still be outlined without the room: a board's outline
// of 4-5 draws took 21-29 fresh pages, one of 15 elements (draws and the steps of two rounded
// corners) 36, and the ecc83-pp front's 33 flashes 55.
constexpr int32_t OCMD_ROOMLESS_ELEMENTS = 8;

// The elements the layer's items draw, counted up to `most` + 1 (a larger layer is not walked
// to its end): a compact path (a chain of draws, a region) its steps, a flash, draw, arc, circle
// or rectangle one. Any other item (a point array, a text, a path of the real form) counts as
// more than `most`. Every array of the layer's tree counts, hidden or not: a layer counted too
// large is only given the room.
int32_t ocmd_elements_up_to(const layer_t* layer, int32_t most);

// The bytes of heap room the command on the layer asks for: none for a layer of at most
// OCMD_ROOMLESS_ELEMENTS elements, platform::heap_room_limit otherwise.
std::size_t ocmd_room_bytes(const layer_t* layer);
