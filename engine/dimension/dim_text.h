#pragma once

// The texts of a dimension: the measured value written in the style's unit and number format,
// the unit text after it, and the tolerance text (an upper and lower deviation on two lines, or
// one plus-minus tolerance), with estimated widths for placing them. Texts are Shift-JIS: the
// degree sign is the two bytes 0x81 0x8B, the plus-minus sign 0x81 0x7D.

#include "engine/dimension/dim_records.h"

#include <cstddef>
#include <cstdint>

// The size of the buffer dim_value_text writes into.
constexpr size_t DIM_VALUE_TEXT_SIZE = 256;

extern const char DIM_DEGREE_SIGN[];     // "\x81\x8B"
extern const char DIM_PLUS_MINUS_SIGN[]; // "\x81\x7D"

// The measured value of the dimension (points ordered): lengths converted into the style's unit,
// angles in degrees, `decimals` digits after the point with trailing zeros trimmed to one unless
// `keep_zeros`. Type 0 and leaders measure nothing (empty text); other unknown types write 0.
[[nodiscard]] int32_t dim_value_text(int32_t type, pt_t p0, pt_t p1, pt_t p2,
                                     const dim_style_t& style, char out[DIM_VALUE_TEXT_SIZE]);
// The directions a1 of p1 and a2 of p2 about p0, a1 in [0, 2pi) and a2 the first turn not below
// a1: the sweep of an angle dimension. A point on p0 has direction 0.
void dim_angle_sweep(pt_t p0, pt_t p1, pt_t p2, double* a1, double* a2);
// The unit's name ("mm", "inch", "mil", "cm", "um", "nm"); "mm" for unknown codes.
const char* dim_unit_name(int32_t unit);

// Estimated width of the element's text: each character (a Shift-JIS double-byte character
// counts once) one character width wide (the height when the width is 0), with the character
// gap between neighbours.
double dim_text_width(const dim_work_t* work, const etext_t* elem);

// Builds the working tolerance style's element for its mode from the value text element and
// returns the tolerance text's width; other modes build nothing and give 0.
double dim_tol_text(dim_work_t* work, const etext_t* value_elem);
// The element that shows the tolerance of the mode (null for other modes).
etext_t* dim_tol_element(dim_tol_style_t* tol);
// Appends the tolerance text element(s) to the list as text elements: the symmetric text, or
// the two deviation lines, the second one line lower; then releases the element's text.
[[nodiscard]] int32_t dim_emit_tolerance(elist_t* list, dim_tol_style_t* tol);

// The unit text element: one engine-wide record, refilled from the value text element for each
// generation (dim_fill_unit_element). dim_unit_element gives it when the work's style shows a
// unit, else null.
[[nodiscard]] int32_t dim_fill_unit_element(const dim_work_t* work, const etext_t* value_elem);
etext_t* dim_unit_element(const dim_work_t* work);
