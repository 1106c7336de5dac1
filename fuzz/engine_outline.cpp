// The engine's outline through the C interface: the input is a Gerber file, loaded into a layer
// and outlined on a coarse grid with a small offset, as the main program's isolation runs do.

#include "fuzz/engine_layers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::engine_run engine;
    fuzz::load_input_layer(data, size);

    plexam_outline_t outline;
    plexam_offset_t offset;
    plexam_outline_init(&outline);
    plexam_offset_init(&offset);
    outline.outline_grid = 0.05;
    offset.distance = 0.1;
    int target = 0;
    plexam_result_t result = {0, nullptr};
    plexam_outline_exec(1, &target, &offset, &outline, &result);
    plexam_error_term(&result);
    return 0;
}
