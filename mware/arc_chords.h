#pragma once

// How the machine cuts an arc: as straight chords that stray at most a tolerance from it (the
// machine has one move command). The machining run cuts these chords; the process-time
// estimate times the same chords, each a move of its own.

#include <algorithm>
#include <cmath>

#include "usrcl/math/pi.h"

namespace mware {

// How far a chord may stray from its arc, millimetres.
inline constexpr double kArcChordTolerance = 0.005;

// The number of chords of an arc of the radius over the sweep (radians, either sense).
inline int ArcChordCount(double radius, double sweep, double tolerance) {
    const double r = std::fabs(radius);
    // A chord of angle a strays r (1 - cos(a / 2)) from its arc.
    const double ratio = r > tolerance ? 1 - tolerance / r : -1;
    const double step = ratio > -1 ? 2 * std::acos(ratio) : 2 * usrcl::math::kPi;
    return std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step)));
}

// The length of each of count equal chords of the arc.
inline double ArcChordLength(double radius, double sweep, int count) {
    return 2 * std::fabs(radius) * std::sin(std::fabs(sweep) / (2 * std::max(1, count)));
}

} // namespace mware
