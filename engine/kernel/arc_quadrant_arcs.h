#pragma once

// Cutting one arc into arcs: at the quadrant directions (multiples of pi/2), so that each piece
// is monotone in x and y, and to the part or parts that fall inside an angular window. Results
// are static records of this file, valid until the same operation runs again.

#include "engine/element/kernel_base.h"

#include <cstdint>

// Up to five pieces running in the arc's own direction from its start to its end; every piece
// gets the arc's radius. An arc ending within 1e-10 beyond an axis is not split there. *array
// (may be null) receives the static array. Null arc or count: 0xF001.
[[nodiscard]] int32_t arc_quadrant_arcs(const arc_t* arc, int32_t* count, arc_t** array);
void arc_quadrant_arcs_ccw(const arc_t* arc, int32_t* count, arc_t* pieces);
void arc_quadrant_arcs_cw(const arc_t* arc, int32_t* count, arc_t* pieces);
// A closed arc: four quarters when it starts on an axis, otherwise five pieces.
void circle_quarter_arcs(const arc_t* arc, int32_t* count, arc_t* pieces);
// The index (0 +x, 1 +y, 2 -x, 3 -y) of the axis direction that follows the start
// counter-clockwise; *point is the start when it lies on no axis, else null.
void arc_start_quadrant(const arc_t* arc, int32_t* index, const pt_t** point);
// The start (when off the axes) and the four axis points from that index on (room for five).
void circle_axis_list(const arc_t* arc, int32_t* count, pt_t* points);
// centre + (r, 0), (0, r), (-r, 0), (0, -r) for 0 to 3; other indices give the centre.
void circle_axis_pt(const arc_t* arc, int32_t index, pt_t* out);
// A piece of the arc's circle from angle a1 to a2; given end points are used as they are.
[[nodiscard]] int32_t arc_piece_between(const arc_t* arc, double a1, double a2, const pt_t* start,
                                        const pt_t* end, int32_t dir, arc_t* out);
// The point of the arc's circle at the angle, exact on the axes.
void arc_circle_point_at(const arc_t* arc, double angle, pt_t* out);

// Up to two pieces of the arc inside the counter-clockwise window from a to b (pair[0] and
// pair[1], null when absent): a window wrapping past the arc's end into its start gives two.
// Equal window ends mean the whole turn.
void arc_clip_angles(const arc_t* arc, double a, double b, arc_t** pair);
// The window given by the directions of two points seen from the arc's centre.
void arc_clip_pts(const arc_t* arc, pt_t p1, pt_t p2, arc_t** pair);
void arc_clip_ccw(const arc_t* arc, double a, double b, arc_t** pair);
void arc_clip_cw(const arc_t* arc, double a, double b, arc_t** pair);
// Counter-clockwise angle from a to b in [0, 2pi); angles within 1e-10 give their difference.
double ang_ccw_span(double a, double b);
// Static slot 0 or 1 filled with a copy of the arc cut to the angles (the middle point is
// refreshed to the piece's own middle).
arc_t* arc_clip_piece(const arc_t* arc, double from, double to, int32_t slot);
