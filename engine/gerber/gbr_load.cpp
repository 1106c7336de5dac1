#include "engine/gerber/gbr_load.h"

#include "engine/base/files.h"
#include "engine/base/memory.h"
#include "engine/base/messages.h"
#include "engine/base/paths.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/gerber/gbr_build.h"
#include "engine/gerber/gbr_params.h"
#include "engine/gerber/rs_aperture_define.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_input.h"
#include "engine/gerber/rs_prescan.h"
#include "engine/gerber_format/gbr_history.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_aptset.h"
#include "engine/layers/layer_attr.h"
#include "engine/layers/layer_colours.h"
#include "engine/layers/layer_table.h"
#include "engine/layers/msg_log.h"
#include "engine/layers/settings_fio.h"

#include <cstring>
#include <string>

namespace {

struct prescan_state_t {
    gbr_build_t* build;
    gbr_format_t* format;
    rs_ctx_t* fields; // a context in our storage, for its parameter-field helpers
    const char* main; // the file the load reads, whose folder include files are found in
    int32_t depth;    // include files open around the block being scanned
    int32_t includes; // include files scanned so far
};

// Whether a field starting at p is one the prescan reads: FS, MO, AD or an include file (IF).
// The field's copy starts with the same two characters, so every other field (most are
// attributes) is passed over without being copied.
bool prescan_reads(const char* p) {
    return (p[0] == 'F' && p[1] == 'S') || (p[0] == 'M' && p[1] == 'O') ||
           (p[0] == 'A' && p[1] == 'D') || (p[0] == 'I' && p[1] == 'F');
}

void prescan_file(prescan_state_t* state, const char* path);

void prescan_block(void* user, const char* text) {
    auto* state = static_cast<prescan_state_t*>(user);
    gbr_format_t* f = state->format;
    for (const char* p = text; p && *p; p = rs_field_next(state->fields, p)) {
        if (!prescan_reads(p))
            continue;
        const char* field = rs_field_first(state->fields, p);
        if (!field)
            return; // no room for the field: the failed allocation is on record
        if (std::strncmp(field, "FS", 2) == 0) {
            if (!rs_read_fs(field + 2, f, 1))
                return;
        } else if (std::strncmp(field, "MO", 2) == 0) {
            if (std::strcmp(field, "MOIN") == 0)
                f->inch = GBR_UNIT_INCH;
            else if (std::strcmp(field, "MOMM") == 0)
                f->inch = GBR_UNIT_MM;
            else
                return;
        } else if (std::strncmp(field, "IF", 2) == 0) {
            // The reader takes the include file's blocks where it is named, and so its format.
            if (state->depth < RS_MAX_INCLUDE_DEPTH && state->includes < RS_MAX_INCLUDE_FILES) {
                ++state->depth;
                ++state->includes;
                prescan_file(state, rs_include_path(state->main, field).c_str());
                --state->depth;
            }
        } else if (std::strncmp(field, "AD", 2) == 0 && std::strlen(field) > 4) {
            const int32_t code = gbr_text_int(field + 3);
            if (field[3] >= '0' && field[3] <= '9')
                // A code that finds no memory stays unmapped.
                (void)gbr_dmap_register(&state->build->dmap, code);
        }
    }
}

void prescan_file(prescan_state_t* state, const char* path) {
    rs_prescan_t* scanner = nullptr;
    if (rs_prescan_open(path, &scanner) || !scanner)
        return;
    scanner->callback = prescan_block;
    scanner->user_data = state;
    scanner->code = state->build->request->code == 2 ? 2 : 1;
    // Not null: opened above. The format is what the blocks read before a failure gave.
    (void)rs_prescan_run(scanner);
    (void)rs_prescan_free(scanner);
}

// The reader's messages for the host, but the unreadable blocks of a text in front of the data.
void report_reader_problems(const gbr_build_t* build, const rs_ctx_t* ctx) {
    msg_list_t* report = build->request->report;
    if (!report)
        return;
    int32_t preamble = build->preamble_faults;
    for (const msg_node_t* n = ctx->messages.head; n; n = n->next) {
        if (n->code == RS_MSG_FILE_MISSING)
            continue;
        for (int32_t k = 0; k < n->count; ++k) {
            if (n->code == RS_MSG_BAD_BLOCK && preamble > 0)
                --preamble;
            else
                msg_list_add(report, n->code, n->text);
        }
    }
}

bool reader_failed(const rs_ctx_t* ctx, int32_t preamble_faults) {
    return rs_message_count(ctx, RS_MSG_BAD_BLOCK) > preamble_faults ||
           rs_message_count(ctx, RS_MSG_BLOCK_TOO_LONG) > 0 ||
           rs_message_count(ctx, RS_MSG_OPEN_FAILED) > 0;
}

} // namespace

