// The engine's outline over small drawings: the input is a Gerber file, loaded into a layer and,
// when what it draws fits a small square, outlined on a coarse grid. engine_outline outlines
// every drawing on the fine grid of the isolation runs, where a stray far coordinate makes a
// frame of millions of cells and a run costs seconds; here a frame has at most a few tens of
// thousands of cells, so the outline's raster, trace and offset see thousands of inputs for one
// there. Each input still has an engine of its own, as in engine_outline.

#include "fuzz/engine_layers.h"

#include <cmath>

namespace {

// The largest side of a drawing outlined, in millimetres, and the grid it is outlined on: a
// frame of at most 160 by 160 cells, with the offset's margin.
constexpr double largest_side = 32.0;
constexpr double grid = 0.2;
constexpr double offset_distance = 0.4;

bool small_enough(int layer) {
    plexam_layer_info_t* info = nullptr;
    if (plexam_layer_search(layer, &info) != 0 || info == nullptr)
        return false;
    const double width = info->xmax - info->xmin;
    const double height = info->ymax - info->ymin;
    return std::isfinite(width) && std::isfinite(height) && width <= largest_side &&
           height <= largest_side;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::engine_run engine;
    fuzz::load_engine_layer(1, fuzz::input_file(data, size, "input.gbr"));
    if (!small_enough(1))
        return 0;

    plexam_outline_t outline;
    plexam_offset_t offset;
    plexam_outline_init(&outline);
    plexam_offset_init(&offset);
    outline.outline_grid = grid;
    offset.distance = offset_distance;
    int target = 0;
    plexam_result_t result = {0, nullptr};
    plexam_outline_exec(1, &target, &offset, &outline, &result);
    plexam_error_term(&result);
    return 0;
}
