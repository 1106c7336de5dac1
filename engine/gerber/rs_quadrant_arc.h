#pragma once
// The centre of a single-quadrant arc (G74). The offsets I and J carry no sign there, so the
// centre is one of the four points start + (+-I, +-J): the one about which the arc, drawn in its
// direction, spans at most a quarter turn and whose distances to start and end differ least.
// Which of them that is depends on where the arc lies on its circle, not only on where the end
// lies from the start: an arc across an axis (from -30 to +30 degrees, say) has start and end on
// one vertical line and its centre to the side.
#include "engine/element/elem_records.h"

#include <cstdint>

// `dir` is -1 clockwise, +1 counter-clockwise; `step` one step of the format's last digit (the
// same unit as the points), the rounding that may carry a quarter arc a little past a quarter
// turn. False when start and end coincide within 1e-9 (a zero-length arc, not a full circle in
// this mode) or when no candidate spans at most a quarter turn with its distances to start and
// end within half its radius of each other.
[[nodiscard]] bool rs_quadrant_centre(pt_t start, pt_t end, double i, double j, int32_t dir,
                                      double step, pt_t* centre);

// The centre of an arc in a file that has said neither G74 nor G75: files of the time when the
// single quadrant was the default write quarter arcs with unsigned offsets and no mode. The
// single-quadrant centre when there is one that fits the arc's circle as well as the
// multi-quadrant centre start + (i, j) does (within the rounding), else that one: an arc of at
// most a quarter turn with signed offsets has the same centre either way, a longer one has no
// single-quadrant centre.
pt_t rs_unstated_quadrant_centre(pt_t start, pt_t end, double i, double j, int32_t dir,
                                 double step);
