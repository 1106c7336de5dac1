#pragma once
// The layer builder of the RS-274X load: the receiving end of the reader. Every drawn object
// becomes an item of the current array's shape; parameters (gbr_params.h) change the state from
// which the next array is made (polarity, step-and-repeat, transform), regions become filled
// contour items, and file D codes are mapped to the layer's D codes so that a code redefined
// with another shape gets a number of its own.
#include "engine/element/loop.h"
#include "engine/element/seg_pool.h"
#include "engine/element/xform.h"
#include "engine/gerber/gbr_load.h"

#include <cstdint>

struct aptfile_t;
struct arr_group_t;
struct arr_t;
struct gitem_t;
struct layer_t;
struct rs_ctx_t;
struct rs_sink_rec_t;

struct gbr_dmap_node_t {
    int32_t file_code;
    int32_t layer_code;
    gbr_dmap_node_t* next;
    gbr_dmap_node_t* prev;
};

// File D code to layer D code.
struct gbr_dmap_t {
    int32_t highest;
    int32_t next;
    int32_t count;
    gbr_dmap_node_t* head;
    gbr_dmap_node_t* tail;
};

enum : int32_t { GBR_POLARITY_DARK = 1, GBR_POLARITY_CLEAR = 2, GBR_POLARITY_UNSET = 3 };
enum : int32_t { GBR_REGION_INSIDE = 1, GBR_REGION_NONE = 3 };

struct gbr_build_t {
    gbr_load_req_t* request;
    layer_t* layer;
    aptfile_t* aptset;
    arr_group_t* group;
    arr_t* current_array;
    gbr_dmap_t dmap;
    int32_t region;
    pt_t first;
    pt_t last;
    int32_t contour_open;
    loop_t contour; // the region contour being collected, segments of `pool`
    // The segments of the contour and of the reader's collector and path builder (the reader's
    // context is given this pool): they move from the collector into the contour.
    seg_pool_t pool;
    arr_t* image_array;
    int32_t polarity;
    int32_t repeat_x;
    int32_t repeat_y;
    double step_x;
    double step_y;
    xform_t transform;
    // The image offset (IO) and the layer offset (OF), millimetres: both move every figure, so
    // the transform's shift is their sum.
    pt_t image_offset;
    pt_t layer_offset;
    double length_scale;
    int32_t image_polarity;
    int32_t axis_ab;
    arr_t* ko_array;
    int32_t ko_box[4];
    int32_t ko_margin;
    int32_t ko_filled;   // whether ko_box holds a box yet (a margin's box grows from nothing)
    int32_t params_seen; // parameter blocks handed to the parameter hook
    // Unreadable data blocks before the first parameter block and the first drawn object: a
    // text in front of the Gerber data (the header of a mail), not a fault of the data.
    int32_t preamble_faults;
    int32_t objects_seen; // drawn objects handed to the plot hook
    int32_t other_blocks; // data blocks that are neither comments nor end codes
    int32_t plot_data;    // 1 once a data block held a coordinate or a D01 to D03 operation,
                          // or a parameter block left open at the end swallowed blocks
    int32_t plain_codes;  // 1: D codes are the layer's own (no map; separate aperture file)
    // 1 once the build opened the record pool (record_pool.h), closed by gbr_build_term.
    int32_t records_pooled;
};

[[nodiscard]] int32_t gbr_dmap_init(gbr_dmap_t* map, int32_t start);
[[nodiscard]] int32_t gbr_dmap_register(gbr_dmap_t* map, int32_t file_code);
[[nodiscard]] int32_t gbr_dmap_redefine(gbr_dmap_t* map, int32_t file_code);
[[nodiscard]] int32_t gbr_dmap_set(gbr_dmap_t* map, int32_t file_code, int32_t layer_code);
[[nodiscard]] int32_t gbr_dmap_lookup(const gbr_dmap_t* map, int32_t file_code);
void gbr_dmap_register_set(gbr_dmap_t* map, const aptfile_t* set);
void gbr_dmap_free(gbr_dmap_t* map);

[[nodiscard]] int32_t gbr_build_init(gbr_build_t* build, gbr_load_req_t* request, layer_t* layer,
                                     aptfile_t* set);
void gbr_build_term(gbr_build_t* build);
// Measures every shape and array of the layer once its items are all in: the shapes the build
// made were not widened item by item (lshape_t::box_later).
void gbr_build_finish_boxes(gbr_build_t* build);
// The layer's image array and root group become the builder's.
[[nodiscard]] int32_t gbr_build_root(gbr_build_t* build);
// The reader's hooks.
[[nodiscard]] int32_t gbr_build_region_hook(rs_ctx_t* ctx, const char* text);
void gbr_build_plot_hook(rs_sink_rec_t* rec);
// A region chain as the reader collected it: its segments move into the contour when they come
// from the builder's pool (the reader's context is given it), else the chain is copied.
void gbr_build_region_loop_hook(rs_sink_rec_t* rec);
void gbr_region_start(gbr_build_t* build);
void gbr_region_end(gbr_build_t* build);
// The array made from the builder's state; with_shape gives it a new shape.
[[nodiscard]] int32_t gbr_build_array_new(gbr_build_t* build, arr_t** out, int32_t with_shape);
// An array that stands for the whole working area: a new array with a shape and a sub-group,
// marked ARR_FULL_AREA (the save writes neither its repetition nor its mirror). The filled
// 400 by 400 mm square centred on the origin that covers the area is handed back in *area
// (when given) for the caller to store; the builder itself stores no item in it.
[[nodiscard]] int32_t gbr_build_full_area(gbr_build_t* build, arr_t** out, rect_t* area);
[[nodiscard]] int32_t gbr_ko_start(gbr_build_t* build, int32_t polarity);
void gbr_ko_finish(gbr_build_t* build);
// A knock-out given by its margin alone: its box starts empty and grows with the image of every
// item stored while it is open (up to the next KO or the end of the file), so it covers the
// figures drawn after it and none before; nothing drawn, nothing knocked out.
void gbr_ko_by_margin(gbr_build_t* build, int32_t margin);
// Millimetres in the knock-out box's units (1e-6 mm), cut toward zero and held to the int32
// range: a drawing far off the origin must not wrap the box (not-a-number gives 0).
[[nodiscard]] int32_t gbr_ko_units(double mm);
// Drops what the builder remembers of the aperture set (after a definition).
void gbr_build_codes_changed();
// The once-only latches of the image parameters IP, IO and IR.
void gbr_latches_clear();
void gbr_latches_set();
[[nodiscard]] int32_t gbr_latch_ip();
[[nodiscard]] int32_t gbr_latch_io();
[[nodiscard]] int32_t gbr_latch_ir();
void gbr_latch_set_ip();
void gbr_latch_set_io();
void gbr_latch_set_ir();
