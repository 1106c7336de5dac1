#pragma once

// The box of the arc that arc_make_ends makes from two ends, a centre and a direction, as
// arc_box gives it, bit for bit, without the ends' angles where their quadrants decide it. The
// box is the ends' box widened by the circle's extremes the sweep passes; arc_box tells those
// from the ends' angles about the centre (two arc tangents), but an end on an axis through the
// centre takes an exact angle there (vec_angle's axis rule), and an end well inside a quadrant
// one that the quadrant alone places against the axes and against an end in another quadrant.
// Ends in one quadrant, near an axis or on the centre, and bad directions, take the angles.

#include "engine/element/elem_records.h"

#include <cstdint>

// arc_box of the arc arc_make_ends(start, end, centre, dir) gives (a failed one being its
// chord), with its status.
[[nodiscard]] int32_t arc_ends_box(pt_t start, pt_t end, pt_t centre, int32_t dir, box_t* out);
