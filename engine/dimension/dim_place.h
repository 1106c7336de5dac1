#pragma once

// Where the texts of a dimension go: the value text centred over the dimension line (or the
// circle's diameter, the radius, the arc, the leader's landing) at the style's text gap, or
// beside the measured span in outside mode; the tolerance text after it, centred on its height;
// the unit text at the end of the whole block. Texts turn with the dimension line.

#include "engine/dimension/dim_records.h"

#include <cstdint>

// Where a placement point lies along the dimension line of an aligned dimension.
enum : int32_t {
    DIM_SIDE_BEFORE = -1, // at or before the first end
    DIM_SIDE_BETWEEN = 0,
    DIM_SIDE_AFTER = 1, // at or beyond the second end
};

// Sets the value text element's text (a copy of the style's text), position and angle, and
// builds and places the unit text element (DIMF_UNIT) and the tolerance element
// (DIMF_TOLERANCE). The work's points are ordered.
[[nodiscard]] int32_t dim_place_text(dim_work_t* work, etext_t* value_elem);

// The steps of dim_place_text: the tolerance element after the value text of width w, and the
// unit element of width u ending where the block of total width J ends.
[[nodiscard]] int32_t dim_place_tolerance(dim_work_t* work, const etext_t* value_elem, double w);
[[nodiscard]] int32_t dim_place_unit(const etext_t* value_elem, double total_width, double u,
                                     etext_t* unit);

// The signed distance of p2 from the line p0-p1, positive on the left of p0 -> p1 (for p0 left of
// p1): exact for axis-parallel lines.
double dim_offset(pt_t p0, pt_t p1, pt_t p2);
// Where p2 lies along the dimension line of an aligned dimension whose measured line leaves p0
// in direction phi with length r.
int32_t dim_text_side(pt_t p0, pt_t p1, pt_t p2, double phi, double r);
