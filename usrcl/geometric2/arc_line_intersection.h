#pragma once

// Crossings of a circle or of an arc's full circle with the infinite line through a segment.
// The callers decide whether a crossing lies on the arc (0 <= u <= 1) and on the segment
// (0 <= t <= 1).

#include "usrcl/geometric2/angle.h"
#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/circle2.h"
#include "usrcl/geometric2/line2.h"
#include "usrcl/math/checked_divide.h"

#include <cmath>

namespace usrcl::geometric {

// Parameters t1 <= t2 along the line where it meets the circle; equal for a tangent line.
// False when the line misses the circle or has no length.
template <class T>
bool intersect_circle_line(const circle2<T>& circle, const line2<T>& line, T& t1, T& t2) {
    const point2<T> d = line.point1() - line.point0();
    const T l2 = norm2(d);
    T inv;
    if (!math::checked_divide(T(1), l2, inv))
        return false;
    const point2<T> w = circle.center - line.point0();
    const T c = d.x() * w.y() - d.y() * w.x();
    const T disc = circle.radius * circle.radius * l2 - c * c;
    if (!(disc >= T(0)))
        return false;
    const T m = d.x() * w.x() + d.y() * w.y();
    const T root = std::sqrt(disc);
    t1 = (m - root) * inv;
    t2 = (m + root) * inv;
    return true;
}

// Both crossings of the arc's full circle with the line: the points, their parameters along
// the arc (u) and along the line (t).
template <class T>
bool intersect_arc_line(const arc2<T>& arc, const line2<T>& line, point2<T>& p1, point2<T>& p2,
                        T& u1, T& u2, T& t1, T& t2) {
    T lt1, lt2;
    if (!intersect_circle_line(circle2<T>(arc.center, arc.radius, false, false), line, lt1, lt2))
        return false;
    const point2<T> q1 = line.point_at(lt1);
    const point2<T> q2 = line.point_at(lt2);
    T a1, a2, lu1, lu2;
    if (!angle(q1 - arc.center, a1) || !angle(q2 - arc.center, a2))
        return false;
    if (!arc_parameter(arc.angle0(), arc.angle1(), a1, lu1) ||
        !arc_parameter(arc.angle0(), arc.angle1(), a2, lu2))
        return false;
    p1 = q1;
    p2 = q2;
    u1 = lu1;
    u2 = lu2;
    t1 = lt1;
    t2 = lt2;
    return true;
}

// As intersect_arc_line, without the points.
template <class T>
bool intersect_arc_line_params(const arc2<T>& arc, const line2<T>& line, T& u1, T& u2, T& t1,
                               T& t2) {
    point2<T> p1, p2;
    return intersect_arc_line(arc, line, p1, p2, u1, u2, t1, t2);
}

} // namespace usrcl::geometric
