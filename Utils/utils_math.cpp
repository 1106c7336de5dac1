/*
 * Converts and normalises angles, rotates points, places points on circles and tests values
 * against tolerances. The functions are stateless and hand results back through references, so the
 * order in which outputs are written matters when a caller passes one variable as both input and
 * output.
 */
#include "Utils/utils_math.h"

#include <cmath>

namespace cutils {

namespace {

constexpr double kCoordinateTolerance = 0.0001;
constexpr double kCoincidentTolerance = 1e-5;

} // namespace

double calc_radian(const double& degrees) {
    return degrees * kPi * (1.0 / 180.0);
}

// Just one turn is added, so -3 pi gives -180. NaN fails both comparisons and gives 0.
double calc_degree360(const double& radians) {
    if (radians > 0.0)
        return radians * (1.0 / kPi) * 180.0;
    if (radians < 0.0)
        return radians * (1.0 / kPi) * 180.0 + 360.0;
    return 0.0;
}

double calc_normalize_radian(double radians) {
    const double remainder = std::fmod(radians, kTwoPi);
    // fmod keeps the sign of its first argument, so -pi/2 stays negative and needs the added turn
    // to become 3 pi/2.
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
    // Both results are computed before either is stored, so a point can be rotated in place with
    // out_x and out_y being x and y.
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
    // Tested before the centre, so two equal points lying on the centre still give 0 and true.
    if (is_same_point(x1, y1, x2, y2, kCoincidentTolerance))
        return true;
    if (is_same_point(x1, y1, center_x, center_y, kCoincidentTolerance) ||
        is_same_point(x2, y2, center_x, center_y, kCoincidentTolerance))
        return false;
    // The difference is not reduced: from 170 to -170 degrees it is -340, not 20.
    out = std::atan2(y2 - center_y, x2 - center_x) - std::atan2(y1 - center_y, x1 - center_x);
    return true;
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
