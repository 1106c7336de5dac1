#include "engine/gerber/gbr_save.h"

#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/elist.h"
#include "engine/element/etext.h"
#include "engine/element/xform.h"
#include "engine/gerber/rs_aperture_define.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_macro.h"
#include "engine/gerber/rs_write_elem.h"
#include "engine/gerber/rs_writer.h"
#include "engine/items/gitem.h"
#include "engine/items/prim_walk.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/display_mode.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_attr.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/layer_table.h"
#include "engine/layers/settings_fio.h"
#include "engine/merge/shape_merge.h"

#include <cmath>

namespace {

constexpr int32_t kInternalFirst = 9990000;
constexpr int32_t kInternalEnd = 9990100;

// What the writer wrote last, so that repeated LP, SR and MI blocks are left out.
struct written_state_t {
    int32_t polarity;
    int32_t nx;
    int32_t ny;
    double step_x;
    double step_y;
    xform_t transform;
    // The offset and scale last written for the data, and the host's scale of the header, by
    // which every scale of an array is multiplied.
    double shift_x;
    double shift_y;
    double scale_x;
    double scale_y;
    double header_scale_a;
    double header_scale_b;
    // 1 when the file's axes are swapped (ASAYBX): its repeat blocks give the counts and steps in
    // the order B, A, which is how they are written back.
    int32_t axes_swapped;
};

written_state_t g_written;

void reset_written() {
    g_written =
        written_state_t{-1, 1, 1, 0.0, 0.0, xform_identity(), 0.0, 0.0, 1.0, 1.0, 1.0, 1.0, 0};
}

void save_sr(rs_ctx_t* ctx, const arr_t* a) {
    if (arr_has_flag(a, ARR_NO_REPEAT_OUT | ARR_FULL_AREA | ARR_REPEAT_INNER))
        return;
    if (a->nx == g_written.nx && a->ny == g_written.ny &&
        std::fabs(a->step_x - g_written.step_x) < 1e-10 &&
        std::fabs(a->step_y - g_written.step_y) < 1e-10)
        return;
    const rs_sr_t record = g_written.axes_swapped ? rs_sr_t{a->ny, a->nx, a->step_y, a->step_x}
                                                  : rs_sr_t{a->nx, a->ny, a->step_x, a->step_y};
    (void)rs_write_sr(ctx, &record); // faults show when the output is finished
    g_written.nx = a->nx;
    g_written.ny = a->ny;
    g_written.step_x = a->step_x;
    g_written.step_y = a->step_y;
}

void save_mirror(rs_ctx_t* ctx, const arr_t* a) {
    if (arr_has_flag(a, ARR_NO_REPEAT_OUT | ARR_FULL_AREA | ARR_REPEAT_OUTER))
        return;
    const bool mx = xform_mirror_x(&a->xform) != 0;
    const bool my = xform_mirror_y(&a->xform) != 0;
    if (mx == (xform_mirror_x(&g_written.transform) != 0) &&
        my == (xform_mirror_y(&g_written.transform) != 0))
        return;
    // Faults show when the output is finished.
    (void)rs_write_raw(ctx, mx && my ? "%MIA1B1*%"
                            : mx     ? "%MIA1B0*%"
                            : my     ? "%MIA0B1*%"
                                     : "%MIA0B0*%");
    g_written.transform = a->xform;
}

bool differ(double a, double b) {
    return std::fabs(a - b) >= 1e-10;
}

// The offset (OF) and scale (SF) the file's data carried where the array was read: the reader
// applies them to the array's items, so they are written back before those items.
void save_offset_and_scale(rs_ctx_t* ctx, const arr_t* a) {
    if (arr_has_flag(a, ARR_NO_REPEAT_OUT | ARR_FULL_AREA | ARR_REPEAT_OUTER))
        return;
    const xform_t& t = a->xform;
    if (differ(t.shift_x, g_written.shift_x) || differ(t.shift_y, g_written.shift_y)) {
        (void)rs_write_offset(ctx, t.shift_x, t.shift_y); // faults show when the output is finished
        g_written.shift_x = t.shift_x;
        g_written.shift_y = t.shift_y;
    }
    if (differ(t.scale_x, g_written.scale_x) || differ(t.scale_y, g_written.scale_y)) {
        // Faults show when the output is finished.
        (void)rs_write_scale(ctx, t.scale_x * g_written.header_scale_a,
                             t.scale_y * g_written.header_scale_b);
        g_written.scale_x = t.scale_x;
        g_written.scale_y = t.scale_y;
    }
}

// The image state the layer kept from its file: a negative image, the image rotation (in the
// header) and the image offset (behind it).
void take_image_state(rs_ctx_t* ctx, const layer_t* layer) {
    if (arr_has_flag(&layer->image, ARR_NEGATIVE))
        ctx->image_polarity = 1;
    const int32_t rotation = xform_rotation(&layer->image.xform);
    if (rotation >= 1 && rotation <= 3)
        ctx->rotation = rotation;
}

// A caller that does not fix the digits (0 or less) gets those of the file the layer was read
// from, with its unit, so that its coordinates are written without rounding.
void take_source_digits(gbr_format_t* f, const layer_t* layer) {
    const layer_attr_t& source = layer->attr;
    if ((f->integers > 0 && f->decimals > 0) || source.source_decimals <= 0)
        return;
    f->integers = source.source_integers;
    f->decimals = source.source_decimals;
    f->inch = source.source_inch ? GBR_UNIT_INCH : GBR_UNIT_MM;
}

void save_image_offset(rs_ctx_t* ctx, const layer_t* layer) {
    const xform_t& t = layer->image.xform;
    if (differ(t.shift_x, 0.0) || differ(t.shift_y, 0.0))
        (void)rs_write_image_offset(ctx, t.shift_x, t.shift_y); // faults show at the end
}

void write_region_loop(rs_ctx_t* ctx, const loop_t* loop) {
    (void)rs_write_region_start(ctx); // faults show when the output is finished
    (void)rs_write_loop(ctx, loop);   // faults show when the output is finished
    (void)rs_write_region_end(ctx);   // faults show when the output is finished
    ctx->pos_stale = 1;
}

void save_item_prims(rs_ctx_t* ctx, litem_t* item) {
    // A compact path, every stored outline's, is written segment by segment, without its
    // primitives' records.
    if (gitem_kind(item->item.code) == GI_IPATH && item->item.data) {
        rs_write_cpath(ctx, static_cast<const ipath_t*>(item->item.data));
        return;
    }
    gitem_iter_t it;
    for (elem_t* e = gitem_first_prim(&item->item, &it); e; e = gitem_next_prim(&it)) {
        if (elem_kind(e->flags) == ELEM_TEXT)
            // Faults show when the output is finished.
            (void)gbr_save_text(ctx, static_cast<const etext_t*>(e->data));
        else
            (void)rs_write_elem(ctx, e); // faults show when the output is finished
    }
}

bool save_items(rs_ctx_t* ctx, const arr_t* a) {
    const int32_t polarity = arr_has_flag(a, ARR_CLEAR) ? 2 : 1;
    if (polarity != g_written.polarity) {
        if (polarity == 2)
            (void)rs_write_lpc(ctx); // faults show when the output is finished
        else
            (void)rs_write_lpd(ctx); // faults show when the output is finished
        g_written.polarity = polarity;
    }
    const gbr_settings_t& settings = setup_fio()->gerber;
    for (litem_t* item = lshape_first(a->shape); item; item = litem_next(item)) {
        if (sig_step() || sig_is_cancel())
            return false;
        if (litem_is_region(item)) {
            (void)rs_write_region_start(ctx); // faults show when the output is finished
            save_item_prims(ctx, item);
            (void)rs_write_region_end(ctx); // faults show when the output is finished
            ctx->pos_stale = 1;
            continue;
        }
        int32_t code = item->dcode;
        if (code >= kInternalEnd)
            continue;
        if (code >= kInternalFirst)
            code = code == DCODE_REGION ? settings.dcode_region : settings.dcode_internal;
        (void)rs_select_aperture(ctx, code); // faults show when the output is finished
        save_item_prims(ctx, item);
    }
    return true;
}

bool save_array(rs_ctx_t* ctx, arr_t* a);

bool save_arrays(rs_ctx_t* ctx, arr_group_t* group) {
    for (arr_t* a = arr_group_first(group); a; a = arr_next(a)) {
        if (sig_is_cancel() || !save_array(ctx, a))
            return false;
    }
    return true;
}

bool save_array(rs_ctx_t* ctx, arr_t* a) {
    if (sig_is_cancel())
        return false;
    save_sr(ctx, a);
    if (a->shape) {
        save_mirror(ctx, a);
        save_offset_and_scale(ctx, a);
        return save_items(ctx, a);
    }
    return a->sub ? save_arrays(ctx, a->sub) : true;
}

// A thermal aperture writes its own macro with its definition, a template with a hole needs
// none.
bool written_with_definition(const apt_list_t* list, const shape_t* shape) {
    for (const apt_node_t* n = list->head; n; n = n->next)
        if (n->apt.shape == shape && (n->apt.type == APT_THERMAL || rs_apt_is_template(&n->apt)))
            return true;
    return false;
}

} // namespace

