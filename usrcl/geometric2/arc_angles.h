#pragma once

// The angle pair of an arc from its end points and centre, and its length. Angles are radians
// growing counter-clockwise in a y-up plane; the geometry utilities give these under the same
// names.

#include "usrcl/math/constants.h"

#include <cmath>
#include <stdexcept>

namespace usrcl::geometric {

// The angle pair of an arc in its direction: counter-clockwise gives end in (0, 2 pi] and
// start <= end; clockwise gives end in [-2 pi, 0) and start >= end. The sweep is the plain
// difference, at most one turn. Both angles 0 make a full circle.
inline void normalize_se_angles(const double& angle0, const double& angle1, bool clockwise,
                                double& start_angle, double& end_angle) {
    constexpr double two_pi = math::two_pi<double>;
    double start = angle0;
    double end = angle1;
    if (!clockwise) {
        if (end < 0.0)
            end += two_pi;
        else if (end == 0.0)
            end = two_pi;
        if (start < 0.0)
            start += two_pi;
        if (start > end)
            start -= two_pi;
    } else {
        if (end > 0.0)
            end -= two_pi;
        else if (end == 0.0)
            end = -two_pi;
        if (start > 0.0)
            start -= two_pi;
        if (start < end)
            start += two_pi;
    }
    start_angle = start;
    end_angle = end;
}

// Start and end angle of the arc from the start point to the end point about the centre, in the
// form normalize_se_angles gives. Throws std::runtime_error when the start point (tested
// first) or the end point lies exactly on the centre; the outputs are then not written.
inline void calc_se_angles(const double& start_x, const double& start_y, const double& end_x,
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

// radius x sweep, the sweep being the plain difference of the angles; the pairs (0, 2 pi) and
// (2 pi, 0) give the full circle. Equal angles give false, out untouched.
inline bool calc_arc_length(const double& radius, const double& angle0, const double& angle1,
                            double& out) {
    constexpr double two_pi = math::two_pi<double>;
    if ((angle0 == 0.0 && angle1 == two_pi) || (angle0 == two_pi && angle1 == 0.0)) {
        out = two_pi * radius;
        return true;
    }
    if (angle0 == angle1)
        return false;
    const double sweep = angle0 > angle1 ? angle0 - angle1 : angle1 - angle0;
    out = two_pi * radius * sweep * (1.0 / two_pi);
    return true;
}

} // namespace usrcl::geometric
