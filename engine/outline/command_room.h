#pragma once

// The storage an outline command prepares before it runs (platform/heap_room.h,
// platform/heap_pages.h). A HeapRoom puts its first large page in place at once: 2 MB cleared,
// which costs about what 35 page faults of fresh storage do while that memory is still in the
// processor's caches, and some three times as much after another program has filled them. A
// pour layer's command takes thousands of pages and gains either way; a small board's command
// takes some 50, which put in place as small pages by one request cost the same warm or cold;
// a board's outline of a few draws takes 20-30 and is faster with nothing prepared.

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

// The most elements a layer may draw and have its storage put in place in small pages rather
// than a large room: the 33 flashes of a small board's front copper took some 50 fresh pages,
// fewer than the large page costs while it is in the caches.
constexpr int32_t OCMD_SMALL_PAGES_ELEMENTS = 40;
// The fresh storage put in place for an element of such a layer: the 33 flashes' command touched
// some 52 fresh pages spread over the heap's first 260 KB or so. A page the estimate leaves out
// comes by its fault, as it would have, at about twice the cost of one put in place (6 KB an
// element left ten of them and cost as much as the large page); one put in place past the
// command's costs its clearing (10 KB an element, as much again).
constexpr std::size_t OCMD_BYTES_PER_ELEMENT = std::size_t(8) << 10;

// What the command on a layer prepares: either a large room or small pages in place, or
// neither.
struct ocmd_room_t {
    std::size_t room = 0;  // bytes of the HeapRoom
    std::size_t pages = 0; // bytes of small pages put in place (platform::put_heap_pages_in_place)
};

// None for a layer of at most OCMD_ROOMLESS_ELEMENTS elements, OCMD_BYTES_PER_ELEMENT an element
// in small pages up to OCMD_SMALL_PAGES_ELEMENTS, platform::heap_room_limit of room past that.
ocmd_room_t ocmd_room_for(const layer_t* layer);
