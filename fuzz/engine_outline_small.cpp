// The engine's outline over small drawings: the input is a Gerber file, loaded into a layer and,
// when what it draws fits a small square, outlined on a coarse grid. engine_outline outlines
// every drawing on the fine grid of the isolation runs, where a stray far coordinate makes a
// frame of millions of cells and a run costs seconds; here a frame has at most a few tens of
// thousands of cells, so the outline's raster, trace and offset see thousands of inputs for one
// there. Each input still has an engine of its own, as in engine_outline.

#include "fuzz/engine_layers.h"

namespace {

// The largest side of a drawing outlined, in millimetres, and the grid it is outlined on: a
// frame of at most 160 by 160 cells, with the offset's margin.
constexpr double largest_side = 32.0;
constexpr double grid = 0.2;
constexpr double offset_distance = 0.4;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::engine_run engine;
    fuzz::load_input_layer(data, size);
    if (!fuzz::drawing_within(1, largest_side))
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
