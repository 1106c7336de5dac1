#include "engine/outline/outline_command.h"

#include "engine/base/message_files.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/base/switches.h"
#include "engine/element/xform.h"
#include "engine/layers/layer_extent.h"
#include "engine/layers/layer_forms.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shape_arrays.h"
#include "engine/layers/layer_table.h"
#include "engine/outline/banded_trace.h"
#include "engine/outline/command_room.h"
#include "engine/outline/item_paint.h"
#include "engine/outline/loop_fits.h"
#include "engine/outline/offset_step.h"
#include "engine/raster/run_tracer.h"
#include "platform/heap_pages.h"
#include "platform/heap_room.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// An item's loops: those of `packed`, then those of `loops`. A traced item that no pass reads
// keeps its loops packed until they are stored, one by one.
struct item_result_t {
    arr_form_t form;
    lpack_t packed;
    loops_t loops;
};

// The status text of item i of n, handed to the host's notify callback.
void ocmd_progress_text(int32_t i, int32_t n) {
    if (n == 1) {
        sig_notify_text(msf_format("wqd/util/outline_v1", 10));
        return;
    }
    char count[16];
    std::snprintf(count, sizeof count, "%d/%d", i, n);
    sig_notify_text(msf_format("wqd/util/outline_v1", 12, static_cast<const char*>(count)));
}

// Percent of the remaining progress for a share of the items still to do.
uint32_t share_of(double fraction) {
    auto p = static_cast<uint32_t>(fraction * 100.0 + 0.5);
    return std::clamp<uint32_t>(p, 1, 100);
}

// Marks every painted item of the item's arrays deleted.
void drop_painted(layer_t* layer, const arr_form_t* form) {
    int32_t count = 0;
    arr_t** arrays = nullptr;
    // Out of memory is recorded, and the command reports it; no arrays drop nothing.
    (void)layer_form_arrays(layer, form, &count, &arrays);
    for (int32_t i = 0; i < count; ++i) {
        lshape_t* shape = arr_shape(arrays[i]);
        if (!shape)
            continue;
        for (litem_t* item = lshape_first(shape); item; item = litem_next(item)) {
            if (item->flags & LITEM_PAINTED)
                item->flags |= 0x1;
        }
    }
    arr_form_release(arrays);
}

void results_free(std::vector<item_result_t>* results) {
    for (item_result_t& r : *results) {
        lpack_clear(&r.packed);
        (void)loops_clear(&r.loops); // a member, never null
    }
    results->clear();
}

// 1 when the item's outward offset is folded into its trace: a plain outward offset of an item
// made of one array is painted with apertures grown by the distance.
int32_t offset_folds(const ocmd_t* cmd, layer_t* layer, const arr_form_t* item) {
    if (cmd->no_offset || !cmd->offset.vec_plain || cmd->offset.side != -1)
        return 0;
    int32_t count = 0;
    arr_t** arrays = nullptr;
    // Out of memory is recorded, and the command reports it; no arrays fold nothing.
    (void)layer_form_arrays(layer, item, &count, &arrays);
    arr_form_release(arrays);
    return count == 1;
}

// Traces (and offsets) one item; -3 after a cancel.
int32_t run_item(const ocmd_t* cmd, const arr_form_t* form, int32_t remaining,
                 item_result_t* result) {
    (void)loops_init(&result->loops); // a member, never null
    result->form = *form;
    double part = 1.0 / remaining;
    layer_t* layer = nullptr;
    (void)layer_find(cmd->layer, &layer); // a missing layer leaves it null
    int32_t offset = !cmd->no_offset && !(layer && offset_folds(cmd, layer, form));
    int32_t folded = 0;
    loops_t traced{};
    (void)loops_init(&traced); // a local list is never null
    // Painting takes half of the item's share, tracing the rest or half of it before an offset.
    int32_t st = otr_trace_item(cmd, form, share_of(part / 2), share_of(offset ? 0.5 : 1.0),
                                &result->packed, &traced, &folded);
    // The fit and the offset read the loops: unpacked for them (by the fit's own threads).
    if (st == 0 && !sig_is_cancel()) {
        if (!cmd->no_fit)
            st = otr_fit_packed(&cmd->tol, &result->packed, &traced);
        else if (!cmd->no_offset && !folded)
            st = lpack_unpack_front(&result->packed, &traced);
    }
    if (st != 0 || sig_is_cancel()) {
        lpack_clear(&result->packed);
        (void)loops_clear(&traced); // a local list is never null
        return -3;
    }
    if (!cmd->no_offset && !folded) {
        offp_t off = cmd->offset;
        off.cell = cmd->cell;
        off.progress_share = static_cast<int32_t>(share_of(1.0));
        st = ofs_loops(&off, &traced, &result->loops);
        (void)loops_clear(&traced); // a local list is never null
        if (st != 0 || sig_is_cancel()) {
            (void)loops_clear(&result->loops); // a member, never null
            return -3;
        }
        if (!cmd->no_fit)
            otr_fit_loops(&cmd->tol, &result->loops);
    } else {
        result->loops = traced; // the list's nodes move over
    }
    // Painting has placed the elements: the stored regions repeat like the item, unturned.
    result->form.xform = xform_identity();
    return 0;
}

} // namespace

