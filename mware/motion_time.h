#pragma once

// How long a machine takes for one move, as the process-time estimate and the machine's clock
// (machine/machine_clock.h, which the simulated machine and the machining run keep) both
// count it: every commanded move starts and ends at rest, accelerating to its speed and
// braking again at the same rate (a trapezoid, or a triangle for a move too short to reach its
// speed). An acceleration of 0 or below reaches the speed at once; a speed of 0 or below moves
// nothing in no time.

#include <algorithm>
#include <cmath>

namespace mware {

// Seconds of a move of length mm at speed (mm/min) with the acceleration (mm/s^2).
inline double MotionSeconds(double length, double speed_mm_per_min, double acceleration) {
    const double speed = speed_mm_per_min / 60.0;
    if (length <= 0 || speed <= 0)
        return 0;
    if (acceleration <= 0)
        return length / speed;
    // Speeding up to the speed and braking from it take speed^2 / acceleration of the way.
    const double ramps = speed * speed / acceleration;
    if (length >= ramps)
        return length / speed + speed / acceleration;
    return 2 * std::sqrt(length / acceleration);
}

// The head's vertical travel: depths in mm below its top position. Above level 1 (the
// clearance over the board) it moves at the first Z speed, below it at the second, each part
// a move of its own.
struct THeadMotion {
    double level_one = 0;    // mm below the top
    double speed_one = 0;    // mm/min
    double speed_two = 0;    // mm/min
    double acceleration = 0; // mm/s^2
};

inline double HeadTravelSeconds(double from, double to, const THeadMotion& head) {
    const double high = std::min(from, to), low = std::max(from, to);
    const double split = std::clamp(head.level_one, high, low);
    return MotionSeconds(split - high, head.speed_one, head.acceleration) +
           MotionSeconds(low - split, head.speed_two, head.acceleration);
}

} // namespace mware
