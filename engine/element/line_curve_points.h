#pragma once

// Where a segment meets an arc or a circle line, in the three result forms of the element
// pairs: the points on both elements, the points of the carrying curves with a flag each
// (0 on both, 2 otherwise), and the points with their position code on each element. The
// segment's carrier is cut with the arc's whole circle; shared ends are made exact; the
// sweep and the segment's extent decide which points count.
//
// Points of a segment and a circle come in the order of the carrier's direction: by
// increasing x, or by decreasing y along a vertical carrier.

#include "engine/element/kernel_base.h"
#include "engine/element/point_match.h"

#include <cstdint>
#include <initializer_list>

[[nodiscard]] int32_t qvsct_line_arc_points(line_t seg, arc_t arc, int32_t* count, pt_t pts[2]);
// For an arc of radius not above 0, the segment pair's status goes to the first flag.
[[nodiscard]] int32_t qvsct_line_arc_points_flag(line_t seg, arc_t arc, int32_t* count, pt_t pts[2],
                                                 int32_t flags[2]);
[[nodiscard]] int32_t qvsct_line_arc_points_where(line_t seg, arc_t arc, int32_t* count,
                                                  pt_t pts[2], int32_t on_seg[2],
                                                  int32_t on_arc[2]);
// The segment's own ends that are also ends of the arc (at most 2), in the segment's order, each
// against the arc's start and then, for an open arc, its end; returns their number. Inline: the
// rebuild asks it of every line-arc pair it crosses, where the call cost as much as the test.
inline int qvsct_line_arc_common_ends(const line_t& seg, const arc_t& arc, pt_t out[2]) {
    const bool closed = pt_match(arc.start, arc.end);
    int n = 0;
    for (const pt_t& p : {seg.start, seg.end}) {
        if (n < 2 && pt_match(p, arc.start))
            out[n++] = p;
        if (n < 2 && !closed && pt_match(p, arc.end))
            out[n++] = p;
    }
    return n;
}
[[nodiscard]] int32_t qvsct_line_arc_boxes(line_t seg, arc_t arc, int32_t* relation);
// 0 when a point lies on both, else 2.
[[nodiscard]] int32_t qvsct_line_arc_relation(line_t seg, arc_t arc, int32_t* code);
[[nodiscard]] int32_t qvsct_line_circle_points(line_t seg, circle_t circle, int32_t* count,
                                               pt_t pts[2]);
[[nodiscard]] int32_t qvsct_line_circle_points_flag(line_t seg, circle_t circle, int32_t* count,
                                                    pt_t pts[2], int32_t flags[2]);
[[nodiscard]] int32_t qvsct_line_circle_points_where(line_t seg, circle_t circle, int32_t* count,
                                                     pt_t pts[2], int32_t on_seg[2],
                                                     int32_t on_circle[2]);
[[nodiscard]] int32_t qvsct_line_circle_boxes(line_t seg, circle_t circle, int32_t* relation);
[[nodiscard]] int32_t qvsct_line_circle_relation(line_t seg, circle_t circle, int32_t* code);
