/*
 * Finds strokes of a given width that run closer than their half widths allow. For straight
 * strokes, a rectangle distance first dismisses distant pairs, then B's two ends are measured
 * against A's centre line, and an offending end is cut off where B crosses a copy of A offset by
 * the half-width sum. For arcs on one centre, rays shot from one arc at the other give the common
 * angle range, and the radii are compared once a range is found. No state is kept between calls.
 */
#include "Utils/stroke_clearance.h"

#include "Utils/exchange_crossings.h"
#include "Utils/geom_clearance.h"
#include "Utils/geom_lines.h"
#include "Utils/utils_math.h"

#include <cmath>

namespace cutils {

namespace {

constexpr double kCentreTolerance = 0.0001;
constexpr double kTouchTolerance = 0.0001;

// Compared exactly, so only 0 and kTwoPi, in either order, make a full circle. One stored from pi
// to 3 pi goes through the ray tests like an ordinary arc.
bool is_full_circle(const TutilsVertex& v) {
    return (v.start_angle == 0.0 && v.end_angle == kTwoPi) ||
           (v.start_angle == kTwoPi && v.end_angle == 0.0);
}

// The arc counter-clockwise, from its end to its start when it was stored clockwise.
TutilsVertex counter_clockwise(const TutilsVertex& v) {
    if (v.start_angle <= v.end_angle)
        return v;
    double start = 0, end = 0;
    normalize_se_angles(v.end_angle, v.start_angle, false, start, end);
    return TutilsVertex(v.x, v.y, v.radius, start, end);
}

// Whether the ray from the centre of `from` at `angle` (of the length of from's radius) meets
// `arc` in the ray's direction; `within` also asks the meeting point to lie on the ray.
bool ray_meets(const TutilsVertex& from, double angle, const TutilsVertex& arc, bool within) {
    const TutilsLine ray(from.x, from.y, from.x + from.radius * std::cos(angle),
                         from.y + from.radius * std::sin(angle));
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, s1 = 0, s2 = 0, t1 = 0, t2 = 0;
    return line_vertex_arc_cross(arc, ray, x1, y1, x2, y2, s1, s2, t1, t2) &&
           is_unit_parameter(s2) && (!within || is_unit_parameter(t2));
}

TutilsVertex arc_vertex(const TutilsLine& line) {
    return TutilsVertex(line.points[0].x, line.points[0].y, line.radius, line.points[1].x,
                        line.points[1].y);
}

// A point too close to a stroke: on it (within the touch tolerance), or nearer than the sum of
// the half widths, whatever feature of the stroke is nearest.
bool too_close(const TutilsVertex& p, const TutilsLine& a, double half_widths) {
    // The touch test matters for strokes without width: with half widths of 0, a point on A has d
    // = 0, and 0 - 0 < 0 alone would pass it as clear. With half widths of 1, d = 0.5 is too close
    // and d = 1 is not.
    int code = 0;
    const double d = geom_point_segment_distance(p.x, p.y, a.points[0].x, a.points[0].y,
                                                 a.points[1].x, a.points[1].y, code);
    return is_same_value(d, 0.0, kTouchTolerance) || d - half_widths < 0.0;
}

// Exact and in order: the same segment drawn from its other end is not identical and goes on to
// the distance tests.
bool same_ends(const TutilsLine& a, const TutilsLine& b) {
    return a.points[0].x == b.points[0].x && a.points[0].y == b.points[0].y &&
           a.points[1].x == b.points[1].x && a.points[1].y == b.points[1].y;
}

} // namespace

bool geom_arcs_common_range(const TutilsVertex& a, const TutilsVertex& b, double& start,
                            double& end) {
    if (is_full_circle(a) || is_full_circle(b)) {
        // With two full circles the other one is b, so b's angles are returned.
        const TutilsVertex& other = is_full_circle(a) ? b : a;
        start = other.start_angle;
        end = other.end_angle;
        return true;
    }
    // A ray is as long as its own arc's radius. From the inner arc it has to be extended to reach
    // the outer one, so `within` is false that way and true the other way. Equal radii make a the
    // inner arc.
    const bool a_inner = a.radius <= b.radius;
    const TutilsVertex inner = counter_clockwise(a_inner ? a : b);
    const TutilsVertex outer = counter_clockwise(a_inner ? b : a);
    // The range starts at whichever start lies in the other arc's span, inner tried first, and the
    // end is chosen likewise. Inner 0 to 2 and outer 1 to 3 (radians): the ray at 0 misses outer,
    // the one at 1 meets inner, the one at 2 meets outer, giving 1 to 2.
    bool has_start = true;
    if (ray_meets(inner, inner.start_angle, outer, false))
        start = inner.start_angle;
    else if (ray_meets(outer, outer.start_angle, inner, true))
        start = outer.start_angle;
    else
        has_start = false;
    if (ray_meets(inner, inner.end_angle, outer, false)) {
        if (!has_start)
            return false;
        end = inner.end_angle;
        return true;
    }
    if (has_start && ray_meets(outer, outer.end_angle, inner, true)) {
        end = outer.end_angle;
        return true;
    }
    return false;
}

bool geom_line_arcs_common_range(const TutilsLine& a, const TutilsLine& b, double& start,
                                 double& end) {
    return geom_arcs_common_range(arc_vertex(a), arc_vertex(b), start, end);
}

int check_concentric_arcs_gap(const TutilsLine& a, const double& width_a, const TutilsLine& b,
                              const double& width_b, const double& tolerance) {
    if (!is_same_value(a.points[0].x, b.points[0].x, kCentreTolerance) ||
        !is_same_value(a.points[0].y, b.points[0].y, kCentreTolerance))
        return kArcsClear;
    double start = 0, end = 0;
    if (!geom_line_arcs_common_range(a, b, start, end))
        return kArcsClear;
    // Radii 5 and 5.3 with widths of 0.4 give 0.3 - 0.2 - 0.2 = -0.1, an overlap; a tolerance of
    // 0.01 still reports it, one of 0.2 does not.
    const double gap = std::fabs(a.radius - b.radius) - width_a / 2 - width_b / 2;
    return gap + tolerance < 0.0 && gap - tolerance < 0.0 ? kArcsTooClose : kArcsClear;
}

int trim_line_at_offset(const TutilsLine& reference, const double& width_reference,
                        const TutilsLine& target, const double& width_target, bool keep_start,
                        TutilsLine& out) {
    const double c = width_reference / 2 + width_target / 2;
    usrcl::geometric::dline2 left, right;
    if (!geom_offset_segment(reference.points[0].x, reference.points[0].y, reference.points[1].x,
                             reference.points[1].y, c, left, right))
        return kNotTrimmed;
    for (const auto& copy : {left, right}) {
        const TutilsLine side(copy.point0().x(), copy.point0().y(), copy.point1().x(),
                              copy.point1().y());
        double x = 0, y = 0, u = 0, v = 0;
        // Both parameters must lie in 0 to 1, so a crossing on the extension of either segment
        // does not cut. Reference (0,0)-(10,0), both widths 1, target (5,0.5)-(5,5): the copy at y
        // = 1 is met at (5,1), and keeping the end part gives (5,1)-(5,5).
        if (line_line_cross(side, target, x, y, u, v) && is_unit_parameter(u) &&
            is_unit_parameter(v)) {
            out = keep_start ? TutilsLine(target.points[0].x, target.points[0].y, x, y)
                             : TutilsLine(x, y, target.points[1].x, target.points[1].y);
            return kTrimmed;
        }
    }
    return kNotTrimmed;
}

int check_line_clearance(const TutilsLine& a, const double& width_a, const TutilsLine& b,
                         const double& width_b, TutilsLine& out) {
    const TutilsLine widened_a(a.points[1].x, a.points[1].y, a.points[0].x, a.points[0].y,
                               width_a / 2, width_a / 2);
    const TutilsLine widened_b(b.points[1].x, b.points[1].y, b.points[0].x, b.points[0].y,
                               width_b / 2, width_b / 2);
    double gap = 0.0;
    if (geom_rect_distance(widened_a, widened_b, gap) == kRectApart)
        return kStrokesClear;
    if (same_ends(a, b))
        return kStrokesIdentical;
    const double half_widths = width_a / 2 + width_b / 2;
    int result = kStrokesClear;
    if (too_close(b.points[0], a, half_widths))
        result = kStrokeStartTooClose;
    else if (too_close(b.points[1], a, half_widths))
        result = kStrokeEndTooClose;
    // The trim gets full widths because it halves them itself. Its result is not passed on: when B
    // crosses neither offset copy, for instance by lying wholly between them, out keeps its old
    // value although the code still says too close.
    if (result != kStrokesClear)
        trim_line_at_offset(widened_a, width_a, b, width_b, result == kStrokeEndTooClose, out);
    return result;
}

} // namespace cutils
