#include "engine/commands/commands.h"

#include "engine/base/arena.h"
#include "engine/base/engine_state.h"
#include "engine/base/files.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/switches.h"
#include "engine/gerber/gbr_apt_check.h"
#include "engine/gerber/gbr_load.h"
#include "engine/gerber/gbr_save.h"
#include "engine/gerber/rs_numbers.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/engine_settings.h"
#include "engine/layers/layer_counts.h"
#include "engine/layers/layer_extent.h"
#include "engine/layers/layer_numbers.h"
#include "engine/layers/layer_shape_arrays.h"
#include "engine/layers/layer_table.h"
#include "engine/outline/outline_run.h"

#include <cmath>
#include <cstdio>
#include <string>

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
    mem_ok_set();
    engine_state_start();
    setup_engine_start();
    db_init();
    sw_allow("loop");
    sw_allow("outline");
    if (mem_ok())
        return ST_OK;
    // A start that could not be completed is undone, so no half-made state stays behind.
    engine_term();
    return err_raise(ST_NO_MEMORY);
}

void engine_term() {
    // Each release frees what it can; the engine stops either way, so nothing is left to report.
    db_term();
    setup_engine_stop();
    engine_state_stop();
}

void format_init(plexam_format_t* format) {
    *format = plexam_format_t{};
    format->extended = 1;
    format->int_digits = 3;
    format->dec_digits = 3;
    // Zero-length draws image their aperture at the point, as the Gerber format has it (CAD
    // programs write tiny tracks so); leaving them out lost those pads.
    format->read_mode = PLEXAM_READ_ZERO_FLASH;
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

int32_t cmd_load_gerber(int32_t layer, const char* gerber_file, const char* aperture_file,
                        const plexam_format_t* format, msg_list_t* messages) {
    msg_list_clear(messages);
    gbr_format_t converted;
    (void)gbr_format_from_plexam(&converted, format); // both records are never null here
    if (format->extended != 0) {
        if (report_missing(messages, gerber_file))
            return 0;
        gbr_load_req_t request;
        (void)gbr_load_req_init(&request); // a local record is never null
        request.source = gerber_file;
        request.layer = layer;
        request.code = converted.code;
        request.zero_draw = converted.zero_draw;
        request.multi_quadrant = converted.multi_quadrant;
        request.region_opt_a = 0;
        request.region_accept = 0;
        request.region_opt_b = 0;
        request.report = messages;
        const layer_t* before = layer_last();
        const int32_t status = gbr_load_274x(&request);
        layer_t* loaded = layer_last();
        if (loaded != before)
            gbr_check_apertures(loaded, messages);
        return status ? err_raise(status) : 0;
    }
    const bool gerber_missing = report_missing(messages, gerber_file);
    const bool apertures_missing = report_missing(messages, aperture_file);
    if (gerber_missing || apertures_missing)
        return 0;
    gbr_aptload_req_t request;
    (void)gbr_aptload_req_init(&request); // a local record is never null
    request.source = str_dup(gerber_file);
    request.aperture_file = str_dup(aperture_file);
    request.layer = layer;
    (void)gbr_format_copy(&request.format, &converted); // both records are locals
    const int32_t status = gbr_load_aptfile(&request);
    gbr_aptload_req_free(&request);
    layer_t* loaded = nullptr;
    (void)layer_find(layer, &loaded); // a missing layer leaves it null
    gbr_check_apertures(loaded, messages);
    return status ? err_raise(status) : 0;
}

int32_t cmd_save_gerber(int32_t layer, const char* file, const plexam_format_t* format) {
    // More decimals than a coordinate is read with would write values that read back a
    // thousand million times too large (0 or less: the digits of the loaded file).
    if (format->dec_digits > RS_MOST_DECIMALS)
        return err_raise(ST_BAD_ARG);
    gbr_format_t converted;
    (void)gbr_format_from_plexam(&converted, format); // both records are never null here
    (void)gbr_format_set_eob(&converted, "*");        // a local record is never null
    int32_t result = GBR_SAVE_OK;
    if (format->extended != 0) {
        gbr_image_t image;
        (void)gbr_image_init(&image); // a local record is never null
        image.scale_a = format->scale_a;
        image.scale_b = format->scale_b;
        image.mirror = format->mirror;
        result = gbr_save_274x(layer, file, &converted, &image);
    } else {
        result = gbr_save_plain(layer, file, &converted);
    }
    switch (result) {
    case GBR_SAVE_OK:
        return 0;
    case GBR_SAVE_NO_LAYER:
        return err_raise(ST_NOT_FOUND);
    case GBR_SAVE_NO_FILE:
        return err_raise(ST_WRITE_OPEN);
    default:
        return err_raise(ST_WRITE);
    }
}

int32_t msg_check_layer(msg_list_t* messages, int32_t number) {
    char text[32];
    layer_text(number, text);
    layer_t* layer = nullptr;
    (void)layer_find(number, &layer); // a missing layer leaves it null, told below
    if (!layer) {
        msg_list_add(messages, MSG_LAYER_MISSING, text);
        return 1;
    }
    if (layer_is_empty(layer)) {
        msg_list_add(messages, MSG_LAYER_EMPTY, text);
        return 1;
    }
    return 0;
}

int32_t cmd_outline(int32_t source_layer, int32_t* target_layer, const plexam_offset_t* offset,
                    const plexam_outline_t* outline, msg_list_t* messages) {
    outline_req_t request{};
    outline_req_init(&request);
    outline_req_make(&request, offset, outline);
    if (*target_layer <= 0)
        (void)cmd_layer_vacant(target_layer); // a full table leaves the target unset: the run
                                              // then makes no layer of its own
    sig_reset();
    msg_list_clear(messages);
    if (msg_check_layer(messages, source_layer))
        return 0;
    layer_t* source = nullptr;
    (void)layer_find(source_layer, &source); // a missing layer leaves it null
    gbr_check_apertures(source, messages);
    char selection[16];
    std::snprintf(selection, sizeof selection, "%d", source_layer);
    orun_t run{};
    orun_init(&run);
    outline_run_from_request(&request, selection, *target_layer, &run);
    int32_t status = orun_exec(&run);
    int32_t output_layer = request.outline.loop ? request.outline.loop_layer : -1;
    for (int32_t i = 0; i < run.loop_outputs; ++i)
        msg_add_output_layer(messages, output_layer);
    orun_term(&run);
    return status;
}

void outline_run_from_request(const outline_req_t* request, const char* selection, int32_t target,
                              orun_t* run) {
    const plexam_outline_t& o = request->outline;
    run->sel = selection;
    run->target = target;
    run->skip_loops = o.loop ? 0 : 1;
    run->loop.out_layer = o.loop_layer;
    run->loop.dcode_inner = o.loop_dcode_a;
    run->loop.dcode_end = o.loop_dcode_b;
    run->loop.out_loops = nullptr;
    run->loop.per_item = 1;
    run->loop.no_region_flag = 0;
    run->loop.chain_tol = o.loop_tolerance;
    run->loop.pen_limit = o.loop_aperture;
    run->loop.include_regions = 0;
    run->loop.even_loops = run->loop.odd_loops = run->loop.outputs = 0;
    run->no_fit = o.smooth ? 0 : 1;
    if (o.smooth) {
        // The tolerance set as the host's seven values give it; the circle value is not read.
        run->tol = tol_t{o.smooth_line, o.smooth_arc,   o.smooth_arc, o.smooth_arc_max,
                         o.arc_to_line, o.outline_grid, o.delete_size};
    }
    run->no_offset = request->no_offset;
    run->cell = o.outline_grid;
    if (!request->no_offset) {
        run->offset.raster = 0;
        run->offset.cell = o.outline_grid;
        run->offset.side = request->side;
        run->offset.distance = request->offset_distance;
        run->offset.vec_plain = request->offset_mode == 0 ? 1 : 0;
        if (!run->offset.vec_plain)
            run->offset.limit = request->offset_extra;
    }
}

plexam_layer_info_t* cmd_layer_search(int32_t number) {
    // One record handed out to the host, valid until the next search.
    static plexam_layer_info_t info;
    static std::string source;
    layer_t* layer = nullptr;
    (void)layer_find(number, &layer); // a missing layer leaves it null
    if (!layer)
        return nullptr;
    layer_counts_t counts{};
    (void)layer_count_prims(layer, &counts); // cannot fail: the layer and out are given
    source = layer_source(layer) ? layer_source(layer) : "";
    box_t extent{};
    (void)layer_extent(layer, &extent); // cannot fail: the layer and out are given
    info =
        plexam_layer_info_t{layer->number, source.c_str(),      counts.points,        counts.lines,
                            counts.arcs,   counts.dark_regions, counts.clear_regions, extent.xmin,
                            extent.ymin,   extent.xmax,         extent.ymax};
    return &info;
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
        (void)layer_delete(layer); // cannot fail: the layer was found in the table
    return 0;
}
