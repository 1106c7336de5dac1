#pragma once

// Pairs of integer segments and integer arcs: whether they meet, where, in which relation, and
// how far apart they lie. Exact where the geometry is axis-parallel; otherwise through the
// double-precision cores, rounded back to integer units.
//
// Codes: 0 a point on both, 1 overlapping (collinear segments, arcs of one circle sharing a
// stretch), 2 no common point (or boxes apart), 3 parallel or on one circle without a stretch.
// Point lists hold 2 points (4 for iarc_iarc_common_ends), flag and position lists 2 entries.

#include "engine/element/kernel_base.h"

#include <cstdint>

void iseg_iseg_boxes(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, int32_t* out);
// An axis-parallel first segment against a partner without length fails with 0xF001; a point
// beyond the int32 range with 0xF101.
[[nodiscard]] int32_t iseg_iseg_points_flag(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, int32_t* count,
                                            ipt_t* point, int32_t* code);
[[nodiscard]] int32_t iseg_iseg_cross(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, int32_t* out,
                                      ipt_t* point);
[[nodiscard]] int32_t iseg_iseg_relation(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, int32_t* out);
[[nodiscard]] int32_t iseg_iseg_points_where(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, int32_t* count,
                                             ipt_t* point, int32_t* where_a, int32_t* where_b);
void iseg_iseg_distance(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, int32_t* out);

[[nodiscard]] int32_t iarc_iarc_boxes(const iarc_t& a, const iarc_t& b, int32_t* out);
// Returns the number of equal end pairs (0 to 4).
int iarc_iarc_common_ends(const iarc_t& a, const iarc_t& b, ipt_t out[4]);
// 0xF106 when both arcs lie on one circle.
[[nodiscard]] int32_t iarc_iarc_points_flag(const iarc_t& a, const iarc_t& b, int32_t* count,
                                            ipt_t pts[2], int32_t flags[2]);
[[nodiscard]] int32_t iarc_iarc_points(const iarc_t& a, const iarc_t& b, int32_t* count,
                                       ipt_t pts[2]);
[[nodiscard]] int32_t iarc_iarc_points_where(const iarc_t& a, const iarc_t& b, int32_t* count,
                                             ipt_t pts[2], int32_t where_a[2], int32_t where_b[2]);
[[nodiscard]] int32_t iarc_iarc_relation(const iarc_t& a, const iarc_t& b, int32_t* out);
// Either record may be a segment (radius below 1).
[[nodiscard]] int32_t iarc_iarc_distance(const iarc_t& a, const iarc_t& b, int32_t* out);
[[nodiscard]] int32_t iarc_iarc_apart_distance(const iarc_t& a, const iarc_t& b, int32_t* out);
int iarc_iarc_inner_distance(const iarc_t& a, const iarc_t& b, int32_t* out);
void ipts_snap_nearest(int32_t n, ipt_t* points, int32_t guard, const ipt_t* p);

// The integer circle and mixed-pair measures these pairs stand on.
// Up to two points, the first left of the direction from the first centre to the second;
// 0xF001 for a radius not above 0, 0xF106 (not recorded) for two equal circles.
[[nodiscard]] int32_t icircle_icircle_points(ipt_t c1, int32_t r1, ipt_t c2, int32_t r2,
                                             int32_t* count, ipt_t pts[2]);
// The distance between two circle lines; a radius not above 0 gives 0xF002.
[[nodiscard]] int32_t icircle_icircle_distance(ipt_t c1, int32_t r1, ipt_t c2, int32_t r2,
                                               int32_t* out);
[[nodiscard]] int32_t iseg_iarc_distance(ipt_t s, ipt_t e, const iarc_t& arc, int32_t* out);
// A circle radius below 1 gives 0xF002 for an arc of positive radius.
[[nodiscard]] int32_t iarc_icircle_distance(const iarc_t& arc, ipt_t centre, int32_t radius,
                                            int32_t* out);
