#pragma once

// A Gerber file loaded into a layer through the engine's C interface, as a host loads it: the
// status, the count of result items and what the layer holds; the layer is deleted again.

#include "engine/plexam.h"

#include <string>

struct host_load_t {
    int status = -1;
    int results = 0;
    bool has_layer = false;
    plexam_layer_info_t info{};
};

inline host_load_t host_load(int32_t layer, const std::string& path, plexam_format_t format) {
    plexam_result_t result = {0, nullptr};
    host_load_t out;
    out.status = plexam_load_gerber(layer, path.c_str(), nullptr, &format, &result);
    out.results = result.count;
    plexam_error_term(&result);
    plexam_layer_info_t* info = nullptr;
    plexam_layer_search(layer, &info);
    if (info) {
        out.has_layer = true;
        out.info = *info;
    }
    plexam_layer_delete(layer);
    return out;
}
