// The engine's Gerber load through its C interface: the input is a Gerber file. It is loaded
// into a layer, searched, saved and loaded again, and its outline is taken on a coarse grid, as
// the main program's engine runs do.

#include "engine/plexam.h"

#include "fuzz/fuzz_support.h"

#include <string>

namespace {

void load(int layer, const std::string& path) {
    plexam_format_t format;
    plexam_format_init(&format);
    plexam_result_t result = {0, nullptr};
    plexam_load_gerber(layer, path.c_str(), nullptr, &format, &result);
    plexam_error_term(&result);
    plexam_layer_info_t* info = nullptr;
    plexam_layer_search(layer, &info);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = plexam_init() == 0;
    fuzz::check(ready, "the engine starts");
    const std::string path = fuzz::input_file(data, size, "input.gbr");
    load(1, path);

    plexam_format_t format;
    plexam_format_init(&format);
    const std::string saved = fuzz::work_folder() + "/saved.gbr";
    if (plexam_save_gerber(1, saved.c_str(), &format) == 0)
        load(2, saved);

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

    for (const int layer : {1, 2, target})
        if (layer > 0)
            plexam_layer_delete(layer);
    return 0;
}