loops_t* gbr_merge_glyphs(const loops_t* glyphs) {
    loops_t* merged = loops_new();
    if (!merged)
        return nullptr;
    if (mrg_merge_loop_list(glyphs, merged) != ST_OK || merged->count == 0) {
        loops_free(merged);
        return nullptr;
    }
    return merged;
}

int32_t gbr_save_text(rs_ctx_t* ctx, const etext_t* text) {
    if (!ctx || !text)
        return err_raise(ST_BAD_ARG);
    const loops_t* glyphs = text->glyphs;
    if (!glyphs)
        return ST_OK;
    if (etext_outline_flag(text)) {
        for (const loop_t* l = glyphs->head; l; l = l->next) {
            if (loop_is_removed(l) || l->count == 0)
                continue;
            if (l->flags & LOOP_CLASS1)
                write_region_loop(ctx, l);
            else
                (void)rs_write_loop(ctx, l); // faults show when the output is finished
        }
        return ST_OK;
    }
    // Overlapping strokes and the counters of letters would cancel each other out as regions of
    // one polarity: the glyphs are merged into loops that do not overlap first.
    loops_t* merged = gbr_merge_glyphs(glyphs);
    const loops_t* written = merged ? merged : glyphs;
    for (const loop_t* l = written->head; l; l = l->next)
        if (!loop_is_removed(l) && l->count > 0)
            write_region_loop(ctx, l);
    if (merged)
        loops_free(merged);
    return ST_OK;
}

