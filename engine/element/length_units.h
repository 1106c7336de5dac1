#pragma once

// Length units for showing and reading lengths: the engine computes in mm and talks to the user
// in mm, inch, mil, cm, um or nm, chosen per call.
//
// Unit codes: -1 and 0 mm, 1 inch, 2 mil, 3 cm, 4 um, 5 nm.

#include "engine/element/kernel_base.h"

#include <cstddef>
#include <cstdint>

// "mm", "inch", "mil", "cm", "um", "nm", or "??" for an unknown code; with the bracket flag
// "[mm]" and so on. A static text, valid until the next call.
const char* lunit_name(int32_t unit, int32_t bracket);
// An unknown unit gives 0 and 0xF001. Null out: 0xF001.
[[nodiscard]] int32_t mm_to_lunit(int32_t unit, double mm, double* out);
[[nodiscard]] int32_t lunit_to_mm(int32_t unit, double value, double* out);
// The length in the unit, "%.6f" ("%.3f" for mil) with the fraction's trailing zeros removed
// down to one digit: 2 mm is "2.0". The text is cut to the buffer's size (0xF003).
[[nodiscard]] int32_t len_text(int32_t unit, double mm, char* out, size_t size);
// "x,y" of the two len_text texts.
[[nodiscard]] int32_t xy_text(int32_t unit, double x, double y, char* out, size_t size);
// A typed length: an arithmetic expression (expr_eval) in the unit, converted to mm. A text
// that cannot be evaluated gives its status and 0 mm.
[[nodiscard]] int32_t len_parse(int32_t unit, const char* text, double* out);