int32_t otr_trace_item(const ocmd_t* cmd, const arr_form_t* item, int32_t paint_share,
                       int32_t trace_share, lpack_t* packed, loops_t* out, int32_t* folded) {
    *folded = 0;
    layer_t* layer = nullptr;
    (void)layer_find(cmd->layer, &layer); // a missing layer leaves it null
    if (!layer)
        return 0;
    otr_params_t params{};
    otr_params_init(&params);
    params.layer = layer;
    params.cell = cmd->cell;
    params.item = item;
    params.progress_share = paint_share;
    if (offset_folds(cmd, layer, item)) {
        params.no_grow = 0;
        params.grow = cmd->offset.distance;
        *folded = 1;
    }
    rpaint_t ctx{};
    rast_t grid{};
    rtov_ctx_t tracer;
    (void)rpaint_init(&ctx); // a local context is never null
    (void)rast_init(&grid);  // a local grid is never null
    rast_clear_rule_off(&grid);
    (void)rtov_ctx_init(&tracer); // a local tracer is never null
    rtov_mode_path(&tracer);
    int32_t result = otr_paint_trace_packed(&params, &ctx, &grid, &tracer, OTR_BAND_BY_WIDTH,
                                            trace_share, packed, out);
    (void)rtov_ctx_term(&tracer); // a local tracer is never null
    (void)rpaint_term(&ctx);      // a local context is never null
    rast_term(&grid);
    return result;
}

int32_t ocmd_exec(ocmd_t* cmd) {
    if (!cmd)
        return err_raise(ST_BAD_ARG);
    if (sw_get("outline") != 0)
        return 0;
    layer_t* source = nullptr;
    (void)layer_find(cmd->layer, &source); // a missing layer leaves it null
    if (!source)
        return 0;
    if (cmd->cell < 1e-6)
        return err_raise(ST_RANGE); // a grid finer than the engine's unit is refused
    // The pour's growing pieces, the kept paths' edges and their lists are cut from this room,
    // in large pages, not page by page from fresh storage; a small board's storage is put in
    // place in small pages, and a layer of a few draws takes less fresh storage than either
    // costs and is given none.
    const ocmd_room_t prepared = ocmd_room_for(source);
    platform::put_heap_pages_in_place(prepared.pages);
    const platform::HeapRoom room(prepared.room);
    arr_form_list_t forms{};
    (void)layer_forms(source, nullptr, 0, 0, &forms); // out of memory is recorded, and the command
                                                      // reports it; the forms found are outlined
    int32_t target = cmd->target > 0 ? cmd->target : cmd->layer;
    std::vector<item_result_t> results;
    int32_t remaining = forms.count;
    int32_t status = 0;
    for (arr_form_t* form = forms.head; form; form = form->next, --remaining) {
        ocmd_progress_text(forms.count - remaining + 1, forms.count);
        item_result_t r{};
        if (run_item(cmd, form, remaining, &r) != 0) {
            status = -3;
            break;
        }
        results.push_back(std::move(r));
    }
    if (status != 0) {
        results_free(&results);
        (void)arr_form_list_clear(&forms); // cannot fail: the list is not null
        return status;
    }
    if (target == cmd->layer) {
        for (arr_form_t* form = forms.head; form; form = form->next)
            drop_painted(source, form);
    }
    // The store appends a new array, and its shape, at each change of polarity, each shape's box
    // widened by its regions' boxes as they are encoded: only the shapes the layer held before
    // are measured again (on kit-dev-coldfire F_Cu that read the results' vertices in 0.3 ms).
    layer_t* before = nullptr;
    (void)layer_find(target, &before); // a missing layer leaves it null
    const lshape_t* last_before = before ? before->shapes.tail : nullptr;
    // Every result is stored even after one fails; the first failure is the command's status.
    int32_t stored_status = 0;
    for (item_result_t& r : results)
        if (const int32_t store = layer_store_packed(target, &r.form, &r.packed, &r.loops);
            !stored_status)
            stored_status = store;
    results_free(&results);
    (void)arr_form_list_clear(&forms); // cannot fail: the list is not null
    layer_t* stored = nullptr;
    (void)layer_find(target, &stored); // a missing layer leaves it null
    if (stored)
        layer_update_boxes_through(stored, last_before);
    return stored_status;
}

int32_t ocmd_exec_plain(int32_t layer, double cell) {
    ocmd_t cmd{};
    (void)ocmd_init(&cmd); // a local record is never null
    cmd.layer = layer;
    cmd.target = layer;
    cmd.no_fit = 1;
    cmd.no_offset = 1;
    cmd.cell = cell;
    return ocmd_exec(&cmd);
}