int32_t gbr_image_init(gbr_image_t* image) {
    if (!image)
        return err_raise(ST_BAD_ARG);
    *image = gbr_image_t{1.0, 1.0, 0, 0, -1};
    return 0;
}

int32_t gbr_save_apertures(rs_ctx_t* ctx, aptfile_t* set) {
    if (!ctx || !set)
        return 0;
    // Every shape and the definitions are written; a macro that cannot be made whole is left
    // out rather than written in part, and the first failure is kept.
    int32_t first = 0;
    for (shape_t* shape = set->apts.shapes.head; shape; shape = shape->next) {
        if (!shape->name || written_with_definition(&set->apts, shape))
            continue;
        elist_t elements;
        (void)elist_init(&elements); // a local list is never null
        rs_macro_t macro;
        (void)rs_macro_init(&macro); // a local record is never null
        int32_t status = rs_shape_to_elements(&elements, shape, APT_CUSTOM);
        if (!status)
            status = rs_shape_to_macro(&macro, shape->name, APT_CUSTOM, &elements, 0.0);
        if (!status)
            status = rs_write_macro(ctx, &macro);
        first = first ? first : status;
        (void)rs_macro_clear(&macro); // a local record is never null
        (void)elist_clear(&elements); // a local list is never null
    }
    const int32_t listed = rs_write_ad_list(ctx, &set->apts);
    return first ? first : listed;
}

