/*
 * Builds bevels from plain line geometry: each pick tells which part of its line to keep, the
 * lines are turned to run into and out of their crossing, and each signed distance then yields
 * three joined segments. Crossings are taken on infinite lines, so the picked segments need not
 * touch. Functions return false when a direction or crossing cannot be found.
 */
#include "mware/corner_bend.h"

#include "Utils/geom_advanced.h"

#include <algorithm>
#include <cmath>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using point = geo::dpoint2;

double cross(const point& u, const point& v) {
    return u.x() * v.y() - u.y() * v.x();
}

// The parameter of the point of the segment nearest to p, within [0, 1]; 0 for a segment
// without length.
double nearest_parameter(const geo::dline2& line, const point& p) {
    // Clamping makes a pick beyond an end count as that end.
    const point d = line.point1() - line.point0();
    const double l2 = d.x() * d.x() + d.y() * d.y();
    if (l2 == 0)
        return 0;
    const point w = p - line.point0();
    return std::clamp((w.x() * d.x() + w.y() * d.y()) / l2, 0.0, 1.0);
}

geo::dline2 reversed(const geo::dline2& line) {
    return geo::dline2(line.point1(), line.point0());
}

} // namespace

// Scales the vector from the start, which stays fixed: length 10 with change -2 gives factor 0.8.
// A change below -length puts the new end behind the start.
bool extend_segment_by(const point& start, const point& through, double change, geo::dline2& out) {
    const point d = through - start;
    const double length = std::hypot(d.x(), d.y());
    if (length == 0)
        return false;
    out = geo::dline2(start, start + d * ((length + change) / length));
    return true;
}

bool lines_cross_point(const geo::dline2& a, const geo::dline2& b, point& out) {
    double u = 0, v = 0;
    return cutils::geom_lines_intersection(a, b, out, u, v);
}

bool bevel_candidate(const geo::dline2& first, const geo::dline2& second, const point& corner,
                     double s, double angle, bevel_lines& out) {
    const point& p = first.point0();
    geo::dline2 cut;
    if (!extend_segment_by(p, corner, s, cut))
        return false;
    const point e = cut.point1();
    const point dq = first.point1() - p;
    const point ds = second.point1() - second.point0();
    // The sign of the cross product tells to which side the second line turns, so a positive angle
    // bends towards it on either side.
    if (cross(dq, ds) < 0)
        angle = -angle;
    const double c = std::cos(angle), sn = std::sin(angle);
    const point direction(c * dq.x() - sn * dq.y(), sn * dq.x() + c * dq.y());
    point f;
    // With first (0,0)-(10,0), second (10,0)-(10,10), s = -2 and 45 degrees, e is (8,0) and f is
    // (10,2).
    if (!lines_cross_point(geo::dline2(e, e + direction), second, f))
        return false;
    out = {geo::dline2(p, e), geo::dline2(e, f), geo::dline2(f, second.point1())};
    return true;
}

bool corner_bend_candidates(geo::dline2 first, geo::dline2 second, const point& pick1,
                            const point& pick2, double distance, double angle,
                            std::vector<bevel_lines>& out) {
    // Pick and crossing parameters refer to the lines as passed in, so both are taken before any
    // reversal.
    const double t1 = nearest_parameter(first, pick1);
    const double t2 = nearest_parameter(second, pick2);
    point corner;
    double u1 = 0, u2 = 0;
    if (!cutils::geom_lines_intersection(first, second, corner, u1, u2))
        return false;
    // The first line runs from its far end towards the corner, the second away from it.
    if (u1 < t1)
        first = reversed(first);
    // A crossing past the pick means the second line runs towards the corner.
    if (u2 > t2)
        second = reversed(second);
    bool made = false;
    // Candidates are appended; entries already in the list stay, and the result speaks for this
    // call only.
    for (const double s : {-distance, distance}) {
        bevel_lines lines;
        if (bevel_candidate(first, second, corner, s, angle, lines)) {
            out.push_back(lines);
            made = true;
        }
    }
    return made;
}

} // namespace mware
