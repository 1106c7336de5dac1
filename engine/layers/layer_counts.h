#pragma once
// What a layer holds, counted over the primitives of its live items: flashes (points), lines,
// arcs (circles included), and region items under dark and under clear arrays. Step-and-repeat
// copies are not multiplied.
#include <cstdint>

struct layer_t;

struct layer_counts_t {
    int32_t points;
    int32_t lines;
    int32_t arcs;
    int32_t dark_regions;
    int32_t clear_regions;
};

[[nodiscard]] int32_t layer_count_prims(layer_t* layer, layer_counts_t* out);
