/*
 * Measures pairs of outline edges by building a few likely closest point pairs and leaving the
 * choice among them to the caller. Each of the three gap functions first rejects crossing edges if
 * asked to, then derives points from centres, perpendicular feet and edge ends, and keeps an arc
 * point only where the arc really sweeps it. Candidates go through a candidate_sink, which appends
 * to the caller's two vectors in step. Existing entries are kept, so one pair of vectors can
 * collect the gaps of many edge pairs.
 */
#include "Utils/narrow_gap_candidates.h"

#include "Utils/exchange_crossings.h"
#include "Utils/geom_advanced.h"
#include "Utils/utils_math.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>

namespace cutils {

namespace {

constexpr double kFullTurn = usrcl::math::kTwoPi;
// Directions computed from points on an arc come back a hair outside its sweep.
constexpr double kSweepSlack = 1e-9;

struct point {
    double x = 0;
    double y = 0;
};

double distance(const point& a, const point& b) {
    return calc_distance(a.x, a.y, b.x, b.y);
}

point polar(const TutilsVertex& arc, double angle) {
    return {arc.x + arc.radius * std::cos(angle), arc.y + arc.radius * std::sin(angle)};
}

// The point at distance r from c towards p (p must differ from c).
point toward(const point& c, const point& p, double r) {
    const double d = distance(c, p);
    return {c.x + r * (p.x - c.x) / d, c.y + r * (p.y - c.y) / d};
}

// The comparison is exact, so a circle whose angles differ from a full turn by a rounding error is
// handled as an open arc.
bool is_full_circle(const TutilsVertex& arc) {
    return std::fabs(arc.end_angle - arc.start_angle) == kFullTurn;
}

// Appends one candidate from a (on the first edge) to b (on the second).
class candidate_sink {
public:
    candidate_sink(std::vector<double>& widths, std::vector<TutilsLine>& segments)
        : widths_(widths), segments_(segments) {}

