#pragma once

// Whether a point lies within a distance of another, as `std::hypot(dx, dy) <= d` answers it,
// without the call where plain bounds decide: the distance is at least max(|dx|, |dy|) and at
// most |dx| + |dy|, so beyond the first or inside the second by more than a few roundings the
// answer is known. The rebuild asks this of traced points near an arc's ends, most of which lie
// a cell or more away along one axis.

#include <cmath>

// How far the bounds must clear d: far above hypot's rounding (under 2^-52 of its value) and the
// sum's own.
constexpr double RBLD_WITHIN_SLACK = 1e-12;

inline bool rbld_within(double dx, double dy, double d) {
    const double ax = std::fabs(dx);
    const double ay = std::fabs(dy);
    const double larger = ax < ay ? ay : ax;
    if (larger > d * (1 + RBLD_WITHIN_SLACK))
        return false;
    if ((ax + ay) * (1 + RBLD_WITHIN_SLACK) <= d)
        return true;
    return std::hypot(dx, dy) <= d; // between the bounds, and NaN, as before
}
