// The engine's Gerber reader and writer through the C interface: the input is a Gerber file. It
// is loaded into a layer, searched, saved and loaded again. The outline of what was read has a
// target of its own (engine_outline): it costs a hundred times more than the read, and fuzzing
// both at once left the reader with a few dozen inputs a second.

#include "fuzz/engine_layers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::engine_run engine;
    fuzz::load_input_layer(data, size);
    fuzz::save_and_load_again(1, 2);
    return 0;
}
