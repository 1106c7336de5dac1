#pragma once

// Hole finding: the head is driven pass by pass until a hole found in the viewer's snapshot
// sits in the middle of the picture. Each pass asks for a snapshot, reads the answer, picks the
// hole nearest the middle and moves the head by its offset times CameraMoveFactor; the second
// pass learns that factor from how far the hole moved in the picture. The loop pumps nothing:
// the dialog that runs it does not react meanwhile.

#include "machine/machine_state.h"

#include <functional>

namespace camera_link {

struct HoleFindingOptions {
    // From the second pass on, only holes of the first pass's mean diameter (within 0.1 mm).
    bool KeepTargetDiameter = true;
    // Each move is first tested against the machine's range, and the position shown after it.
    bool TestLimits = true;
    // The passes after which a hole not yet centred counts as not found.
    int MaxPasses = 12;
};

struct HoleFindingHooks {
    // The hole is centred: diameters in mm (pixels x scale x factor) and the factor.
    std::function<void(double min_diameter, double max_diameter, double factor)> Centred;
    // A non-zero range test of the absolute target: the warning shown, true (no move).
    std::function<bool(const machine::TPoint& absolute)> RefusedByLimit;
    // After each move.
    std::function<void()> ShowPosition;
};

// Runs the passes against a viewer that is known to run: 0 when a hole was centred, -1 after
// a failure (its message shown; CameraMoveFactor back at its value at the start). The end
// request is the caller's.
int FindHole(const HoleFindingOptions& options, const HoleFindingHooks& hooks);

} // namespace camera_link
