/*
 * Finds where segments and arcs meet, where a point projects onto them and how two directions
 * relate, then offers the points found as snap candidates. The crossing functions get points and
 * parameters from the intersection routines on infinite lines and full circles, and keep a
 * crossing only if its parameter fits both figures. The snap functions build on these, test the
 * distance to the pointer and append to two parallel vectors. No state is kept between calls;
 * results go out through reference parameters, which mean something only when the return value
 * says so.
 */
#include "Utils/geom_advanced.h"

#include "Utils/utils_math.h"

#include "usrcl/geometric2/angle.h"
#include "usrcl/geometric2/arc_line_intersection.h"
#include "usrcl/math/checked_divide.h"

#include <cmath>

namespace cutils {

namespace {

// Compares coordinates, and so is a length, while the direction tolerance below is an angle in
// radians and the snap value is a fraction of a figure's parameter range.
constexpr double kCoordinateTolerance = 0.0001;
constexpr double kDirectionTolerance = 0.001;
constexpr double kParameterSnap = 0.0001;

// Parameters within 0.0001 of an end become exactly 0 or 1.
void snap_parameters(double& p1, double& p2, double& p3, double& p4) {
    for (double* p : {&p1, &p2, &p3, &p4})
        *p = snap_unit_parameter(*p, kParameterSnap);
}

// value within [a, b] in either order, or within the coordinate tolerance of either end.
bool within_ends(double value, double a, double b) {
    return (std::fmin(a, b) <= value && value <= std::fmax(a, b)) ||
           is_same_value(value, a, kCoordinateTolerance) ||
           is_same_value(value, b, kCoordinateTolerance);
}

// Writes the crossings that qualify and returns the crossing set.
int crossing_set(const dpoint2& q1, bool first, const dpoint2& q2, bool second, double& x1,
                 double& y1, double& x2, double& y2) {
    // Bit 1 stands for the first crossing and bit 2 for the second, so 3 means both. Coordinates
    // of a crossing that does not qualify are left untouched, so callers must look at the bits
    // before reading them.
    int set = 0;
    if (first) {
        x1 = q1.x();
        y1 = q1.y();
        set |= 1;
    }
    if (second) {
        x2 = q2.x();
        y2 = q2.y();
        set |= 2;
    }
    return set;
}

// The difference of two directions brought into (-pi, pi], so that directions either side of
// the half turn compare as neighbours.
double direction_difference(double a, double b) {
    // For directions 3.1415 and -3.1415 the raw difference is 6.283; taking off a full turn leaves
    // about -0.0002, so the two count as the same direction.
    const double d = calc_normalize_radian(a - b);
    return d > kPi ? d - kTwoPi : d;
}

bool same_direction(double a, double b) {
    return a == b || std::fabs(direction_difference(a, b)) < kDirectionTolerance;
}

bool within_limit(double dist, double limit) {
    return dist < limit;
}

// The only place that grows the two vectors, which keeps them in step: the kind at an index
// belongs to the point at that index.
void append(SnapPoints& points, SnapKinds& kinds, double x, double y, int kind) {
    points.emplace_back(x, y);
    kinds.push_back(kind);
}

// Appends the crossings of a set that lie closer to the pointer than the limit.
bool append_crossings(int set, double x1, double y1, double x2, double y2, double px, double py,
                      double limit, SnapPoints& points, SnapKinds& kinds) {
    // Both crossings may be appended, in the order of the set and not by distance, so picking the
    // nearest is left to the caller.
    bool appended = false;
    if ((set & 1) && within_limit(calc_distance(x1, y1, px, py), limit)) {
        append(points, kinds, x1, y1, kSnapCrossing);
        appended = true;
    }
    if ((set & 2) && within_limit(calc_distance(x2, y2, px, py), limit)) {
        append(points, kinds, x2, y2, kSnapCrossing);
        appended = true;
    }
    return appended;
}

} // namespace

// Drops a perpendicular from p onto the segment and fails when the foot falls outside it.
// Near-vertical and near-horizontal segments are handled by coordinates, all others by angle. On
// failure dist is 0 and the foot is not written.
bool check_vertline(const double& x1, const double& y1, const double& x2, const double& y2,
                    const double& px, const double& py, double& foot_x, double& foot_y,
                    double& dist) {
    dist = 0.0;
    if (x1 == x2 && y1 == y2)
        return false;
    // The start point needs its own case, since the oblique branch rejects u = 0.
    if (px == x1 && py == y1) {
        foot_x = x1;
        foot_y = y1;
        return true;
    }
    // A foot up to 0.0001 past either end still counts here. A segment shorter than the tolerance
    // in both axes is taken as vertical, because this test comes first.
    if (is_same_value(x1, x2, kCoordinateTolerance)) {
        if (!within_ends(py, y1, y2))
            return false;
        foot_x = x1;
        foot_y = py;
        dist = std::fabs(x1 - px);
        return true;
    }
    if (is_same_value(y1, y2, kCoordinateTolerance)) {
        if (!within_ends(px, x1, x2))
            return false;
        foot_x = px;
        foot_y = y1;
        dist = std::fabs(y1 - py);
        return true;
    }
    // u is the distance of the foot from the start along the segment. For (0,0)-(3,4) and p =
    // (2,1), u = 2 * 0.6 + 1 * 0.8 = 2, the foot is (1.2, 1.6) and dist is 1. Unlike the
    // axis-parallel cases, no tolerance is given at the ends.
    const double a1 = std::atan2(y2 - y1, x2 - x1);
    const double a2 = std::atan2(py - y1, px - x1);
    const double u = (px - x1) * std::cos(a1) + (py - y1) * std::sin(a1);
    if (u <= 0.0 || u > calc_distance(x1, y1, x2, y2))
        return false;
    foot_x = x1 + u * std::cos(a1);
    foot_y = y1 + u * std::sin(a1);
    dist = std::fabs(std::sin(a2 - a1)) * calc_distance(x1, y1, px, py);
    return true;
}

// The lines are crossed as infinite ones, so both parameters must pass before the point belongs to
// both segments.
bool geom_segment_cross(const dline2& a, const dline2& b, double& x, double& y) {
    dpoint2 crossing;
    double u = 0.0, v = 0.0;
    if (!geom_lines_intersection(a, b, crossing, u, v) || !is_unit_parameter(u) ||
        !is_unit_parameter(v))
        return false;
    x = crossing.x();
    y = crossing.y();
    return true;
}

int geom_segment_arc_cross(const dline2& line, const darc2& arc, double& x1, double& y1, double& x2,
                           double& y2) {
    dpoint2 q1, q2;
    double s1 = 0, s2 = 0, t1 = 0, t2 = 0;
    // The arc goes first here although this function takes the line first: s1 and s2 are places on
    // the arc, t1 and t2 on the line.
    if (!usrcl::geometric::intersect_arc_line(arc, line, q1, q2, s1, s2, t1, t2))
        return 0;
    return crossing_set(q1, is_unit_parameter(s1) && is_unit_parameter(t1), q2,
                        is_unit_parameter(s2) && is_unit_parameter(t2), x1, y1, x2, y2);
}

int geom_arc_pair_cross(const darc2& a, const darc2& b, double& x1, double& y1, double& x2,
                        double& y2) {
    dpoint2 q1, q2;
    double s1a = 0, s2a = 0, s1b = 0, s2b = 0;
    if (!geom_arcs_circle_cross(a, b, q1, q2, s1a, s2a, s1b, s2b))
        return 0;
    // Each crossing is judged by its own pair of parameters, one on each arc, so one may qualify
    // without the other.
    return crossing_set(q1, is_unit_parameter(s1a) && is_unit_parameter(s1b), q2,
                        is_unit_parameter(s2a) && is_unit_parameter(s2b), x1, y1, x2, y2);
}

// Gives the parameters without testing them, so a crossing of the full circles that lies off an
// arc is reported too; callers must check the range themselves.
bool geom_arcs_cross_params(const darc2& a, const darc2& b, double& s1a, double& s2a, double& s1b,
                            double& s2b) {
    dpoint2 q1, q2;
    return geom_arcs_circle_cross(a, b, q1, q2, s1a, s2a, s1b, s2b);
}

bool geom_arcs_cross_params_snapped(const darc2& a, const darc2& b, double& s1a, double& s2a,
                                    double& s1b, double& s2b) {
    if (!geom_arcs_cross_params(a, b, s1a, s2a, s1b, s2b))
        return false;
    snap_parameters(s1a, s2a, s1b, s2b);
    return true;
}

bool intersect_arc_line_snapped(const darc2& arc, const dline2& line, dpoint2& q1, dpoint2& q2,
                                double& s1, double& s2, double& t1, double& t2) {
    if (!usrcl::geometric::intersect_arc_line(arc, line, q1, q2, s1, s2, t1, t2))
        return false;
    // Only the parameters are snapped. The points stay as computed, so a parameter of exactly 1
    // may go with a point slightly off the end.
    snap_parameters(s1, s2, t1, t2);
    return true;
}

bool intersect_arc_line_params_snapped(const darc2& arc, const dline2& line, double& s1, double& s2,
                                       double& t1, double& t2) {
    dpoint2 q1, q2;
    return intersect_arc_line_snapped(arc, line, q1, q2, s1, s2, t1, t2);
}

// Runs a line from the centre through p and takes the second crossing, relying on that one being
// on p's side. With centre (0,0), radius 5 and p = (3,0) the result is (5,0) at distance 2. Only
// the arc parameter is tested, so p may lie inside or outside the circle, but the arc must cover
// its direction.
bool geom_arc_nearest_point(const double& center_x, const double& center_y, const double& radius,
                            const double& angle0, const double& angle1, const double& px,
                            const double& py, double& x, double& y, double& dist) {
    const darc2 arc(dpoint2(center_x, center_y), radius, angle0, angle1);
    const dline2 ray(center_x, center_y, px, py);
    dpoint2 q1, q2;
    double s1 = 0, s2 = 0, t1 = 0, t2 = 0;
    if (!usrcl::geometric::intersect_arc_line(arc, ray, q1, q2, s1, s2, t1, t2) ||
        !is_unit_parameter(s2))
        return false;
    x = q2.x();
    y = q2.y();
    dist = calc_distance(px, py, x, y);
    return true;
}

int geom_direction_relation(const double& x1, const double& y1, const double& x2, const double& y2,
                            const double& x3, const double& y3, const double& x4,
                            const double& y4) {
    // A segment this short has no dependable direction and is reported as having the same one, so
    // callers never get the opposite or other result for it.
    if (is_same_point(x1, y1, x2, y2, kCoordinateTolerance) ||
        is_same_point(x3, y3, x4, y4, kCoordinateTolerance))
        return kSameDirection;
    const double a = std::atan2(y2 - y1, x2 - x1);
    if (same_direction(a, std::atan2(y4 - y3, x4 - x3)))
        return kSameDirection;
    // Swapping the ends of the second segment turns it by half a turn, so the same comparison and
    // tolerance serve for the opposite case.
    if (same_direction(a, std::atan2(y3 - y4, x3 - x4)))
        return kOppositeDirection;
    return kOtherDirection;
}

bool snap_segment_cross(const dline2& a, const dline2& b, const double& px, const double& py,
                        const double& limit, SnapPoints& points, SnapKinds& kinds) {
    double x = 0, y = 0;
    // A single crossing is passed as set 1; the zeros fill the second place and are ignored
    // because bit 2 is clear.
    return geom_segment_cross(a, b, x, y) &&
           append_crossings(1, x, y, 0, 0, px, py, limit, points, kinds);
}

bool snap_segment_arc_cross(const dline2& line, const darc2& arc, const double& px,
                            const double& py, const double& limit, SnapPoints& points,
                            SnapKinds& kinds) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const int set = geom_segment_arc_cross(line, arc, x1, y1, x2, y2);
    // An empty set needs no check of its own: nothing is appended and the result is false.
    return append_crossings(set, x1, y1, x2, y2, px, py, limit, points, kinds);
}

