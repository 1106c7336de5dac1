#pragma once

// A real line's crossings with a real arc as the contour rebuild asks them (an arc source with
// the scan line, a line piece and an arc piece at a corner): the kernel's answer
// (qvsct_points of a line and an arc) bit for bit at a fraction of its cost. Where the arc has
// a radius and a direction and the segment a length, the kernel's steps are taken without its
// dispatch, its records passed by value and its position codes: the boxes (the arc's own box
// made only where the box of its ends does not meet the line's), the shared ends, the
// carrier's crossings with the arc's circle in the kernel's own line equation and expressions,
// and a candidate kept where it lies on the segment by the kernel's position rules and on the
// arc by its own position test (its clear cases told without the arc tangent,
// rebuild_arc_span.h). Every other pair is asked of the kernel.

#include "engine/element/elem_records.h"

#include <cstdint>

// qvsct_points(ELEM_LINE, &seg, ELEM_ARC, &arc, count, pts), which the arc first gives too.
[[nodiscard]] int32_t rline_arc_meet(const line_t& seg, const arc_t& arc, int32_t* count,
                                     pt_t pts[2]);