int32_t gbr_load_req_init(gbr_load_req_t* request) {
    if (!request)
        return err_raise(ST_BAD_ARG);
    *request = gbr_load_req_t{};
    request->layer = 1;
    request->progress = 100;
    request->code = 1;
    std::strcpy(request->eob, "*");
    request->zero_draw = -1;
    request->multi_quadrant = 1;
    request->region_opt_a = 1;
    request->region_accept = 1;
    request->region_opt_b = 1;
    request->dcode_base = 900;
    (void)gbr_format_init(&request->spare_format); // the request's own record is never null
    return 0;
}

int32_t gbr_aptload_req_init(gbr_aptload_req_t* request) {
    if (!request)
        return err_raise(ST_BAD_ARG);
    *request = gbr_aptload_req_t{};
    request->layer = 1;
    request->progress = 100;
    (void)gbr_format_init(&request->format);         // the request's own record is never null
    (void)gbr_format_set_eob(&request->format, "*"); // the request's own record is never null
    request->switch_a = 1;
    request->switch_b = 1;
    return 0;
}

void gbr_aptload_req_free(gbr_aptload_req_t* request) {
    if (!request)
        return;
    mem_release(request->source);
    mem_release(request->aperture_file);
    mem_release(request->list_a);
    mem_release(request->list_b);
    request->source = request->aperture_file = request->list_a = request->list_b = nullptr;
}

int32_t gbr_layer_create(prj_t* project, gbr_load_req_t* request, layer_t** out) {
    *out = nullptr;
    layer_t* layer = nullptr;
    if (layer_new(&project->layers, &layer) || !layer) {
        vrk274x_msg_30("layer_new");
        return ST_NO_MEMORY;
    }
    layer->number = request->layer;
    std::string stem;
    path_stem(request->source, &stem);
    // Best effort: a name or source that cannot be copied leaves the layer without it.
    (void)layer_set_name(layer, stem.c_str());
    (void)layer_set_source(layer, request->source);
    (void)layer_set_colours(layer, layer_default_colour(layer)); // cannot fail: the layer is given
    aptfile_t* set = request->aptset;
    if (!set)
        // A set that cannot be made stays null, handled below.
        (void)aptfile_new(&project->aptsets, stem.c_str(), &set);
    if (set)
        layer->attr.aptset = set;
    else
        vrk274x_msg_30("aptfile_new");
    *out = layer;
    return 0;
}

void gbr_prescan_format(gbr_build_t* build, gbr_format_t* out) {
    const gbr_load_req_t* request = build->request;
    (void)gbr_format_init(out); // the caller's record is never null
    out->code = request->code;
    out->multi_quadrant = request->multi_quadrant;
    out->zero_draw = request->zero_draw;
    (void)gbr_format_set_eob(out, request->eob); // the caller's record is never null
    rs_ctx_t fields;
    (void)rs_ctx_init_inplace(&fields); // a local record is never null
    prescan_state_t state{build, out, &fields, request->source, 0, 0};
    prescan_file(&state, request->source);
    rs_ctx_release(&fields);
}

int32_t gbr_read_274x(gbr_build_t* build, aptfile_t* set) {
    gbr_load_req_t* request = build->request;
    gbr_format_t format;
    gbr_prescan_format(build, &format);
    build->length_scale = format.inch == GBR_UNIT_INCH ? 25.4 : 1.0;
    layer_attr_t& attr = build->layer->attr;
    attr.source_integers = format.integers;
    attr.source_decimals = format.decimals;
    attr.source_inch = format.inch == GBR_UNIT_INCH ? 1 : 0;
    attr.view = image_view_t{}; // the parameter blocks of this file set it
    rs_ctx_t* ctx = nullptr;
    if (const int32_t status = rs_open_read_ex(request->source, request->progress, &ctx))
        return status;
    if (!ctx || ctx->inputs.count == 0) {
        vrk274x_msg_10(request->source);
        if (request->report)
            msg_list_add(request->report, RS_MSG_OPEN_FAILED, request->source);
        (void)rs_close(ctx); // a reading context: nothing written that could fail
        return ST_READ_OPEN;
    }
    (void)rs_set_format(ctx, &format); // neither is null
    ctx->user_data = build;
    ctx->region.pool = &build->pool;
    ctx->aperture_set = &set->apts;
    ctx->direct_elements = 0;
    ctx->param_hook = gbr_param_hook;
    ctx->data_hook = gbr_build_region_hook;
    ctx->plot_callback = gbr_build_plot_hook;
    ctx->region_callback = gbr_build_region_loop_hook;
    gbr_latches_clear();
    rs_unit_factor_from_format(ctx);
    // How the reading ended is judged from its messages below (reader_failed).
    (void)rs_read(ctx);
    // Reader messages the log has no room for are left out.
    (void)gbr_copy_reader_messages(&ctx->messages);
    report_reader_problems(build, ctx);
    const bool failed = reader_failed(ctx, build->preamble_faults);
    // What a parameter block left open swallowed is data the layer lacks.
    if (rs_message_count(ctx, RS_MSG_UNCLOSED_PARAM) > 0)
        build->plot_data = 1;
    (void)rs_close(ctx); // a reading context: nothing written that could fail
    if (build->region == GBR_REGION_INSIDE)
        gbr_region_end(build);
    // The recent-file list is a convenience: a load stands without its entry.
    (void)gbr_history_add_current(&setup_fio()->history, request->source);
    if (failed)
        return ST_BAD_STATE;
    return 0;
}

