#pragma once

// What the outline step needs element by element when it offsets a chain of lines and arcs to
// one side: the offset positions of an element's ends, an offset copy of a whole line or arc,
// and the meeting point of the offsets of two consecutive elements.
//
// The point results are static records of each operation (valid until it runs again); the
// copies are temporaries of the rotating pools.

#include "engine/element/kernel_base.h"

#include <cstdint>

struct offset_side_t {
    int32_t side; // -1: right of the direction of travel; any other value: left
    double dist;  // used with its sign
};

void offset_start_pt(offset_side_t off, const elem_t* elem, pt_t** out);
void offset_end_pt(offset_side_t off, const elem_t* elem, pt_t** out);
void line_offset_start(offset_side_t off, const line_t* line, pt_t** out);
void line_offset_end(offset_side_t off, const line_t* line, pt_t** out);
// An arc end moves away from or towards the centre; an arc too small to offset inward
// collapses to the point at the distance from both ends.
void arc_offset_start(offset_side_t off, const arc_t* arc, pt_t** out);
void arc_offset_end(offset_side_t off, const arc_t* arc, pt_t** out);
int arc_offset_inward_ok(offset_side_t off, const arc_t* arc);
void arc_offset_collapse_pt(offset_side_t off, const arc_t* arc, pt_t* out);
// Offset copies; null for a zero-length line or an arc that vanishes.
void elem_offset_ends(offset_side_t off, const elem_t* elem, elem_t** out);
void line_offset_ends(offset_side_t off, const line_t* line, line_t** out);
void arc_offset_ends(offset_side_t off, const arc_t* arc, arc_t** out);
// Where the offsets of two consecutive elements meet (the later along the first element when
// they meet twice), or null.
void offset_corner_pt(offset_side_t off, const elem_t* first, const elem_t* second, pt_t** out);
int elem_within_dist(offset_side_t off, const elem_t* a, const elem_t* b, int32_t* out);
