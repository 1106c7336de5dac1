#pragma once
// The RS-274X library's context: everything one Gerber read or one Gerber write needs. A reader
// opens a context on a file, sets its format and hooks and runs rs_read; a writer opens one on
// an output file (rs_writer.h). The block input (rs_input.h), the words and numbers
// (rs_numbers.h), the plot execution (rs_plot.h) and the region collector (rs_region.h) all work
// on this record.
//
// One thread: the library keeps a few process-wide statics (default context, unit factor of the
// aperture parser), so only one read or write runs at a time.
#include "engine/base/file_replace.h"
#include "engine/base/messages.h"
#include "engine/element/elem_records.h"
#include "engine/element/loop.h"
#include "engine/gerber/rs_macro.h"
#include "engine/gerber/rs_numbers.h"
#include "engine/gerber_format/gbr_format.h"

#include <cstdint>
#include <cstdio>

struct apt_list_t;
struct gitem_t;
struct rs_ctx_t;
struct rs_file_t;
struct seg_pool_t;

// Reader message codes of the context's message list.
enum : int32_t {
    RS_MSG_FILE_MISSING = 1000,   // the input file does not exist; text: the path
    RS_MSG_OPEN_FAILED = 1010,    // a file (or an include file) cannot be opened; text: the path
    RS_MSG_BAD_BLOCK = 1020,      // a data block whose words cannot be read; text: the block
    RS_MSG_BAD_DCODE = 1030,      // a D code from 4 to 9 used as an aperture; text: "D<n>"
    RS_MSG_BLOCK_TOO_LONG = 1040, // a block longer than the reader accepts was dropped
    RS_MSG_UNCLOSED_PARAM = 1050  // the file ended inside a parameter block that held whole
                                  // blocks (a "%" without its pair); text: the path
};

// Reading results.
enum : int32_t {
    RS_END = -1,     // the input is exhausted
    RS_STOPPED = -3, // stopped by a hook, the stop flag or the host's cancel
};

constexpr int32_t RS_NO_APERTURE = 999999;

// What a sink receives: the context, the aperture, the element (element hook) or the stored
// graphic object (plot callback), and the caller's user data.
struct rs_sink_rec_t {
    rs_ctx_t* ctx;
    int32_t aperture;
    const elem_t* element; // element hook only
    gitem_t* object;       // plot callback only; the callee may take its data over
    void* user_data;
    loop_t* contour; // region callback only; the callee may move its segments into loops of
                     // ctx->region.pool, the pool they come from
};

using rs_text_hook_t = int32_t (*)(rs_ctx_t* ctx, const char* text);
using rs_sink_hook_t = void (*)(rs_sink_rec_t* rec);

struct rs_files_t {
    int32_t count;
    rs_file_t* head;  // the outermost file
    rs_file_t* tail;  // the file being read
    int32_t includes; // include files opened so far for this reading
};

// The draw-merging path builder: consecutive draws of one aperture that continue each other are
// collected into one path object.
struct rs_draw_state_t {
    loop_t path; // copies of the elements, segments of the region state's pool
    int32_t aperture;
};

// The region collector and contour tracker (rs_region.h).
struct rs_region_state_t {
    int32_t count; // elements of the tracked contour
    pt_t first;
    pt_t last;
    int32_t no_auto_close;
    loop_t collected; // copies of the elements drawn inside the region
    // Where the segments of `collected` and of the path builder come from (seg_pool.h): the
    // caller's, which outlives the context; null for segments of the heap.
    seg_pool_t* pool;
    int32_t aperture;
    pt_t collected_start;
    pt_t collected_end;
};

