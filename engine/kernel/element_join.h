#pragma once

// Closing the joint between two consecutive elements of a contour (the end of the first, the
// start of the second) when they do not meet: both are trimmed or extended to a common point,
// or two parallel lines are merged into one. The gap tolerance g bounds how far the ends may lie
// from the joint where the geometry leaves a choice; a distance is within the gap when it is
// below g + 1e-6. The inputs are never modified.

#include "engine/element/kernel_base.h"

#include <cstdint>

// Lines and arcs in any pairing. *out1 and *out2: the inputs themselves when they already meet,
// else temporary elements; parallel lines give the merged line and a null second output; both
// null when no joint is found (status 0) or for other kinds.
[[nodiscard]] int32_t elem_join(const elem_t* first, const elem_t* second, double gap,
                                const elem_t** out1, const elem_t** out2);

// The record forms; results are temporary records (static lines for line_line_join).
[[nodiscard]] int32_t line_line_join(const line_t* a, const line_t* b, double gap, line_t** out1,
                                     line_t** out2);
[[nodiscard]] int32_t line_arc_join(const line_t* line, const arc_t* arc, double gap, line_t** out1,
                                    arc_t** out2);
[[nodiscard]] int32_t arc_line_join(const arc_t* arc, const line_t* line, double gap, arc_t** out1,
                                    line_t** out2);
[[nodiscard]] int32_t arc_arc_join(const arc_t* a, const arc_t* b, double gap, arc_t** out1,
                                   arc_t** out2);

// For nearly collinear lines (within 5 degrees) the middle of the gap replaces a crossing that
// lies farther from both ends.
pt_t line_line_join_refine(const line_t* a, const line_t* b, pt_t crossing);
// 1 when the joint lies behind the first arc's start or past the second arc's end.
int arc_arc_join_reject(const arc_t* a, const arc_t* b, pt_t joint);
