#pragma once

// The angle an arc turns through, and the ends of the equal chords that cut it. Every drawing,
// reader, writer, machine and simulator that walks an arc takes its sweep and its chord ends
// here, so that they all walk one arc the same way.

#include "usrcl/math/constants.h"

#include <cmath>

namespace usrcl::geometric {

// A sweep measured in the arc's own direction (the end's angle less the start's, or the
// reverse for a clockwise arc) turned up by whole turns until it exceeds `same`: an arc whose
// ends meet is a whole circle, not nothing. `same` lets ends within rounding of each other
// count as meeting. A sweep already above `same` is kept as it is.
template <class T> T whole_turn_sweep(T sweep, T same = T(0)) {
    while (sweep <= same)
        sweep += math::two_pi<T>;
    return sweep;
}

// A sweep measured in the arc's own direction brought into [0, 2 pi) by whole turns: the form a
// single-quadrant arc is judged in, where ends that meet sweep nothing.
template <class T> T sweep_within_turn(T sweep) {
    while (sweep < T(0))
        sweep += math::two_pi<T>;
    while (sweep >= math::two_pi<T>)
        sweep -= math::two_pi<T>;
    return sweep;
}

// Calls point(k, x, y) for the chord ends k = first .. last of the arc about (cx, cy) with the
// radius r, from the angle a0 over sweep (signed: counter-clockwise positive), cut into n equal
// chords: end 0 is the arc's start and end n its end. Each end is placed from its own angle.
template <class T, class Point>
void for_each_chord_end(T cx, T cy, T r, T a0, T sweep, int n, int first, int last, Point&& point) {
    for (int k = first; k <= last; ++k) {
        const T a = a0 + sweep * k / n;
        point(k, cx + r * std::cos(a), cy + r * std::sin(a));
    }
}

} // namespace usrcl::geometric
