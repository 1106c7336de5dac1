// The engine's Gerber reader and writer through the C interface: the input is a Gerber file. It
// is loaded into a layer, searched, saved and loaded again. The outline of what was read has a
// target of its own (engine_outline): it costs a hundred times more than the read, and fuzzing
// both at once left the reader with a few dozen inputs a second.

#include "fuzz/engine_layers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::engine_run engine;
    fuzz::load_engine_layer(1, fuzz::input_file(data, size, "input.gbr"));

    plexam_format_t format;
    plexam_format_init(&format);
    const std::string saved = fuzz::work_folder() + "/saved.gbr";
    if (plexam_save_gerber(1, saved.c_str(), &format) == 0)
        fuzz::load_engine_layer(2, saved);
    return 0;
}