int32_t gbr_load_274x_new_layer(prj_t* project, gbr_load_req_t* request) {
    sig_reset();
    if (!request || !request->source || !file_exists(request->source))
        return 0;
    layer_t* layer = nullptr;
    if (gbr_layer_create(project, request, &layer) || !layer)
        return ST_NO_MEMORY;
    aptfile_t* set = layer_aptset(layer);
    if (!set) {
        vrk274x_msg_30("aptfile");
        return ST_NO_MEMORY;
    }
    gbr_build_t build;
    (void)gbr_build_init(&build, request, layer, set); // a local build is never null
    if (gbr_build_root(&build)) {
        vrk274x_msg_30("array_new");
        gbr_build_term(&build);
        return ST_NO_MEMORY;
    }
    int32_t status = gbr_read_274x(&build, set);
    const bool no_gerber = build.params_seen == 0 && build.other_blocks > 0;
    if (status == 0 && build.objects_seen == 0 && (no_gerber || build.plot_data)) {
        // Data blocks, but not one drawn object: the file is no RS-274X data, or its data was
        // lost to a block that never ended. An empty layer is not a successful load.
        if (request->report)
            msg_list_add(request->report, RS_MSG_BAD_BLOCK, request->source);
        status = ST_BAD_STATE;
    }
    if (build.ko_array)
        gbr_ko_finish(&build);
    gbr_build_finish_boxes(&build);
    gbr_build_term(&build);
    return status;
}

int32_t gbr_load_274x(gbr_load_req_t* request) {
    prj_t* project = prj_current();
    if (!project)
        return err_raise(ST_NO_MEMORY);
    return gbr_load_274x_new_layer(project, request);
}

int32_t gbr_load_aptfile(gbr_aptload_req_t* request) {
    sig_reset();
    if (!request || !request->source)
        return err_raise(ST_BAD_ARG);
    layer_t* layer = nullptr;
    if (layer_get_or_new(request->layer, &layer) || !layer)
        return ST_NO_MEMORY;
    std::string stem;
    path_stem(request->source, &stem);
    // Best effort: a name or source that cannot be copied leaves the layer without it.
    (void)layer_set_source(layer, request->source);
    (void)layer_set_name(layer, stem.c_str());
    (void)layer_set_colours(layer, layer_default_colour(layer)); // cannot fail: the layer is given
    aptfile_t* set = layer_aptset(layer);
    if (!set) {
        vrkgbr_msg_60("aptfile_new");
        return ST_NO_MEMORY;
    }
    request->aptset = set;
    if (request->aperture_file && str_cmp(set->name2, request->aperture_file) != 0)
        // An aperture file that cannot be read leaves the set as it is; the layer still loads.
        (void)aptfile_load(request->aperture_file, set);
    rs_ctx_t* ctx = nullptr;
    if (const int32_t status = rs_open_read_ex(request->source, request->progress, &ctx))
        return status;
    if (!ctx || ctx->inputs.count == 0) {
        vrkgbr_msg_40(request->source);
        (void)rs_close(ctx); // a reading context: nothing written that could fail
        return ST_READ_OPEN;
    }
    gbr_build_t build;
    (void)gbr_build_init(&build, nullptr, layer, set); // a local build is never null
    build.plain_codes = 1;
    if (gbr_build_root(&build)) {
        vrkgbr_msg_60("array_new");
        gbr_build_term(&build);
        (void)rs_close(ctx); // a reading context: nothing written that could fail
        return ST_NO_MEMORY;
    }
    (void)rs_set_format(ctx, &request->format); // neither is null
    ctx->user_data = &build;
    ctx->region.pool = &build.pool;
    ctx->aperture_set = &set->apts;
    ctx->direct_elements = 0;
    ctx->data_hook = gbr_build_region_hook;
    ctx->plot_callback = gbr_build_plot_hook;
    ctx->region_callback = gbr_build_region_loop_hook;
    const int32_t result = rs_read(ctx);
    if (result != RS_END)
        vrkgbr_msg_50(request->source, result);
    // Reader messages the log has no room for are left out.
    (void)gbr_copy_reader_messages(&ctx->messages);
    const bool failed = reader_failed(ctx, 0);
    (void)rs_close(ctx); // a reading context: nothing written that could fail
    if (build.region == GBR_REGION_INSIDE)
        gbr_region_end(&build);
    gbr_build_finish_boxes(&build);
    gbr_build_term(&build);
    // The recent-file list is a convenience: a load stands without its entry.
    (void)gbr_history_add_current(&setup_fio()->history, request->source);
    return failed ? ST_BAD_STATE : 0;
}
