#pragma once
// The RS-274X library's arithmetic of numbers: data blocks split into words, coordinate texts
// read by the file's number format (digits, leading or trailing zero omission, explicit points),
// units, rounding to the writer's grid, values written back as coordinate texts, and the exact
// current point that keeps long runs of incremental coordinates from drifting.
#include "engine/gerber_format/gbr_format.h"

#include <cstdint>

struct rs_ctx_t;

// One data block's words; present 0 means the word was given (1 absent).
struct rs_word_int_t {
    int32_t absent;
    int32_t value;
};
struct rs_word_real_t {
    int32_t absent;
    double value;
};
struct rs_words_t {
    rs_word_int_t g, d, n, m, t;
    rs_word_real_t x, y, i, j;
};

// What one block plots, in file units.
struct rs_plot_t {
    int32_t aperture; // the D code when 10 or more, else 0
    int32_t nothing;  // 1: nothing to plot
    double x;
    double y;
    double i;
    double j;
};

// An exact position: whole units and millionths per axis, so sums of incremental coordinates
// stay exact.
struct rs_pos_t {
    double scale; // always 1 000 000
    int32_t xw, xf;
    int32_t yw, yf;
};

// The most decimals a coordinate text is read with: the digits of a format of more are read as
// a whole number, so the writer refuses such a format rather than write what reads back wrong.
constexpr int32_t RS_MOST_DECIMALS = 8;

// How the coordinate texts of a format are read (zero omission, digits, variant), with the
// format fields it was worked out from: the reader keeps it in its context and works it out
// again only when one of them has changed.
struct rs_coord_form_t {
    bool known;        // false: not worked out yet
    int32_t zero_omit; // the format fields it is of
    int32_t decimals;
    int32_t integers;
    int32_t number_variant;
    bool leading;         // leading zeros omitted (or no omission given): digits read as they are
    bool variant;         // number_variant 1: eight further decimals
    bool plain_decimals;  // decimals 1 to RS_MOST_DECIMALS, which divide the digits
    double divisor;       // 10 to the decimals, when plain
    double variant_scale; // for the variant: 10 to minus the decimals when plain, else 1
    int32_t width;        // how many digits count with trailing zeros omitted; more are cut
};

// Words of a filtered block; a coordinate letter given twice: 0xF001, message 1020 with the
// block and nothing executed.
[[nodiscard]] int32_t rs_parse_words(rs_ctx_t* ctx, const char* text, rs_words_t* words);
double rs_coord_value(const gbr_format_t* format, const char* text, int32_t length);
[[nodiscard]] int32_t rs_text_to_value(const gbr_format_t* format, const char* text, double* value);
// Bytes of the longest coordinate text that rs_value_to_text writes, its terminating zero
// included: the value is printed into a buffer of this size (printf cuts a longer text), padded
// to a width of at most 40, and leaving out the point only shortens the text.
constexpr int32_t RS_VALUE_TEXT_SIZE = 64;
// The value (file units) as a coordinate text of the format; `text` holds RS_VALUE_TEXT_SIZE
// bytes.
[[nodiscard]] int32_t rs_value_to_text(const gbr_format_t* format, double value, char* text);
// The same text; returns its length (0 for a null format or text, nothing written then), for a
// caller that goes on writing after it.
[[nodiscard]] int32_t rs_value_to_text_length(const gbr_format_t* format, double value, char* text);
[[nodiscard]] int32_t rs_mm_to_unit(int32_t unit, double value, double* out);
[[nodiscard]] int32_t rs_unit_to_mm(int32_t unit, double value, double* out);
double rs_unit_factor_mm(int32_t unit); // millimetres per unit
// A millimetre value in file units rounded to the format's resolution.
double rs_round_to_grid(const gbr_format_t* format, double value_mm);
// One step of the last digit in millimetres.
double rs_format_unit(const gbr_format_t* format);
// The target point and the arc offsets of a block (file units).
void rs_block_point(rs_ctx_t* ctx, const rs_words_t* words, rs_plot_t* plot);
inline void rs_block_offsets(const rs_words_t* words, rs_plot_t* plot) {
    plot->i = words->i.absent ? 0 : words->i.value;
    plot->j = words->j.absent ? 0 : words->j.value;
}

void rs_pos_reset(rs_pos_t* pos);
void rs_pos_set(rs_pos_t* pos, double x, double y);
void rs_pos_get(const rs_pos_t* pos, double* x, double* y);
void rs_pos_add(rs_pos_t* pos, double dx, double dy);
// pos + (dx, dy) without storing.
void rs_pos_plus(const rs_pos_t* pos, double dx, double dy, double* x, double* y);
