#include "Utils/line_records.h"

#include "Utils/geom_arcs.h"
#include "Utils/utils_math.h"

#include "platform/sysutils.h"

#include <cmath>
#include <utility>

namespace cutils {

namespace {

constexpr double kAxisTolerance = 0.0001;

bool moves_first(int which_end) {
    return which_end == kFirstEnd || which_end == kBothEnds;
}

bool moves_second(int which_end) {
    return which_end == kSecondEnd || which_end == kBothEnds;
}

// The arc of `line` with new angles, keeping its centre, radius and margins.
TutilsLine with_angles(const TutilsLine& line, double start, double end) {
    return TutilsLine(line.points[0].x, line.points[0].y, start, end, line.radius, line.margin_x,
                      line.margin_y);
}

// Turns the segment onto the x axis, moves the rotated x of its ends by d0 and d1, and turns
// it back.
TutilsLine moved_along(const TutilsLine& line, double d0, double d1) {
    const TutilsVertex& p0 = line.points[0];
    const TutilsVertex& p1 = line.points[1];
    const double angle = std::atan2(p1.y - p0.y, p1.x - p0.x);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    calc_rotate_point(p0.x, p0.y, -angle, x0, y0);
    calc_rotate_point(p1.x, p1.y, -angle, x1, y1);
    double ax = 0, ay = 0, bx = 0, by = 0;
    calc_rotate_point(x0 + d0, y0, angle, ax, ay);
    calc_rotate_point(x1 + d1, y1, angle, bx, by);
    return TutilsLine(ax, ay, bx, by);
}

// One coordinate of an axis-parallel segment's end moved by d toward the other end (d > 0) or
// away from it (d < 0); with both ends equal, toward +d.
double moved_coordinate(double value, double other, double d) {
    if (value == other)
        return value + d;
    return value < other ? value + d : value - d;
}

// Arc ends move by the angle whose arc is `length` long; inward for sign 1, outward for -1.
void move_arc_ends(const TutilsLine& line, TutilsLine& out, int which_end, double length,
                   double sign) {
    const double start = line.points[1].x;
    const double end = line.points[1].y;
    double arc_length = 0.0;
    if (!geom_get_circumference(line.radius, start, end, arc_length))
        return; // no sweep: no angle moves
    const double sweep = std::fabs(start - end);
    const double da = sign * length / arc_length * sweep;
    const double dir = start >= end ? -1.0 : 1.0; // into the arc from the start
    const double new_start = moves_first(which_end) ? start + dir * da : start;
    const double new_end = moves_second(which_end) ? end - dir * da : end;
    out = with_angles(line, new_start, new_end);
}

// Segment ends move along the segment: inward for sign 1, outward for -1. `vertical` and
// `horizontal` say how the caller classified the segment.
void move_segment_ends(TutilsLine& out, int which_end, double length, double sign, bool vertical,
                       bool horizontal) {
    TutilsVertex p0 = out.points[0];
    TutilsVertex p1 = out.points[1];
    const double d = sign * length;
    if (vertical || horizontal) {
        double& a = vertical ? p0.y : p0.x;
        double& b = vertical ? p1.y : p1.x;
        const double a0 = a;
        const double b0 = b;
        if (moves_first(which_end))
            a = moved_coordinate(a0, b0, d);
        if (moves_second(which_end))
            b = moved_coordinate(b0, a0, d);
        out = TutilsLine(p0.x, p0.y, p1.x, p1.y);
        return;
    }
    order_line_by_x(out);
    out = moved_along(out, moves_first(which_end) ? d : 0.0, moves_second(which_end) ? -d : 0.0);
}

} // namespace

void order_line_by_x(TutilsLine& line) {
    if (line.radius != 0.0)
        return;
    TutilsVertex& a = line.points[0];
    TutilsVertex& b = line.points[1];
    if (a.x > b.x) {
        std::swap(a.x, b.x);
        std::swap(a.y, b.y);
    }
}

void shorten_line(const TutilsLine& line, TutilsLine& out, const double& percent) {
    out = line;
    if (line.radius != 0.0) {
        const double start = line.points[1].x;
        const double end = line.points[1].y;
        const double cut = percent * 0.01 * std::fabs(start - end);
        if (start >= end)
            out = with_angles(line, start - cut, end + cut);
        else
            out = with_angles(line, start + cut, end - cut);
        return;
    }
    order_line_by_x(out);
    const TutilsVertex& p0 = out.points[0];
    const TutilsVertex& p1 = out.points[1];
    if (p1.x - p0.x == 0.0 && p1.y - p0.y == 0.0)
        throw EMathError("Ellegal line data in shorten_line function");
    const double cut = percent * 0.01 * calc_distance(p0.x, p0.y, p1.x, p1.y);
    out = moved_along(out, cut, -cut);
}

void shorten_line(const TutilsLine& line, TutilsLine& out, const int& which_end,
                  const double& length) {
    out = line;
    if (line.radius != 0.0) {
        move_arc_ends(line, out, which_end, length, 1.0);
        return;
    }
    const bool vertical = line.points[0].x == line.points[1].x;
    const bool horizontal = !vertical && line.points[0].y == line.points[1].y;
    move_segment_ends(out, which_end, length, 1.0, vertical, horizontal);
}

void extend_line(const TutilsLine& line, TutilsLine& out, const int& which_end,
                 const double& length) {
    out = line;
    if (line.radius != 0.0) {
        move_arc_ends(line, out, which_end, length, -1.0);
        return;
    }
    const bool vertical = is_same_value(line.points[0].x, line.points[1].x, kAxisTolerance);
    const bool horizontal =
        !vertical && is_same_value(line.points[0].y, line.points[1].y, kAxisTolerance);
    move_segment_ends(out, which_end, length, -1.0, vertical, horizontal);
}

} // namespace cutils
