#include "Utils/utils_math.h"

#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <cmath>
#include <stdexcept>

namespace cutils {

namespace {

constexpr double kCoordinateTolerance = 0.0001;
constexpr double kCoincidentTolerance = 1e-5;

// The squared coordinate difference, or 0 when the difference is below the tolerance.
double squared_difference(double a, double b) {
    const double difference = std::fabs(b - a);
    return is_same_value(difference, 0.0, kCoordinateTolerance) ? 0.0 : difference * difference;
}

void report_bad_distance(double x1, double y1, double x2, double y2) {
    platform::user_services().message_box(
        "distance calculation x1 = " + FloatToStr(x1) + "/ y1 = " + FloatToStr(y1) +
            ": x2 = " + FloatToStr(x2) + ": y2 = " + FloatToStr(y2),
        "", platform::MB_OK);
}

} // namespace

double calc_radian(const double& degrees) {
    return degrees * kPi * (1.0 / 180.0);
}

double calc_degree360(const double& radians) {
    if (radians > 0.0)
        return radians * (1.0 / kPi) * 180.0;
    if (radians < 0.0)
        return radians * (1.0 / kPi) * 180.0 + 360.0;
    return 0.0;
}

double calc_normalize_radian(double radians) {
    const double remainder = std::fmod(radians, kTwoPi);
    return remainder < 0.0 ? remainder + kTwoPi : remainder;
}

void calc_rotate_point(const double& x, const double& y, const double& angle, double& out_x,
                       double& out_y) {
    if (angle == 0.0) {
        out_x = x;
        out_y = y;
        return;
    }
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double rotated_x = x * c - y * s;
    const double rotated_y = x * s + y * c;
    out_x = rotated_x;
    out_y = rotated_y;
}

void calc_rotate_point_deg(const double& x, const double& y, const double& degrees, double& out_x,
                           double& out_y) {
    if (is_same_value(degrees, 0.0, kCoordinateTolerance)) {
        out_x = x;
        out_y = y;
        return;
    }
    calc_rotate_point(x, y, calc_radian(degrees), out_x, out_y);
}

void calc_arc_point(const double& radius, const double& center_x, const double& center_y,
                    double angle, double& out_x, double& out_y) {
    out_x = std::cos(angle) * radius + center_x;
    out_y = std::sin(angle) * radius + center_y;
}

bool calc_vector_angle(const double& center_x, const double& center_y, const double& x1,
                       const double& y1, const double& x2, const double& y2, double& out) {
    out = 0.0;
    if (is_same_point(x1, y1, x2, y2, kCoincidentTolerance))
        return true;
    if (is_same_point(x1, y1, center_x, center_y, kCoincidentTolerance) ||
        is_same_point(x2, y2, center_x, center_y, kCoincidentTolerance))
        return false;
    out = std::atan2(y2 - center_y, x2 - center_x) - std::atan2(y1 - center_y, x1 - center_x);
    return true;
}

void calc_se_angles(const double& start_x, const double& start_y, const double& end_x,
                    const double& end_y, const double& center_x, const double& center_y,
                    bool clockwise, double& start_angle, double& end_angle) {
    const double dsx = start_x - center_x;
    const double dsy = start_y - center_y;
    const double dex = end_x - center_x;
    const double dey = end_y - center_y;
    if (dsx == 0.0 && dsy == 0.0)
        throw std::runtime_error("calc_se_angles() : elligal arc parameters - sx_/sy_");
    if (dex == 0.0 && dey == 0.0)
        throw std::runtime_error("calc_se_angles() : elligal arc parameters - ex_/ey_");
    normalize_se_angles(std::atan2(dsy, dsx), std::atan2(dey, dex), clockwise, start_angle,
                        end_angle);
}

void normalize_se_angles(const double& angle0, const double& angle1, bool clockwise,
                         double& start_angle, double& end_angle) {
    double start = angle0;
    double end = angle1;
    if (!clockwise) {
        if (end < 0.0)
            end += kTwoPi;
        else if (end == 0.0)
            end = kTwoPi;
        if (start < 0.0)
            start += kTwoPi;
        if (start > end)
            start -= kTwoPi;
    } else {
        if (end > 0.0)
            end -= kTwoPi;
        else if (end == 0.0)
            end = -kTwoPi;
        if (start > 0.0)
            start -= kTwoPi;
        if (start < end)
            start += kTwoPi;
    }
    start_angle = start;
    end_angle = end;
}

double calc_distance(const double& x1, const double& y1, const double& x2, const double& y2) {
    if (x1 == x2 && y1 == y2)
        return 0.0;
    const double distance = std::sqrt(squared_difference(x1, x2) + squared_difference(y1, y2));
    if (std::isfinite(distance))
        return distance;
    if (std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2)) {
        // Far-apart points whose squares overflow: hypot needs no squares.
        const double dx = std::fabs(x2 - x1) < kCoordinateTolerance ? 0.0 : x2 - x1;
        const double dy = std::fabs(y2 - y1) < kCoordinateTolerance ? 0.0 : y2 - y1;
        const double far = std::hypot(dx, dy);
        if (std::isfinite(far))
            return far;
    }
    report_bad_distance(x1, y1, x2, y2);
    return 0.0;
}

bool calc_arc_length(const double& radius, const double& angle0, const double& angle1,
                     double& out) {
    if ((angle0 == 0.0 && angle1 == kTwoPi) || (angle0 == kTwoPi && angle1 == 0.0)) {
        out = kTwoPi * radius;
        return true;
    }
    if (angle0 == angle1)
        return false;
    const double sweep = angle0 > angle1 ? angle0 - angle1 : angle1 - angle0;
    out = kTwoPi * radius * sweep * (1.0 / kTwoPi);
    return true;
}

bool is_same_value(const double& a, const double& b, const double& tolerance) {
    return a == b || std::fabs(a - b) < tolerance;
}

bool is_same_point(const double& ax, const double& ay, const double& bx, const double& by,
                   const double& tolerance) {
    if (ax == bx && ay == by)
        return true;
    return std::fabs(bx - ax) < tolerance && std::fabs(by - ay) < tolerance;
}

bool is_in_range(const double& value, const double& center, const double& half_width,
                 const double& tolerance) {
    const double low = center - half_width;
    const double high = center + half_width;
    return is_same_value(value, low, tolerance) || is_same_value(value, high, tolerance) ||
           (low < value && value < high);
}

bool is_unit_parameter(double t) {
    return t >= 0.0 && t <= 1.0;
}

double snap_unit_parameter(double t, double tolerance) {
    if (is_same_value(t, 0.0, tolerance))
        return 0.0;
    if (is_same_value(t, 1.0, tolerance))
        return 1.0;
    return t;
}

} // namespace cutils
