#pragma once

// Fixed-point element records: every coordinate and length as an int32 in units of 1e-4 mm,
// angles, direction codes and texts carried unchanged. They share the layout of the element
// model's integer records (ipt_t, iline_t, iarc_t, icircle_t, irect_t, imark_t, ibox_t,
// itext_t), only the unit differs. The Gerber writer and the orientation accumulator convert
// through here.
//
// Nothing allocates: each kind and direction has one static result record, valid until the
// next conversion of that kind in that direction.

#include "engine/element/etext.h"
#include "engine/element/kernel_base.h"

#include <cstdint>

// Units of 1e-4 mm per millimetre.
constexpr double FIXED_PER_MM = 1e4;

// mm to units, rounded half away from zero.
int32_t fixed_from_mm(double v);
double mm_from_fixed(int32_t v);

// The element of the fixed record (kinds 1, 2, 3, 5, 6, 13, 14, 15) in a static record; other
// kinds give kind 0 and status 0. A null out fails with 0xF001.
[[nodiscard]] int32_t elem_from_fixed(uint32_t kind, const void* record, elem_t* out);
// The fixed record of the element in a static record, as {kind, record}; other kinds give
// {0, null} and status 0. A null out fails with 0xF001.
[[nodiscard]] int32_t elem_to_fixed(uint32_t kind, const void* record, elem_t* out);

void pt_to_fixed(pt_t p, ipt_t* out);
void pt_from_fixed(ipt_t p, pt_t* out);
void line_to_fixed(line_t line, iline_t* out);
void line_from_fixed(iline_t line, line_t* out);
void arc_to_fixed(arc_t arc, iarc_t* out);
void arc_from_fixed(iarc_t arc, arc_t* out);
void circle_to_fixed(circle_t circle, icircle_t* out);
void circle_from_fixed(icircle_t circle, circle_t* out);
// The fixed form holds the height before the width.
void rect_to_fixed(rect_t rect, irect_t* out);
void rect_from_fixed(irect_t rect, rect_t* out);
void stext_to_fixed(mark_t mark, imark_t* out);
void stext_from_fixed(imark_t mark, mark_t* out);
void box_to_fixed(box_t box, ibox_t* out);
void box_from_fixed(ibox_t box, box_t* out);
// Position and sizes are scaled; angle, texts (pointers), name, tag and flags are carried.
// The glyph loops are converted by neither direction.
void text_to_fixed(const etext_t& text, itext_t* out);
void text_from_fixed(const itext_t& text, etext_t* out);
