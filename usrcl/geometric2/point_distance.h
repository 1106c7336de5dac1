#pragma once

// The distance of two points as the CAD code measures it: coordinate differences below 0.0001
// count as 0, and coordinates that are not finite numbers are reported to the user instead of
// turning into a NaN length. The geometry utilities give it under the same name.

#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <cmath>

namespace usrcl::geometric {

namespace distance_detail {

constexpr double kCoordinateTolerance = 0.0001;

// The squared coordinate difference, or 0 when the difference is below the tolerance.
inline double squared_difference(double a, double b) {
    const double difference = std::fabs(b - a);
    return difference < kCoordinateTolerance ? 0.0 : difference * difference;
}

inline void report_bad_distance(double x1, double y1, double x2, double y2) {
    platform::user_services().message_box(
        "distance calculation x1 = " + ::FloatToStr(x1) + "/ y1 = " + ::FloatToStr(y1) +
            ": x2 = " + ::FloatToStr(x2) + ": y2 = " + ::FloatToStr(y2),
        "", platform::MB_OK);
}

} // namespace distance_detail

// The distance of two points; a coordinate difference below 0.0001 counts as 0. Coordinates
// that are not finite numbers are reported through the message service and give 0.
inline double calc_distance(const double& x1, const double& y1, const double& x2,
                            const double& y2) {
    using namespace distance_detail;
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

} // namespace usrcl::geometric
