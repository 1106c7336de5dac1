#pragma once
// The Gerber save drivers: one engine layer, with its step-and-repeat arrays, polarities,
// apertures and items, written as a Gerber file. With RS-274X parameters the file carries its
// format (FS, MO), image parameters (SF, MI, IP), aperture macros and definitions and the LP and
// SR blocks of its arrays; the plain form writes only region brackets, mirror blocks, aperture
// selects and coordinates. The file replaces its target only once it is written whole.
#include "engine/gerber_format/gbr_format.h"

#include <cstdint>

struct aptfile_t;
struct etext_t;
struct loops_t;
struct rs_ctx_t;

// The writer's image parameters, written only in the header (SF, MI, IP, IR).
struct gbr_image_t {
    double scale_a;
    double scale_b;
    int32_t mirror;   // 0 A0B0, 1 A0B1, 2 A1B0, 3 A1B1, negative: no MI block
    int32_t polarity; // 0 positive, other negative, negative: no IP block
    int32_t rotation; // 0 to 3 quarter turns, negative: no IR block
};

enum : int32_t {
    GBR_SAVE_OK = 0,
    GBR_SAVE_NO_LAYER = 1,    // no layer of that number
    GBR_SAVE_NO_FILE = 2,     // the file cannot be opened for writing
    GBR_SAVE_WRITE_FAILED = 3 // a write failed: the target was left as it was
};

[[nodiscard]] int32_t gbr_image_init(gbr_image_t* image);
// With RS-274X parameters; a null image record writes the defaults. A null format writes 6
// decimal digits.
[[nodiscard]] int32_t gbr_save_274x(int32_t layer, const char* path, const gbr_format_t* format,
                                    const gbr_image_t* image);
[[nodiscard]] int32_t gbr_save_plain(int32_t layer, const char* path, const gbr_format_t* format);
[[nodiscard]] int32_t gbr_save_layer_image(int32_t layer, const char* path,
                                           const gbr_format_t* format, int32_t quiet,
                                           const gbr_image_t* image);
// Every aperture shape of the set as a macro, then the set's apertures as AD blocks.
[[nodiscard]] int32_t gbr_save_apertures(rs_ctx_t* ctx, aptfile_t* set);

// A text as its glyph outlines: an outline text (ETEXT_OUTLINE) writes its loops of class 1 as
// regions and the others as drawn outlines; any other text has its glyph loops merged first
// (counter-clockwise loops dark, the others clear) and writes each merged loop as a region. A
// text without glyph loops writes nothing.
[[nodiscard]] int32_t gbr_save_text(rs_ctx_t* ctx, const etext_t* text);
// The glyph loops merged into loops that do not overlap, or null when the merge gives nothing;
// the caller frees the list with loops_free.
loops_t* gbr_merge_glyphs(const loops_t* glyphs);
