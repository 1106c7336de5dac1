/*
 * Cuts a straight segment with an arc or a full circle and marks each meeting point by where it
 * lies. The segment becomes an implicit line, the line is cut with the whole circle, and the
 * points are then coded against the segment's extent and the arc's sweep. The arc forms first look
 * for ends that both elements share, so that a joint keeps its exact coordinates. The points and
 * relation forms hand a box test and a flag function to shared helpers.
 */
#include "engine/element/line_curve_points.h"

#include "engine/element/box_relation.h"
#include "engine/element/circle_intersections.h"
#include "engine/element/elem_box.h"
#include "engine/element/line_eq.h"
#include "engine/element/line_line.h"
#include "engine/element/pair_helpers.h"
#include "engine/element/point_curve.h"
#include "engine/element/point_distance.h"
#include "engine/element/position_tests.h"
#include "engine/element/snap_nearest.h"

#include <cmath>
#include <initializer_list>

using namespace pair_helpers;

namespace {

// Code 7 stands unless seg_point_where writes another; the flag forms take codes below 3 as on the
// segment.
int32_t code_on_seg(const line_t& seg, pt_t p) {
    int32_t code = 7;
    seg_point_where(p.x, p.y, seg.start.x, seg.start.y, seg.end.x, seg.end.y, &code);
    return code;
}

int32_t code_on_arc(const arc_t& arc, pt_t p) {
    int32_t code = 7;
    arc_point_where(p.x, p.y, arc, &code);
    return code;
}

// The carrier points of a segment and an arc's circle, with shared ends made exact.
int32_t arc_candidates(const line_t& seg, const arc_t& arc, int32_t* count, pt_t pts[2]) {
    pt_t shared[2];
    const int n = qvsct_line_arc_common_ends(seg, arc, shared);
    // A line meets a circle in at most two points, so two shared ends are the complete answer and
    // no rounding can move them.
    if (n == 2) {
        *count = 2;
        pts[0] = shared[0];
        pts[1] = shared[1];
        return 0;
    }
    int32_t codes_seg[2];
    int32_t codes_circle[2];
    const int32_t st =
        qvsct_line_circle_points_where(seg, carrier(arc), count, pts, codes_seg, codes_circle);
    if (st != 0)
        return st;
    // A line that just grazes the circle can be computed as missing it. The shared end is still a
    // common point, so it becomes the single result.
    if (*count == 0 && n == 1) {
        *count = 1;
        pts[0] = shared[0];
    } else if (n == 1) {
        // The computed point beside the joint is to take the joint's exact coordinates, so the
        // shared end is passed as the target.
        pts_snap_nearest(*count, pts, n, &shared[0]);
    }
    return 0;
}

// Of two points both coded `code` on the arc, the one farther from that end loses the code.
void keep_one_end_code(const arc_t& arc, const pt_t pts[2], int32_t on_arc[2], int32_t code) {
    if (on_arc[0] != code || on_arc[1] != code)
        return;
    const pt_t end = code == 1 ? arc.start : arc.end;
    const double d0 = pt_dist(pts[0].x, pts[0].y, end.x, end.y);
    const double d1 = pt_dist(pts[1].x, pts[1].y, end.x, end.y);
    // With distances 0.002 and 0.0001 to the end, index 0 is recoded to 0, which still counts as
    // on the arc. At equal distances the first point loses the code.
    on_arc[d0 >= d1 ? 0 : 1] = 0;
}

} // namespace

