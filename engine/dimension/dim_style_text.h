#pragma once

// The one-line text forms of the dimension styles, as the settings and project files keep them:
// comma-separated items, reals as the engine writes them, free texts and font names encoded as
// text fields, and each text element as its eight style items (height, character width,
// character gap, line gap, angle in degrees, tag, flags, font name).
//
//   drawing style (20 items): flags, arrow_len, text_gap, ext_gap, outside_ext, unit, decimals,
//     text, the text element, ext_over, arrow_angle, filled_arrows, keep_zeros
//   tolerance style (25 items): flags, mode, pair_percent, sym_percent, pair_elem, sym_elem,
//     upper, lower, sym_text, gap, line_gap

#include "engine/dimension/dim_records.h"

#include <cstddef>
#include <cstdint>

// Write into out (size bytes, always terminated); 0xF003 when the line was cut to fit, 0xF001
// for a null record or buffer.
[[nodiscard]] int32_t dim_style_to_text(const dim_style_t* style, char* out, size_t size);
[[nodiscard]] int32_t dim_tol_style_to_text(const dim_tol_style_t* tol, char* out, size_t size);

// The record (taken as empty) starts from its defaults; an item that is missing or no number
// keeps its default. A null text reads as an empty line; a null record gives 0xF001.
[[nodiscard]] int32_t dim_style_from_text(const char* text, dim_style_t* style);
// The same, except that a line of more than sixteen items is read only up to the value text.
[[nodiscard]] int32_t dim_style_from_text_short(const char* text, dim_style_t* style);
[[nodiscard]] int32_t dim_tol_style_from_text(const char* text, dim_tol_style_t* tol);