struct rs_ctx_t {
    msg_list_t messages;
    rs_files_t inputs;
    int32_t direct_elements;
    int32_t object_aperture;
    int32_t draw_mode;
    rs_draw_state_t draw_state;
    int32_t region_bypass;
    gbr_format_t format;
    rs_coord_form_t coord_form; // how the words of data blocks read coordinates by the format
    double coord_unit_mm;       // one step of the format's last digit, in millimetres
    double unit_to_mm;          // millimetres per file unit
    rs_pos_t pos;               // current point in file units (reader and writer)
    // Writer position and state.
    int32_t pos_stale;
    double last_x;
    double last_y;
    int32_t cur_aperture;
    int32_t default_aperture;
    int32_t operation;
    int32_t ipol_mode;
    int32_t last_circular;
    void* user_data;
    int32_t region_flag;
    rs_region_state_t region;
    double tolerance;
    int32_t clear_polarity;
    int32_t single_sr;
    int32_t quiet;
    int32_t arcs_as_given;
    int32_t g70_as_mo;
    int32_t path_switch;
    int32_t first_aperture_code;
    rs_text_hook_t param_hook;
    rs_text_hook_t data_hook;
    // Nonzero while the data hook runs on a piece in which the reader saw no 'G': the hook may
    // skip looking for G codes. Zero at any other time (look).
    int32_t data_without_g;
    rs_sink_hook_t element_hook;
    rs_sink_hook_t plot_callback;
    // With a plot callback: a region chain goes here instead, as the collected loop itself, and
    // is spared being made into an item and walked again.
    rs_sink_hook_t region_callback;
    rs_text_hook_t error_hook;
    rs_macro_list_t macros;
    apt_list_t* aperture_set;
    int32_t write_arcs;
    double chord_tol;
    double scale_a;
    double scale_b;
    int32_t mirror;
    int32_t image_polarity;
    int32_t rotation;
    int32_t owned;
    int32_t g75_pending;
    int32_t quadrant_mode;
    int32_t quadrant_stated; // nonzero once the file has said G74 or G75
    int32_t whole_arcs;
    int32_t arc_written;
    char* field_text;
    int32_t field_cap;
    int32_t no_offset;
    double offset_x;
    double offset_y;
    int32_t output_ok;
    int32_t no_error;
    int32_t keep_reading;
    int32_t out_cap;
    int32_t out_len;
    char* out_buf;
    FILE* out_file;        // the writer's stream (a memory stream of out_text)
    file_text_t* out_text; // owned: what the writer wrote, replacing out_target once whole
    char* out_target;      // owned: the path the written file replaces
    int64_t input_size;
    int32_t include_depth;
};

// Creation and release.
[[nodiscard]] int32_t rs_ctx_new(rs_ctx_t** out);
[[nodiscard]] int32_t rs_ctx_init(rs_ctx_t* ctx);
[[nodiscard]] int32_t rs_ctx_init_inplace(rs_ctx_t* ctx);
// Releases what the context holds, then the record when it owns itself. Null: nothing.
void rs_ctx_release(rs_ctx_t* ctx);

// Opening a Gerber file for reading: 0 and *out null when the file does not exist. A progress
// range of `percent` is opened over the file's bytes when percent is above 0.
[[nodiscard]] int32_t rs_open_read_ex(const char* path, int32_t percent, rs_ctx_t** out);
[[nodiscard]] int32_t rs_open_file(rs_ctx_t* ctx, const char* path, const char* mode);
// Writes out the writer's buffer and closes every file, giving the writing's status; rs_close
// then releases the context.
[[nodiscard]] int32_t rs_close_files(rs_ctx_t* ctx);
[[nodiscard]] int32_t rs_close(rs_ctx_t* ctx);

// The reading loop: -1 at the end of the input, -3 when stopped, another nonzero value from the
// parameter hook.
[[nodiscard]] int32_t rs_read(rs_ctx_t* ctx);
// Cuts a data block before the second G or D code; returns the rest (null when nothing is
// left). The piece is copied into `piece` (owned by the caller, grown as needed).
const char* rs_split_block(const char* text, char** piece, int32_t* piece_cap);
[[nodiscard]] int32_t rs_param_block(rs_ctx_t* ctx, const char* text);
// Flushes the pending path and region objects to the sinks.
[[nodiscard]] int32_t rs_flush(rs_ctx_t* ctx);

// Format and units.
[[nodiscard]] int32_t rs_set_format(rs_ctx_t* ctx, const gbr_format_t* format);
[[nodiscard]] int32_t rs_set_unit_size(rs_ctx_t* ctx);

// Parameter fields ("*"-separated): the n-th field, the text up to the first "*", and the text
// behind it. The copies live in the context until the next call.
int32_t rs_field_count(rs_ctx_t* ctx, const char* text);
const char* rs_field(rs_ctx_t* ctx, int32_t n, const char* text);
const char* rs_field_first(rs_ctx_t* ctx, const char* text);
const char* rs_field_next(rs_ctx_t* ctx, const char* text);

void rs_add_message(rs_ctx_t* ctx, int32_t code, const char* text);
// How often messages of the code were added (0 for a null context).
int32_t rs_message_count(const rs_ctx_t* ctx, int32_t code);
[[nodiscard]] int32_t rs_report_error(rs_ctx_t* ctx, const char* text);

[[nodiscard]] int32_t rs_set_offset(rs_ctx_t* ctx, double dx, double dy);
[[nodiscard]] int32_t rs_clear_offset(rs_ctx_t* ctx);