// Slots beyond the count keep code 7. A segment whose ends agree within 1e-6 in both x and y has
// no line; its status is returned with count 0.
int32_t qvsct_line_circle_points_where(line_t seg, circle_t circle, int32_t* count, pt_t pts[2],
                                       int32_t on_seg[2], int32_t on_circle[2]) {
    *count = 0;
    on_seg[0] = on_seg[1] = on_circle[0] = on_circle[1] = 7;
    // The negated comparison also refuses a NaN radius.
    if (!(circle.radius > 0.0) || pts == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    line_eq_t eq{};
    if (int32_t st = line_eq_from_pts(seg.start.x, seg.start.y, seg.end.x, seg.end.y, &eq))
        return st;
    if (int32_t st = line_eq_circle_points(eq.a, eq.b, eq.c, circle, count, pts))
        return st;
    for (int32_t i = 0; i < *count; ++i) {
        on_seg[i] = code_on_seg(seg, pts[i]);
        // A full circle has no ends to tell apart, so its points take code 0.
        on_circle[i] = 0;
    }
    return 0;
}

int32_t qvsct_line_circle_points_flag(line_t seg, circle_t circle, int32_t* count, pt_t pts[2],
                                      int32_t flags[2]) {
    *count = 0;
    flags[0] = flags[1] = 2;
    if (!(circle.radius > 0.0) || pts == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    int32_t on_seg[2];
    int32_t on_circle[2];
    const int32_t st = qvsct_line_circle_points_where(seg, circle, count, pts, on_seg, on_circle);
    // Without points the result is 0 whatever the status was, so a segment too short to define a
    // line reads as not meeting the circle.
    if (*count <= 0)
        return 0;
    for (int32_t i = 0; i < *count; ++i)
        if (on_seg[i] < 3)
            flags[i] = 0;
    return st;
}

int32_t qvsct_line_circle_boxes(line_t seg, circle_t circle, int32_t* relation) {
    box_t a;
    box_t b;
    line_extent(seg.start, seg.end, &a);
    circle_extent(circle.centre, circle.radius, &b);
    box_relation(a, b, relation);
    return ST_OK;
}

int32_t qvsct_line_circle_points(line_t seg, circle_t circle, int32_t* count, pt_t pts[2]) {
    return points_on_both(seg, circle, count, pts, qvsct_line_circle_boxes,
                          qvsct_line_circle_points_flag);
}

int32_t qvsct_line_circle_relation(line_t seg, circle_t circle, int32_t* code) {
    return relation_of(seg, circle, code, qvsct_line_circle_boxes, qvsct_line_circle_points_flag);
}

int32_t qvsct_line_arc_points_flag(line_t seg, arc_t arc, int32_t* count, pt_t pts[2],
                                   int32_t flags[2]) {
    flags[0] = flags[1] = 2;
    *count = 0;
    // Such an arc is treated as the straight segment between its ends. flags[0] then holds the
    // segment pair's status, which may also be 1 or 3, while flags[1] stays 2.
    if (!(arc.radius > 0.0)) {
        qvsct_line_line_points_flag(seg, {arc.start, arc.end}, count, pts, &flags[0]);
        return ST_OK;
    }
    if (int32_t st = arc_candidates(seg, arc, count, pts))
        return st;
    for (int32_t i = 0; i < *count; ++i)
        if (code_on_seg(seg, pts[i]) < 3 && code_on_arc(arc, pts[i]) < 3)
            flags[i] = 0;
    return 0;
}

int32_t qvsct_line_arc_points_where(line_t seg, arc_t arc, int32_t* count, pt_t pts[2],
                                    int32_t on_seg[2], int32_t on_arc[2]) {
    *count = 0;
    on_seg[0] = on_seg[1] = on_arc[0] = on_arc[1] = 7;
    // The segment pair yields at most one point, so the second slots keep code 7.
    if (!(arc.radius > 0.0))
        return qvsct_line_line_points_where(seg, {arc.start, arc.end}, count, pts, &on_seg[0],
                                            &on_arc[0]);
    if (pts == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    if (int32_t st = arc_candidates(seg, arc, count, pts))
        return st;
    for (int32_t i = 0; i < *count; ++i) {
        on_seg[i] = code_on_seg(seg, pts[i]);
        on_arc[i] = code_on_arc(arc, pts[i]);
    }
    // Where the line cuts the circle twice close to an arc end, both points can match that end,
    // and one joint would be reported twice.
    if (*count == 2) {
        keep_one_end_code(arc, pts, on_arc, 1);
        keep_one_end_code(arc, pts, on_arc, 2);
    }
    return 0;
}

int32_t qvsct_line_arc_boxes(line_t seg, arc_t arc, int32_t* relation) {
    box_t a;
    box_t b;
    line_extent(seg.start, seg.end, &a);
    // On failure the status is returned and relation is left unwritten.
    if (int32_t st = arc_box(arc, &b))
        return st;
    box_relation(a, b, relation);
    return ST_OK;
}

int32_t qvsct_line_arc_points(line_t seg, arc_t arc, int32_t* count, pt_t pts[2]) {
    return points_on_both(seg, arc, count, pts, qvsct_line_arc_boxes, qvsct_line_arc_points_flag);
}

int32_t qvsct_line_arc_relation(line_t seg, arc_t arc, int32_t* code) {
    return relation_of(seg, arc, code, qvsct_line_arc_boxes, qvsct_line_arc_points_flag);
}
