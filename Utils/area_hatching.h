#pragma once

// Area hatching with one pen: the picked areas are filled with parallel straight hatch lines
// at a pitch and an angle. Areas take part by their closed outlines under the even-odd rule,
// so a hole is hatched around and the common part of two overlapping areas stays free.

#include "usrcl/geometric2/composite2.h"

#include <vector>

namespace cutils {

// Replaces `out` by the hatch lines of the areas, each an open two-point chain, written scan
// line by scan line from the lowest line of the hatch frame upward and left to right within a
// line. `angle` (radians) turns the areas into the hatch frame, so the lines run at -angle
// from the x axis; `pitch` (millimetres) is the distance between lines. Areas without a closed
// outline give nothing and report no progress. Progress goes through the user services;
// returns false, with `out` empty, when the user cancelled. Throws std::invalid_argument for a
// pitch that is not a positive number.
bool hatch_areas(const std::vector<usrcl::geometric::dcomposite2>& areas, double angle,
                 double pitch, usrcl::geometric::dcomposite2& out);

} // namespace cutils