    // Both vectors grow together, which keeps a width and its segment at the same index. The width
    // is passed in where the caller already has it from a radius or a height.
    void add(const point& a, const point& b, double width) {
        widths_.push_back(width);
        segments_.emplace_back(a.x, a.y, b.x, b.y);
        ++added_;
    }
    void add(const point& a, const point& b) { add(a, b, distance(a, b)); }
    // Counts what this sink added, not the size of the vectors, which may hold candidates of
    // earlier edge pairs.
    bool any() const { return added_ > 0; }

private:
    std::vector<double>& widths_;
    std::vector<TutilsLine>& segments_;
    int added_ = 0;
};

point start_of(const TutilsLine& line) {
    return {line.points[0].x, line.points[0].y};
}
point end_of(const TutilsLine& line) {
    return {line.points[1].x, line.points[1].y};
}
point centre_of(const TutilsVertex& arc) {
    return {arc.x, arc.y};
}

// The end of the segment nearer to p (the start on a tie).
point nearer_end(const TutilsLine& line, const point& p) {
    const point s = start_of(line), e = end_of(line);
    return distance(s, p) <= distance(e, p) ? s : e;
}

bool in_sweep(const TutilsVertex& arc, const point& p) {
    return narrow_point_in_sweep(arc, p.x, p.y);
}

// The arc's two end points against the segment's nearer end.
void add_end_point_gaps(const TutilsLine& line, const TutilsVertex& arc, candidate_sink& out) {
    for (double angle : {arc.start_angle, arc.end_angle}) {
        const point p = polar(arc, angle);
        out.add(nearer_end(line, p), p);
    }
}

bool line_crosses_arc(const TutilsLine& line, const TutilsVertex& arc) {
    double x1, y1, x2, y2, s1, s2, t1, t2;
    if (!line_vertex_arc_cross(arc, line, x1, y1, x2, y2, s1, s2, t1, t2))
        return false;
    // Both parameters must belong to the same crossing. Mixing s1 with t2 would report a hit where
    // one point lies on the arc and a different one on the segment.
    return (is_unit_parameter(s1) && is_unit_parameter(t1)) ||
           (is_unit_parameter(s2) && is_unit_parameter(t2));
}

bool arcs_cross(const TutilsVertex& a, const TutilsVertex& b) {
    double x1, y1, x2, y2, s1a, s2a, s1b, s2b;
    if (!vertex_arcs_cross(a, b, x1, y1, x2, y2, s1a, s2a, s1b, s2b))
        return false;
    return (is_unit_parameter(s1a) && is_unit_parameter(s1b)) ||
           (is_unit_parameter(s2a) && is_unit_parameter(s2b));
}

// The segment's end e seen from the centre: the arc faces it, or it does not.
void add_reaching_end_gaps(const TutilsLine& line, const TutilsVertex& arc, const point& e,
                           bool same_contour, bool& found, candidate_sink& out) {
    const point c = centre_of(arc);
    const double de = distance(c, e);
    // An end on the centre has no direction, and toward would divide by zero.
    if (de == 0.0)
        return;
    const point near = toward(c, e, arc.radius);
    const point far = toward(c, e, -arc.radius);
    const bool near_in = in_sweep(arc, near);
    // Neither the direction to e nor its opposite is swept, so no radial gap exists and the arc's
    // own ends are measured instead, unless both edges belong to one outline.
    if (!near_in && !in_sweep(arc, far)) {
        if (!same_contour)
            add_end_point_gaps(line, arc, out);
        found = true;
        return;
    }
    found = true;
    if (near_in && de >= arc.radius)
        out.add(e, near, arc.radius - de);
}

// Radial gap of two arcs on the line of their centres where one circle lies within the other;
// for concentric arcs at an angle that both sweep.
void add_nested_gap(const TutilsVertex& a, const TutilsVertex& b, candidate_sink& out) {
    const point ca = centre_of(a), cb = centre_of(b);
    const double d = distance(ca, cb);
    // Centres this close give no usable direction for a line of centres, so an angle common to
    // both sweeps is sought instead.
    if (d < 1e-9) {
        if (a.radius == b.radius)
            return;
        const double mids[2] = {(a.start_angle + a.end_angle) / 2,
                                (b.start_angle + b.end_angle) / 2};
        // Middles are tried before ends and the first shared angle wins, giving at most one
        // candidate. With sweeps 0 to 2 and 1.5 to 4 the middles 1 and 2.75 fail, as does 0, and
        // angle 2 fits both; radii 5 and 3 then give width 2.
        const double ends[4] = {a.start_angle, a.end_angle, b.start_angle, b.end_angle};
        for (const double* list : {&mids[0], &ends[0]}) {
            const int n = list == mids ? 2 : 4;
            for (int i = 0; i < n; ++i) {
                const point pa = polar(a, list[i]), pb = polar(b, list[i]);
                if (in_sweep(a, pa) && in_sweep(b, pb)) {
                    out.add(pa, pb, std::fabs(a.radius - b.radius));
                    return;
                }
            }
        }
        return;
    }
    // The direction from the larger circle's centre towards the smaller one's.
    const bool b_inside = a.radius >= d + b.radius;
    const bool a_inside = b.radius >= d + a.radius;
    if (!b_inside && !a_inside)
        return;
    // The ring is narrowest on the side to which the inner circle is shifted. Radius 10 at (0, 0)
    // and radius 3 at (2, 0) give the points (10, 0) and (5, 0), width 5. Whichever circle is the
    // inner one, pa stays on a and pb on b.
    const point from = b_inside ? ca : cb, to = b_inside ? cb : ca;
    const point ux{(to.x - from.x) / d, (to.y - from.y) / d};
    const point pa{ca.x + a.radius * ux.x, ca.y + a.radius * ux.y};
    const point pb{cb.x + b.radius * ux.x, cb.y + b.radius * ux.y};
    if (in_sweep(a, pa) && in_sweep(b, pb))
        out.add(pa, pb);
}

// A full circle against the end point of another arc: the circle's point towards that end.
void add_circle_to_end_gap(const TutilsVertex& circle, const TutilsVertex& arc, bool circle_first,
                           candidate_sink& out) {
    // The end-angle point alone is used. If it lies inside the circle or on its centre, nothing is
    // added.
    const point s = polar(arc, arc.end_angle);
    const point c = centre_of(circle);
    const double ds = distance(c, s);
    if (ds == 0.0 || circle.radius > ds)
        return;
    const point q = toward(c, s, circle.radius);
    // The gap segment has to start on the caller's first edge, whichever of the two is the circle.
    if (circle_first)
        out.add(q, s, ds - circle.radius);
    else
        out.add(s, q, ds - circle.radius);
}

} // namespace

bool narrow_point_in_sweep(const TutilsVertex& arc, double x, double y) {
    if (x == arc.x && y == arc.y)
        return false;
    // Taking the absolute span and the lower angle makes clockwise and counter-clockwise arcs
    // alike.
    const double span = std::fabs(arc.end_angle - arc.start_angle);
    if (span >= kFullTurn)
        return true;
    // The direction measured from the sweep's lower angle, in [0, 2 pi).
    const double low = std::min(arc.start_angle, arc.end_angle);
    const double w = usrcl::geometric::normalize_angle(std::atan2(y - arc.y, x - arc.x) - low);
    // The second test catches a direction just below the lower angle, which wraps to almost a full
    // turn. For a sweep of 0 to 1.57, a direction of -1e-12 is accepted and one of 2.36 is not.
    return w <= span + kSweepSlack || w >= kFullTurn - kSweepSlack;
}

bool GetLineLineGaps(const TutilsLine& first, const TutilsLine& second, bool region,
                     std::vector<double>& widths, std::vector<TutilsLine>& segments) {
    double t = 0, u = 0;
    // The ranges leave out 1, so edges that merely meet at a second end point do not count as
    // crossing and still get measured.
    if (region && line_line_params(first, second, t, u) && t >= 0 && t < 1 && u >= 0 && u < 1)
        return false;
    candidate_sink out(widths, segments);
    const point l1 = end_of(first), m1 = end_of(second);
    out.add(l1, m1);
    double fx = 0, fy = 0, h = 0;
    // With edges (0, 0) to (4, 0) and (0, 3) to (10, 3), the end points are about 6.7 apart. The
    // perpendicular from (4, 0) has its foot at (4, 3) and adds width 3; the one from (10, 3)
    // misses the first edge and adds nothing.
    if (check_vertline(second.points[0].x, second.points[0].y, m1.x, m1.y, l1.x, l1.y, fx, fy, h))
        out.add(l1, {fx, fy}, h);
    if (check_vertline(first.points[0].x, first.points[0].y, l1.x, l1.y, m1.x, m1.y, fx, fy, h))
        out.add({fx, fy}, m1, h);
    return true;
}

bool GetLineArcGaps(const TutilsLine& line, const TutilsVertex& arc, bool region, bool same_contour,
                    std::vector<double>& widths, std::vector<TutilsLine>& segments) {
    if (region && line_crosses_arc(line, arc))
        return false;
    const point c = centre_of(arc);
    double fx = 0, fy = 0, h = 0;
    if (!check_vertline(line.points[0].x, line.points[0].y, line.points[1].x, line.points[1].y, c.x,
                        c.y, fx, fy, h))
        return false;
    const point f{fx, fy};
    candidate_sink out(widths, segments);
    bool found = false;
    // The full circle would reach the segment's line, as with radius 5 and h 3, so the
    // perpendicular shows no clear gap and the segment's ends are examined instead.
    if (arc.radius >= h) {
        add_reaching_end_gaps(line, arc, start_of(line), same_contour, found, out);
        add_reaching_end_gaps(line, arc, end_of(line), same_contour, found, out);
        return found && out.any();
    }
    // Here h is greater than the radius, so the foot cannot be the centre and toward has a length
    // to divide by.
    const point toward_f = toward(c, f, arc.radius);
    const bool toward_in = in_sweep(arc, toward_f);
    if (!toward_in && !in_sweep(arc, toward(c, f, -arc.radius))) {
        // The arc turns away from the segment: its ends measured radially and to the nearer end.
        const usrcl::geometric::dline2 segment(line.points[0].x, line.points[0].y, line.points[1].x,
                                               line.points[1].y);
        for (double angle : {arc.start_angle, arc.end_angle}) {
            const point p = polar(arc, angle);
            usrcl::geometric::dpoint2 x;
            double ua = 0, ub = 0;
            const usrcl::geometric::dline2 ray(c.x, c.y, p.x, p.y);
            if (geom_lines_intersection(ray, segment, x, ua, ub) && ub >= 0 && ub <= 1)
                out.add({x.x(), x.y()}, p);
        }
        if (!same_contour)
            add_end_point_gaps(line, arc, out);
        return out.any();
    }
    // The arc sweeps only the side opposite the foot, so its nearest circle point is not on the
    // arc and end points are all that can be compared.
    if (!toward_in) {
        if (!same_contour)
            add_end_point_gaps(line, arc, out);
        return out.any();
    }
    // The plain case: h 7 and radius 5 give width 2.
    out.add(f, toward_f, h - arc.radius);
    return true;
}

bool GetArcArcGaps(const TutilsVertex& first, const TutilsVertex& second, bool region,
                   std::vector<double>& widths, std::vector<TutilsLine>& segments) {
    if (region && arcs_cross(first, second))
        return false;
    candidate_sink out(widths, segments);
    const point c1 = centre_of(first), c2 = centre_of(second);
    const double d = distance(c1, c2);
    // Each centre must lie outside the other circle or on it. Radii 5 and 4 with centres 12 apart
    // give facing points 3 apart.
    if (d > 0 && first.radius <= d && second.radius <= d) {
        const point q1 = toward(c1, c2, first.radius);
        const point q2 = toward(c2, c1, second.radius);
        if (in_sweep(first, q1) && in_sweep(second, q2))
            out.add(q1, q2);
    }
    // Exactly one full circle is measured against the other arc's end, and two open arcs are
    // tested for nesting. Two full circles get no candidate beyond the one on the line of centres.
    const bool full1 = is_full_circle(first), full2 = is_full_circle(second);
    if (full1 && !full2)
        add_circle_to_end_gap(first, second, true, out);
    else if (full2 && !full1)
        add_circle_to_end_gap(second, first, false, out);
    else if (!full1 && !full2)
        add_nested_gap(first, second, out);
    return out.any();
}

} // namespace cutils
