#pragma once
// The writing side of the RS-274X library: a writer context opened on an output file, the
// buffered output channel every block goes through (character code, end-of-block text, line
// ends), and the parameter blocks of a Gerber file: FS, MO, SF, MI, IP, IR, AD (with a macro
// for thermals), LN, LP, SR, G36/G37, comments, aperture selects and the end code.
//
// A failed write clears the context's output_ok; nothing more is written then, and the save
// driver reports the failure.
#include <cstdint>

struct apt_list_t;
struct apt_t;
struct rs_ctx_t;
struct image_view_t;

struct rs_sr_t {
    int32_t nx;
    int32_t ny;
    double step_i; // millimetres
    double step_j;
};

// Opens a writer on the path (mode "w"); a format without end-of-block text gets "*".
[[nodiscard]] int32_t rs_open_write(const char* path, rs_ctx_t** out);
// Writes out the buffer, closes the file and puts it in place of its target when every write
// succeeded (ST_WRITE otherwise, the target left as it was).
[[nodiscard]] int32_t rs_finish_output(rs_ctx_t* ctx);
// Closes and removes a file that was not finished.
void rs_abandon_output(rs_ctx_t* ctx);
void rs_quiet_on(rs_ctx_t* ctx);
void rs_quiet_off(rs_ctx_t* ctx);

// The output channel.
[[nodiscard]] int32_t rs_write_block(rs_ctx_t* ctx, const char* text);
// rs_write_block of the text's first `length` characters, which need not end in a zero.
[[nodiscard]] int32_t rs_write_block_length(rs_ctx_t* ctx, const char* text, int32_t length);
[[nodiscard]] int32_t rs_write_raw(rs_ctx_t* ctx, const char* text);
void rs_write_out(rs_ctx_t* ctx);
[[nodiscard]] int32_t rs_write_end(rs_ctx_t* ctx);
[[nodiscard]] int32_t rs_write_comment(rs_ctx_t* ctx, const char* text);

// Aperture selection.
[[nodiscard]] int32_t rs_write_select(rs_ctx_t* ctx, int32_t aperture);
[[nodiscard]] int32_t rs_select_aperture(rs_ctx_t* ctx, int32_t aperture);
[[nodiscard]] int32_t rs_move_to(rs_ctx_t* ctx, double x, double y);
[[nodiscard]] int32_t rs_draw_to(rs_ctx_t* ctx, double x, double y);

// Parameter blocks.
[[nodiscard]] int32_t rs_write_image_params(rs_ctx_t* ctx);
// The offset of the image (IO) or of the layer data that follows (OF), lengths in millimetres,
// and the scale of the data that follows (SF); nothing in the quiet mode.
[[nodiscard]] int32_t rs_write_image_offset(rs_ctx_t* ctx, double a, double b);
[[nodiscard]] int32_t rs_write_offset(rs_ctx_t* ctx, double a, double b);
[[nodiscard]] int32_t rs_write_scale(rs_ctx_t* ctx, double a, double b);
// The axis order (AS), justification (IJ) and layer rotation (RO) a file gave, each only when it
// was given; nothing in the quiet mode.
[[nodiscard]] int32_t rs_write_view(rs_ctx_t* ctx, const image_view_t* view);
[[nodiscard]] int32_t rs_write_ad_list(rs_ctx_t* ctx, const apt_list_t* list);
[[nodiscard]] int32_t rs_write_ad(rs_ctx_t* ctx, int32_t dcode, const apt_t* apt);
[[nodiscard]] int32_t rs_write_layer_name(rs_ctx_t* ctx, const char* name);
[[nodiscard]] int32_t rs_write_lpd(rs_ctx_t* ctx);
[[nodiscard]] int32_t rs_write_lpc(rs_ctx_t* ctx);
[[nodiscard]] int32_t rs_write_region_start(rs_ctx_t* ctx);
[[nodiscard]] int32_t rs_write_region_end(rs_ctx_t* ctx);
// A null record writes %SR*%, which ends the step and repeat.
[[nodiscard]] int32_t rs_write_sr(rs_ctx_t* ctx, const rs_sr_t* record);