int32_t gbr_save_layer_image(int32_t number, const char* path, const gbr_format_t* format,
                             int32_t quiet, const gbr_image_t* image) {
    layer_t* layer = nullptr;
    (void)layer_find(number, &layer); // a missing layer leaves it null, told below
    if (!layer)
        return GBR_SAVE_NO_LAYER;
    rs_ctx_t* ctx = nullptr;
    if (!path || rs_open_write(path, &ctx) || !ctx)
        return GBR_SAVE_NO_FILE;
    g_written.polarity = -1;
    // Progress only.
    (void)sig_begin_steps(100, static_cast<uint32_t>(lshape_list_count_items(&layer->shapes)));
    gbr_format_t f;
    if (format) {
        (void)gbr_format_copy(&f, format); // not null: checked above
    } else {
        (void)gbr_format_init(&f); // a local record is never null
        f.decimals = 6;
    }
    take_source_digits(&f, layer);
    (void)gbr_format_set_eob(&f, "*"); // a local record is never null
    (void)rs_set_format(ctx, &f);      // neither is null
    if (quiet) {
        rs_quiet_on(ctx);
    } else {
        rs_quiet_off(ctx);
        if (image) {
            ctx->scale_a = image->scale_a;
            ctx->scale_b = image->scale_b;
            ctx->mirror = image->mirror;
            ctx->image_polarity = image->polarity;
            ctx->rotation = image->rotation;
        }
        g_written.header_scale_a = ctx->scale_a;
        g_written.header_scale_b = ctx->scale_b;
        take_image_state(ctx, layer);
        (void)rs_write_image_params(ctx); // faults show when the output is finished
        save_image_offset(ctx, layer);
        (void)rs_write_view(ctx, &layer->attr.view); // faults show when the output is finished
        g_written.axes_swapped = layer->attr.view.axes_swapped;
        // An aperture that cannot be written whole makes the output fail: the old file stays.
        if (gbr_save_apertures(ctx, layer->attr.aptset))
            ctx->output_ok = 0;
    }
    if (arr_group_t* root = layer_root_group(layer))
        save_arrays(ctx, root);
    (void)rs_write_end(ctx); // faults show when the output is finished
    const int32_t written = rs_finish_output(ctx);
    (void)rs_close(ctx); // the output was finished above
    sig_end_steps();
    if (written)
        return written == ST_WRITE_OPEN ? GBR_SAVE_NO_FILE : GBR_SAVE_WRITE_FAILED;
    (void)layer_clear_changed(layer); // cannot fail: the layer is given
    return GBR_SAVE_OK;
}

namespace {

int32_t save_with_display_mode(int32_t layer, const char* path, const gbr_format_t* format,
                               int32_t quiet, const gbr_image_t* image) {
    // Without a project there is no display mode to keep: the save goes on all the same.
    (void)dmode_push_1();
    reset_written();
    const int32_t result = gbr_save_layer_image(layer, path, format, quiet, image);
    (void)dmode_pop();
    return result;
}

} // namespace

int32_t gbr_save_274x(int32_t layer, const char* path, const gbr_format_t* format,
                      const gbr_image_t* image) {
    gbr_image_t defaults;
    (void)gbr_image_init(&defaults); // a local record is never null
    return save_with_display_mode(layer, path, format, 0, image ? image : &defaults);
}

int32_t gbr_save_plain(int32_t layer, const char* path, const gbr_format_t* format) {
    return save_with_display_mode(layer, path, format, 1, nullptr);
}
