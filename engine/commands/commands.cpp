#include "engine/commands/commands.h"

#include "engine/base/engine_state.h"
#include "engine/base/files.h"
#include "engine/base/progress.h"
#include "engine/base/switches.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/engine_settings.h"
#include "engine/layers/layer_numbers.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double no_offset_below = 1e-6;

void layer_text(int32_t layer, char (&text)[32]) {
    std::snprintf(text, sizeof text, "LAYER=%d", layer);
}

// The missing-file check of both loads: a null path counts as missing and is reported with a
// null text.
bool report_missing(msg_list_t* messages, const char* path) {
    if (path && file_exists(path))
        return false;
    msg_add_missing_file(messages, path);
    return true;
}

} // namespace

int32_t engine_init() {
    engine_state_start();
    setup_engine_start();
    db_init();
    sw_allow("loop");
    sw_allow("outline");
    return 0;
}

int32_t engine_term() {
    db_term();
    setup_engine_stop();
    return engine_state_stop();
}

void format_init(plexam_format_t* format) {
    *format = plexam_format_t{};
    format->extended = 1;
    format->int_digits = 3;
    format->dec_digits = 3;
    format->read_mode = 1;
    format->resolution = 0.0001;
    format->scale_a = 1.0;
    format->scale_b = 1.0;
}

void outline_init(plexam_outline_t* outline) {
    *outline = plexam_outline_t{};
    outline->loop = 1;
    outline->loop_tolerance = 0.001;
    outline->loop_aperture = 0.005;
    outline->loop_layer = 999;
    outline->loop_dcode_a = 9001;
    outline->loop_dcode_b = 9002;
    outline->smooth = 0;
    outline->smooth_line = 0.0001;
    outline->smooth_arc = 0.001;
    outline->smooth_circle = 0.002;
    outline->smooth_arc_max = 0.1;
    outline->arc_to_line = 0.001;
    outline->delete_size = 0.001;
    outline->outline_grid = 0.001;
}

void offset_init(plexam_offset_t* offset) {
    offset->mode = 0;
    offset->distance = 0.02;
    offset->extra = 0.0;
}

int32_t format_resolution_units(double resolution) {
    const double x = resolution * 1000000.0;
    return static_cast<int32_t>(x > 0 ? std::trunc(x + 0.5000000001) : std::trunc(x - 0.5 - 1e-10));
}

int32_t format_read_mode(int32_t read_mode) {
    return read_mode >= 0 && read_mode <= 2 ? read_mode - 1 : 1;
}

void outline_req_init(outline_req_t* request) {
    plexam_outline_t& o = request->outline;
    o.loop = 1;
    o.loop_tolerance = 0.001;
    o.loop_aperture = 0.001;
    o.loop_layer = 900;
    o.loop_dcode_a = 901;
    o.loop_dcode_b = 902;
    o.smooth = 1;
    o.smooth_line = 1e-05;
    o.smooth_arc = 0.0001;
    o.smooth_circle = 0.0001;
    o.smooth_arc_max = 0.1;
    o.arc_to_line = 0.001;
    o.delete_size = 0.001;
    o.outline_grid = 0.001;
    request->no_offset = 1;
    request->side = 1;
    request->offset_distance = 0.01;
    request->offset_mode = 0;
    request->offset_extra = 0.0;
}

void outline_req_make(outline_req_t* request, const plexam_offset_t* offset,
                      const plexam_outline_t* outline) {
    request->outline = *outline;
    if (std::fabs(offset->distance) < no_offset_below) {
        request->no_offset = 1;
        return;
    }
    request->no_offset = 0;
    request->side = offset->distance >= 0 ? -1 : 1;
    request->offset_distance = std::fabs(offset->distance);
    request->offset_mode = offset->mode;
    request->offset_extra = offset->extra;
}

int32_t cmd_load_gerber(int32_t, const char* gerber_file, const char* aperture_file,
                        const plexam_format_t* format, msg_list_t* messages) {
    msg_list_clear(messages);
    if (format->extended != 0) {
        if (report_missing(messages, gerber_file))
            return 0;
    } else {
        const bool gerber_missing = report_missing(messages, gerber_file);
        const bool apertures_missing = report_missing(messages, aperture_file);
        if (gerber_missing || apertures_missing)
            return 0;
    }
    // Reading the file into the layer joins here with the Gerber reader.
    return 0;
}

int32_t cmd_save_gerber(int32_t, const char*, const plexam_format_t*) {
    // Writing joins here with the Gerber writer; without a layer database no layer exists, and
    // a missing layer writes nothing.
    return 0;
}

int32_t msg_check_layer(msg_list_t* messages, int32_t layer) {
    // Without a layer database every layer is missing.
    char text[32];
    layer_text(layer, text);
    msg_list_add(messages, MSG_LAYER_MISSING, text);
    return 1;
}

int32_t cmd_outline(int32_t source_layer, int32_t* target_layer, const plexam_offset_t* offset,
                    const plexam_outline_t* outline, msg_list_t* messages) {
    outline_req_t request{};
    outline_req_init(&request);
    outline_req_make(&request, offset, outline);
    if (*target_layer <= 0)
        cmd_layer_vacant(target_layer);
    sig_reset();
    msg_list_clear(messages);
    if (msg_check_layer(messages, source_layer))
        return 0;
    // The aperture check, the loop step and the outline run join here with their subsystems.
    return 0;
}

plexam_layer_info_t* cmd_layer_search(int32_t) {
    return nullptr;
}

int32_t cmd_layer_vacant(int32_t* layer) {
    return layer_vacant(layer);
}

int32_t cmd_layer_total() {
    return layer_total();
}

int32_t cmd_layer_delete(int32_t number) {
    layer_t* layer = nullptr;
    if (layer_find(number, &layer) == 0)
        layer_delete(layer);
    return 0;
}
