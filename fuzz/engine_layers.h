#pragma once

// What the engine's fuzz targets share: an engine started afresh for each input, and a Gerber
// file loaded through the C interface into a layer and searched, as the main program does before
// every engine run.

#include "engine/plexam.h"

#include "fuzz/fuzz_support.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The engine from start to end for one input, as the main program's engine runs have it: what
// one input leaves behind (aperture sets, settings, layers) cannot change how the next is read,
// so every finding replays alone.
struct engine_run {
    engine_run() { check(plexam_init() == 0, "the engine starts"); }
    ~engine_run() { plexam_terminate(); }
    engine_run(const engine_run&) = delete;
    engine_run& operator=(const engine_run&) = delete;
};

inline void load_engine_layer(int layer, const std::string& path) {
    plexam_format_t format;
    plexam_format_init(&format);
    plexam_result_t result = {0, nullptr};
    plexam_load_gerber(layer, path.c_str(), nullptr, &format, &result);
    plexam_error_term(&result);
    plexam_layer_info_t* info = nullptr;
    plexam_layer_search(layer, &info);
}

// The input as a Gerber file loaded into layer 1, as every engine target starts.
inline void load_input_layer(const std::uint8_t* data, std::size_t size) {
    load_engine_layer(1, input_file(data, size, "input.gbr"));
}

// Saves the layer as a Gerber file and loads that file into the other layer.
inline void save_and_load_again(int layer, int other) {
    plexam_format_t format;
    plexam_format_init(&format);
    const std::string saved = work_folder() + "/saved.gbr";
    if (plexam_save_gerber(layer, saved.c_str(), &format) == 0)
        load_engine_layer(other, saved);
}

// Whether what the layer draws, apertures included, fits a square of that side in millimetres:
// the cheaper targets go on past the read only with drawings whose later steps cost little.
inline bool drawing_within(int layer, double side) {
    plexam_layer_info_t* info = nullptr;
    if (plexam_layer_search(layer, &info) != 0 || info == nullptr)
        return false;
    const double width = info->xmax - info->xmin;
    const double height = info->ymax - info->ymin;
    return std::isfinite(width) && std::isfinite(height) && width <= side && height <= side;
}

} // namespace fuzz
