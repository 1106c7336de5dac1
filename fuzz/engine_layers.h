#pragma once

// What the engine's fuzz targets share: an engine started afresh for each input, and a Gerber
// file loaded through the C interface into a layer and searched, as the main program does before
// every engine run.

#include "engine/plexam.h"

#include "fuzz/fuzz_support.h"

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

} // namespace fuzz
