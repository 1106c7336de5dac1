#pragma once

// Nearest points and short distances: the facing points of two separate circles, the point of an
// arc nearest to a point, the distance from a point to a segment and to an arc, the circle
// through three points with the box and end points used to draw its arc, rectangles with their
// corners in order, and the scaling of a point list about its first point.
//
// A drawing box is left, top, right, bottom with top > bottom (y up).

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/point2.h"
#include "usrcl/geometric2/rect2.h"

#include <utility>
#include <vector>

namespace cutils {

// Codes of geom_get_short_distance: the nearest point is the first end, the second end, or the
// foot of the perpendicular inside the segment.
constexpr int kNearestStart = 0;
constexpr int kNearestEnd = 1;
constexpr int kNearestInside = 2;

// Where the line of centres leaves each circle towards the other. False, outputs untouched,
// when the circles touch, cross or one holds the other.
bool geom_circles_facing_points(const usrcl::geometric::dpoint2& p, const double& rp,
                                const usrcl::geometric::dpoint2& q, const double& rq,
                                usrcl::geometric::dpoint2& on_p, usrcl::geometric::dpoint2& on_q);
// The same for the circles of two arcs (their angles play no part).
bool geom_arcs_facing_points(const usrcl::geometric::darc2& a, const usrcl::geometric::darc2& b,
                             usrcl::geometric::dpoint2& on_a, usrcl::geometric::dpoint2& on_b);

// The arc parameter of the direction from the centre to the point (above 1 outside the sweep).
// False for the point on the centre or an arc without sweep.
bool geom_arc_point_param(const usrcl::geometric::darc2& arc, const usrcl::geometric::dpoint2& p,
                          double& t);
// The point of the arc nearest to p: its radial projection when that lies on the arc, else the
// nearer end (the end point on a tie), with its parameter.
bool geom_arc_closest_point_param(const usrcl::geometric::darc2& arc,
                                  const usrcl::geometric::dpoint2& p,
                                  usrcl::geometric::dpoint2& out, double& t);
bool geom_arc_closest_point(const usrcl::geometric::darc2& arc, const usrcl::geometric::dpoint2& p,
                            usrcl::geometric::dpoint2& out);

// The distance from (px, py) to the segment: to its nearer end, or to the foot of the
// perpendicular when that lies on the segment and is nearer (0 for a point on the segment).
void geom_short_distance(const double& x1, const double& y1, const double& x2, const double& y2,
                         const double& px, const double& py, double& dist);
// The same with the nearest point and the code of the feature it lies on.
int geom_get_short_distance(const double& x1, const double& y1, const double& x2, const double& y2,
                            const double& px, const double& py, double& x, double& y, double& dist);

// The distance from (px, py) to the arc: radially to its circle when the direction of the point
// lies within the sweep, else to the nearer end point.
void geom_point_arc_distance(const double& cx, const double& cy, const double& r,
                             const double& start_angle, const double& end_angle, const double& px,
                             const double& py, double& dist);

// The circle through three points; false, outputs untouched, for collinear or coincident points.
bool geom_get_circle_3points(const double& x1, const double& y1, const double& x2, const double& y2,
                             const double& x3, const double& y3, double& cx, double& cy, double& r);

// The point of the infinite line through (x1, y1) and (x2, y2) that follows the cursor: the one
// with the cursor's x when the line lies within 45 degrees of horizontal, else the one with the
// cursor's y. False, outputs untouched, for a line without length.
bool geom_line_point_at_cursor(const double& x1, const double& y1, const double& x2,
                               const double& y2, const double& cursor_x, const double& cursor_y,
                               double& x, double& y);

// A drawing box as left, top, right, bottom.
struct TGeomDrawBox {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// The box of the circle through three points and the ends of the arc through them, ordered so
// that the counter-clockwise arc from start to end passes the middle point.
bool geom_get_arc_3points_box(const double& x1, const double& y1, const double& x2,
                              const double& y2, const double& x3, const double& y3,
                              TGeomDrawBox& box, double& start_x, double& start_y, double& end_x,
                              double& end_y);
// The box of the circle about (cx, cy) through (px, py); the start is p and the end q. Always
// true.
bool geom_get_circle_box(const double& cx, const double& cy, const double& px, const double& py,
                         const double& qx, const double& qy, TGeomDrawBox& box, double& start_x,
                         double& start_y, double& end_x, double& end_y);

// calc_se_angles under the name the drawing code uses.
void geom_calc_se_angles(const double& start_x, const double& start_y, const double& end_x,
                         const double& end_y, const double& center_x, const double& center_y,
                         bool clockwise, double& start_angle, double& end_angle);

// The class library's integer rectangle (Left, Top, Right, Bottom) with Left <= Right and
// Top <= Bottom; a template so that this library needs nothing of the user-interface layer.
template <class Rect> void geom_normalize_rect(const Rect& rect, Rect& out) {
    Rect r = rect;
    if (r.Right < r.Left)
        std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top)
        std::swap(r.Top, r.Bottom);
    out = r;
}

// The rectangle with its first corner holding the smaller x and the smaller y.
void geom_normalize_rect2(const usrcl::geometric::drect2& rect, usrcl::geometric::drect2& out);

// The points scaled by (sx, sy) about the first point; out is replaced. Always true.
bool geom_scale_points(const std::vector<std::pair<double, double>>& points, const double& sx,
                       const double& sy, std::vector<std::pair<double, double>>& out);

} // namespace cutils
