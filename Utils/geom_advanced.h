#pragma once

// Perpendiculars and intersections on plain coordinates and on the geometry templates: the
// foot of the perpendicular from a point to a segment, crossings of lines, arcs and circles
// with their parameters, the nearest point of an arc, the relation of two directions, and the
// collectors of snap candidates for object snapping.
//
// Line parameter t: p0 + t (p1 - p0), 0 at the start, 1 at the end. Arc parameter s: 0 at the
// start angle, 1 at the end angle, in the arc's own direction (usrcl::geometric::arc_parameter).
// Crossing sets: 0 no crossing lies on both figures, 1 only the first, 2 only the second, 3
// both; first and second are the roots of the underlying circle computation, in its order.
// Degenerate input (zero-length segments, parallel lines, concentric or separate circles, a
// point on an arc's centre) gives false or 0; nothing throws.

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/circle2.h"
#include "usrcl/geometric2/figure_crossings.h"
#include "usrcl/geometric2/line2.h"
#include "usrcl/geometric2/point2.h"

#include <utility>
#include <vector>

namespace cutils {

using usrcl::geometric::darc2;
using usrcl::geometric::dcircle2;
using usrcl::geometric::dline2;
using usrcl::geometric::dpoint2;

// Snap kinds of the candidates that the collectors append.
constexpr int kSnapCrossing = 3;
constexpr int kSnapOnFigure = 10;

// The candidate lists that object snapping fills: positions and, side by side, their kinds.
using SnapPoints = std::vector<std::pair<double, double>>;
using SnapKinds = std::vector<int>;

// A limit of exactly this value means no limit in the perpendicular collectors.
constexpr double kNoSnapLimit = -1.0;

// The crossings of lines and circles that the geometry templates build on, with their
// parameters: geom_lines_intersection, geom_circles_cross, geom_circles_cross_angles and
// geom_arcs_circle_cross.
using usrcl::geometric::geom_arcs_circle_cross;
using usrcl::geometric::geom_circles_cross;
using usrcl::geometric::geom_circles_cross_angles;
using usrcl::geometric::geom_lines_intersection;

// Foot of the perpendicular from (px, py) to the segment from (x1, y1) to (x2, y2), and the
// distance to it. True when the foot lies on the segment. Vertical and horizontal segments
// (within 0.0001) accept feet within 0.0001 beyond their ends; other segments accept a foot
// beyond the start point (exclusive) up to the end point (inclusive). dist is 0 whenever the
// result is false; the foot is then untouched. A zero-length segment gives false.
bool check_vertline(const double& x1, const double& y1, const double& x2, const double& y2,
                    const double& px, const double& py, double& foot_x, double& foot_y,
                    double& dist);

// The crossing when it lies within both segments, ends included.
bool geom_segment_cross(const dline2& a, const dline2& b, double& x, double& y);

// Crossings of the segment with the arc: the first one (smaller line parameter) into (x1, y1),
// the second into (x2, y2), each written only when it lies on both. A tangent yields the
// touching point as both.
int geom_segment_arc_cross(const dline2& line, const darc2& arc, double& x1, double& y1, double& x2,
                           double& y2);

// The crossing set of two arcs, each crossing written only when it lies on both.
int geom_arc_pair_cross(const darc2& a, const darc2& b, double& x1, double& y1, double& x2,
                        double& y2);

// The four parameters of geom_arcs_circle_cross alone.
bool geom_arcs_cross_params(const darc2& a, const darc2& b, double& s1a, double& s2a, double& s1b,
                            double& s2b);

// The same with every parameter within 0.0001 of 0 or 1 set to exactly 0 or 1; on false the
// outputs are as the underlying operation left them.
bool geom_arcs_cross_params_snapped(const darc2& a, const darc2& b, double& s1a, double& s2a,
                                    double& s1b, double& s2b);
bool intersect_arc_line_snapped(const darc2& arc, const dline2& line, dpoint2& q1, dpoint2& q2,
                                double& s1, double& s2, double& t1, double& t2);
bool intersect_arc_line_params_snapped(const darc2& arc, const dline2& line, double& s1, double& s2,
                                       double& t1, double& t2);

// The point of the arc nearest to (px, py): where the ray from the centre through the point
// meets the arc, when that lies within the sweep; and its distance. False for the point on the
// centre or outside the sweep.
bool geom_arc_nearest_point(const double& center_x, const double& center_y, const double& radius,
                            const double& angle0, const double& angle1, const double& px,
                            const double& py, double& x, double& y, double& dist);

// Relations of two directions.
constexpr int kSameDirection = 0;
constexpr int kOppositeDirection = 1;
constexpr int kOtherDirection = 2;

// How segment A ((x1, y1) to (x2, y2)) and segment B ((x3, y3) to (x4, y4)) are directed:
// the same within 0.001 rad, opposite, or neither. A zero-length segment (within 0.0001)
// counts as the same direction. Directions either side of the half turn compare as the
// directions they are.
int geom_direction_relation(const double& x1, const double& y1, const double& x2, const double& y2,
                            const double& x3, const double& y3, const double& x4, const double& y4);

// Snap collectors: each appends the candidates closer than limit to the pointer (px, py) and
// returns whether it appended any; they never clear or sort the lists.
bool snap_segment_cross(const dline2& a, const dline2& b, const double& px, const double& py,
                        const double& limit, SnapPoints& points, SnapKinds& kinds);
bool snap_segment_arc_cross(const dline2& line, const darc2& arc, const double& px,
                            const double& py, const double& limit, SnapPoints& points,
                            SnapKinds& kinds);
bool snap_arc_arc_cross(const darc2& a, const darc2& b, const double& px, const double& py,
                        const double& limit, SnapPoints& points, SnapKinds& kinds);
// The nearest point of the arc, when 0 < distance < limit (any distance for kNoSnapLimit): a
// pointer exactly on the arc yields nothing under a limit.
bool snap_arc_perpendicular(const darc2& arc, const double& px, const double& py,
                            const double& limit, SnapPoints& points, SnapKinds& kinds);
// The foot on the segment, when 0 <= distance < limit (any distance for kNoSnapLimit).
bool snap_line_perpendicular(const dline2& line, const double& px, const double& py,
                             const double& limit, SnapPoints& points, SnapKinds& kinds);

} // namespace cutils
