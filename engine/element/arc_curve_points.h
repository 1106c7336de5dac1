#pragma once

// Where two arcs, or an arc and a circle line, meet: the carrying circles are cut and the
// points sorted by the sweeps, shared ends made exact first. The three result forms of the
// element pairs: points on both, points with a flag (0 on both, 2 otherwise), points with the
// position code on each element; with box prefilters and relation codes.
//
// Relation of two arcs: 0 a common point, 1 on one circle with overlapping sweeps, 2 no common
// point, 3 on one circle with sweeps apart. Of an arc and a circle: 0 or 2.

#include "engine/element/kernel_base.h"

#include <cstdint>

[[nodiscard]] int32_t qvsct_arc_arc_points(arc_t a, arc_t b, int32_t* count, pt_t pts[2]);
// Status of the circle intersection: 0xF106 when both arcs lie on one circle.
[[nodiscard]] int32_t qvsct_arc_arc_points_flag(arc_t a, arc_t b, int32_t* count, pt_t pts[2],
                                                int32_t flags[2]);
[[nodiscard]] int32_t qvsct_arc_arc_points_where(arc_t a, arc_t b, int32_t* count, pt_t pts[2],
                                                 int32_t on_a[2], int32_t on_b[2]);
// The first arc's own ends shared with the second (at most 2); returns their number.
int qvsct_arc_arc_common_ends(arc_t a, arc_t b, pt_t out[2]);
// The first end of one arc lying on the other (a point of the calling thread's,
// overwritten by its next call), else null.
void qvsct_arc_arc_end_on(const arc_t* a, const arc_t* b, pt_t** out);
[[nodiscard]] int32_t qvsct_arc_arc_boxes(arc_t a, arc_t b, int32_t* relation);
[[nodiscard]] int32_t qvsct_arc_arc_relation(arc_t a, arc_t b, int32_t* code);
[[nodiscard]] int32_t qvsct_arc_circle_points(arc_t arc, circle_t circle, int32_t* count,
                                              pt_t pts[2]);
[[nodiscard]] int32_t qvsct_arc_circle_points_flag(arc_t arc, circle_t circle, int32_t* count,
                                                   pt_t pts[2], int32_t flags[2]);
[[nodiscard]] int32_t qvsct_arc_circle_points_where(arc_t arc, circle_t circle, int32_t* count,
                                                    pt_t pts[2], int32_t on_arc[2],
                                                    int32_t on_circle[2]);
[[nodiscard]] int32_t qvsct_arc_circle_boxes(arc_t arc, circle_t circle, int32_t* relation);
[[nodiscard]] int32_t qvsct_arc_circle_relation(arc_t arc, circle_t circle, int32_t* code);
