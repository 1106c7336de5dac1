#pragma once

// Per-record conversions between the working form (doubles in the drawing unit) and the
// micro-unit form of stored items (int32 in 1e-6 of the drawing unit, rounded half away from
// zero), for callers that hold a record rather than an element.
//
// The element-level forms are elem_int_view (to micro units) and ielem_to_elem (back), whose
// results live in one static record per kind; these functions go through them and copy the
// record out, so the rounding rule and the field mapping stay in one place. A text's pointers
// (text and font) are shared, never copied. Every function does nothing when either pointer is
// null.

#include "engine/element/etext.h"

void ipt_to_micro(const pt_t* in, ipt_t* out);
void ipt_from_micro(const ipt_t* in, pt_t* out);
void iline_to_micro(const line_t* in, iline_t* out);
void iline_from_micro(const iline_t* in, line_t* out);
// Points and radius converted; direction and angles carried.
void iarc_to_micro(const arc_t* in, iarc_t* out);
void iarc_from_micro(const iarc_t* in, arc_t* out);
void icircle_to_micro(const circle_t* in, icircle_t* out);
void icircle_from_micro(const icircle_t* in, circle_t* out);
// Position, sizes and gaps converted; the glyph outline is not carried to micro units.
void itext_to_micro(const etext_t* in, itext_t* out);
void itext_from_micro(const itext_t* in, etext_t* out);