bool snap_arc_arc_cross(const darc2& a, const darc2& b, const double& px, const double& py,
                        const double& limit, SnapPoints& points, SnapKinds& kinds) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const int set = geom_arc_pair_cross(a, b, x1, y1, x2, y2);
    return append_crossings(set, x1, y1, x2, y2, px, py, limit, points, kinds);
}

bool snap_arc_perpendicular(const darc2& arc, const double& px, const double& py,
                            const double& limit, SnapPoints& points, SnapKinds& kinds) {
    double x = 0, y = 0, dist = 0;
    if (!geom_arc_nearest_point(arc.center.x(), arc.center.y(), arc.radius, arc.angle0(),
                                arc.angle1(), px, py, x, y, dist))
        return false;
    // With a limit, a pointer exactly on the arc (dist 0) gives no candidate; with kNoSnapLimit
    // the distance is not looked at.
    if (limit != kNoSnapLimit && !(dist > 0.0 && dist < limit))
        return false;
    append(points, kinds, x, y, kSnapOnFigure);
    return true;
}

bool snap_line_perpendicular(const dline2& line, const double& px, const double& py,
                             const double& limit, SnapPoints& points, SnapKinds& kinds) {
    double x = 0, y = 0, dist = 0;
    if (!check_vertline(line.point0().x(), line.point0().y(), line.point1().x(), line.point1().y(),
                        px, py, x, y, dist))
        return false;
    // Here a distance of 0 is accepted, so a pointer lying on the line does give a candidate,
    // unlike in the arc version.
    if (limit != kNoSnapLimit && !(dist >= 0.0 && dist < limit))
        return false;
    append(points, kinds, x, y, kSnapOnFigure);
    return true;
}

} // namespace cutils
