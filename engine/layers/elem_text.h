#pragma once

// One drawing element as one line of text: the kind as a number, a bar, and the kind's fields
// separated by commas ("2|0.0,0.0,1.5,2.0" is a line). The aperture-set files keep the
// elements of custom aperture shapes in this form.
//
// Written kinds: points, lines, arcs (an arc without radius as a line), circles, rectangles
// (kind 6), boxes and texts; any other kind writes an empty record. Reals are written by
// txt_real; a missing or malformed field reads as 0.

#include "engine/element/elem_records.h"

#include <cstdint>
#include <string>

// The record of an element (empty for other kinds); null element or out: 0xF001.
[[nodiscard]] int32_t elem_to_text(const elem_t* e, std::string* out);
// The record in a scratch text; null element: null.
const char* elem_text(const elem_t* e);

// Reads a record into a temporary element (the element model's rings of 64 slots: copy it with
// elem_copy to keep it). A record of a kind without a text form leaves the element untouched.
// An arc's angles are recomputed from its ends about its centre. Null record or element: 0xF001.
[[nodiscard]] int32_t elem_text_read(const char* record, elem_t* out);
