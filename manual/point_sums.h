#pragma once

// Sums and differences of the machine's millimetre points, as the jog routines and the origin
// procedures compose positions from the origin, the offsets and the taught points.

#include "machine/machine_state.h"

namespace manual {

inline machine::TPoint Plus(const machine::TPoint& a, const machine::TPoint& b) {
    return {a.x + b.x, a.y + b.y};
}
inline machine::TPoint Minus(const machine::TPoint& a, const machine::TPoint& b) {
    return {a.x - b.x, a.y - b.y};
}
inline machine::TPoint Negated(const machine::TPoint& a) {
    return {-a.x, -a.y};
}

} // namespace manual
