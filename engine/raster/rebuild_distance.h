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

// Whether the first offset is the shorter, as `std::hypot(dx0, dy0) < std::hypot(dx1, dy1)`
// answers it, told by the squared lengths where they lie apart by more than RBLD_WITHIN_SLACK of
// the larger: each square lies within a few roundings of its length's square and each hypot
// within a rounding of its length, so their order is the squares'. Squares that are zero,
// subnormal (their roundings no longer relative), infinite or NaN are measured as before. The
// rebuild asks this of a closed source's two crossings with the scan line, the nearer one to
// the traced point taken.
inline bool rbld_nearer(double dx0, double dy0, double dx1, double dy1) {
    const double s0 = dx0 * dx0 + dy0 * dy0;
    const double s1 = dx1 * dx1 + dy1 * dy1;
    if (std::isnormal(s0) && std::isnormal(s1)) {
        if (s0 * (1 + RBLD_WITHIN_SLACK) < s1)
            return true;
        if (s1 * (1 + RBLD_WITHIN_SLACK) < s0)
            return false;
    }
    return std::hypot(dx0, dy0) < std::hypot(dx1, dy1);
}

// Half the chord a line at distance q from a circle's centre cuts from the circle of radius r,
// `std::sqrt(std::fmax(r * r - q * q, 0.0))` without fmax's call: 0 where the line passes off
// the circle and where the square is NaN, as fmax gives. The one difference is a zero's sign,
// which no comparison of the crossings beside the centre tells apart. The rebuild asks this of
// every arc and circle corner's crossings with the scan line.
inline double rbld_half_chord(double r, double q) {
    const double v = r * r - q * q;
    return std::sqrt(v > 0 ? v : 0.0);
}
